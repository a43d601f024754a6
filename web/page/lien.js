// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The whole-flight link: the run's key record up to a flight's end, written
// short, in the page's address with the pupil's name and which flight it
// is. Opened, the page flies it unbraked to that end; *Rejouer ce vol* flies
// the same keys again as a replay, paced.
(() => {
  const P = VoilePage;
  const REPLAY = "/vol-lien.touches";
  const MAX_REPEAT = 1000000;  // the key scripts' largest count
  const again = document.getElementById("vol-rejouer-vol");

  // A key record (one token a line, as --record writes it) as one short line.
  function compact(record) {
    const groups = [];
    for (const token of record.replace(/;.*$/gm, "").split(/[\s,]+/).filter(Boolean)) {
      const m = /^(.*?)(?:\*(\d+))?$/.exec(token);
      const key = m[1], n = m[2] ? Number(m[2]) : 1;
      const last = groups[groups.length - 1];
      if (last && last.key === key) last.n += n;
      else groups.push({ key, n });
    }
    const first = groups[0];
    const intro = P.INTRO;
    const out = [];
    if (first && intro && first.key === "enter" && first.n >= intro) {
      out.push("intro");
      first.n -= intro;
      if (!first.n) groups.shift();
    }
    for (const { key, n } of groups)
      for (let left = n; left > 0; left -= MAX_REPEAT) {
        const k = Math.min(left, MAX_REPEAT);
        out.push(k === 1 ? key : `${key}*${k}`);
      }
    return out.join(" ");
  }

  // At each key the program records, how long the record and the trace
  // were: a flight's keys end at the first key read once its last row is
  // written (the end question's answer, read before the page hears of it).
  let fs = null, marks = [];
  const size = (path) => { try { return fs.stat(path).size; } catch { return 0; } };
  P.on("starting", () => { fs = null; marks = []; });
  P.beforeRun((m) => {
    fs = m.FS;
    const write = m.FS.write;
    if (typeof write !== "function") return;
    m.FS.write = function (stream, ...rest) {
      if (stream && stream.path === P.RECORD) {
        const trace = size(P.flight ? P.flight.TRACE : "/vol.csv");
        if (!marks.length || marks[marks.length - 1].trace !== trace) marks.push({ record: size(P.RECORD), trace });
      }
      return write.call(this, stream, ...rest);
    };
  });
  // The record of a flight told (the `flight` event's value) up to its end.
  function recordOf(c) {
    if (!fs || !c.flight.lines.length) return c.record;
    let trace = "";
    try { trace = fs.readFile(P.flight.TRACE, { encoding: "utf8" }); } catch { return c.record; }
    const lastLine = c.flight.lines[c.flight.lines.length - 1];
    const at = trace.indexOf("\n" + lastLine + "\n");
    if (at < 0) return c.record;
    const end = new TextEncoder().encode(trace.slice(0, at + lastLine.length + 2)).length;
    const mark = marks.find((k) => k.trace >= end);
    if (!mark) return c.record;
    const bytes = new TextEncoder().encode(c.record);
    return new TextDecoder().decode(bytes.subarray(0, Math.min(mark.record, bytes.length)));
  }

  // The address of a flight: record up to its end, its number, the name.
  function link(record, numero, name) {
    return P.link({ keys: compact(record), eleve: name || undefined, vol: numero });
  }

  // --- a flight's link opened --------------------------------------------
  // read once the page's parts are all there (P.query is options.js's)
  let q = new Map(), opened = null;
  const read = () => {
    q = P.query(location.search);
    const vol = q.has("vol") && /^[0-9]{1,6}$/.test(q.get("vol") || "") ? Number(q.get("vol")) : null;
    opened = vol !== null && q.has("keys") ? { vol, eleve: (q.get("eleve") || "").trim() } : null;
  };
  let replay = null;    // the keys to fly again as a replay at the next start
  let replaying = null;  // the keys this run replays
  P.addArguments((args) => {
    read();
    replaying = replay;
    replay = null;
    if (replaying !== null) args.push("--replay=" + REPLAY);
    else if (opened && !q.has("pace")) args.push("--pace=0");
  });
  P.beforeRun((m) => { if (replaying !== null) m.FS.writeFile(REPLAY, replaying); });
  P.on("boot", () => {
    read();
    if (opened && opened.eleve && P.eleve && !P.eleve.name) P.eleve.set(opened.eleve);
  });
  let shown = null;  // the record of the flight shown, up to its end
  P.on("starting", () => { again.hidden = true; shown = null; });
  P.on("flight", (c) => {
    shown = recordOf(c);
    again.hidden = false;
  });
  again.addEventListener("click", () => {
    if (shown === null) return;
    replay = shown;
    P.start();
  });

  P.lien = {
    compact, recordOf, link,
    // the flights a link opened: theirs, already handed in
    get opened() { return opened; },
    get replaying() { return replaying !== null; },
  };
})();
