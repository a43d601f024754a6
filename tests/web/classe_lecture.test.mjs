// SPDX-License-Identifier: GPL-3.0-or-later
// The class page's reader (web/page/classe-lecture.js) against the plot
// tool itself: a bad trace is refused with the plot tool's own French line
// (the line and the column it names, and which fault it tells first); the
// numbers of its files are printf's, ties included; its colours are the
// plot tool's; a key record written short flies the same.
// usage: node classe_lecture.test.mjs NATIVE_PROGRAM
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
globalThis.VoileVol = require('../../web/page/summary.js');
const L = require('../../web/page/classe-lecture.js');
const native = process.argv[2];
const here = new URL('.', import.meta.url).pathname;
const tools = join(here, '..', '..', 'tools');
const plot = join(tools, 'voile-solaire-plot');
const python = readFileSync(plot, 'utf8').split('\n')[0].replace(/^#!\s*/, '').split(' ').pop();
const locale = join(dirname(native), 'locale');
if (spawnSync(python, ['-c', 'import numpy']).status !== 0 || !existsSync(join(locale, 'fr', 'LC_MESSAGES', 'voile-solaire-plot.mo'))) {
  console.log('skip: the plot tool needs python3-numpy and its French catalogue (the build\'s locale)');
  process.exit(77);
}
const work = mkdtempSync(join(tmpdir(), 'vs-classe-lecture-'));
let failures = 0;
const fail = (what) => { failures++; console.log(`FAIL ${what}`); };
const env = { ...process.env, LANGUAGE: 'fr', LANG: 'fr_FR.UTF-8', LC_ALL: 'fr_FR.UTF-8', VOILE_SOLAIRE_PLOT_LOCALEDIR: locale };

try {
  const run = (keys, extra = []) => {
    const r = spawnSync(native, ['--headless', '--keys', keys, '--trace', join(work, 't.csv'), ...extra], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`native run of ${keys}: ${r.stderr}`);
    return readFileSync(join(work, 't.csv'), 'utf8');
  };
  const good = run('intro right*47 enter right*6 enter*42');
  const lines = good.split('\n');
  const field = (line, k, v) => { const f = line.split(','); f[k] = v; return f.join(','); };
  const edit = (i, k, v) => lines.map((l, j) => (j === i ? field(l, k, v) : l)).join('\n');
  // name | the trace's text; what the plot tool says is the reference
  const BAD = [
    ['entete.csv', 'flight,step,Temps\n1,2,3\n'],
    ['champs.csv', lines.map((l, j) => (j === 5 ? l + ',7' : l)).join('\n')],
    ['lettre.csv', edit(3, 4, '1.5e+07x')],
    ['vide-champ.csv', edit(4, 9, '')],
    ['hexa.csv', edit(4, 9, '0x10')],
    ['borne.csv', edit(6, 7, '2000000')],
    ['entier.csv', edit(6, 12, '0.5')],
    ['centre.csv', lines.map((l, j) => (j === 8 ? field(field(l, 3, '0'), 4, '0') : l)).join('\n')],
    ['distance.csv', edit(9, 15, '0')],
    // a line that is no row is told before an earlier value out of bounds
    ['ordre.csv', edit(3, 7, '2000000').split('\n').map((l, j) => (j === 20 ? 'x' : l)).join('\n')],
    ['vide.csv', ''],
    ['sans-pas.csv', lines[0] + '\n'],
  ];
  for (const [name, text] of BAD) {
    writeFileSync(join(work, name), text);
    const told = spawnSync(plot, ['--resume', name], { cwd: work, env, encoding: 'utf8' }).stderr.trim().replace(/^voile-solaire-plot: /, '');
    let said = null;
    try { L.lireTrace(name, text); } catch (e) { said = e.message; }
    if (said !== told) fail(`${name}: the page says ${JSON.stringify(said)}, the plot tool ${JSON.stringify(told)}`);
  }
  // a last row cut short: left out, with the plot tool's warning
  const cut = good.slice(0, good.lastIndexOf(',', good.length - 2));
  writeFileSync(join(work, 'coupee.csv'), cut);
  const warned = spawnSync(plot, ['--resume', 'coupee.csv'], { cwd: work, env, encoding: 'utf8' }).stderr.trim().replace(/^voile-solaire-plot: /, '');
  const read = L.lireTrace('coupee.csv', cut);
  if (read.avertissement !== warned || read.vols[0].n !== lines.length - 3) fail(`a row cut short: ${read.avertissement} (${read.vols[0].n} rows) / ${warned}`);

  // the summary file of traces of every shape: 16 columns, the two later
  // ones added (told apart from what the rows would give), the columns in
  // another order, two flights' rows interleaved
  // the program's trace cut to the 16 columns traces had before the ending's two
  const two = run('intro right*47 enter right*6 enter*42 space intro enter right*7 enter*162')
    .split('\n').map((l) => l.split(',').slice(0, 16).join(',')).join('\n');
  const [head, ...rows] = two.trimEnd().split('\n');
  const names = head.split(',');
  const last = new Map(rows.map((r) => [r.split(',')[0], r]));
  const added = [head + ',Fin_Vol,ArgInit_Lune', ...rows.map((r) => r + `,${last.get(r.split(',')[0]) === r ? (r.startsWith('1,') ? 3 : 1) : 0},${r.startsWith('1,') ? 1 : -1.5707963267948966}`)];
  const order = names.map((_n, i) => i).reverse();
  const SHAPES = [
    ['seize.csv', two],
    ['dix-huit.csv', added.join('\n') + '\n'],
    ['envers.csv', [head, ...rows].map((l) => order.map((i) => l.split(',')[i]).join(',')).join('\n') + '\n'],
    ['meles.csv', [head, ...rows.filter((r) => r.startsWith('2,')).slice(0, 5), ...rows.filter((r) => r.startsWith('1,')),
                   ...rows.filter((r) => r.startsWith('2,')).slice(5)].join('\n') + '\n'],
  ];
  for (const [name, text] of SHAPES) writeFileSync(join(work, name), text);
  const tool = spawnSync(plot, ['--tableur', 'classe.csv', ...SHAPES.map(([n]) => n)], { cwd: work, env, encoding: 'utf8' });
  if (tool.status !== 0) throw new Error(`the plot tool: ${tool.stderr}`);
  const vols = SHAPES.flatMap(([n, t]) => L.lireTrace(n, t).vols);
  const summary = L.resumeCsv(vols.map((v) => L.resume(v)));
  if (summary !== readFileSync(join(work, "classe-resume.csv"), "utf8")) fail(`the summary file of every shape:\n${summary}`);
  if (L.tableurCsv(vols).join('') !== readFileSync(join(work, 'classe.csv'), 'utf8')) fail('the steps file of every shape');

  // numbers as printf writes them, ties to even, the sign of a negative zero kept
  const CASES = [[0.25, 1], [0.35, 1], [2.5, 0], [3.5, 0], [0.0625, 3], [0.1875, 3], [-0, 3], [-0.0001, 3], [1234.0625, 3],
                 [1, 6], [-2.5, 0], [123.456789, 6], [1e-7, 6], [5e-7, 6], [-1.0005, 3], [299999999.99999994, 3]];
  const fixed = JSON.parse(spawnSync(python, ['-c', `import json,sys; print(json.dumps(['%.*f' % (n, float(v)) for v, n in json.loads(sys.argv[1])]))`,
                                              JSON.stringify(CASES.map(([v, n]) => [Object.is(v, -0) ? '-0.0' : String(v), n]))]).stdout);
  CASES.forEach(([v, n], i) => { if (L.fixe(v, n) !== fixed[i]) fail(`${v} with ${n} decimals: ${L.fixe(v, n)}, printf ${fixed[i]}`); });

  // the plot tool's colours, in its order
  const colours = spawnSync(python, ['-c', `import sys; sys.path.insert(0, ${JSON.stringify(tools)}); from voile_solaire_plot.colours import PALETTE; print(" ".join(PALETTE))`],
                            { encoding: 'utf8' }).stdout.trim();
  if (L.PALETTE.join(' ') !== colours) fail(`the colours are ${L.PALETTE.join(' ')}, the plot tool's ${colours}`);

  // a record written short flies the same trace; a link read back
  run('intro right*47 enter right*6 enter*42 space intro enter right*7 enter*162', ['--record', join(work, 'r.touches')]);
  const record = readFileSync(join(work, 'r.touches'), 'utf8');
  const short = L.compacter(record);
  if (short !== 'enter*5 right*47 enter right*6 enter*42 space enter*6 right*7 enter*162' || run(short) !== run(record.split('\n').join(' ')))
    fail(`the record written short is ${short}`);
  for (const [url, expected] of [
    ['http://e.fr/v/?keys=intro%20right*3&eleve=L%C3%A9a&vol=2', { keys: 'intro right*3', eleve: 'Léa', vol: 2 }],
    ['file:///c/voile-solaire.html?keys=enter%20+esc', { keys: 'enter +esc', eleve: null, vol: null }],
    ['http://e.fr/v/?keys=enter&vol=deux', { keys: 'enter', eleve: null, vol: null }],
    ['http://e.fr/v/?pace=40', null], ['pas un lien', null]]) {
    if (JSON.stringify(L.lien(url)) !== JSON.stringify(expected)) fail(`${url} reads as ${JSON.stringify(L.lien(url))}`);
  }
} catch (e) {
  fail(e.stack || e.message);
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(failures ? `${failures} failure(s)` : 'web_classe_lecture: all passed');
process.exit(failures ? 1 : 0);
