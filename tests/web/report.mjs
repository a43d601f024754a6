// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's numbers: sizes, time to the title screen (served and
// from the single file), CPU at a key wait and in the paced automatic phase,
// the pace achieved at 40, 200 and 320, frames a second at 200, memory growth
// over 50 restarts. A report, not a test: the figures depend on the machine.
// usage: node report.mjs BUILD_WEB
import { readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { growthOverRestarts } from './harness.mjs';
import { serveSite } from './serve.mjs';

const web = resolve(process.argv[2] || 'build-web');
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
console.log('sizes (raw, gzip -9):');
for (const f of ['site/voile-solaire.wasm', 'site/voile-solaire.js', 'site/index.html', 'voile-solaire.html']) {
  const bytes = readFileSync(join(web, f));
  console.log(`  ${f.padEnd(26)} ${kb(statSync(join(web, f)).size).padStart(10)} ${kb(gzipSync(bytes, { level: 9 }).length).padStart(10)}`);
}

const server = await serveSite(join(web, 'site'));
const browser = await chromium.launch({ executablePath: process.env.VS_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  // navigation to the title screen's key wait, each time in a fresh context (no cache)
  for (const [what, url] of [['served', `${server.origin}/`], ['from the single file', pathToFileURL(join(web, 'voile-solaire.html')).href]]) {
    const times = [];
    for (let i = 0; i < 7; i++) {
      const context = await browser.newContext({ serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.voile && window.voile.firstWait !== null, null, { polling: 5 });
      times.push(await page.evaluate(() => window.voile.firstWait));
      await context.close();
    }
    times.sort((a, b) => a - b);
    console.log(`navigation to the title screen, ${what}: median ${times[3].toFixed(0)} ms (min ${times[0].toFixed(0)}, max ${times[6].toFixed(0)}, 7 loads)`);
  }

  // main-thread busy time of the page over a few seconds
  const page = await browser.newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    const get = (n) => m.find((x) => x.name === n).value;
    return { task: get('TaskDuration'), t: get('Timestamp') };
  };
  const measure = async (seconds) => {
    const a = await busy(), s0 = await page.evaluate(() => window.voile.steps);
    await page.waitForTimeout(seconds * 1000);
    const b = await busy(), s1 = await page.evaluate(() => window.voile.steps);
    return { cpu: (100 * (b.task - a.task)) / (b.t - a.t), pace: (s1 - s0) / (b.t - a.t), seconds: b.t - a.t };
  };
  await page.goto(`${server.origin}/?keys=${encodeURIComponent('intro right*27')}`);
  await page.waitForFunction(() => window.voile.waiting);
  await page.waitForTimeout(500);
  const idle = await measure(3);
  console.log(`CPU at a key wait: ${idle.cpu.toFixed(2)} % of one core`);
  for (const pace of [40, 200, 320]) {
    await page.goto(`${server.origin}/?pace=${pace}&keys=${encodeURIComponent('intro right*27')}`);
    await page.waitForFunction(() => window.voile.waiting);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
    const f0 = await page.evaluate(() => window.voile.frames);
    const m = await measure(pace === 40 ? 5 : 1.5);
    const fps = ((await page.evaluate(() => window.voile.frames)) - f0) / m.seconds;
    console.log(`pace ${pace}: achieved ${m.pace.toFixed(1)} steps/s, ${fps.toFixed(1)} frames/s, CPU ${m.cpu.toFixed(1)} % of one core`);
  }

  // memory after 50 runs started again by Recommencer (JS heap and array buffers, after a GC)
  await page.goto(`${server.origin}/?keys=${encodeURIComponent('esc x')}`);
  console.log(`memory growth over 50 restarts: ${((await growthOverRestarts(page, cdp, 50)) / 1048576).toFixed(2)} MiB`);
} finally {
  await browser.close();
  server.close();
}
