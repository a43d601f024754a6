// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build in the system's Chromium, driven by real key and touch
// events: at each checked moment the canvas must hold the native program's
// screen for the same keys, and the page must have read the same keys. Every
// request other than the page's own files is refused, so it all runs offline.
// usage: node browser.test.mjs NATIVE_PROGRAM BUILD_WEB
import { spawnSync } from 'node:child_process';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { readPng, comparePixels } from './png.mjs';
import { canvasRgb, growthOverRestarts, harness, settle } from './harness.mjs';
import { serveSite } from './serve.mjs';

const t = await harness('browser');
const { native, web, chromium, chromiumPath, work } = t;
const fail = t.fail, ok = t.ok;

// The native program's screen and key record for a key script.
let runs = 0;
function nativeRun(keys) {
  const n = ++runs;
  const shot = join(work, `native-${n}.png`), record = join(work, `native-${n}.keys`);
  const r = spawnSync(native, ['--headless', '--keys', keys, '--screenshot', shot, '--record', record], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native run of '${keys}' ended with ${r.status}: ${r.stderr}`);
  return { rgb: readPng(shot).rgb, record: readFileSync(record, 'utf8') };
}

// The site, from a server of our own on the loopback.
const server = await serveSite(join(web, 'site'));
const origin = server.origin;
const singleFile = pathToFileURL(join(web, 'voile-solaire.html')).href;
const checkedFile = pathToFileURL(join(web, 'checked', 'voile-solaire.html')).href;
const own = new Set([...['', 'index.html', 'voile-solaire.js', 'voile-solaire.wasm', 'sw.js', 'manifest.webmanifest',
                         'icon-32.png', 'icon-192.png', 'icon-512.png',
                         'classe.html', 'voile-solaire-calcul.js', 'voile-solaire-calcul.wasm'].map((f) => `${origin}/${f}`),
                     singleFile, checkedFile]);

const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const refused = [];
const pageErrors = [];

async function open(url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 1040 }, ...options });
  await context.route('**/*', (route) => {
    const u = new URL(route.request().url());
    const bare = u.origin === 'null' ? `${u.protocol}//${u.pathname}` : `${u.origin}${u.pathname}`;
    if (own.has(bare)) return route.continue();
    refused.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(`${url}: ${e.message}`));
  await page.goto(url);
  return page;
}



// The canvas and the keys read against the native run of `keys`.
async function check(name, page, keys) {
  const expected = nativeRun(keys);
  const count = expected.record.split('\n').filter(Boolean).length;
  await settle(page, count);
  const d = comparePixels(await canvasRgb(page), expected.rgb, 640);
  const record = await page.evaluate(() => window.voile.record());
  if (d.differ) fail(`${name}: ${d.differ} pixels differ from the native screen, first at (${d.first.x}, ${d.first.y})`);
  if (record !== expected.record) fail(`${name}: keys read ${JSON.stringify(record)}, native ${JSON.stringify(expected.record)}`);
  if (!d.differ && record === expected.record) console.log(`ok   ${name}`);
}

// Presses one key once the program waits, so that none is lost to the type-ahead.
async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.waitForFunction(() => window.voile.waiting || window.voile.status !== null, null, { polling: 10 });
    await page.keyboard.press(key);  // handled, and the wait woken, by the time this returns
  }
}

const ended = (page) => page.waitForFunction(() => window.voile.status !== null, null, { timeout: 60000 });
const text = (page, sel) => page.evaluate((s) => {
  const e = document.querySelector(s);
  return e && !e.hidden ? e.textContent : null;
}, sel);

