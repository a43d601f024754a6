// SPDX-License-Identifier: GPL-3.0-or-later
// A static server for the site folder, on the loopback only.
// As a program: node serve.mjs FOLDER [PORT]
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

export async function serveSite(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = join(root, name);
    if (!file.startsWith(root + '/') || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[name.slice(name.lastIndexOf('.'))] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    res.end(readFileSync(file));
  });
  await new Promise((ok, ko) => server.once('error', ko).listen(port, '127.0.0.1', ok));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8000'] = process.argv.slice(2);
  const s = await serveSite(folder, Number(port));
  console.log(`${s.origin}/  (Ctrl+C stops)`);
}
