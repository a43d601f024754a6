// SPDX-License-Identifier: GPL-3.0-or-later
// A class's flights in the page, in the system's Chromium: the pupil's name
// in every file name (made safe) and kept for the tab only; the whole-flight
// link flies back to the native final screen of the same key record, with
// the same summary and the name, and its replay; the drawings of a re-entry
// at 375 000 km fill the picture; the sheet is drawn at print resolution;
// leaving or changing pupil with a flight not kept asks; the session's .zip
// holds every flight, each file equal to its own download.
// usage: node eleve.test.mjs NATIVE_PROGRAM BUILD_WEB
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { readPng, comparePixels } from './png.mjs';
import { canvasRgb, harness, settle } from './harness.mjs';
import { serveSite } from './serve.mjs';

const t = await harness('eleve');
const { native, web, chromium, chromiumPath, work } = t;
const fail = t.fail, ok = t.ok;

let runs = 0;
function nativeRun(args) {
  const n = ++runs;
  const shot = join(work, `n${n}.png`), record = join(work, `n${n}.keys`);
  const r = spawnSync(native, ['--headless', ...args, '--screenshot', shot, '--record', record], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native run ${args.join(' ')} ended with ${r.status}: ${r.stderr}`);
  return { rgb: readPng(shot).rgb, record: readFileSync(record, 'utf8') };
}
const count = (record) => record.split('\n').filter(Boolean).length;

const server = await serveSite(join(web, 'site'));
const origin = server.origin;
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const pageErrors = [];
// each context is a new tab of its own: a new pupil
async function open(url, viewport = { width: 1300, height: 1040 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(`${url}: ${e.message}`));
  await page.goto(url);
  return page;
}
const keysUrl = (keys) => `${origin}/?pace=0&keys=${encodeURIComponent(keys)}`;
const panel = (page) => page.waitForSelector('#vol-fin:not([hidden])', { timeout: 60000 });
async function download(page, locator) {
  const [d] = await Promise.all([page.waitForEvent('download'), locator.click()]);
  const path = join(work, `dl-${++runs}`);
  await d.saveAs(path);
  return { name: d.suggestedFilename(), bytes: readFileSync(path) };
}
async function name(page, text) {
  await page.fill('#eleve-nom', text);
  await page.click('#eleve-question button[type=submit]');
}

// The same cases as the window's (tests/platform_window_folders_test.cpp).
const NAMES = [
  ['Léa', 'Léa'], ['  Camille   Martin ', 'Camille Martin'], ['Léa / "O\'Neil"', 'Léa _ _O\'Neil_'],
  ['a\\b:c*d?e<f>g|h', 'a_b_c_d_e_f_g_h'], ['tab\there\u0001\u007f', 'tab here__'], ['...caché', '___caché'],
  ['fin...', 'fin___'], ['CON', 'CON_'], ['lpt1.txt', 'lpt1_.txt'], ['COM10', 'COM10'], ['Console', 'Console'],
  ['a'.repeat(60) + 'bc', 'a'.repeat(60)], ['a'.repeat(59) + ' b', 'a'.repeat(59)], ['   ', ''], ['', ''],
  ['e\u0301te\u0301', 'été'],  // typed decomposed, kept composed
];
// What FAT, NTFS and ext4 all refuse in a name.
// eslint-disable-next-line no-control-regex
const refused = (s) => /[/\\:*?"<>|\u0000-\u001f]/.test(s) || /^\./.test(s) || /[. ]$/.test(s) ||
  /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\.|$)/i.test(s) || Buffer.byteLength(s) > 255;

const PUPIL = 'Léa / "O\'Neil"', PUPIL_FILE = 'Léa _ _O\'Neil_';
const FLIGHTS = [
  ['re-entry', 'intro enter right*7 enter*162', 1],
  ['impact', 'intro right*47 enter right*6 enter*42', 1],
  ['goal, 555 steps with turns', 'intro enter enter*50 right*3 enter*505', 1],
  ['the second of two games', 'intro right*47 enter right*6 enter*42 space intro enter right*7 enter*162', 2],
];
const lengths = [];
await t.run({ browser, server, pageErrors }, async () => {
  // --- names: the rule's table, a name typed, a new tab starts blank ----------------------
  {
    const page = await open(keysUrl('intro enter right*7 enter*162'));
    const got = await page.evaluate((names) => names.map(([n]) => VoilePage.eleve.fichier(n)), NAMES);
    const wrong = NAMES.map(([n, want], i) => [n, got[i], want]).filter(([, g, want]) => g !== want || refused(g));
    if (wrong.length) fail(`file names of pupils' names: ${wrong.map(([n, g]) => `${JSON.stringify(n)} -> ${JSON.stringify(g)}`).join(', ')}`);
    await panel(page);
    await name(page, PUPIL);
    const csv = await download(page, page.locator('#vol-trace'));
    const keys = await download(page, page.locator('#vol-touches'));
    const png = await download(page, page.locator('#vol-image'));
    const stamp = '\\d{8}-\\d{4}';
    const want = [[csv.name, `^${PUPIL_FILE}-vol1-${stamp}\\.csv$`], [png.name, `^${PUPIL_FILE}-vol1-${stamp}\\.png$`],
                  [keys.name, `^${PUPIL_FILE}-${stamp}-seance\\.touches$`]];
    const bad = want.filter(([n, re]) => !new RegExp(re).test(n) || refused(n));
    if (bad.length) fail(`the flight's files are named ${bad.map(([n]) => JSON.stringify(n)).join(', ')}`);
    // the same tab keeps the name; a new one starts blank
    page.on('dialog', (dlg) => dlg.accept());
    await page.reload();
    const kept = await page.evaluate(() => VoilePage.eleve.name);
    const other = await open(`${origin}/`);
    const blank = await other.evaluate(() => [VoilePage.eleve.name, document.getElementById('eleve-nom').value,
                                            document.getElementById('eleve-question').hidden]);
    if (kept !== PUPIL) fail(`a reload of the tab forgot the name: '${kept}'`);
    if (blank[0] !== '' || blank[1] !== '' || blank[2]) fail(`a new tab does not start blank: ${JSON.stringify(blank)}`);
    if (!t.failures) ok(`names: ${NAMES.length} names made safe as the window makes them; ${csv.name}, ${png.name}, ${keys.name}; a new tab starts blank`);
    await other.context().close();
    await page.context().close();
  }

  // --- the whole-flight link: the native final screen, the summary, the name -------------
  for (const [what, keys, vol] of FLIGHTS) {
    const expected = nativeRun(['--keys', keys]);
    const page = await open(keysUrl(keys));
    await settle(page, count(expected.record));
    await panel(page);
    await name(page, PUPIL);
    const summary = await page.textContent('#resume-vol');
    await page.click('#vol-lien-vol');
    const url = await page.getAttribute('#vol-lien-vol', 'data-url');
    const q = new URL(url).searchParams;
    lengths.push([what, url.length, url.length - origin.length - 1]);
    if (q.get('vol') !== String(vol) || q.get('eleve') !== PUPIL || q.has('pace'))
      fail(`${what}: the link ${url} does not say flight ${vol} of ${PUPIL}, unbraked`);
    const linked = await open(url);
    await settle(linked, count(expected.record));
    await panel(linked);
    const d = comparePixels(await canvasRgb(linked), expected.rgb, 640).differ;
    const told = await linked.textContent('#resume-vol');
    const after = await linked.evaluate(() => [VoilePage.eleve.name, VoilePage.state.record(), VoilePage.seance.current.kept]);
    if (d) fail(`${what}: the link ends ${d} pixels away from the native final screen`);
    if (told !== summary) fail(`${what}: the link's summary '${told}' is not the flight's '${summary}'`);
    if (after[0] !== PUPIL) fail(`${what}: the link's page names '${after[0]}', not ${PUPIL}`);
    if (after[1] !== expected.record) fail(`${what}: the link read other keys than the native record`);
    if (!after[2]) fail(`${what}: a flight opened from its link counts as not handed in`);
    if (url.length > 2000) fail(`${what}: its link is ${url.length} characters long`);
    if (!t.failures) ok(`${what}: its link (${url.length} characters) flies to the native final screen, summary and name`);

    // Rejouer ce vol: the same keys as a replay, paced, to the same screen
    if (what === 'impact') {
      await linked.click('#vol-rejouer-vol');
      await linked.waitForFunction(() => window.voile.starts === 2 && window.voile.steps > 0);
      const paced = await linked.evaluate(() => [window.voile.pace, window.voile.keyPace]);
      await linked.evaluate(() => { for (let i = 0; i < 3; i++) VoilePage.faster(); });
      await settle(linked, count(expected.record));
      await panel(linked);
      const d2 = comparePixels(await canvasRgb(linked), expected.rgb, 640).differ;
      if (!(paced[0] > 0) || !(paced[1] > 0) || d2) fail(`Rejouer ce vol: pace ${paced}, ${d2} pixels from the native screen`);
      else ok(`Rejouer ce vol replays it paced (${paced[0]} steps, ${paced[1]} keys a second) to the same screen`);
    }
    await linked.context().close();
    await page.context().close();
  }

  // --- the drawings of a re-entry at 375 000 km fill the picture; the sheet's resolution ---
  {
    const page = await open(keysUrl('intro right*60 enter enter*106'));
    await panel(page);
    const spans = await page.evaluate(() => {
      const F = VoilePage.drawings, out = {};
      const colours = [F.AUTO, F.MANUAL].map((s) => [1, 3, 5].map((i) => parseInt(s.slice(i, i + 2), 16)));
      for (const id of ['vol-pres', 'vol-trajectoire']) {
        const c = document.getElementById(id), S = c.width;
        const d = c.getContext('2d').getImageData(0, 0, S, S).data;
        let x0 = S, x1 = -1, y0 = S, y1 = -1;
        for (let y = 0; y < S; y++) for (let x = 0; x < S; x++) {
          const i = (y * S + x) * 4;
          if (colours.some((k) => Math.abs(d[i] - k[0]) + Math.abs(d[i + 1] - k[1]) + Math.abs(d[i + 2] - k[2]) < 40)) {
            x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
          }
        }
        out[id] = Math.max(x1 - x0, y1 - y0) / S;
      }
      out.far = VoilePage.flight.current.summary.plus_loin_km;
      out.fin = VoilePage.flight.current.summary.fin;
      return out;
    });
    if (spans.fin !== 'rentree' || Math.abs(spans.far - 375000) > 5000) fail(`the fixture is no re-entry at 375 000 km: ${JSON.stringify(spans)}`);
    for (const id of ['vol-pres', 'vol-trajectoire'])
      if (!(spans[id] >= 0.5)) fail(`the re-entry's track spans ${Math.round(spans[id] * 100)} % of ${id}`);
    if (!t.failures) ok(`a re-entry at ${Math.round(spans.far)} km spans ${Math.round(spans['vol-pres'] * 100)} % and ${Math.round(spans['vol-trajectoire'] * 100)} % of its drawings`);

    await name(page, 'Camille Martin');
    await page.evaluate(() => VoilePage.sheet.fill());
    const pdf = join(work, 'fiche.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const info = spawnSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const words = spawnSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    const images = spawnSync('pdfimages', ['-list', pdf], { encoding: 'utf8' });
    if (info.error || words.error || images.error) fail('pdfinfo, pdftotext and pdfimages (poppler-utils) are needed');
    else {
      const pages = /Pages:\s+(\d+)/.exec(info.stdout);
      const flat = words.stdout.replace(/\s+/g, ' ');
      // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
      const ppi = images.stdout.split('\n').slice(2).filter(Boolean).map((l) => l.trim().split(/\s+/))
        .filter((f) => f[2] === 'image').map((f) => ({ w: Number(f[3]), ppi: Number(f[12]) }));
      const drawings = ppi.filter((i) => i.w > 640);
      if (!pages || pages[1] !== '1') fail(`the flight sheet prints on ${pages ? pages[1] : '?'} pages`);
      if (!flat.includes('Camille Martin') || !flat.includes('Virages de la voile')) fail(`the sheet lacks the name or the sail turns: ${flat.slice(0, 200)}`);
      if (drawings.length !== 3 || drawings.some((i) => i.ppi < 300)) fail(`the sheet's drawings: ${JSON.stringify(ppi)}`);
      else ok(`the sheet: one A4 page, the name, its three drawings at ${Math.min(...drawings.map((i) => i.ppi))} ppi or more`);
    }
    await page.context().close();
  }

  // --- the session: two flights, the .zip, leaving and changing pupil ask first ----------
  {
    const first = 'intro right*47 enter right*6 enter*42';
    const page = await open(keysUrl(first));
    await panel(page);
    // a second game typed in the page, after the end question's first second
    await page.waitForTimeout(1100);
    const press = async (key, times = 1) => {
      for (let i = 0; i < times; i++) {
        await page.waitForFunction(() => window.voile.waiting, null, { polling: 10 });
        await page.keyboard.press(key);
      }
    };
    await press('Space');
    await press('Enter', 5);
    await press('Enter');
    await press('ArrowRight', 7);
    await press('Enter', 162);
    await page.waitForFunction(() => VoilePage.seance.entries.length === 2, null, { timeout: 60000 });
    await name(page, 'Léa');
    // Changer d'élève with flights not kept: asked, and refused, nothing changes
    let asked = 0;
    page.once('dialog', (dlg) => { asked++; dlg.dismiss(); });
    await page.click('#eleve-changer');
    const still = await page.evaluate(() => [VoilePage.eleve.name, VoilePage.seance.entries.length]);
    if (asked !== 1 || still[0] !== 'Léa' || still[1] !== 2) fail(`Changer d'élève with flights not kept: asked ${asked}, then ${JSON.stringify(still)}`);
    // every file of the list, then the zip
    const rows = page.locator('#seance-vols li');
    const single = new Map();
    for (let i = 0; i < 2; i++) {
      for (const label of ['Trace (CSV)', 'Image (PNG)', 'Touches']) {
        const f = await download(page, rows.nth(i).getByRole('button', { name: label, exact: true }));
        if (single.has(f.name) && !single.get(f.name).equals(f.bytes)) fail(`two downloads named ${f.name} differ`);
        single.set(f.name, f.bytes);
      }
    }
    const zipped = await download(page, page.locator('#seance-zip'));
    const require = createRequire(new URL('../../web/package.json', import.meta.url));
    const inside = require('fflate').unzipSync(new Uint8Array(zipped.bytes));
    const names = Object.keys(inside).sort(), want = [...single.keys()].sort();
    if (JSON.stringify(names) !== JSON.stringify(want)) fail(`the zip holds ${names.join(', ')}, the downloads are ${want.join(', ')}`);
    for (const n of names) if (single.has(n) && !Buffer.from(inside[n]).equals(single.get(n))) fail(`${n} in the zip differs from its download`);
    if (!/^Léa-vols-\d{8}-\d{4}\.zip$/.test(zipped.name)) fail(`the zip is named ${zipped.name}`);
    if (!t.failures) ok(`the session's zip ${zipped.name}: ${names.join(', ')}, each its own download`);

    // leaving: asked while a flight is not kept, not once all are
    // the program ended first: during a run the page asks whatever its flights
    const end = async (p) => {
      await p.waitForTimeout(1100);
      await p.keyboard.press('Escape');
      await p.waitForTimeout(1100);
      await p.keyboard.press('Enter');
      await p.waitForFunction(() => window.voile.status !== null, null, { timeout: 10000 });
    };
    const leave = async (p) => {
      await end(p);
      let type = null;
      p.once('dialog', (dlg) => { type = dlg.type(); dlg.dismiss(); });
      await p.click('#eleve');  // the browser asks only on a page the person has used
      await p.close({ runBeforeUnload: true });
      await new Promise((r) => setTimeout(r, 500));
      return type;
    };
    const kept = await leave(page);
    const other = await open(keysUrl(first));
    await panel(other);
    const lost = await leave(other);
    if (kept !== null) fail(`leaving once every flight is in the zip asks (${kept})`);
    if (lost !== 'beforeunload') fail(`leaving with a flight neither downloaded nor linked does not ask (${lost})`);
    else ok('leaving with a flight not kept asks; once all are kept it does not');
    await other.context().close();
  }
  console.log('whole-flight links (characters: the whole address, then after the page\'s own):');
  for (const [what, all, query] of lengths) console.log(`  ${what}: ${all}, ${query}`);
});