// The picture on the page: at least the largest 4:3 area of `room` (the
// viewport less what the layout states: the side's 152 px beside a picture
// with no margin for it, the buttons below it on a portrait screen).
async function layouts() {
  const native = nativeRun('').rgb;
  for (const c of [
    { name: 'a maximised 1080p browser', viewport: { width: 1920, height: 955 }, room: [1920, 955] },
    { name: 'a laptop at 125 %', viewport: { width: 1536, height: 730 }, deviceScaleFactor: 1.25, room: [1536, 730] },
    { name: 'a projector in fullscreen', viewport: { width: 1366, height: 768 }, screen: { width: 1366, height: 768 }, full: true, room: [1366, 768] },
    { name: 'a 1024x768 touch screen', viewport: { width: 1024, height: 768 }, hasTouch: true, room: [1024 - 152, 768] },
    { name: 'a portrait phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, room: [390, 292.5] },
    { name: 'a landscape phone', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, room: [844, 390] },
    { name: 'a window at twice the picture', viewport: { width: 1432, height: 960 }, room: [1432, 960], exact: 2 },
  ]) {
    const { name, room, full, exact, ...options } = c;
    const page = await open(`${origin}/`, options);
    await settle(page, 0);
    if (full) {
      await page.click('#plein-ecran');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await page.waitForTimeout(300);
    }
    const got = await page.evaluate(() => {
      const c = document.getElementById('ecran'), r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, cw: c.width, ch: c.height, dpr: devicePixelRatio,
               label: c.getAttribute('aria-label'), scroll: document.documentElement.scrollWidth, vw: innerWidth };
    });
    const [rw, rh] = room;
    const want = Math.min(rw, (rh * 4) / 3);
    const sharp = Math.abs(got.cw - got.w * got.dpr) <= 1 && Math.abs(got.ch - got.h * got.dpr) <= 1;
    const inside = got.x >= 0 && got.y >= 0 && got.x + got.w <= got.vw + 0.5;
    let differ = 0;
    if (exact) {
      await page.screenshot({ clip: { x: got.x, y: got.y, width: got.w, height: got.h }, path: join(work, 'exact.png') });
      const shot = readPng(join(work, 'exact.png'));
      for (let y = 0; y < shot.height; y++)
        for (let x = 0; x < shot.width; x++) {
          const a = (y * shot.width + x) * 3, b = (((y / exact) | 0) * 640 + ((x / exact) | 0)) * 3;
          if (shot.rgb[a] !== native[b] || shot.rgb[a + 1] !== native[b + 1] || shot.rgb[a + 2] !== native[b + 2]) differ++;
        }
    }
    if (got.w < want - 3 || Math.abs(got.w * 3 - got.h * 4) > 4 || !sharp || !inside || got.scroll > got.vw || !got.label || differ ||
        (exact && got.cw !== 640 * exact))
      fail(`the picture on ${name}: ${JSON.stringify(got)}, wanted ${want.toFixed(0)} CSS px wide${differ ? `, ${differ} pixels differ` : ''}`);
    else console.log(`ok   the picture on ${name}: ${got.w.toFixed(1)}x${got.h.toFixed(1)} CSS px, ${got.cw}x${got.ch} device px`);
    await page.close();
  }
}

