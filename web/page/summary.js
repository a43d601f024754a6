// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// A flight told from its trace rows: how it ended, its days, how far it
// went, how near the Moon it passed and when, when it crossed 300 000 km, its
// manual steps and the Moon at departure. The same figures as
// voile-solaire-plot's summary, field for field. The ending and the Moon at
// departure are the trace's own columns; a trace written before them has
// them worked out again by the program's rules.
const VoileVol = (() => {
  const NEEDED = ["flight", "step", "Temps", "X_Voile", "Y_Voile", "Vx_Voile", "Vy_Voile", "V_Voile", "dt", "K_rapide",
                  "Nb_Orbites", "Theta", "automat", "statut_petit_cadre", "DTer", "DLun"];
  const LATER = ["Fin_Vol", "ArgInit_Lune"];
  // A row's place for each column, whatever the trace's order.
  const C = {};
  [...NEEDED, ...LATER].forEach((name, i) => { C[name] = i; });
  const R_TERRE = 6378000, R_LUNE = 1737000, LIMITE_RENTREE = R_TERRE + 1000000;
  const RO_LUNE = 384000000, W_LUNE = 2.66e-6, LIMITE_AUTO = 300000000, LIMITE_COURSE = 3000000000;
  const ZOOM_TERRE = 1, ZOOM_LUNE = 2;
  const FINS = {
    rentree: "rentrée atmosphérique", impact: "impact sur la Lune",
    objectif: "3 000 000 km atteints", interrompu: "vol interrompu",
  };
  // Fin_Vol's codes; 0, still flying, on a flight's last row is a flight cut short.
  const FIN_VOL = ["interrompu", "rentree", "impact", "objectif"];
  const PHASES = ["nouvelle lune", "premier croissant", "premier quartier", "lune gibbeuse croissante",
                  "pleine lune", "lune gibbeuse décroissante", "dernier quartier", "dernier croissant"];

  // A remainder with the divisor's sign, as the plotter's arithmetic has it.
  const modulo = (a, b) => {
    let m = a % b;
    if (m && (b < 0) !== (m < 0)) m += b;
    return m;
  };

  // The trace's text -> its flights, in the order flown: {numero, header,
  // rows, lines} (rows as numbers in the places of C, null for a column the
  // trace has not; lines and header as written). A last line cut short is
  // left out.
  function flights(text) {
    const lines = text.split("\n");
    const header = lines[0].replace(/\r$/, "");
    const names = header.split(",");
    if (!NEEDED.every((n) => names.includes(n))) return [];
    const from = [...NEEDED, ...LATER].map((n) => names.indexOf(n));
    const out = [];
    const byNumber = new Map();
    for (let i = 1; i < lines.length; i++) {
      const line = lines[i];
      const last = i === lines.length - 1;
      if (!line) continue;
      const fields = line.split(",").map(Number);
      if (fields.length !== names.length || fields.some((v) => !Number.isFinite(v))) {
        if (last) break;
        continue;
      }
      const row = from.map((at) => (at < 0 ? null : fields[at]));
      let f = byNumber.get(row[C.flight]);
      if (!f) {
        f = { numero: row[C.flight], header, rows: [], lines: [] };
        byNumber.set(row[C.flight], f);
        out.push(f);
      }
      f.rows.push(row);
      f.lines.push(line);
    }
    return out;
  }

  function ending(rows) {
    const last = rows[rows.length - 1];
    if (last[C.Fin_Vol] !== null && last[C.Fin_Vol] !== undefined) {
      const told = rows.find((r) => r[C.Fin_Vol] !== 0);
      return FIN_VOL[told ? told[C.Fin_Vol] : 0] || "interrompu";
    }
    if (last[C.statut_petit_cadre] === ZOOM_TERRE && last[C.DTer] < LIMITE_RENTREE) return "rentree";
    if (last[C.statut_petit_cadre] === ZOOM_LUNE && last[C.DLun] <= R_LUNE) return "impact";
    // the goal is seen at the start of a step, on where the step before left the sail
    if (rows.length >= 2 && rows[rows.length - 2][C.DTer] > LIMITE_COURSE) return "objectif";
    return "interrompu";
  }

  // The Moon's argument at departure (rad, [0, 2π)) from the first two rows,
  // or null: the Moon distance of the first leaves two places on its orbit,
  // and its motion picks the one that gives the second's.
  function moonAtDeparture(rows) {
    const told = rows.length ? rows[0][C.ArgInit_Lune] : null;
    if (told !== null && told !== undefined) return modulo(told, 2 * Math.PI);
    if (rows.length < 2) return null;
    const [t0, x0, y0, d0] = [C.Temps, C.X_Voile, C.Y_Voile, C.DLun].map((c) => rows[0][c]);
    const [t1, x1, y1, d1] = [C.Temps, C.X_Voile, C.Y_Voile, C.DLun].map((c) => rows[1][c]);
    const r = Math.hypot(x0, y0);
    const c = (r * r + RO_LUNE * RO_LUNE - d0 * d0) / (2 * RO_LUNE * r);
    const psi = Math.atan2(y0, x0), gap = Math.acos(Math.max(-1, Math.min(1, c)));
    const error = (a0) => {
      const a1 = a0 + W_LUNE * (t1 - t0);
      return Math.abs(Math.hypot(x1 - RO_LUNE * Math.cos(a1), y1 - RO_LUNE * Math.sin(a1)) - d1);
    };
    const a = psi + gap, b = psi - gap;
    const a0 = error(b) < error(a) ? b : a;
    return modulo(a0 - W_LUNE * t0, 2 * Math.PI);
  }

  function phase(degrees) { return PHASES[modulo(Math.floor((degrees + 22.5) / 45), 8)]; }

  // The summary of one flight (its rows as numbers).
  function summary(rows, numero = rows.length ? rows[0][C.flight] : 0) {
    let far = -Infinity, near = 0, crossing = null, manual = 0, turns = 0;
    for (let i = 0; i < rows.length; i++) {
      const r = rows[i];
      if (r[C.DTer] > far) far = r[C.DTer];
      if (r[C.DLun] < rows[near][C.DLun]) near = i;
      if (crossing === null && r[C.DTer] > LIMITE_AUTO) crossing = i;
      if (r[C.automat] === 0) {
        manual++;
        if (i > 0 && r[C.Theta] !== rows[i - 1][C.Theta]) turns++;
      }
    }
    const phi0 = moonAtDeparture(rows);
    const moon = phi0 === null ? null : modulo(Number((phi0 * (180 / Math.PI)).toFixed(1)), 360);
    return {
      numero, fin: ending(rows), finTexte: FINS[ending(rows)],
      jours: rows[rows.length - 1][C.Temps] / 86400,
      plus_loin_km: far / 1000,
      lune_min_km: rows[near][C.DLun] / 1000,
      lune_min_jour: rows[near][C.Temps] / 86400,
      lune_min_rang: near,
      jour_300000: crossing === null ? null : rows[crossing][C.Temps] / 86400,
      pas_manuels: manual,
      virages: turns,
      lune_depart_deg: moon,
      phase: moon === null ? null : phase(moon),
    };
  }

  // A number the French way: narrow spaces between thousands, a decimal comma.
  function nombre(v, decimals = 0) {
    let t = v.toFixed(decimals);
    if (t.startsWith("-") && !/[1-9]/.test(t)) t = t.slice(1);
    const [whole, part] = t.split(".");
    return whole.replace(/\B(?=(\d{3})+(?!\d))/g, "\u202f") + (part ? "," + part : "");
  }

  // The summary as the plotter's summary file writes it, from its number on.
  function csvFields(s) {
    const d = (v, n) => v.toFixed(n).replace(".", ",");
    return [String(s.numero), s.finTexte, d(s.jours, 6), d(s.plus_loin_km, 3), d(s.lune_min_km, 3),
            d(s.lune_min_jour, 6), s.jour_300000 === null ? "" : d(s.jour_300000, 6), String(s.pas_manuels),
            String(s.virages), s.lune_depart_deg === null ? "" : d(s.lune_depart_deg, 1), s.phase || ""];
  }

  // The summary as the page tells it: [label, text] for each line.
  function lines(s) {
    const km = (v) => nombre(v) + " km";
    const day = (v) => "jour " + nombre(v, 1);
    return [
      ["Fin", s.finTexte], ["Durée", nombre(s.jours, 1) + " jours"], ["Plus loin de la Terre", km(s.plus_loin_km)],
      ["Au plus près de la Lune", km(s.lune_min_km) + ", " + day(s.lune_min_jour)],
      ["Passage à 300 000 km", s.jour_300000 === null ? "—" : day(s.jour_300000)],
      ["Pas manuels", String(s.pas_manuels)], ["Virages de la voile", String(s.virages)],
      ["Lune au départ", s.lune_depart_deg === null ? "—" : nombre(s.lune_depart_deg, 1) + "° (" + s.phase + ")"],
    ];
  }

  return { C, FINS, R_TERRE, R_LUNE, LIMITE_RENTREE, RO_LUNE, W_LUNE, LIMITE_AUTO, LIMITE_COURSE,
           flights, ending, summary, moonAtDeparture, nombre, csvFields, lines };
})();
if (typeof module === "object" && module.exports) module.exports = VoileVol;
