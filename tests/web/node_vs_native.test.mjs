// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's computation, run by node, against the native program:
// the same command lines must give the same status, the same output and the
// same pictures and the same traces byte for byte (both sides use the
// program's own correctly rounded elementary functions, not a C library's).
// usage: node node_vs_native.test.mjs NATIVE_PROGRAM NODE_BUILD_JS
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, existsSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { readPng, comparePixels } from './png.mjs';

const [native, nodeJs] = process.argv.slice(2).map((p) => resolve(p));
if (!existsSync(nodeJs)) {
  console.log(`skip: ${nodeJs} not built (make web)`);
  process.exit(77);
}

// Each line runs headless in a fresh folder; shots, end (the last screen) and
// trace add those outputs. A flight's shots would be hundreds of screens: its
// last screen, which shows the whole flight, stands for them.
const cases = [
  // the three ends of a flight, then the script runs out at the question
  { name: 'beyond 3,000,000 km', keys: 'intro enter enter*50 right*3 enter*505', end: true, trace: true },
  { name: 're-entry', keys: 'intro right*27 enter enter*107', shots: true, end: true, trace: true },
  { name: 'impact on the Moon', keys: 'intro right*9 enter right*3 enter*133', end: true, trace: true },
  // ESC at several waits, and the closing screen's key
  { name: 'ESC at the title', keys: 'esc', shots: true },
  { name: 'ESC at a presentation screen', keys: 'enter*3 esc', shots: true },
  { name: 'ESC at the phasing', keys: 'intro right*4 esc', shots: true },
  { name: 'ESC typed ahead in the automatic phase', keys: 'intro enter +esc', shots: true, trace: true },
  { name: 'ESC at a manual wait, then the closing key', keys: 'intro enter right left esc x', shots: true, trace: true },
  { name: 'an accented key at the phasing', keys: 'intro é right enter', shots: true, trace: true },
  // bad key scripts and bad options: one line, status 2
  { name: 'repeat of zero', keys: 'enter*0' },
  { name: 'unknown key name', keys: 'enter bogus' },
  { name: 'raw code too large', keys: '#256' },
  { name: 'a character without a code', keys: 'enter €' },
  { name: 'bad pace', args: ['--pace', 'fast'] },
  { name: 'pace out of range', args: ['--pace', '100001'] },
  { name: 'unknown option', args: ['--bogus'] },
  { name: 'missing key file', args: ['--keys-file', 'absent.keys'] },
  { name: 'trace into a missing folder', args: ['--keys', 'esc', '--trace', 'no/such/trace.csv'] },
  { name: 'both key sources', args: ['--keys', 'esc', '--keys-file', 'k'] },
  { name: 'help', args: ['--help'] },
  { name: 'version', args: ['--version'] },
];

function run(program, c, folder) {
  mkdirSync(folder);
  const args = ['--headless'];
  if (c.keys !== undefined) args.push('--keys', c.keys);
  if (c.args) args.push(...c.args);
  if (c.shots) args.push('--shots', 'shots');
  if (c.end) args.push('--screenshot', 'end.png');
  if (c.trace) args.push('--trace', 'trace.csv');
  const command = program.endsWith('.js') ? [process.execPath, program, ...args] : [program, ...args];
  const r = spawnSync(command[0], command.slice(1), { cwd: folder, encoding: 'utf8', timeout: 240000 });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr, error: r.error };
}

// Largest relative difference between two traces, field by field.
function traceDifference(a, b) {
  const ra = a.trim().split('\n'), rb = b.trim().split('\n');
  let worst = 0, where = '';
  for (let i = 0; i < Math.min(ra.length, rb.length); i++) {
    const fa = ra[i].split(','), fb = rb[i].split(',');
    for (let k = 0; k < Math.min(fa.length, fb.length); k++) {
      const x = Number(fa[k]), y = Number(fb[k]);
      if (fa[k] === fb[k] || Number.isNaN(x) || Number.isNaN(y)) continue;
      const d = Math.abs(x - y) / Math.max(Math.abs(x), Math.abs(y));
      if (d > worst) [worst, where] = [d, `row ${i}, column ${k + 1}`];
    }
  }
  return { worst, where, rows: [ra.length, rb.length] };
}

const work = mkdtempSync(join(tmpdir(), 'vs-node-'));
let failures = 0, worstTrace = 0;
const fail = (c, what) => {
  failures++;
  console.log(`FAIL ${c.name}: ${what}`);
};
try {
  cases.forEach((c, i) => {
    const dn = join(work, `${i}-native`), dw = join(work, `${i}-node`);
    const n = run(native, c, dn), w = run(nodeJs, c, dw);
    if (n.error || w.error) return fail(c, `did not run: ${n.error || w.error}`);
    if (n.status !== w.status) fail(c, `status ${w.status}, native ${n.status}`);
    if (n.stderr !== w.stderr) fail(c, `stderr ${JSON.stringify(w.stderr)}, native ${JSON.stringify(n.stderr)}`);
    if (n.stdout !== w.stdout) fail(c, `stdout differs:\n${w.stdout}\nnative:\n${n.stdout}`);
    if (n.stderr.split('\n').filter(Boolean).length > 1) fail(c, `more than one line on stderr: ${n.stderr}`);
    const pictures = [];
    if (c.shots) {
      const ln = existsSync(join(dn, 'shots')) ? readdirSync(join(dn, 'shots')).sort() : [];
      const lw = existsSync(join(dw, 'shots')) ? readdirSync(join(dw, 'shots')).sort() : [];
      if (ln.join() !== lw.join()) fail(c, `shots ${lw.length}, native ${ln.length}`);
      for (const f of ln) if (lw.includes(f)) pictures.push(join('shots', f));
    }
    if (c.end) pictures.push('end.png');
    for (const p of pictures) {
      const a = readPng(join(dn, p)), b = readPng(join(dw, p));
      const d = comparePixels(a.rgb, b.rgb, a.width);
      if (a.width !== b.width || a.height !== b.height || d.differ)
        fail(c, `${p}: ${d.differ} pixels differ, first at (${d.first?.x}, ${d.first?.y})`);
    }
    let note = '';
    if (c.trace) {
      const tn = readFileSync(join(dn, 'trace.csv'), 'latin1'), tw = readFileSync(join(dw, 'trace.csv'), 'latin1');
      const d = traceDifference(tn, tw);
      worstTrace = Math.max(worstTrace, d.worst);
      if (d.rows[0] !== d.rows[1]) fail(c, `trace rows ${d.rows[1]}, native ${d.rows[0]}`);
      if (tn !== tw) fail(c, `trace not byte for byte the native one (largest difference ${d.worst} at ${d.where})`);
      note = `, trace ${d.rows[0]} rows, largest relative difference ${d.worst.toExponential(2)}${d.worst ? ' at ' + d.where : ''}`;
    }
    console.log(`ok   ${c.name}: status ${n.status}, ${pictures.length} pictures${note}`);
    rmSync(dn, { recursive: true, force: true });
    rmSync(dw, { recursive: true, force: true });
  });
} finally {
  rmSync(work, { recursive: true, force: true });
}
console.log(`traces: largest relative difference node/native ${worstTrace.toExponential(2)}` +
            ', byte for byte equal');
process.exit(failures ? 1 : 0);
