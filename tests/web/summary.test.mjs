// SPDX-License-Identifier: GPL-3.0-or-later
// The page's flight summary (web/page/summary.js) reads the trace's columns
// by name: the ending and the Moon at departure from Fin_Vol and
// ArgInit_Lune when the trace has them, worked out again for a trace
// written before them; the columns in any order.
// usage: node summary.test.mjs NATIVE_PROGRAM
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const V = createRequire(import.meta.url)('../../web/page/summary.js');
const native = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'vs-summary-'));
let failures = 0;
const fail = (what) => { failures++; console.log(`FAIL ${what}`); };

function trace(keys) {
  const file = join(work, 't.csv');
  const r = spawnSync(native, ['--headless', '--keys', keys, '--trace', file], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native run of '${keys}' ended with ${r.status}: ${r.stderr}`);
  return readFileSync(file, 'utf8');
}
// The trace with its columns picked, or added, by fn(name -> value of a row, row index) per column.
function columns(text, names, value) {
  const [head, ...lines] = text.trimEnd().split('\n');
  const at = Object.fromEntries(head.split(',').map((n, i) => [n, i]));
  const rows = lines.map((l, i) => {
    const f = l.split(',');
    return names.map((n) => (n in at && !value(n) ? f[at[n]] : value(n)(f, i, lines.length))).join(',');
  });
  return [names.join(','), ...rows].join('\n') + '\n';
}
const OLD = ['flight', 'step', 'Temps', 'X_Voile', 'Y_Voile', 'Vx_Voile', 'Vy_Voile', 'V_Voile', 'dt', 'K_rapide',
             'Nb_Orbites', 'Theta', 'automat', 'statut_petit_cadre', 'DTer', 'DLun'];
const told = (text) => V.flights(text).map((f) => V.csvFields(V.summary(f.rows)).join(';'));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const shown = (x) => JSON.stringify(x).slice(0, 240);

try {
  // name | keys | its ending
  const FLIGHTS = [
    ['re-entry', 'intro enter right*7 enter*162', 'rentrée atmosphérique'],
    ['impact', 'intro right*47 enter right*6 enter*42', 'impact sur la Lune'],
    ['goal', 'intro enter enter*50 right*3 enter*505', '3 000 000 km atteints'],
    ['cut short', 'intro right*30 enter enter*20 esc enter', 'vol interrompu'],
  ];
  for (const [name, keys, ending] of FLIGHTS) {
    const text = trace(keys);
    const full = told(text);
    // as a trace written before the two columns
    const old = told(columns(text, OLD, () => null));
    if (!full.length || !full[0].includes(ending)) fail(`${name}: the summary is ${shown(full[0])}`);
    if (!same(full, old)) fail(`${name}: the trace and its first 16 columns differ: ${shown(full)} / ${shown(old)}`);
    // the columns the other way round
    const reversed = told(columns(text, [...text.split('\n')[0].split(',')].reverse(), () => null));
    if (!same(full, reversed)) fail(`${name}: the columns in reverse order give ${shown(reversed)}`);
  }

  // The columns, where the trace has them, are what the summary tells,
  // whatever the rows would give.
  const text = trace(FLIGHTS[0][1]);
  const withColumns = (fin, arg) => told(columns(text, [...OLD, 'Fin_Vol', 'ArgInit_Lune'],
    (n) => (n === 'Fin_Vol' ? (f, i, count) => (i === count - 1 ? fin : 0) : n === 'ArgInit_Lune' ? () => arg : null)))[0];
  for (const [fin, arg, ending, moon] of [
    [0, 0, 'vol interrompu', '0,0;nouvelle lune'],
    [1, Math.PI / 2, 'rentrée atmosphérique', '90,0;premier quartier'],
    [2, Math.PI, 'impact sur la Lune', '180,0;pleine lune'],
    [3, 2 * Math.PI - 0.01, '3 000 000 km atteints', '359,4;nouvelle lune'],
    [2, -Math.PI / 2, 'impact sur la Lune', '270,0;dernier quartier'],
  ]) {
    const s = withColumns(fin, arg);
    if (!s.includes(`;${ending};`) || !s.endsWith(`;${moon}`)) fail(`Fin_Vol ${fin}, ArgInit_Lune ${arg}: ${s}`);
  }

  // What is no trace of flights, or no whole row.
  const cut = text.slice(0, text.lastIndexOf(',', text.length - 2)) + '\n';
  for (const [name, t, flights, rows] of [
    ['a header without DLun', columns(text, OLD.filter((n) => n !== 'DLun'), () => null), 0, 0],
    ['a last row cut short', cut, 1, text.trimEnd().split('\n').length - 2],
    ['an empty file', '', 0, 0],
  ]) {
    const f = V.flights(t);
    const n = f.reduce((k, x) => k + x.rows.length, 0);
    if (f.length !== flights || n !== rows) fail(`${name}: ${f.length} flights, ${n} rows`);
  }
} catch (e) {
  fail(e.message);
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(failures ? `${failures} failure(s)` : 'web_summary: all passed');
process.exit(failures ? 1 : 0);
