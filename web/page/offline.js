// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// Served from a site, the page keeps its files for offline use and can be
// installed (manifest.webmanifest, sw.js beside it); from a disk it is one
// file and needs neither.
(() => {
  const P = VoilePage;
  P.VERSION = "@VERSION@";
  const served = location.protocol === "http:" || location.protocol === "https:";
  P.offline = { served, ready: null };
  if (served && "serviceWorker" in navigator && document.querySelector('link[rel="manifest"]')) {
    P.offline.ready = navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
      .then(() => navigator.serviceWorker.ready)
      .catch((e) => { console.warn("service worker:", e); return null; });
  }
})();
