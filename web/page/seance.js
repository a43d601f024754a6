// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The flights of this page's session, kept until the page is closed, each
// with its files and its link; leaving with one neither downloaded nor
// linked asks first; all of them at once as one .zip.
(() => {
  const P = VoilePage, V = VoileVol;
  const part = document.getElementById("seance"), list = document.getElementById("seance-vols");
  const zipButton = document.getElementById("seance-zip"), said = document.getElementById("vol-dit");
  const entries = [];
  let run = 0, runStarted = null, current = null;

  const two = (n) => String(n).padStart(2, "0");
  const stamp = (d) => `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}`;
  const name = (e) => (e.eleve !== null ? e.eleve : P.eleve ? P.eleve.name : "");
  const prefix = (e) => (P.eleve ? P.eleve.prefix(name(e)) : "voile-solaire");
  // NAME-volN-YYYYMMDD-HHMM, and -2, -3… for a second flight of that number that minute
  const base = (e) => `${prefix(e)}-vol${e.numero}-${e.stamp}${e.again ? "-" + (e.again + 1) : ""}`;
  const runBase = (e) => `${prefix(e)}-${e.runStamp}${e.runAgain ? "-" + (e.runAgain + 1) : ""}-seance`;
  // the run's record: up to the last of its flights told
  const runRecord = (e) => entries.filter((x) => x.run === e.run).pop().record;

  function files(e) {
    return {
      csv: { name: base(e) + ".csv", type: "text/csv", data: async () => e.csv },
      png: { name: base(e) + ".png", type: "image/png", data: async () => new Uint8Array(await (await e.png).arrayBuffer()) },
      touches: { name: runBase(e) + ".touches", type: "text/plain", data: async () => runRecord(e) },
    };
  }
  function save(blob, fileName) {
    const a = Object.assign(document.createElement("a"), { href: URL.createObjectURL(blob), download: fileName });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  async function download(file) {
    save(new Blob([await file.data()], { type: file.type }), file.name);
  }
  function keep(e, what) {
    const marked = what === "touches" ? entries.filter((x) => x.run === e.run) : [e];
    for (const x of marked) x.kept = true;
    render();
  }
  const unsaved = () => entries.filter((e) => !e.kept).length;

  P.on("starting", () => {
    run++;
    runStarted = new Date();
    current = null;
  });
  P.on("new-pupil", () => {
    entries.length = 0;
    render();
  });
  P.on("flight", (c) => {
    const record = P.lien ? P.lien.recordOf(c) : c.record;
    const same = entries.find((e) => e.numero === c.summary.numero && e.record === record);
    if (same) {
      current = same;
      return;
    }
    const ended = new Date();
    const opened = P.lien && P.lien.opened;
    const e = {
      run, numero: c.summary.numero, summary: c.summary, record, ended,
      stamp: stamp(ended), runStamp: stamp(runStarted || ended),
      csv: c.flight.header + "\n" + c.flight.lines.join("\n") + "\n",
      png: P.screen.png(c.end || P.screen.picture()),
      // a flight a link opened is that link's pupil's, and handed in already
      eleve: opened && !P.lien.replaying && c.summary.numero <= opened.vol ? opened.eleve : null,
      kept: !!(opened && !P.lien.replaying && c.summary.numero <= opened.vol),
    };
    e.again = entries.filter((x) => x.numero === e.numero && x.stamp === e.stamp).length;
    const runs = new Set(entries.filter((x) => x.runStamp === e.runStamp && x.run !== e.run).map((x) => x.run));
    const mine = entries.find((x) => x.run === e.run);
    e.runAgain = mine ? mine.runAgain : runs.size;
    entries.push(e);
    current = e;
    render();
  });
  P.on("eleve", () => render());

  function button(text, fn) {
    const b = Object.assign(document.createElement("button"), { type: "button", textContent: text });
    b.addEventListener("click", fn);
    return b;
  }
  function render() {
    part.hidden = !entries.length;
    list.replaceChildren(...entries.map((e) => {
      const li = document.createElement("li");
      const f = files(e);
      const who = name(e);
      const label = Object.assign(document.createElement("span"), {
        className: "seance-vol",
        textContent: `${who ? who + ", " : ""}vol ${e.numero} — ${e.summary.finTexte}, ${V.nombre(e.summary.jours, 1)} jours — ` +
                     `${two(e.ended.getHours())} h ${two(e.ended.getMinutes())}`,
      });
      const mark = Object.assign(document.createElement("span"), {
        className: e.kept ? "seance-garde" : "seance-perdu", textContent: e.kept ? "gardé" : "pas encore gardé",
      });
      li.append(label,
                button("Trace (CSV)", () => { download(f.csv); keep(e, "csv"); }),
                button("Image (PNG)", () => download(f.png)),
                button("Touches", () => { download(f.touches); keep(e, "touches"); }),
                button("Lien vers ce vol", () => copyLink(e)), mark);
      return li;
    }));
  }

  async function copyLink(e) {
    const url = linkOf(e);
    keep(e, "lien");
    said.dataset.url = url;
    try {
      await navigator.clipboard.writeText(url);
      said.textContent = "Lien copié : " + url;
    } catch {
      said.textContent = "Lien vers ce vol : " + url;
    }
  }
  const linkOf = (e) => P.lien.link(e.record, e.numero, name(e));

  // Every flight's trace and picture, and each run's record, in one file.
  async function zip() {
    const out = {};
    for (const e of entries) {
      const f = files(e);
      out[f.csv.name] = new TextEncoder().encode(await f.csv.data());
      out[f.png.name] = [await f.png.data(), { level: 0 }];
      out[f.touches.name] = new TextEncoder().encode(await f.touches.data());
    }
    const bytes = window.fflate.zipSync(out, { level: 6, mtime: new Date() });
    const last = entries[entries.length - 1];
    save(new Blob([bytes], { type: "application/zip" }), `${prefix(last)}-vols-${stamp(new Date())}.zip`);
    for (const e of entries) e.kept = true;
    render();
  }
  zipButton.addEventListener("click", () => { if (entries.length) zip(); });

  window.addEventListener("beforeunload", (ev) => {
    if (unsaved()) {
      ev.preventDefault();
      ev.returnValue = "";
    }
  });

  P.seance = {
    entries, files, keep, unsaved, linkOf, download,
    get current() { return current; },
  };
})();
