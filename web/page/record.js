"use strict";
// What the program wrote, read at each key wait: has a flight just ended (its
// trace's last row gives an end), and where does the current game's
// departure stand (the Moon's phase, from the keys read)? It tells the other
// parts with the events `flight` and `departure`.
(() => {
  const P = VoilePage, V = VoileVol;
  const TRACE = "/vol.csv";
  const read = (path) => {
    try { return P.FS ? P.FS.readFile(path, { encoding: "utf8" }) : ""; } catch { return ""; }
  };
  let shownFlight = 0;  // the last flight whose end is told
  let gameStart = 0;    // record tokens before the current game
  let current = null;   // {flight, summary, record, rights, end}

  P.addArguments((args) => { args.push("--trace=" + TRACE); });
  P.on("starting", () => {
    shownFlight = 0;
    gameStart = 0;
    current = null;
  });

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

  function look(final) {
    const flights = V.flights(read(TRACE));
    const last = flights[flights.length - 1];
    if (last && last.numero > shownFlight) {
      const s = V.summary(last.rows, last.numero);
      if (s.fin !== "interrompu" || final) {
        shownFlight = last.numero;
        const ph = phasing();
        const record = read(P.RECORD);
        // the answer to come starts the next game
        gameStart = tokens().length + 1;
        current = { flight: last, summary: s, record, rights: ph ? ph.rights : 0, end: P.screen.picture() };
        P.emit("flight", current);
        P.emit("departure", current.rights);
        return;
      }
    }
    const ph = final ? null : phasing();
    if (ph && !ph.departed) P.emit("departure", ph.rights);
    else P.emit("departure", current ? current.rights : null);
  }
  P.on("waiting", () => look(false));
  P.on("finished", (status) => { if (status === 0) look(true); });

  P.flight = { get current() { return current; }, phasing, TRACE };
})();
