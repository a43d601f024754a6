// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// What the program wrote, read at each key wait and at each key it reads
// from a script: has a flight just ended (its trace's last row gives an end),
// and where does the current game's departure stand (the Moon's phase, from
// the keys read)? It tells the other parts with the events `flight` and
// `departure`, once for every flight, in the order flown.
(() => {
  const P = VoilePage, V = VoileVol;
  const TRACE = "/vol.csv";
  let fs = null;  // the running program's files, from before its main
  const read = (path) => {
    try { return fs ? fs.readFile(path, { encoding: "utf8" }) : ""; } catch { return ""; }
  };
  let shownFlight = 0;  // the last flight whose end is told
  let gameStart = 0;    // record tokens before the current game
  let current = null;   // {flight, summary, record, rights, end}
  let traceSeen = 0;    // the trace's size when last looked at
  let header = null;    // its first line

  P.addArguments((args) => { args.push("--trace=" + TRACE); });
  P.on("starting", () => {
    fs = null;
    shownFlight = 0;
    gameStart = 0;
    current = null;
    traceSeen = 0;
    header = null;
  });
  // A script's keys (a link's, a replay's) are read with no wait the page
  // sees: the record written at each of them is the moment to look, before
  // the next game's keys come.
  P.beforeRun((m) => {
    fs = m.FS;
    const write = m.FS.write;
    m.FS.write = function (stream, ...rest) {
      const n = write.call(this, stream, ...rest);
      if (stream.path === P.RECORD) look(false, 0);
      return n;
    };
  });

  // The trace's last bytes, and whether they grew since last time.
  const TAIL = 4096;
  function tail() {
    let size;
    try { size = fs.stat(TRACE).size; } catch { return null; }
    if (size === traceSeen) return null;
    traceSeen = size;
    const part = (from, n) => {
      const buf = new Uint8Array(n), s = fs.open(TRACE, "r");
      try { fs.read(s, buf, 0, n, from); } finally { fs.close(s); }
      return new TextDecoder().decode(buf);
    };
    if (header === null) {
      const first = part(0, Math.min(size, TAIL));
      if (!first.includes("\n")) return null;
      header = first.slice(0, first.indexOf("\n"));
    }
    const n = Math.min(size, TAIL), text = part(size - n, n);
    // whole lines only: the first is the header or cut short
    return header + "\n" + text.slice(text.indexOf("\n") + 1);
  }
  // Whether a flight not told yet has ended, from the trace's last rows.
  function newEnd(final) {
    const t = tail();
    if (t === null) return final;
    const flights = V.flights(t);
    const last = flights[flights.length - 1];
    return !!last && last.numero > shownFlight && (final || V.ending(last.rows) !== "interrompu");
  }

  // A record's token as the codes the program read, one by one, with the
  // program's own table of names. Its codes are packed as the page sends
  // keys, kind << 24 | value; an extended key (kind 2) gives 0 and its value.
  const EXTENDED = 2, VALUE = (1 << 22) - 1;
  function codes(token) {
    const t = token.replace(/^\+/, "");
    const name = t.toLowerCase();
    if (name === "idle" || name.startsWith("idle*")) return [];
    if (name in P.SCRIPT_KEYS) {
      const packed = P.SCRIPT_KEYS[name];
      return packed >> 24 === EXTENDED ? [0, packed & VALUE] : [packed & VALUE];
    }
    if (/^#\d+$/.test(t)) return [Number(t.slice(1))];
    return [t.charCodeAt(0)];
  }
  const code = (name) => P.SCRIPT_KEYS[name] & VALUE;
  const tokens = () => read(P.RECORD).replace(/;.*$/gm, "").split(/[\s,]+/).filter(Boolean);
  // The current game's Moon phase: {rights, departed}, or null before its
  // presentation screens have gone by.
  function phasing() {
    const all = tokens().slice(gameStart).flatMap(codes);
    if (P.INTRO === null || all.length < P.INTRO) return null;
    let rights = 0;
    for (const c of all.slice(P.INTRO)) {
      if (c === code("right")) rights++;
      else if (c === code("enter")) return { rights, departed: true };
      else if (c === code("esc")) return null;
    }
    return { rights, departed: false };
  }

  // toCome: the keys still to be read before the next game, 1 at the end
  // question's wait (its answer), 0 once that answer is in the record.
  function look(final, toCome) {
    if (newEnd(final)) {
      const flights = V.flights(read(TRACE));
      const last = flights[flights.length - 1];
      const s = last && V.summary(last.rows, last.numero);
      if (s && last.numero > shownFlight && (s.fin !== "interrompu" || final)) {
        shownFlight = last.numero;
        const ph = phasing();
        const record = read(P.RECORD);
        gameStart = tokens().length + toCome;
        current = { flight: last, summary: s, record, rights: ph ? ph.rights : 0, end: P.screen.picture() };
        P.emit("flight", current);
        P.emit("departure", current.rights);
        return;
      }
    }
    if (toCome === 0) return;  // a script's key: nothing more to tell
    const ph = final ? null : phasing();
    if (ph && !ph.departed) P.emit("departure", ph.rights);
    else P.emit("departure", current ? current.rights : null);
  }
  P.on("waiting", () => look(false, 1));
  P.on("finished", (status) => { if (status === 0) look(true, 1); });

  P.flight = { get current() { return current; }, phasing, TRACE };
})();
