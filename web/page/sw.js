// SPDX-License-Identifier: GPL-3.0-or-later
// The site's files kept for offline use. The page itself is asked of the
// network first, so that a new version of the site is taken at the next
// visit; its program's files carry the version in their address and are
// taken from the cache once kept.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "voile-solaire-" + VERSION;
const FILES = ["./", `voile-solaire.js?v=${VERSION}`, `voile-solaire.wasm?v=${VERSION}`,
               "classe.html", `voile-solaire-calcul.js?v=${VERSION}`, `voile-solaire-calcul.wasm?v=${VERSION}`,
               "manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"];
// A page is kept under its own address (the player or the class page), its
// options left out.
const PAGE = (url) => {
  const u = new URL(url);
  return /\/classe\.html$/.test(u.pathname) ? "classe.html" : "./";
};

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("voile-solaire-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  const req = e.request;
  if (req.method !== "GET" || new URL(req.url).origin !== location.origin) return;
  if (req.mode === "navigate") {
    // the page: fresh when the network answers, kept for when it does not
    e.respondWith(fetch(req, { cache: "no-cache" }).then((res) => {
      if (res.ok) {
        const copy = res.clone();
        caches.open(CACHE).then((c) => c.put(PAGE(req.url), copy));
      }
      return res;
    }).catch(() => caches.match(PAGE(req.url), { ignoreSearch: true })));
    return;
  }
  e.respondWith(caches.match(req).then((hit) => hit || fetch(req)));
});
