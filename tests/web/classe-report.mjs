// SPDX-License-Identifier: GPL-3.0-or-later
// The class page's numbers: the site's sizes, and the time and memory to
// read and draw 30 and 100 flights of 20 000 steps each, given as traces,
// and 30 key records flown in the page. A report, not a test: the figures
// depend on the machine (run it under `taskset -c 0` for one core).
// usage: node classe-report.mjs NATIVE_PROGRAM BUILD_WEB
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

const native = resolve(process.argv[2] || 'build/voile-solaire');
const web = resolve(process.argv[3] || 'build-web');
const work = mkdtempSync(join(tmpdir(), 'vs-classe-report-'));
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

console.log('sizes (raw, gzip -9):');
let site = 0;
for (const f of readdirSync(join(web, 'site'))) site += statSync(join(web, 'site', f)).size;
for (const f of ['site/classe.html', 'site/voile-solaire-calcul.js', 'site/voile-solaire-calcul.wasm', 'site/index.html',
                 'site/voile-solaire.wasm', 'voile-solaire.html']) {
  const bytes = readFileSync(join(web, f));
  console.log(`  ${f.padEnd(32)} ${kb(bytes.length).padStart(10)} ${kb(gzipSync(bytes, { level: 9 }).length).padStart(10)}`);
}
console.log(`  ${'site/ (every file)'.padEnd(32)} ${kb(site).padStart(10)}`);

// A flight of 20 000 steps: a goal flight's rows over and over, its steps
// and days going on, as a trace the program could have written.
const run = spawnSync(native, ['--headless', '--keys', 'intro enter enter*50 right*3 enter*505', '--trace', join(work, 'g.csv')]);
if (run.status !== 0) throw new Error('the native program failed');
const [head, ...rows] = readFileSync(join(work, 'g.csv'), 'utf8').trimEnd().split('\n');
const cols = head.split(',');
const [iStep, iTemps] = [cols.indexOf('step'), cols.indexOf('Temps')];
const span = Number(rows[rows.length - 1].split(',')[iTemps]);
const long = [head];
for (let i = 0; long.length <= 20000; i++) {
  const f = rows[i % rows.length].split(',');
  f[iStep] = String(long.length);
  f[iTemps] = String(Number(f[iTemps]) + span * Math.floor(i / rows.length));
  long.push(f.join(','));
}
const traces = [];
for (let i = 0; i < 100; i++) {
  const file = join(work, `eleve${String(i + 1).padStart(3, '0')}.csv`);
  writeFileSync(file, long.join('\n') + '\n');
  traces.push(file);
}
const records = [];
for (let i = 0; i < 30; i++) {
  const file = join(work, `touches${i}.touches`);
  spawnSync(native, ['--headless', '--keys', `intro right*${i + 1} enter enter*300`, '--record', file]);
  records.push(file);
}

const server = await serveSite(join(web, 'site'));
const browser = await chromium.launch({ executablePath: process.env.VS_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  for (const [what, files] of [['30 traces of 20 000 steps', traces.slice(0, 30)], ['100 traces of 20 000 steps', traces],
                               ['30 key records (about 450 steps each)', records]]) {
    const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
    const cdp = await page.context().newCDPSession(page);
    await page.goto(`${server.origin}/classe.html`);
    await page.waitForFunction(() => window.VoileClasse);
    const used = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      const u = await cdp.send('Runtime.getHeapUsage');
      return u.usedSize + (u.backingStorageSize || 0);
    };
    const before = await used();
    const t0 = await page.evaluate(() => performance.now());
    await page.setInputFiles('#classe-fichiers', files);
    await page.waitForFunction((n) => VoileClasse.vols.length >= n && document.querySelectorAll('#classe-table tbody tr').length >= n,
                               what.startsWith('30 key') ? 30 : files.length, { timeout: 600000, polling: 10 });
    // until the frame after the drawing
    const t1 = await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok(performance.now()))));
    const after = await used();
    const inPage = await page.evaluate(() => VoileClasse.duree);
    const [t2, t3] = await page.evaluate(() => {
      let t = performance.now();
      VoileClasseDessins.surligner(3);
      const over = performance.now() - t;
      t = performance.now();
      VoileClasseDessins.dessiner(VoileClasse.vols);
      return [over, performance.now() - t];
    });
    console.log(`${what}: read and drawn in ${((t1 - t0) / 1000).toFixed(2)} s from the file chooser ` +
                `(${(inPage / 1000).toFixed(2)} s from the page's first file), ${((after - before) / 1048576).toFixed(1)} MiB held; ` +
                `the drawing alone ${t3.toFixed(0)} ms, one flight drawn over the others ${t2.toFixed(0)} ms`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
