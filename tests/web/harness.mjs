// SPDX-License-Identifier: GPL-3.0-or-later
// What each browser test starts from: the native program and the browser
// build named on its command line, playwright-core and Chromium (or the test
// is skipped), a scratch folder, and its failures counted.
// usage in a test: const t = await harness('name'); ... await t.run({ browser, server, pageErrors }, async () => { ... });
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { rgbOf } from './png.mjs';

export async function harness(name) {
  const [native, web] = process.argv.slice(2).map((p) => resolve(p));
  const here = new URL('.', import.meta.url).pathname;
  const chromiumPath = process.env.VS_CHROMIUM || '/usr/bin/chromium';
  for (const [what, path] of [['the browser build (make web)', join(web, 'site', 'voile-solaire.wasm')],
                              ['playwright-core (npm ci in tests/web)', join(here, 'node_modules', 'playwright-core')],
                              ['Chromium', chromiumPath]]) {
    if (!existsSync(path)) {
      console.log(`skip: ${what} missing: ${path}`);
      process.exit(77);
    }
  }
  const { chromium } = await import('playwright-core');
  const work = mkdtempSync(join(tmpdir(), `vs-${name}-`));
  const t = {
    native, web, chromium, chromiumPath, work, failures: 0,
    fail(what) {
      t.failures++;
      console.log(`FAIL ${what}`);
    },
    ok(what) { console.log(`ok   ${what}`); },
    // The test's body, then its end: an error thrown told as one failure with
    // the page's own errors, the browser and the server closed, the status given.
    async run({ browser, server, pageErrors }, body) {
      try {
        await body();
        if (pageErrors.length) t.fail(`errors on the page: ${pageErrors.join('; ')}`);
      } catch (e) {
        t.fail(`${e.message.split('\n')[0]}${pageErrors.length ? '; errors on the page: ' + pageErrors.join('; ') : ''}`);
      } finally {
        await browser.close();
        server.close();
      }
      t.done();
    },
    // Removes the scratch folder and ends with the test's status.
    done() {
      rmSync(work, { recursive: true, force: true });
      process.exit(t.failures ? 1 : 0);
    },
  };
  return t;
}

// Until the program waits for a key, having read `count` keys, or has ended.
export async function settle(page, count) {
  await page.waitForFunction((n) => {
    const v = window.voile;
    return v && ((v.waiting && v.record().split('\n').filter(Boolean).length === n) || v.status !== null);
  }, count, { timeout: 120000, polling: 20 });
}

// The program's last frame, as the page holds it before scaling it to the screen.
export const canvasRgb = async (page) => rgbOf(Buffer.from(await page.evaluate(() => {
  const d = VoilePage.screen.picture().data;
  let s = '';
  for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
  return btoa(s);
}), 'base64'));

// The page's growth in bytes (JS heap and array buffers, after a GC) over
// `count` runs, each started again by Recommencer once it has ended; the page
// is open on a run that ends at once, and three restarts come first.
export async function growthOverRestarts(page, cdp, count) {
  const used = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const u = await cdp.send('Runtime.getHeapUsage');
    return u.usedSize + (u.backingStorageSize || 0);
  };
  const again = async () => {
    const n = await page.evaluate(() => window.voile.starts);
    await page.waitForFunction(() => window.voile.final && document.activeElement.id === 'recommencer', null, { timeout: 20000 });
    await page.click('#recommencer');
    await page.waitForFunction((k) => window.voile.starts > k, n);
  };
  for (let i = 0; i < 3; i++) await again();
  const before = await used();
  for (let i = 0; i < count; i++) await again();
  await page.waitForFunction(() => window.voile.final);
  return (await used()) - before;
}