// Phones: every button and message in the viewport, no sideways scroll.
async function phones() {
  for (const [w, h] of [[360, 640], [360, 740], [390, 844], [430, 932]]) {
    for (const [vw, vh] of [[w, h], [h, w]]) {
      const page = await open(`${origin}/?keys=${encodeURIComponent('enter*2')}`, { viewport: { width: vw, height: vh }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      await settle(page, 2);
      await page.tap('[data-touche=echap]');  // the armed message is shown too
      await page.waitForTimeout(100);
      const out = await page.evaluate(() => {
        const bad = [];
        for (const e of document.querySelectorAll('button, #message, #allure, #ecran')) {
          // what is placed below the game is reached by scrolling
          if (e.closest('[hidden], #dessous') || getComputedStyle(e).display === 'none') continue;
          const r = e.getBoundingClientRect();
          if (r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5 ||
              (e.tagName === 'BUTTON' && (r.width < 48 || r.height < 48)))
            bad.push(`${e.id || e.dataset.touche || e.textContent}: ${r.left.toFixed(0)},${r.top.toFixed(0)} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
          // the label's own box inside the button's border
          if (e.tagName === 'BUTTON') {
            const range = document.createRange();
            range.selectNodeContents(e);
            const l = range.getBoundingClientRect();
            if (l.left < r.left + 1 || l.right > r.right - 1 || l.top < r.top + 1 || l.bottom > r.bottom - 1)
              bad.push(`${e.id || e.dataset.touche}: its label, ${l.width.toFixed(0)} px, crosses its ${r.width.toFixed(0)} px`);
          }
        }
        const c = document.getElementById('ecran').getBoundingClientRect();
        return { bad, scroll: document.documentElement.scrollWidth > innerWidth, w: c.width, h: c.height,
                 zoom: !/user-scalable=no/.test(document.querySelector('meta[name=viewport]').content) };
      });
      const filled = vw < vh ? out.w >= vw - 1 : out.h >= vh - 1;
      if (out.bad.length || out.scroll || !filled || !out.zoom)
        fail(`a phone at ${vw}x${vh}: ${out.bad.join('; ')}${out.scroll ? ' sideways scroll' : ''} picture ${out.w}x${out.h}`);
      else console.log(`ok   a phone at ${vw}x${vh}: all in view, picture ${out.w.toFixed(0)}x${out.h.toFixed(0)}`);
      await page.close();
    }
  }
}

// The address's pace is the one shown and the one run, from 1 to 1000 steps
// a second and beyond, as the README states: frames shown one a step up to
// the display's rate, about one a display frame above it. Unbraked (0) and
// the top of the range fly the automatic phase's 600 steps within a second.
async function pacing() {
  for (const [pace, shown] of [[3, '3 pas/s'], [40, '40 pas/s'], [100, '100 pas/s'], [200, '200 pas/s'], [320, '320 pas/s'],
                               [1000, '1\u202f000 pas/s'], [0, 'sans frein'], [100000, '100\u202f000 pas/s']]) {
    const page = await open(`${origin}/?pace=${pace}&keys=${encodeURIComponent('intro right*27')}`);
    await press(page, 'Enter');
    const t0 = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => window.voile.steps >= 5, null, { polling: 10 });
    const a = await page.evaluate(() => ({ f: window.voile.frames, s: window.voile.steps, t: performance.now() }));
    const span = pace === 3 ? 2500 : pace >= 1000 || pace === 0 ? 300 : 1500;
    await page.waitForTimeout(span);
    const b = await page.evaluate(() => ({ f: window.voile.frames, s: window.voile.steps, t: performance.now(),
                                           said: document.getElementById('allure').textContent }));
    const seconds = (b.t - a.t) / 1000, fps = (b.f - a.f) / seconds, steps = (b.s - a.s) / seconds;
    let wrong = b.said !== shown;
    if (pace === 0 || pace === 100000) {
      await page.waitForFunction(() => window.voile.waiting, null, { polling: 10 });
      const flown = await page.evaluate((t) => performance.now() - t, t0);
      wrong ||= flown > 1000;
      if (wrong) fail(`pace ${pace}: "${b.said}", the automatic phase flown in ${flown.toFixed(0)} ms`);
      else ok(`pace ${pace}: "${b.said}", the automatic phase flown in ${flown.toFixed(0)} ms`);
    } else {
      // a loaded machine may miss frames; none shown at all is the fault
      wrong ||= fps < Math.min(pace, 60) / 3 || b.s >= 590 || Math.abs(steps - pace) > Math.max(1, pace * 0.15);
      if (wrong) fail(`pace ${pace}: "${b.said}", ${fps.toFixed(1)} frames/s for ${steps.toFixed(1)} steps/s`);
      else ok(`pace ${pace}: "${b.said}", ${steps.toFixed(1)} steps/s, ${fps.toFixed(1)} frames/s`);
    }
    await page.close();
  }
}

// A touch held on ENTRÉE repeats at about 30 a second after half a second,
// flies the manual flight, and its repeats leave the end-of-flight question.
async function held() {
  const page = await open(`${origin}/?pace=0&keys=${encodeURIComponent('intro right*27 enter')}`, { hasTouch: true, viewport: { width: 1000, height: 800 } });
  await settle(page, 33);
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator('[data-touche=entree]').boundingBox();
  const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await page.waitForTimeout(1500);
  const count = async () => (await page.evaluate(() => window.voile.record())).split('\n').filter(Boolean).length;
  const flown = (await count()) - 33;
  await page.waitForTimeout(4500);  // past the flight's end, 107 steps
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
  const expected = nativeRun('intro right*27 enter enter*107');
  const d = comparePixels(await canvasRgb(page), expected.rgb, 640);
  const running = await page.evaluate(() => window.voile.running);
  if (flown < 20 || flown > 45 || d.differ || !running)
    fail(`ENTRÉE held: ${flown} steps in 1.5 s, ${d.differ} pixels differ from the end question, running ${running}`);
  else console.log(`ok   ENTRÉE held: ${flown} steps in 1.5 s, the end-of-flight question left unanswered`);
  await page.close();
}

// With a mouse: the buttons on a click of the toggle, or of the picture (ENTRÉE).
async function mouse() {
  const page = await open(`${origin}/`);
  await settle(page, 0);
  if ((await text(page, '#touches')) !== null) fail('buttons shown with a mouse before they are asked for');
  await page.click('#ecran');
  for (let i = 1; i < 5; i++) { await settle(page, i); await page.click('[data-touche=entree]'); }
  await settle(page, 5);
  await page.click('[data-touche=droite]');
  await settle(page, 6);
  await page.click('#boutons');
  const hidden = (await text(page, '#touches')) === null;
  await page.click('#boutons');
  await page.click('[data-touche=echap]');
  const armed = await text(page, '#message');
  await page.click('[data-touche=echap]');
  if (!hidden || armed !== 'Cliquez encore sur ÉCHAP pour quitter') fail(`the toggle hides the buttons: ${hidden}; ÉCHAP armed: ${JSON.stringify(armed)}`);
  await check('a mouse on the picture and the buttons', page, 'intro right esc');
  await page.close();
}

// Paused, no step runs and no key is read; a hidden tab pauses and resumes.
async function pausing() {
  const page = await open(`${origin}/?keys=${encodeURIComponent('intro right*27')}`);
  await press(page, 'Enter');
  await page.waitForFunction(() => window.voile.steps >= 10, null, { polling: 10 });
  await page.keyboard.press('p');
  const s0 = await page.evaluate(() => window.voile.steps);
  await page.keyboard.press('x');
  await page.waitForTimeout(700);
  const s1 = await page.evaluate(() => window.voile.steps);
  const r1 = await page.evaluate(() => window.voile.record());
  await page.keyboard.press('Pause');
  await page.waitForTimeout(500);
  const s2 = await page.evaluate(() => window.voile.steps);
  const r2 = await page.evaluate(() => window.voile.record());
  if (s1 - s0 > 1 || r1.includes('x') || s2 - s1 < 5 || !r2.includes('x'))
    fail(`paused: steps ${s0} then ${s1}, resumed ${s2}; the key read before ${r1.includes('x')}, after ${r2.includes('x')}`);
  else console.log(`ok   paused at step ${s1}: no step, the key kept; resumed with ${s2 - s1} steps in 0.5 s`);
  if (await page.evaluate(() => document.getElementById('pause').getAttribute('aria-pressed')) !== 'false')
    fail('the Pause key did not resume what the P key paused');
  // halving and doubling the pace, by the buttons and by their keys, within one range
  const paces = [];
  for (const b of ['#moins-vite', '-', '-', '-', '-', '-', '#plus-vite', '+']) {
    if (b.startsWith('#')) await page.click(b);
    else await page.keyboard.press(b);
    paces.push(await page.evaluate(() => [VoilePage.state.pace, document.getElementById('allure').textContent,
                                           document.getElementById('moins-vite').disabled]));
  }
  const halved = [[20, '20 pas/s', false], [10, '10 pas/s', false], [5, '5 pas/s', false], [2, '2 pas/s', false],
                  [1, '1 pas/s', true], [1, '1 pas/s', true], [2, '2 pas/s', false], [4, '4 pas/s', false]];
  if (JSON.stringify(paces) !== JSON.stringify(halved)) fail(`the pace buttons and keys: ${JSON.stringify(paces)}`);
  else console.log('ok   the pace buttons and the keys − and +: halved down to 1, then − disabled, doubled, shown');
  await page.evaluate(() => VoilePage.setPace(10));
  // the browser's page lifecycle freezes a background tab, then resumes it
  const cdp = await page.context().newCDPSession(page);
  const h0 = await page.evaluate(() => {
    document.addEventListener('freeze', () => { window.froze = true; });
    return window.voile.steps;
  });
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await new Promise((r) => setTimeout(r, 1000));
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  const h1 = await page.evaluate(() => window.voile.steps);
  await page.waitForTimeout(700);
  const h2 = await page.evaluate(() => window.voile.steps);
  if (!(await page.evaluate(() => window.froze))) console.log('skip a frozen tab: this browser does not freeze it here');
  else if (h1 - h0 > 1 || h2 - h1 < 2 || h2 - h1 > 10)
    fail(`a frozen tab: steps ${h0}, ${h1} after the freeze, ${h2} 0.7 s after (10 a second asked)`);
  else console.log(`ok   a frozen background tab runs no step, then goes on at its pace (${h2 - h1} steps in 0.7 s at 10/s)`);
  await page.close();
}

// The keyboard alone: a flight, then Tab through the page's controls to the
// panel's first download, which ENTER starts without flying again; ESC on a
// control gives the keys back to the game.
async function keyboard() {
  const page = await open(`${origin}/?pace=0`, { viewport: { width: 1366, height: 768 }, acceptDownloads: true });
  const keys = 'intro right*27 enter enter*107';
  for (const token of keys.split(' ')) {
    const [name, times] = token.split('*');
    // intro: ENTER at each presentation screen, as many as the program says
    const n = name === 'intro' ? await page.evaluate(() => VoilePage.INTRO) : Number(times || 1);
    await press(page, name === 'right' ? 'ArrowRight' : 'Enter', n);
  }
  await check('a flight by the keyboard alone, no click', page, keys);
  await page.waitForSelector('#vol-fin:not([hidden])');
  const order = [];
  while (order.length < 12 && order[order.length - 1] !== 'vol-trace') {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  const before = await page.evaluate(() => [window.voile.starts, window.voile.record()]);
  const download = await Promise.all([page.waitForEvent('download', { timeout: 5000 }), page.keyboard.press('Enter')])
    .then(([d]) => d.suggestedFilename(), () => null);
  const after = await page.evaluate(() => [window.voile.starts, window.voile.record()]);
  if (order[0] !== 'pause' || order[order.length - 1] !== 'vol-trace' || ring === 'none' || !download || !download.endsWith('.csv') ||
      JSON.stringify(after) !== JSON.stringify(before))
    fail(`Tab goes ${order.join(' → ')} (focus ring ${ring}); ENTER on Trace (CSV) downloads ${download}, keys read after it ${JSON.stringify(after[1].slice(before[1].length))}`);
  else ok(`Tab goes ${order.join(' → ')}, visibly; ENTER there downloads ${download} and flies nothing`);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1100);  // the end question drops a key in its first second
  await press(page, ' ');
  await settle(page, 141);
  const focus = await page.evaluate(() => document.activeElement.id);
  const read = await page.evaluate(() => window.voile.record().trim().split('\n').slice(-1)[0]);
  if (focus !== 'ecran' || read !== 'space') fail(`ESC on a control: the focus on ${focus}, the last key read ${read}`);
  else ok('ESC on a control gives the keys back to the game, which answers with the next');
  await page.close();
}

// The picture's top in view at a laptop's size: after a click in the panel
// and the key that flies again, Recommencer, a replay; the page opens on it.
// Showing the buttons keeps its size.
async function view() {
  const page = await open(`${origin}/?pace=0&keys=${encodeURIComponent('intro right*27 enter enter*107')}`, { viewport: { width: 1366, height: 768 } });
  await page.waitForSelector('#vol-fin:not([hidden])', { timeout: 60000 });
  const top = () => page.evaluate(() => Math.round(document.getElementById('ecran').getBoundingClientRect().top));
  const down = () => page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const seen = { opened: await top() };
  await down();
  await page.click('#resume-vol');
  await page.waitForTimeout(1100);
  await press(page, 'Enter');
  seen.flyingAgain = await top();
  await press(page, 'Escape');
  await page.waitForTimeout(1100);
  await press(page, 'Escape');
  await page.waitForFunction(() => window.voile.final && document.activeElement.id === 'recommencer', null, { timeout: 20000 });
  await down();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.voile.starts === 2 && window.voile.waiting, null, { timeout: 60000 });
  seen.restarted = await top();
  const file = join(work, 'vue.touches');
  writeFileSync(file, 'enter*5\n');
  await down();
  await page.setInputFiles('#vol-fichier', file);
  await page.waitForFunction(() => window.voile.starts > 2 && window.voile.running);
  seen.replayed = await top();
  if (Object.values(seen).some((v) => v < 0)) fail(`the picture's top at 1366x768: ${JSON.stringify(seen)}`);
  else ok(`the picture's top in view at 1366x768: ${JSON.stringify(seen)}`);
  await page.close();
  const wide = await open(`${origin}/`, { viewport: { width: 1024, height: 768 } });
  await settle(wide, 0);
  const size = () => wide.evaluate(() => { const r = document.getElementById('ecran').getBoundingClientRect(); return `${r.width}x${r.height}`; });
  const was = await size();
  await wide.click('#ecran');
  await wide.waitForTimeout(300);
  const is = await size();
  const shown = await wide.evaluate(() => !document.getElementById('touches').hidden);
  if (!shown || is !== was) fail(`at 1024x768 the buttons appear (${shown}) and the picture goes from ${was} to ${is}`);
  else ok(`at 1024x768 the picture keeps its ${is} when the buttons appear`);
  await wide.close();
}

// A link keeps its '+'; a script that ends the program leaves its closing screen.
async function links() {
  {
    const page = await open(`${origin}/?keys=intro%20enter%20+esc`);
    await check("a link with '+esc'", page, 'intro enter +esc');
    const back = await page.evaluate(() => {
      const keys = 'intro right*27 enter +esc';
      return VoilePage.query(new URL(VoilePage.link({ pace: 80, keys })).search).get('keys') === keys;
    });
    if (!back) fail('a link the page writes does not read back');
    await page.close();
  }
  for (const keys of ['esc x', 'intro right*27 enter enter*107 esc x']) {
    const page = await open(`${checkedFile}?pace=0&keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => window.voile.final, null, { timeout: 60000 });
    const native = nativeRun(keys);
    const d = comparePixels(await canvasRgb(page), native.rgb, 640);
    const status = await page.evaluate(() => window.voile.status);
    if (d.differ || status !== 0) fail(`a link ending with '${keys}': ${d.differ} pixels differ from the closing screen, status ${status}`);
    else console.log(`ok   a link ending the program ('${keys}') leaves the closing screen`);
    // the closing screen's last line is drawn at 430 of 480
    const clear = await page.evaluate(() => {
      const f = document.getElementById('fin').getBoundingClientRect(), c = document.getElementById('ecran').getBoundingClientRect();
      return f.bottom <= c.top + c.height * 420 / 480;
    });
    if (!clear) fail(`the end's box covers the closing screen's last line ('${keys}')`);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    const starts = await page.evaluate(() => window.voile.starts);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => window.voile.starts > n, starts, { timeout: 5000 }).catch(() => {});
    if (focused !== 'recommencer' || (await page.evaluate(() => window.voile.starts)) === starts)
      fail(`at the end the focus is on ${focused}, and ENTER does not start again`);
    await page.close();
  }
}

// One visit keeps the site: offline, a reload shows the title screen; a
// changed site is taken at the next visit.
async function offline() {
  const copy = join(work, 'site');
  cpSync(join(web, 'site'), copy, { recursive: true });
  const own = await serveSite(copy);
  const context = await browser.newContext({ viewport: { width: 1300, height: 1000 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(`offline: ${e.message}`));
  await page.goto(`${own.origin}/`);
  await page.evaluate(() => VoilePage.offline.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  const icons = Object.fromEntries((manifest.icons || []).map((i) => [i.sizes, i.src]));
  if (manifest.lang !== 'fr' || manifest.name !== 'Voile Solaire' || manifest.display !== 'standalone' || !icons['192x192'] || !icons['512x512'])
    fail(`the manifest: ${JSON.stringify(manifest)}`);
  for (const [size, src] of Object.entries(icons)) {
    const got = readPng(join(copy, src));
    if (`${got.width}x${got.height}` !== size) fail(`the icon ${src} is ${got.width}x${got.height}`);
  }
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.voile && window.voile.waiting, null, { timeout: 20000 }).catch(() => {});
  const d = comparePixels(await canvasRgb(page), nativeRun('').rgb, 640);
  if (d.differ || !(await page.evaluate(() => window.voile.waiting))) fail(`offline after one visit: ${d.differ} pixels differ from the title screen`);
  else console.log('ok   offline after one visit: the title screen');
  await context.setOffline(false);
  // a new version: another page and program (one byte of the page is enough)
  const index = join(copy, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Voile Solaire</title>', '<title>Voile Solaire, nouvelle</title>'));
  await page.reload();
  const title = await page.title();
  if (title !== 'Voile Solaire, nouvelle') fail(`a changed site at the next visit shows "${title}"`);
  else console.log('ok   a changed site is taken at the next visit; the manifest and its icons');
  await context.close();
  own.close();
}

// Memory: 50 runs that end at once, each started again by Recommencer.
async function restarts() {
  const page = await open(`${origin}/?keys=${encodeURIComponent('esc x')}`);
  const growth = await growthOverRestarts(page, await page.context().newCDPSession(page), 50);
  if (growth > 2 * 1024 * 1024) fail(`50 restarts grow the page by ${(growth / 1048576).toFixed(2)} MiB`);
  else console.log(`ok   50 restarts grow the page by ${(growth / 1048576).toFixed(2)} MiB`);
  await page.close();
}
await t.run({ browser, server, pageErrors }, async () => {
  {
    const page = await open(`${origin}/`);
    await check('title screen', page, '');
    await page.screenshot({ path: join(tmpdir(), 'vs-browser-title.png') });
    // no click first: the game has the keys from the start
    await press(page, 'Enter', 5);
    await press(page, 'ArrowRight', 4);
    await check('the phasing after four right arrows', page, 'intro right*4');
    // the é key of a French keyboard (the 2 of the digit row), as the browser gets it
    await page.waitForFunction(() => window.voile.waiting);
    const cdp = await page.context().newCDPSession(page);
    const key = { key: 'é', code: 'Digit2', windowsVirtualKeyCode: 50 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: 'é', unmodifiedText: 'é', ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    await check('an accented key', page, 'intro right*4 é');
    await page.close();
  }
  {
    // A key held down: its repeats never answer a question, yet still move the Moon.
    const page = await open(`${origin}/`);
    await page.waitForFunction(() => window.voile.waiting);
    for (let i = 0; i < 6; i++) await page.keyboard.down('Enter');  // one press, then five repeats
    await page.keyboard.up('Enter');
    await check('ENTER held at the title passes one screen', page, 'enter');
    await press(page, 'Enter', 4);
    await page.waitForFunction(() => window.voile.waiting);
    for (let i = 0; i < 4; i++) await page.keyboard.down('ArrowRight');
    await page.keyboard.up('ArrowRight');
    await check('ArrowRight held at the phasing moves the Moon at each repeat', page, 'intro right*4');
    await page.close();
  }
  {
    const page = await open(`${origin}/?pace=0&keys=${encodeURIComponent('intro right*27')}`);
    await press(page, 'Enter');
    await check('the first manual wait after the automatic phase', page, 'intro right*27 enter');
    await press(page, 'Enter', 107);
    await check('a manual flight to its end box', page, 'intro right*27 enter enter*107');
    await page.close();
  }
  {
    const page = await open(`${origin}/`);
    await press(page, 'Enter', 2);
    await press(page, 'Escape');
    await check('ESC at a presentation screen', page, 'enter*2 esc');
    const before = await canvasRgb(page);
    await page.waitForTimeout(1100);  // a key in the closing screen's first second is dropped
    await page.keyboard.press('x');
    await ended(page);
    const after = await canvasRgb(page);
    if (comparePixels(before, after, 640).differ) fail('the closing screen did not stay on the canvas');
    const said = await text(page, '#message');
    if (said !== 'La simulation est terminée.' || (await text(page, '#recommencer')) === null)
      fail(`at the end the page says ${JSON.stringify(said)}, and the button is hidden`);
    else console.log('ok   the end: message and button');
    await page.click('#recommencer');
    await check('started again', page, '');
    await page.close();
  }
  {
    const page = await open(`${origin}/?pace=0`, { hasTouch: true, isMobile: true, viewport: { width: 800, height: 1000 } });
    if ((await text(page, '#touches')) === null) fail('no touch buttons on a touch screen');
    const tap = (sel) => page.tap(sel);
    for (let i = 0; i < 5; i++) { await settle(page, i); await tap('[data-touche=entree]'); }
    for (let i = 0; i < 3; i++) { await settle(page, 5 + i); await tap('[data-touche=droite]'); }
    await settle(page, 8);
    await tap('#ecran');  // a tap on the screen is ENTER
    await settle(page, 9);
    await tap('[data-touche=gauche]');
    await settle(page, 10);
    await tap('[data-touche=echap]');  // only arms it
    await page.waitForTimeout(200);
    const armed = await text(page, '#message');
    if (armed !== 'Touchez encore ÉCHAP pour quitter' || (await page.evaluate(() => window.voile.record())).includes('esc'))
      fail(`a first tap on ÉCHAP: the page says ${JSON.stringify(armed)}, keys ${JSON.stringify(await page.evaluate(() => window.voile.record()))}`);
    await tap('[data-touche=echap]');
    await check('the touch buttons, ÉCHAP tapped twice', page, 'intro right*3 enter left esc');
    await page.screenshot({ path: join(tmpdir(), 'vs-browser-touch.png') });
    await page.close();
  }
  {
    // ESC typed in the paced automatic phase ends the flight at its next step
    const page = await open(`${checkedFile}?keys=${encodeURIComponent('intro right*27')}`);
    await press(page, 'Enter');
    await page.waitForFunction(() => window.voile.steps >= 20, null, { polling: 10 });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.voile.waiting, null, { polling: 10 });
    const expected = nativeRun('intro right*27 enter +esc');
    const d = comparePixels(await canvasRgb(page), expected.rgb, 640);
    // the page's record also counts the steps that found no key
    const record = (await page.evaluate(() => window.voile.record())).replace(/^idle(\*\d+)?\n/m, '');
    const steps = await page.evaluate(() => window.voile.steps);
    if (d.differ || record !== expected.record || steps >= 600)
      fail(`ESC in the automatic phase: ${d.differ} pixels differ, keys ${JSON.stringify(record)}, ${steps} steps`);
    else console.log(`ok   ESC in the paced automatic phase, after ${steps} steps`);
    await page.close();
  }
  for (const [name, url] of [['the single file from file://', singleFile], ['the build with Asyncify checks', checkedFile]]) {
    // a whole game: flight, end question, closing screen, end
    const page = await open(`${url}?pace=0&keys=${encodeURIComponent('intro right*27 enter enter*100')}`);
    await press(page, 'Enter', 7);
    // the two questions drop a key in their first second
    await page.waitForTimeout(1100);
    await press(page, 'Escape');
    await check(name, page, 'intro right*27 enter enter*107 esc');
    await page.waitForTimeout(1100);
    await page.keyboard.press('Enter');
    await ended(page);
    if ((await page.evaluate(() => window.voile.status)) !== 0) fail(`${name}: status ${await page.evaluate(() => window.voile.status)}`);
    await page.close();
  }
  for (const [query, said] of [
    ['pace=lent', 'Adresse : pace=lent doit être un nombre entier de 0 à 100000'],
    ['pace=-5', 'Adresse : pace=-5 doit être un nombre entier de 0 à 100000'],
    ['pace=', 'Adresse : pace= doit être un nombre entier de 0 à 100000'],
    ['pace=100001', 'Adresse : pace=100001 doit être un nombre entier de 0 à 100000'],
    ['keys=', 'Adresse : keys= doit être un script de touches, par exemple keys=intro%20right*27'],
    ['keys=%E9%ZZ', 'Adresse : keys=… doit être un script de touches'],
    [`keys=${encodeURIComponent('enter*0')}`, 'Adresse : keys=enter*0 n\'est pas un script de touches : dans « enter*0 », le nombre après * doit être un entier de 1 à 1 000 000.'],
    [`pace=80&keys=${encodeURIComponent('right bof')}`, 'Adresse : keys=right bof n\'est pas un script de touches : « bof » n\'est pas une touche connue.'],
    [`keys=${encodeURIComponent('enter €')}`, 'Adresse : keys=enter € n\'est pas un script de touches : « € » ne s\'écrit pas à l\'écran du jeu.'],
  ]) {
    const page = await open(`${origin}/?${query}`);
    await page.waitForFunction(() => window.voile.status !== null, null, { timeout: 60000 });
    const line = await text(page, '#message');
    const button = await text(page, '#sans-options');
    const internal = /--|\/lues|\(see|token|Value|bad|unknown/.test(line || '');
    // the button has the focus: ENTER takes it
    await page.waitForFunction(() => document.activeElement.id === 'sans-options', null, { timeout: 2000 }).catch(() => {});
    const focused = await page.evaluate(() => document.activeElement.id);
    if (!line || !line.startsWith(said) || internal || button !== 'Commencer sans ces options' || focused !== 'sans-options' ||
        (await page.evaluate(() => window.voile.status)) !== 2) {
      fail(`?${query} gives ${JSON.stringify(line)}, button ${JSON.stringify(button)}, focus on ${focused}`);
    } else {
      await page.keyboard.press('Enter');
      await check(`?${query}: ${line}; started without it`, page, '');
    }
    await page.close();
  }
  {
    const page = await open(`${origin}/`);
    await settle(page, 0);
    // keys the game uses stay off the page, Tab moves the focus, the
    // browser's own keys are left alone; a focused button keeps ENTER and space
    const prevented = await page.evaluate(() => Object.fromEntries(
      [['ecran', 'ArrowDown', {}], ['ecran', 'ArrowUp', {}], ['ecran', ' ', {}], ['ecran', 'Tab', {}], ['ecran', 'Backspace', {}],
       ['ecran', 'F5', {}], ['ecran', 'F11', {}], ['ecran', 'F12', {}], ['ecran', 'r', { ctrlKey: true }], ['ecran', 'c', { ctrlKey: true }],
       ['plein-ecran', 'Enter', {}], ['plein-ecran', ' ', {}], ['plein-ecran', 'ArrowUp', {}]].map(([id, key, mods]) => {
        const e = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true, ...mods });
        document.getElementById(id).dispatchEvent(e);
        return [`${id}:${mods.ctrlKey ? 'Ctrl+' : ''}${key}`, e.defaultPrevented];
      })));
    const wanted = { 'ecran:ArrowDown': true, 'ecran:ArrowUp': true, 'ecran: ': true, 'ecran:Tab': false, 'ecran:Backspace': true,
                     'ecran:F5': false, 'ecran:F11': false, 'ecran:F12': false, 'ecran:Ctrl+r': false, 'ecran:Ctrl+c': false,
                     'plein-ecran:Enter': false, 'plein-ecran: ': false, 'plein-ecran:ArrowUp': true };
    const read = await page.evaluate(() => window.voile.record());
    if (JSON.stringify(prevented) !== JSON.stringify(wanted)) fail(`keys held back: ${JSON.stringify(prevented)}`);
    else if (read.includes('enter')) fail(`ENTER on a focused button reached the game: ${JSON.stringify(read)}`);
    else console.log("ok   the game's keys held back from the page, Tab and the browser's left alone, a button's own kept");
    await page.close();
  }
  await layouts();
  await phones();
  await pacing();
  await held();
  await mouse();
  await pausing();
  await keyboard();
  await view();
  await links();
  await offline();
  await restarts();
  if (refused.length) fail(`the page asked for other files: ${refused.join(' ')}`);
});
