// SPDX-License-Identifier: GPL-3.0-or-later
// The class page in the system's Chromium, fed thirty flights as a class
// hands them in (traces, key records and flight links mixed, the three
// endings, two flights in one trace) and a few bad files: its table and its
// files are the plot tool's --tableur for the same traces, field for field
// and byte for byte; each bad file has its French line and the others load.
// Also: a row opens its flight in the player with the keys that fly it; the
// columns sort; the row under the pointer is drawn over the others; a
// re-entry at 375 000 km fills the drawing; the single file's #classe, and
// the site's class page offline.
// usage: node classe.test.mjs NATIVE_PROGRAM BUILD_WEB
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { harness } from './harness.mjs';
import { serveSite } from './serve.mjs';

const t = await harness('classe');
const { native, web, chromium, chromiumPath, work } = t;
const fail = t.fail, ok = t.ok;
const here = new URL('.', import.meta.url).pathname;
const tools = join(here, '..', '..', 'tools');
const plot = join(tools, 'voile-solaire-plot');
const python = readFileSync(plot, 'utf8').split('\n')[0].replace(/^#!\s*/, '').split(' ').pop();
if (spawnSync(python, ['-c', 'import numpy']).status !== 0) {
  console.log('skip: the plot tool needs python3-numpy');
  process.exit(77);
}

function nativeRun(keys, name) {
  const trace = join(work, `${name}.csv`), record = join(work, `${name}.touches`);
  const r = spawnSync(native, ['--headless', '--keys', keys, '--trace', trace, '--record', record], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native run of ${keys} ended with ${r.status}: ${r.stderr}`);
  return { trace: readFileSync(trace, 'utf8'), record };
}
const flightOf = (trace, n) => {
  const [head, ...lines] = trace.trimEnd().split('\n');
  return [head, ...lines.filter((l) => l.startsWith(`${n},`))].join('\n') + '\n';
};
const flightsIn = (trace) => new Set(trace.trimEnd().split('\n').slice(1).map((l) => l.split(',')[0])).size;

// --- the class: thirty flights ------------------------------------------------------
const TWO_GAMES = 'intro right*47 enter right*6 enter*42 space intro enter right*7 enter*162';
const SCRIPTS = [
  'intro enter right*7 enter*162',                       // re-entry
  'intro right*47 enter right*6 enter*42',               // Moon impact
  'intro enter enter*50 right*3 enter*505',              // the goal, with turns
  'intro right*33 enter right*4 enter*60 left*4 enter*300',
  'intro right*30 enter enter*20 esc enter',             // cut short
];
for (const k of [3, 7, 18, 24, 28, 33, 47]) for (const m of ['enter*300', 'right*2 enter*300', 'left*3 enter*300']) SCRIPTS.push(`intro right*${k} enter ${m}`);
const PUPILS = ['Léa', 'Noé', 'Zoë', 'Maël', "O'Brien", 'Ana María', 'Léo/Lou', 'Inès', 'Théo', 'Jérôme', 'Ève', 'Loïc'];

// inputs: what the page is given, in order; expected: the traces the plot tool reads, in the same order
const inputs = [], expected = [], links = [];
let flights = 0, pupil = 0;
const two = nativeRun(TWO_GAMES, 't00');
inputs.push(join(work, 't00.csv'));
expected.push('t00.csv');
flights += flightsIn(two.trace);
for (let i = 0; flights < 30; i++) {
  const keys = SCRIPTS[i % SCRIPTS.length];
  const kind = i % 3;
  const name = kind === 0 ? `t${String(i + 1).padStart(2, '0')}` : `r${String(i + 1).padStart(2, '0')}`;
  const run = nativeRun(keys, name);
  const n = flightsIn(run.trace);
  if (kind === 2 || flights + n > 30) {
    // a link to the run's first flight, named for its pupil
    const eleve = PUPILS[pupil++ % PUPILS.length];
    // the name as the player makes it a file's: what a file system refuses, replaced
    const file = `${eleve.replace('/', '_')}-vol1.csv`;
    writeFileSync(join(work, file), flightOf(run.trace, 1));
    links.push(`http://ecole.example/voile/?keys=${encodeURIComponent(keys)}&eleve=${encodeURIComponent(eleve)}&vol=1`);
    inputs.push({ link: links.length - 1 });
    expected.push(file);
    flights += 1;
  } else {
    inputs.push(join(work, kind === 0 ? `${name}.csv` : `${name}.touches`));
    expected.push(`${name}.csv`);
    flights += n;
  }
}
const tool = spawnSync(plot, ['--tableur', 'classe.csv', ...expected], { cwd: work, encoding: 'utf8' });
if (tool.status !== 0) throw new Error(`the plot tool failed: ${tool.stderr}`);
const toolSummary = readFileSync(join(work, 'classe-resume.csv'));
const toolSteps = readFileSync(join(work, 'classe.csv'));
// the plot tool's summary as --resume shows it, cell by cell
const shownByTool = JSON.parse(spawnSync(python, ['-c', `
import json, sys
sys.path.insert(0, ${JSON.stringify(tools)})
from voile_solaire_plot.reading import lire_trace
from voile_solaire_plot.rules import resume, FINS
from voile_solaire_plot.messages import nombre
out = []
for f in sys.argv[1:]:
    for v in lire_trace(f):
        r = resume(v)
        j = lambda x: "—" if x is None else nombre(x, 1)
        out.append([r["vol"], FINS[r["fin"]][1], nombre(r["jours"], 1), nombre(r["plus_loin_km"]), nombre(r["lune_min_km"]),
                    j(r["lune_min_jour"]), j(r["jour_300000"]), str(r["pas_manuels"]), str(r["virages"]),
                    "—" if r["lune_depart_deg"] is None else "%s° (%s)" % (nombre(r["lune_depart_deg"], 1), r["phase"])])
print(json.dumps(out))`, ...expected], { cwd: work, encoding: 'utf8' }).stdout);
const endings = new Set(shownByTool.map((r) => r[1]));
if (shownByTool.length !== 30 || !['rentrée atmosphérique', 'impact sur la Lune', '3 000 000 km atteints'].every((e) => endings.has(e)))
  throw new Error(`the fixture is not thirty flights of the three endings: ${shownByTool.length}, ${[...endings]}`);

// bad files: name | content | the French line
writeFileSync(join(work, 'abimee.csv'), two.trace.split('\n').map((l, i) => (i === 3 ? l.replace(/^([^,]*),([^,]*),/, '$1,$2,abc,') : l)).join('\n'));
writeFileSync(join(work, 'mauvaises.touches'), 'enter\nenter*x\n');
writeFileSync(join(work, 'photo.touches'), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0xff, 0xfe, 0, 1]));
writeFileSync(join(work, 'vide.csv'), '');
const BAD = [
  ['abimee.csv', /^abimee\.csv, ligne 4 : \d+ champs, une ligne de trace en a 18$/],
  ['mauvaises.touches', /^mauvaises\.touches : pas un fichier de touches de voile-solaire \(la touche n° 2 n'est pas comprise\)$/],
  ['photo.touches', /^photo\.touches : pas une trace ni des touches de voile-solaire \(pas du texte\)$/],
  ['vide.csv', /^vide\.csv : fichier vide, pas une trace$/],
];
const badLink = 'http://ecole.example/voile/?pace=40';

const server = await serveSite(join(web, 'site'));
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const pageErrors = [];
async function open(url, viewport = { width: 1366, height: 768 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(`${url}: ${e.message}`));
  await page.goto(url);
  return page;
}
const settled = (page) => page.waitForFunction(() => !/Lecture|Préparation/.test(document.getElementById('classe-etat').textContent), null, { timeout: 120000 })
  .then(() => page.evaluate(() => VoileClasse.attente()));
async function feed(page, list) {
  for (const item of list) {
    if (typeof item === 'string') {
      await page.setInputFiles('#classe-fichiers', item);
    } else {
      await page.fill('#classe-liens', item.url);
      await page.click('#classe-ajouter');
    }
    await settled(page);
  }
}
async function download(page, selector) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const path = join(work, `dl-${d.suggestedFilename()}`);
  await d.saveAs(path);
  return { path, name: d.suggestedFilename() };
}
// The canvas's pixels of one colour: the box they span, as parts of its width and height.
const spanOf = (page, id, colour) => page.evaluate(([id, colour]) => {
  const c = document.getElementById(id), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
  let x0 = Infinity, x1 = -1, y0 = Infinity, y1 = -1;
  for (let y = 0; y < c.height; y++) for (let x = 0; x < c.width; x++) {
    const i = 4 * (y * c.width + x);
    if (Math.abs(d[i] - r) + Math.abs(d[i + 1] - g) + Math.abs(d[i + 2] - b) < 40) {
      x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
  }
  return { w: (x1 - x0 + 1) / c.width, h: (y1 - y0 + 1) / c.height };
}, [id, colour]);
const pixels = (page, id) => page.evaluate((id) => {
  const c = document.getElementById(id);
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.filter((_v, i) => i % 97 === 0)).join(',');
}, id);

try {
  // --- thirty flights and the bad files among them ----------------------------------
  const page = await open(`${server.origin}/classe.html`);
  const given = inputs.map((x) => (typeof x === 'string' ? x : { url: links[x.link] }));
  given.splice(7, 0, join(work, 'abimee.csv'), { url: badLink });
  given.splice(15, 0, join(work, 'mauvaises.touches'), join(work, 'photo.touches'), join(work, 'vide.csv'));
  const t0 = Date.now();
  await feed(page, given);
  console.log(`the class read in ${Date.now() - t0} ms`);
  if (process.env.VS_SHOTS) await page.screenshot({ path: join(process.env.VS_SHOTS, 'classe-30.png'), fullPage: true });
  const shown = await page.evaluate(() => [...document.querySelectorAll('#classe-table tbody tr')]
    .map((tr) => [...tr.cells].map((td) => td.textContent)));
  if (shown.length !== 30) fail(`${shown.length} rows in the table, not 30`);
  shown.forEach((row, i) => {
    if (JSON.stringify(row) !== JSON.stringify(shownByTool[i])) fail(`row ${i + 1}: ${JSON.stringify(row)}, the plot tool: ${JSON.stringify(shownByTool[i])}`);
  });
  const errors = await page.evaluate(() => VoileClasse.erreurs);
  for (const [name, line] of BAD) {
    const said = errors.filter((e) => e.startsWith(name));
    if (said.length !== 1 || !line.test(said[0])) fail(`${name}: the page said ${JSON.stringify(said)}`);
  }
  if (!errors.some((e) => e.startsWith(`Le lien ${badLink} n'est pas un lien de vol`)) || errors.length !== BAD.length + 1)
    fail(`the refusals are ${JSON.stringify(errors)}`);
  if (!t.failures) ok('thirty flights: the table is the plot tool\'s summary, and each bad input has its own French line');

  const summary = await download(page, '#classe-resume');
  const steps = await download(page, '#classe-pas');
  if (!readFileSync(summary.path).equals(toolSummary)) fail('the summary file differs from the plot tool\'s classe-resume.csv');
  else ok(`the summary file ${summary.name} is the plot tool's, byte for byte`);
  if (!readFileSync(steps.path).equals(toolSteps)) fail('the steps file differs from the plot tool\'s classe.csv');
  else ok(`the steps file ${steps.name} is the plot tool's, byte for byte`);
  if (!/^classe-\d{8}-resume\.csv$/.test(summary.name) || summary.name.replace('-resume', '') !== steps.name)
    fail(`the files are named ${summary.name} and ${steps.name}`);
  const png = await download(page, '#classe-image');
  if (!readFileSync(png.path).subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])))
    fail(`the drawing ${png.name} is no PNG`);

  // --- the columns sort, both ways, numbers as numbers ------------------------------
  for (const [column, numeric] of [[2, true], [3, true], [6, true], [0, false]]) {
    const values = async () => page.evaluate(([c]) => VoileClasse.ordre().map((i) => {
      const r = VoileClasse.vols[i].resume;
      return [r.vol, null, r.jours, r.plus_loin_km, null, null, r.jour_300000][c];
    }), [column]);
    for (const sens of [1, -1]) {
      await page.click(`#classe-table thead th:nth-child(${column + 1}) button`);
      const v = await values();
      const known = v.filter((x) => x !== null);
      const sorted = known.every((x, i) => i === 0 ||
        (numeric ? x - known[i - 1] : x.localeCompare(known[i - 1], 'fr', { numeric: true })) * sens >= 0);
      const nullsLast = v.indexOf(null) < 0 || v.slice(v.indexOf(null)).every((x) => x === null);
      if (!sorted || !nullsLast) fail(`column ${column + 1} sorted ${sens > 0 ? 'up' : 'down'}: ${JSON.stringify(v)}`);
    }
  }

  // --- the row under the pointer is drawn over the others ----------------------------
  const before = await pixels(page, 'classe-pres');
  await page.hover('#classe-table tbody tr:nth-child(3)');
  const over = await pixels(page, 'classe-pres');
  await page.mouse.move(0, 0);
  const after = await pixels(page, 'classe-pres');
  if (over === before || after !== before) fail('the drawing does not follow the row under the pointer');

  // --- a row opens its flight in the player -------------------------------------------
  // the second flight of a record of two games, a link's flight, the flights of
  // traces (their keys found from their rows), and a trace no keys give (a row
  // touched by hand); rows named by the order given, the table sorted
  const twoGames = nativeRun(TWO_GAMES, 'deux');
  const linkKeys = decodeURIComponent(links[0].match(/keys=([^&]*)/)[1]);
  const goal = nativeRun(SCRIPTS[2], 'objectif');
  writeFileSync(join(work, 'retouche.csv'), goal.trace.replace(/\n(1,700,[^,]*,)([^,]*)/, (_m, a, x) => `\n${a}${Number(x) + 1}`));
  await page.click('#classe-vider');
  await feed(page, [twoGames.record, { url: links[0] }, join(work, 't00.csv'), join(work, 'objectif.csv'), join(work, 'retouche.csv')]);
  for (const [row, trace, vol] of [[2, twoGames.trace, 2], [3, nativeRun(linkKeys, 'lien').trace, 1], [4, two.trace, 1],
                                   [5, two.trace, 2], [6, goal.trace, 1]]) {
    const [popup] = await Promise.all([page.context().waitForEvent('page'), page.click(`#classe-table tbody tr[data-vol="${row - 1}"]`)]);
    await popup.waitForURL(/keys=/, { timeout: 60000 });
    const url = new URL(popup.url());
    const keys = decodeURIComponent(url.search.match(/keys=([^&]*)/)[1]);
    const again = nativeRun(keys, `lien${row}`).trace;
    const same = flightOf(again, vol) === flightOf(trace, vol);
    if (url.origin + url.pathname !== `${server.origin}/` || !/\*/.test(keys) || url.searchParams.get('vol') !== String(vol) ||
        url.searchParams.get('pace') !== '40' || flightsIn(again) !== vol || !same)
      fail(`row ${row} opens ${popup.url()}, which flies ${flightsIn(again)} flights, flight ${vol} ${same ? 'the same' : 'another'}`);
    await popup.close();
  }
  await page.click('#classe-table tbody tr[data-vol="6"]');
  await page.waitForFunction(() => /ne se rejoue pas/.test(document.getElementById('classe-etat').textContent), null, { timeout: 60000 });
  ok('a row opens the player on the keys of its flight, up to its end, paced; a trace\'s keys are found from its rows');
  await page.context().close();

  // --- a re-entry at 375 000 km fills the drawing --------------------------------------
  const near = nativeRun('intro right*28 enter right*2 enter*300', 'proche');
  writeFileSync(join(work, 'proche-vol1.csv'), flightOf(near.trace, 1));
  for (const viewport of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }, { width: 360, height: 740 }]) {
    const p = await open(`${server.origin}/classe.html`, viewport);
    await feed(p, [join(work, 'proche-vol1.csv')]);
    const far = await p.evaluate(() => VoileClasse.vols[0].resume.plus_loin_km);
    if (far < 350000 || far > 400000) fail(`the fixture's flight goes to ${far} km`);
    for (const id of ['classe-pres', 'classe-tout']) {
      const s = await spanOf(p, id, '#0a5bb8');
      if (Math.max(s.w, s.h) < 0.5) fail(`${viewport.width}×${viewport.height}, ${id}: the track spans ${JSON.stringify(s)} of the drawing`);
    }
    await p.screenshot({ path: join(process.env.VS_SHOTS || work, `classe-${viewport.width}.png`), fullPage: true });
    const wide = await p.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
    if (wide) fail(`${viewport.width}×${viewport.height}: the page is wider than the screen`);
    await p.context().close();
  }
  ok('a re-entry at 375 000 km spans at least half of each drawing, on a projector, a laptop and a phone');

  // --- the single file's #classe --------------------------------------------------------
  const single = await open(pathToFileURL(join(web, 'voile-solaire.html')).href + '#classe');
  await feed(single, [join(work, 't00.csv'), twoGames.record]);
  const n = await single.evaluate(() => ({ rows: document.querySelectorAll('#classe-table tbody tr').length,
                                          game: getComputedStyle(document.getElementById('jeu')).display,
                                          started: window.voile.starts }));
  if (n.rows !== 4 || n.game !== 'none' || n.started !== 0) fail(`the single file's #classe: ${JSON.stringify(n)}`);
  else ok('the single file at #classe is the class page, and flies records');
  await single.context().close();
  // the player's own anchors stay the player's; its link to the class page changes the page
  const player = await open(pathToFileURL(join(web, 'voile-solaire.html')).href);
  await player.waitForFunction(() => window.voile.waiting);
  await player.evaluate(() => { window.gardé = true; location.hash = '#aide-touches'; });
  await player.waitForTimeout(300);
  const kept = await player.evaluate(() => window.gardé === true && getComputedStyle(document.getElementById('classe')).display === 'none');
  await player.click('#lien-classe');
  await player.waitForFunction(() => !document.getElementById('classe').hidden && window.voile.starts === 0);
  if (!kept) fail('an anchor of the player reloads it');
  await player.context().close();

  // --- offline, the site's class page and its program come from the cache ---------------
  const context = await browser.newContext({ acceptDownloads: true });
  const off = await context.newPage();
  off.on('pageerror', (e) => pageErrors.push(`offline: ${e.message}`));
  await off.goto(`${server.origin}/classe.html`);
  await off.evaluate(() => navigator.serviceWorker.ready);
  await off.waitForFunction(() => caches.keys().then(async (k) => k.length && (await caches.open(k[0]).then((c) => c.keys())).length >= 10));
  await context.setOffline(true);
  await off.reload();
  await feed(off, [twoGames.record]);
  const offRows = await off.evaluate(() => VoileClasse.vols.length);
  if (offRows !== 2) fail(`offline, the class page read ${offRows} flights from a record of two`);
  else ok('offline, the class page loads and flies a record');
  await context.close();
  if (pageErrors.length) fail(`errors in the page: ${pageErrors.join('; ')}`);
} catch (e) {
  fail(e.stack || e.message);
} finally {
  await browser.close();
  server.close();
}
t.done();
