// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a flight in the page, in the system's Chromium: a tap in the
// first second of the end-of-flight question or the closing screen is
// dropped; the downloads equal the native --trace and --record of the same
// keys, and the record replays natively to the same trace and screen; the
// whole-flight picture holds the track; the flight sheet prints on one A4
// page; the departure link and the page's paced replay; a run of two flights
// told flight by flight, played, replayed or linked; files that are no record.
// usage: node flight.test.mjs NATIVE_PROGRAM BUILD_WEB
import { spawnSync } from 'node:child_process';
import { readFileSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { readPng, comparePixels } from './png.mjs';
import { canvasRgb, harness, settle } from './harness.mjs';
import { serveSite } from './serve.mjs';

const t = await harness('flight');
const { native, web, chromium, chromiumPath, work } = t;
const fail = t.fail, ok = t.ok;

let runs = 0;
function nativeRun(args) {
  const n = ++runs;
  const shot = join(work, `n${n}.png`), record = join(work, `n${n}.keys`), trace = join(work, `n${n}.csv`);
  const r = spawnSync(native, ['--headless', ...args, '--screenshot', shot, '--record', record, '--trace', trace], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native run ${args.join(' ')} ended with ${r.status}: ${r.stderr}`);
  return { rgb: readPng(shot).rgb, record: readFileSync(record, 'utf8'), trace: readFileSync(trace, 'utf8') };
}
const flightRows = (trace, n) => {
  const lines = trace.split('\n');
  return [lines[0], ...lines.slice(1).filter((l) => l.startsWith(`${n},`))].join('\n') + '\n';
};

const server = await serveSite(join(web, 'site'));
const origin = server.origin;
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const pageErrors = [];
async function open(url, init) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 1040 }, acceptDownloads: true });
  const page = await context.newPage();
  // a script run before the page's own, for what a link flies before the test could look
  if (init) await page.addInitScript(init);
  page.on('pageerror', (e) => pageErrors.push(`${url}: ${e.message}`));
  await page.goto(url);
  return page;
}
const keysUrl = (keys) => `${origin}/?pace=0&keys=${encodeURIComponent(keys)}`;
const tokens = (page) => page.evaluate(() => window.voile.record().split('\n').filter(Boolean).length);
async function download(page, selector) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const path = join(work, `dl-${++runs}-${d.suggestedFilename()}`);
  await d.saveAs(path);
  return path;
}
const sameScreen = async (page, rgb) => comparePixels(await canvasRgb(page), rgb, 640).differ;

// --- the downloads, for the three endings and two games in one run -----------------
const CASES = [
  ['re-entry', 'intro enter right*7 enter*162', 'rentrée atmosphérique'],
  ['impact', 'intro right*47 enter right*6 enter*42', 'impact sur la Lune'],
  ['goal', 'intro enter enter*50 right*3 enter*505', '3 000 000 km atteints'],
  ['two games', 'intro right*47 enter right*6 enter*42 space intro enter right*7 enter*162', 'rentrée atmosphérique'],
];
let sheetPage = null;
await t.run({ browser, server, pageErrors }, async () => {
  for (const [name, keys, ending] of CASES) {
    const expected = nativeRun(['--keys', keys]);
    const page = await open(keysUrl(keys));
    await settle(page, expected.record.split('\n').filter(Boolean).length);
    await page.waitForSelector('#vol-fin:not([hidden])', { timeout: 10000 });
    const flight = await page.evaluate(() => VoilePage.flight.current.summary.numero);
    const csv = readFileSync(await download(page, '#vol-trace'), 'utf8');
    const keysFile = await download(page, '#vol-touches');
    const pngFile = await download(page, '#vol-image');
    const record = readFileSync(keysFile, 'utf8');
    const want = flightRows(expected.trace, flight);
    if (csv !== want) fail(`${name}: the page's trace of flight ${flight} is not the native one (${csv.length} bytes, native ${want.length})`);
    if (record !== expected.record) fail(`${name}: the page's key record differs from the native --record`);
    const d = comparePixels(readPng(pngFile).rgb, expected.rgb, 640).differ;
    if (d) fail(`${name}: the page's PNG differs from the native screen in ${d} pixels`);
    const again = nativeRun(['--keys-file', keysFile]);
    if (again.trace !== expected.trace) fail(`${name}: the downloaded record replays natively to another trace`);
    if (comparePixels(again.rgb, expected.rgb, 640).differ) fail(`${name}: the downloaded record replays natively to another screen`);
    const told = await page.textContent('#resume-vol');
    if (ending && !told.includes(ending)) fail(`${name}: the summary does not say '${ending}': ${told}`);
    if (!t.failures) ok(`${name}: trace, record and picture as the native program's; the record replays natively`);

    // the whole flight: the track's points in their colours, the goal circle
    const seen = await page.evaluate(() => {
      const F = VoilePage.drawings, V = VoileVol, rows = VoilePage.flight.current.flight.rows;
      const c = document.getElementById('vol-trajectoire'), g = c.getContext('2d');
      const at = F.frame(rows, c.width);
      const hex = (s) => [1, 3, 5].map((i) => parseInt(s.slice(i, i + 2), 16));
      const near = (x, y, colour) => {
        const d = g.getImageData(Math.round(x) - 2, Math.round(y) - 2, 5, 5).data;
        for (let i = 0; i < d.length; i += 4)
          if (Math.abs(d[i] - colour[0]) + Math.abs(d[i + 1] - colour[1]) + Math.abs(d[i + 2] - colour[2]) < 90) return true;
        return false;
      };
      // away from the marks drawn over the track's end
      const last = rows[rows.length - 1];
      const [ex, ey] = at(last[V.C.X_Voile], last[V.C.Y_Voile]);
      const clear = (r) => { const [x, y] = at(r[V.C.X_Voile], r[V.C.Y_Voile]); return Math.hypot(x - ex, y - ey) > 12; };
      // and, for the automatic part, from where the manual part passed over it later
      const manualAt = rows.filter((r) => r[V.C.automat] === 0).map((r) => at(r[V.C.X_Voile], r[V.C.Y_Voile]));
      const uncovered = (r) => { const [x, y] = at(r[V.C.X_Voile], r[V.C.Y_Voile]); return manualAt.every(([u, v]) => Math.hypot(x - u, y - v) > 5); };
      const pick = (auto) => rows.filter((r) => r[V.C.automat] === auto && r[V.C.DTer] > 1e8 && clear(r) && (!auto || uncovered(r)));
      const out = { auto: 0, autoSeen: 0, manual: 0, manualSeen: 0, goal: 0 };
      for (const [auto, key] of [[1, 'auto'], [0, 'manual']]) {
        const some = pick(auto);
        for (let k = 1; k <= 3 && some.length; k++) {
          const r = some[Math.floor((some.length - 1) * k / 3)];
          out[key]++;
          if (near(...at(r[V.C.X_Voile], r[V.C.Y_Voile]), hex(auto ? F.AUTO : F.MANUAL))) out[key + 'Seen']++;
        }
      }
      out.far = rows.reduce((m, r) => Math.max(m, r[V.C.DTer]), 0);
      for (let a = 0; a < 72; a++) {
        const t = a * Math.PI / 36;
        if (near(...at(V.LIMITE_COURSE * Math.cos(t), V.LIMITE_COURSE * Math.sin(t)), hex(F.GOAL))) out.goal++;
      }
      return out;
    });
    if (seen.manual === 0 || seen.manualSeen !== seen.manual || seen.autoSeen !== seen.auto)
      fail(`${name}: the whole-flight picture misses the track: ${JSON.stringify(seen)}`);
    // the goal circle, dashed, on the flights that come near it; the others are drawn at their own scale
    const nearGoal = seen.far > 1.5e9;
    if (nearGoal ? seen.goal < 48 : seen.goal > 0) fail(`${name}: the goal circle shows at ${seen.goal} of 72 places`);
    if (name === 'impact') sheetPage = page;
    else await page.close();
  }

  // --- the flight sheet: one A4 page with the name and the ending -----------------
  {
    const page = sheetPage;
    await page.fill('#eleve-nom', 'Camille Martin');
    await page.click('#eleve-question button[type=submit]');
    await page.evaluate(() => VoilePage.sheet.fill());
    const pdf = join(work, 'fiche.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const info = spawnSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const words = spawnSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    if (info.error || words.error) fail('pdfinfo and pdftotext (poppler-utils) are needed');
    else {
      const pages = /Pages:\s+(\d+)/.exec(info.stdout);
      if (!pages || pages[1] !== '1') fail(`the flight sheet prints on ${pages ? pages[1] : '?'} pages`);
      const flat = words.stdout.replace(/\s+/g, ' ');
      if (!flat.includes('Camille Martin') || !flat.includes('impact sur la Lune'))
        fail(`the flight sheet lacks the name or the ending: ${flat.slice(0, 300)}`);
      else ok('the flight sheet: one A4 page with the name and the ending');
    }
    // --- the departure link: the same Moon phase, the same picture -----------------
    await page.click('#vol-lien');
    const url = await page.getAttribute('#vol-lien', 'data-url');
    const expected = nativeRun(['--keys', 'intro right*47']);
    const linked = await open(url);
    await settle(linked, 52);
    const d = await sameScreen(linked, expected.rgb);
    if (!/keys=intro%20right\*47$/.test(url) || d) fail(`the departure link ${url} shows another screen (${d} pixels)`);
    else ok(`the departure link ${url} stops at the same Moon phase`);
    // and at the Moon-phase choice itself, from keys typed in the page
    await linked.keyboard.press('ArrowRight');
    await settle(linked, 53);
    await linked.click('#vol-lien');
    const url2 = await linked.getAttribute('#vol-lien', 'data-url');
    if (!/keys=intro%20right\*48$/.test(url2)) fail(`the link at the Moon-phase choice is ${url2}`);
    await linked.close();
    await page.close();
  }

  // --- the 1 s rule at the two questions, in the page --------------------------------
  {
    const end = nativeRun(['--keys', 'intro enter right*7 enter*162']);
    const closing = nativeRun(['--keys', 'esc']);
    const page = await open(keysUrl('intro enter right*7 enter*161'));
    await settle(page, 174);
    const t0 = Date.now();
    for (let i = 0; i < 3; i++) {
      if (i) await page.waitForTimeout(300);
      await page.keyboard.press('Enter');
    }
    await page.waitForTimeout(300);
    if (await sameScreen(page, end.rgb) || (await tokens(page)) !== 175)
      fail('a tap within the end-of-flight question\'s first second answered it');
    while (Date.now() - t0 < 1200) await page.waitForTimeout(20);
    await page.keyboard.press('Escape');
    await settle(page, 176);
    if (await sameScreen(page, closing.rgb)) fail('ESC 1.2 s after the question did not answer it');
    const t1 = Date.now();
    for (let i = 0; i < 3; i++) {
      if (i) await page.waitForTimeout(300);
      await page.keyboard.press('Enter');
    }
    await page.waitForTimeout(200);
    if (await page.evaluate(() => window.voile.status) !== null) fail('a tap within the closing screen\'s first second ended the program');
    while (Date.now() - t1 < 1200) await page.waitForTimeout(20);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.voile.status !== null, null, { timeout: 10000 });
    if (!t.failures) ok('taps within the first second of the two questions are dropped, a key at 1.2 s answers');
    await page.close();
  }

  // --- the page's replay: paced manual steps, the recording's screen, bad files ----------
  {
    const expected = nativeRun(['--keys', 'intro enter enter*12']);
    const file = join(work, 'vol.touches');
    writeFileSync(file, expected.record);
    const page = await open(`${origin}/?pace=320`);
    await settle(page, 0);
    await page.evaluate(() => {
      window.arrivals = [];
      setInterval(() => {
        let text = '';
        try { text = VoilePage.FS.readFile('/vol.csv', { encoding: 'utf8' }); } catch { return; }
        const n = text.split('\n').filter((l) => l.split(',')[12] === '0').length;
        const a = window.arrivals;
        if (!a.length || a[a.length - 1].n !== n) a.push({ n, t: performance.now() });
      }, 5);
    });
    await page.setInputFiles('#vol-fichier', file);
    await page.waitForFunction(() => window.arrivals.some((a) => a.n >= 12), null, { timeout: 60000 });
    await settle(page, expected.record.split('\n').filter(Boolean).length);
    const gaps = await page.evaluate(() => {
      const a = window.arrivals.filter((x) => x.n >= 1);
      return a.slice(1).map((x, i) => x.t - a[i].t).sort((p, q) => p - q);
    });
    const median = gaps[Math.floor(gaps.length / 2)];
    if (!(median >= 150 && median <= 300)) fail(`the page's replay flew its manual steps every ${median} ms, not 200`);
    const d = await sameScreen(page, expected.rgb);
    if (d) fail(`the page's replay ends ${d} pixels away from the recording's screen`);
    if (median >= 150 && median <= 300 && !d) ok(`the page's replay: manual steps every ${Math.round(median)} ms, the recording's screen`);
    await page.close();
  }

  // --- two flights in one run: each told as it ends, each with its own departure ------
  {
    const keys = 'intro right*27 enter enter*107 space enter*5 right*47 enter right*6 enter*42';
    const expected = nativeRun(['--keys', keys]);
    const file = join(work, 'deux-vols.touches');
    writeFileSync(file, expected.record);
    const count = expected.record.split('\n').filter(Boolean).length;
    // told as each flight ends, from the page's first script on: a link flies
    // its first flight before the test could ask
    const watching = () => {
      let page;
      window.told = [];
      Object.defineProperty(window, 'VoilePage', {
        configurable: true,
        get: () => page,
        set: (P) => {
          page = P;
          P.on('flight', (c) => window.told.push({ n: c.summary.numero, panel: document.querySelector('#vol-fin h2').textContent }));
          P.on('departure', (r) => { if (window.told.length) window.told[window.told.length - 1].link = P.downloads.departureLink(r); });
        },
      });
    };
    // played by hand, key by key, then replayed from its record and from a link
    const byHand = await open(`${origin}/?pace=0`, watching);
    for (const token of keys.split(' ')) {
      const [name, times] = token.split('*');
      // the end question drops a key in its first second
      if (name === 'space') await byHand.waitForTimeout(1100);
      // intro: ENTER at each presentation screen, as many as the program says
      const n = name === 'intro' ? await byHand.evaluate(() => VoilePage.INTRO) : Number(times || 1);
      for (let i = 0; i < n; i++) {
        await byHand.waitForFunction(() => window.voile.waiting, null, { polling: 10 });
        await byHand.keyboard.press({ intro: 'Enter', enter: 'Enter', right: 'ArrowRight', space: ' ' }[name]);
      }
    }
    await settle(byHand, count);
    const played = await byHand.evaluate(() => window.told);
    await byHand.close();
    const links = played.map((f) => new URL(f.link).searchParams.get('keys'));
    if (links.length !== 2 || !/ right\*27$/.test(links[0]) || !/ right\*47$/.test(links[1]))
      fail(`two flights played by hand give the departures ${JSON.stringify(links)}`);
    for (const [how, url, chosen] of [['replayed', `${origin}/?pace=0`, file], ['from a link', keysUrl(keys), null]]) {
      const page = await open(url, watching);
      if (chosen) {
        await settle(page, 0);
        await page.setInputFiles('#vol-fichier', chosen);
        await page.waitForFunction(() => window.voile.running);
        await page.evaluate(() => { window.voile.keyPace = 80; });
      }
      await settle(page, count);
      const told = await page.evaluate(() => window.told);
      if (JSON.stringify(told) !== JSON.stringify(played))
        fail(`two flights ${how}: ${JSON.stringify(told)}, played by hand ${JSON.stringify(played)}`);
      else ok(`two flights ${how}: a panel for each, each departure as played by hand (${links.join(', ')})`);
      await page.close();
    }
  }

  // --- a file that is not a record: one French sentence, Recommencer -----------------
  {
    const run = nativeRun(['--keys', 'intro enter enter*3']);
    const files = [
      ['a trace', 'vol.csv', run.trace, ''],
      ['a picture', 'ecran.png', readFileSync(join(work, `n${runs}.png`)), ''],
      ['a binary file', 'donnees.bin', Buffer.from([0, 1, 2, 255, 254, 10, 0]), ''],
      ['an empty file', 'vide.touches', '', ''],
      ['a text', 'lettre.txt', 'Bonjour, voici le vol.\n', ''],
      ['a record spoilt on its second line', 'abime.touches', 'enter\nenter*x\n',
       ' : ligne 2, colonne 1, dans « enter*x », le nombre après * doit être un entier de 1 à 1 000 000'],
      ['a huge file', 'enorme.touches', null, ''],
    ];
    const page = await open(`${origin}/`);
    await settle(page, 0);
    for (const [what, name, content, detail] of files) {
      const path = join(work, name);
      if (content === null) {
        writeFileSync(path, '');
        truncateSync(path, 100 * 1024 * 1024);
      } else {
        writeFileSync(path, content);
      }
      const t0 = Date.now();
      await page.setInputFiles('#vol-fichier', path);
      await page.waitForFunction(() => !document.getElementById('recommencer').hidden, null, { timeout: 20000 });
      const seen = await page.evaluate(() => ({ line: document.getElementById('message').textContent,
                                                notice: document.getElementById('vol-dit').textContent,
                                                without: !document.getElementById('sans-options').hidden }));
      const want = `Rejouer un vol : « ${name} » n'est pas un enregistrement de touches (.touches)${detail}.`;
      if (seen.line !== want || /bad|key|script|token|line|column|unknown/i.test(seen.line.replace(name, '')) ||
          seen.notice.includes('rejoué') || seen.without || Date.now() - t0 > 5000)
        fail(`${what} to replay: ${JSON.stringify(seen)} after ${Date.now() - t0} ms, wanted ${JSON.stringify(want)}`);
      else ok(`${what} to replay: ${seen.line}`);
      await page.click('#recommencer');
      await settle(page, 0);
    }
    await page.close();
  }
});
