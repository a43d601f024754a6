// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The flight drawn below the game when it ends: around the Earth and the
// Moon; the whole flight at its own scale (the 3 000 000 km circle only when
// it comes near it); its distances to the Earth and to the Moon against the
// days on a log scale. Labels sit in margins and legends that no line
// crosses. Drawn at any resolution: the screen's pixels, or the sheet's print.
(() => {
  const P = VoilePage, V = VoileVol;
  const pres = document.getElementById("vol-pres");
  const plot = document.getElementById("vol-trajectoire");
  const curve = document.getElementById("vol-distance");
  const AUTO = "#1060e0", MANUAL = "#e06000", GOAL = "#c00000", MOON = "#777", EARTH = "#2b3f66";
  const BASE = 480;  // CSS px of each drawing's width; a canvas k times wider draws k times finer
  const VIEW_H = 566, CHART_H = 300;  // a view: its square, then four lines of legend
  const RINGS = [
    { r: V.LIMITE_RENTREE, colour: "#333", dash: [], width: 1, text: "7 378 km : rentrée" },
    { r: V.LIMITE_AUTO, colour: "#3a3", dash: [4, 3], width: 1, text: "300 000 km : pilotage manuel" },
    { r: V.RO_LUNE, colour: "#999", dash: [1, 3], width: 1.5, text: "orbite de la Lune" },
    { r: V.LIMITE_COURSE, colour: GOAL, dash: [8, 4], width: 2, text: "3 000 000 km : objectif" },
  ];
  const farthest = (rows) => rows.reduce((m, r) => Math.max(m, r[V.C.DTer]), 0);
  // the whole view's half side, m: the flight's farthest point with room,
  // and the goal circle whole once the flight comes within half of it
  function wholeHalf(rows) {
    const far = farthest(rows);
    return far > V.LIMITE_COURSE / 2 ? Math.max(far, V.LIMITE_COURSE) * 1.08 : Math.max(far * 1.1, V.LIMITE_RENTREE * 2);
  }
  // the Moon's orbit with room for the Moon beside it
  const PRES_HALF = V.RO_LUNE * 1.1;
  // metres in the Earth's frame -> pixels of a square `size` wide
  function frame(rows, size, half = wholeHalf(rows)) {
    const k = size / 2 / half;
    return (x, y) => [size / 2 + x * k, size / 2 - y * k];
  }

  // A distance rounded to 1, 2 or 5 times a power of ten, for a scale bar.
  function niceLength(m) {
    const p = 10 ** Math.floor(Math.log10(m));
    return [5, 2, 1].map((f) => f * p).find((v) => v <= m) || p;
  }

  function legend(g, S, top, k, items) {
    g.font = `${12 * k}px sans-serif`;
    g.textBaseline = "middle";
    let x = 8 * k, y = top + 12 * k;
    for (const it of items) {
      const w = 26 * k + g.measureText(it.text).width + 14 * k;
      if (x + w > S && x > 8 * k) { x = 8 * k; y += 18 * k; }
      it.sample(g, x, y, 22 * k);
      g.fillStyle = "#000";
      g.fillText(it.text, x + 26 * k, y);
      x += w;
    }
  }
  const lineSample = (colour, width, dash) => (g, x, y, w) => {
    g.save();
    g.strokeStyle = colour;
    g.lineWidth = width;
    g.setLineDash(dash);
    g.beginPath(); g.moveTo(x, y); g.lineTo(x + w, y); g.stroke();
    g.restore();
  };
  function cross(g, x, y, k) {
    g.strokeStyle = "#000";
    g.lineWidth = 2 * k;
    g.beginPath();
    g.moveTo(x - 5 * k, y - 5 * k); g.lineTo(x + 5 * k, y + 5 * k);
    g.moveTo(x - 5 * k, y + 5 * k); g.lineTo(x + 5 * k, y - 5 * k);
    g.stroke();
  }
  function dot(g, x, y, r, fill, stroke, k) {
    g.beginPath();
    g.arc(x, y, r, 0, 2 * Math.PI);
    if (fill) { g.fillStyle = fill; g.fill(); }
    if (stroke) { g.strokeStyle = stroke; g.lineWidth = 1.5 * k; g.stroke(); }
  }
  function diamond(g, x, y, r, colour, k) {
    g.beginPath();
    g.moveTo(x, y - r); g.lineTo(x + r, y); g.lineTo(x, y + r); g.lineTo(x - r, y); g.closePath();
    g.fillStyle = "#fff"; g.fill();
    g.strokeStyle = colour; g.lineWidth = 2 * k; g.stroke();
  }

  // A view of the plane, half m each side of the Earth: the square on top,
  // its legend below.
  function view(canvas, rows, half, title, close) {
    const g = canvas.getContext("2d"), S = canvas.width, k = S / BASE;
    const at = frame(rows, S, half);
    const [cx, cy] = at(0, 0);
    const px = (m) => m * S / 2 / half;
    g.save();
    g.fillStyle = "#fff";
    g.fillRect(0, 0, S, canvas.height);
    g.beginPath(); g.rect(0, 0, S, S); g.clip();
    const shown = RINGS.filter((r) => r.r < half * 1.2 && px(r.r) > 2 * k);
    for (const ring of shown) {
      g.beginPath();
      g.setLineDash(ring.dash.map((d) => d * k));
      g.strokeStyle = ring.colour;
      g.lineWidth = ring.width * k;
      g.arc(cx, cy, px(ring.r), 0, 2 * Math.PI);
      g.stroke();
    }
    g.setLineDash([]);
    dot(g, cx, cy, Math.max(px(V.R_TERRE), 3 * k), EARTH, null, k);
    // the track, automatic then manual, the manual part from the last automatic point
    g.lineJoin = "round";
    for (const auto of [1, 0]) {
      g.strokeStyle = auto ? AUTO : MANUAL;
      g.lineWidth = (auto ? 1.5 : 2.5) * k;
      g.beginPath();
      let on = false;
      for (let i = 0; i < rows.length; i++) {
        const r = rows[i];
        if (r[V.C.automat] !== auto) { on = false; continue; }
        const [x, y] = at(r[V.C.X_Voile], r[V.C.Y_Voile]);
        if (!on) {
          const p = i > 0 ? at(rows[i - 1][V.C.X_Voile], rows[i - 1][V.C.Y_Voile]) : at(42160000, 0);
          g.moveTo(p[0], p[1]);
          on = true;
        }
        g.lineTo(x, y);
      }
      g.stroke();
    }
    const last = rows[rows.length - 1];
    const phi0 = V.moonAtDeparture(rows);
    const moonAt = (t) => at(V.RO_LUNE * Math.cos(V.W_LUNE * t + phi0), V.RO_LUNE * Math.sin(V.W_LUNE * t + phi0));
    const items = [
      { text: "pilotage automatique", sample: lineSample(AUTO, 1.5 * k, []) },
      { text: "pilotage manuel", sample: lineSample(MANUAL, 2.5 * k, []) },
      { text: "fin du vol", sample: (h, x, y, w) => cross(h, x + w / 2, y, k) },
    ];
    if (phi0 !== null) {
      const moonR = Math.max(px(V.R_LUNE), 3.5 * k);
      if (close) {
        dot(g, ...moonAt(0), moonR, "#fff", MOON, k);
        items.push({ text: "Lune au départ", sample: (h, x, y, w) => dot(h, x + w / 2, y, 3.5 * k, "#fff", MOON, k) });
      }
      dot(g, ...moonAt(last[V.C.Temps]), moonR, MOON, null, k);
      items.push({ text: "Lune à la fin", sample: (h, x, y, w) => dot(h, x + w / 2, y, 3.5 * k, MOON, null, k) });
    }
    if (close) {
      const s = V.summary(rows);
      const r = rows[s.lune_min_rang];
      diamond(g, ...at(r[V.C.X_Voile], r[V.C.Y_Voile]), 5 * k, MANUAL, k);
      items.push({ text: "au plus près de la Lune", sample: (h, x, y, w) => diamond(h, x + w / 2, y, 5 * k, MANUAL, k) });
    }
    cross(g, ...at(last[V.C.X_Voile], last[V.C.Y_Voile]), k);
    g.restore();
    // the title and the scale in the square's top corners, on a white ground
    const bar = niceLength(half / 2.5);
    g.font = `bold ${13 * k}px sans-serif`;
    g.textBaseline = "top";
    const label = `${V.nombre(bar / 1000)} km`;
    const tw = g.measureText(title).width;
    g.fillStyle = "rgba(255,255,255,0.85)";
    g.fillRect(0, 0, tw + 12 * k, 22 * k);
    g.fillStyle = "#000";
    g.fillText(title, 6 * k, 5 * k);
    g.font = `${12 * k}px sans-serif`;
    const lw = Math.max(px(bar), g.measureText(label).width);
    g.fillStyle = "rgba(255,255,255,0.85)";
    g.fillRect(S - lw - 16 * k, 0, lw + 16 * k, 30 * k);
    g.fillStyle = "#000";
    g.fillText(label, S - 8 * k - lw / 2 - g.measureText(label).width / 2, 4 * k);
    g.strokeStyle = "#000";
    g.lineWidth = 2 * k;
    g.beginPath();
    g.moveTo(S - 8 * k - px(bar), 24 * k); g.lineTo(S - 8 * k, 24 * k);
    g.stroke();
    g.strokeStyle = "#ccc";
    g.lineWidth = k;
    g.beginPath(); g.moveTo(0, S - 0.5); g.lineTo(S, S - 0.5); g.stroke();
    for (const ring of shown) items.push({ text: ring.text, sample: lineSample(ring.colour, ring.width * k, ring.dash.map((d) => d * k)) });
    legend(g, S, S, k, items);
  }

  // Days on x, km on a log scale on y, as the plot tool has them.
  function chart(canvas, rows) {
    const g = canvas.getContext("2d"), W = canvas.width, H = canvas.height, k = W / BASE;
    const s = V.summary(rows);
    const left = 62 * k, right = 86 * k, top = 26 * k, bottom = 34 * k;
    const low = Math.min(1000, s.lune_min_km * 0.8), high = Math.max(5e6, s.plus_loin_km * 1.25);
    const days = s.jours || 1;
    const px = (d) => left + (W - left - right) * d / days;
    const py = (km) => top + (H - top - bottom) * (1 - (Math.log10(km) - Math.log10(low)) / (Math.log10(high) - Math.log10(low)));
    g.fillStyle = "#fff";
    g.fillRect(0, 0, W, H);
    g.font = `${11 * k}px sans-serif`;
    g.fillStyle = "#000";
    g.textBaseline = "middle";
    // km marks, one a decade
    g.lineWidth = k;
    for (let e = Math.ceil(Math.log10(low)); 10 ** e <= high; e++) {
      const y = py(10 ** e);
      g.strokeStyle = "#e4e4e4";
      g.beginPath(); g.moveTo(left, y); g.lineTo(W - right, y); g.stroke();
      const t = V.nombre(10 ** e);
      g.fillText(t, left - 6 * k - g.measureText(t).width, y);
    }
    // days, 1, 2 or 5 times a power of ten apart
    const step = [1, 2, 5, 10, 20, 50].map((f) => f * 10 ** Math.floor(Math.log10(days / 5))).find((v) => days / v <= 6) || days;
    g.textBaseline = "top";
    for (let d = 0; d <= days + 1e-9; d += step) {
      const x = px(d);
      g.strokeStyle = "#e4e4e4";
      g.beginPath(); g.moveTo(x, top); g.lineTo(x, H - bottom); g.stroke();
      const t = V.nombre(d, step < 1 ? 1 : 0);
      g.fillText(t, x - g.measureText(t).width / 2, H - bottom + 4 * k);
    }
    g.fillText("jours", W - right - g.measureText("jours").width, H - bottom + 17 * k);
    g.font = `bold ${12 * k}px sans-serif`;
    g.fillText("Distances (km) : à la Terre, trait épais ; à la Lune, trait fin", 6 * k, 6 * k);
    g.font = `${11 * k}px sans-serif`;
    g.textBaseline = "middle";
    g.save();
    g.beginPath(); g.rect(left, top, W - left - right, H - top - bottom); g.clip();
    for (const ring of [RINGS[3], RINGS[1], RINGS[0]]) {
      g.strokeStyle = ring.colour;
      g.setLineDash(ring.dash.map((d) => d * k));
      g.lineWidth = ring.width * k;
      g.beginPath(); g.moveTo(left, py(ring.r / 1000)); g.lineTo(W - right, py(ring.r / 1000)); g.stroke();
    }
    g.setLineDash([]);
    for (const [column, width] of [[V.C.DLun, 1], [V.C.DTer, 2.2]]) {
      g.lineWidth = width * k;
      for (const auto of [1, 0]) {
        g.strokeStyle = auto ? AUTO : MANUAL;
        g.globalAlpha = column === V.C.DLun ? 0.6 : 1;
        g.beginPath();
        let on = false;
        for (let i = 0; i < rows.length; i++) {
          if (rows[i][V.C.automat] !== auto) { on = false; continue; }
          const from = on ? i : Math.max(i - 1, 0);
          if (!on) { g.moveTo(px(rows[from][V.C.Temps] / 86400), py(Math.max(rows[from][column] / 1000, low))); on = true; }
          g.lineTo(px(rows[i][V.C.Temps] / 86400), py(Math.max(rows[i][column] / 1000, low)));
        }
        g.stroke();
      }
    }
    g.globalAlpha = 1;
    diamond(g, px(s.lune_min_jour), py(Math.max(s.lune_min_km, low)), 4.5 * k, MANUAL, k);
    g.restore();
    g.strokeStyle = "#000";
    g.lineWidth = k;
    g.strokeRect(left, top, W - left - right, H - top - bottom);
    // the reference levels named in the right margin, nudged apart if close
    let lastY = -Infinity;
    g.fillStyle = "#000";
    for (const ring of [RINGS[3], RINGS[1], RINGS[0]]) {
      let y = py(ring.r / 1000);
      if (y < top || y > H - bottom) continue;
      y = Math.max(y, lastY + 13 * k);
      lastY = y;
      g.fillText(V.nombre(ring.r / 1000) + " km", W - right + 6 * k, y);
    }
  }

  // The three drawings of a flight into three canvases.
  function draw(rows, into = { pres, whole: plot, chart: curve }) {
    if (!rows.length) return;
    if (into.pres) view(into.pres, rows, PRES_HALF, "Autour de la Terre et de la Lune", true);
    if (into.whole) view(into.whole, rows, wholeHalf(rows), "Trajectoire complète", false);
    if (into.chart) chart(into.chart, rows);
  }
  // On screen, at the device's pixels.
  function sharpen() {
    const dpr = Math.min(3, Math.max(1, Math.round(window.devicePixelRatio || 1)));
    for (const c of [pres, plot, curve]) {
      const h = c === curve ? CHART_H : VIEW_H;
      if (c.width !== BASE * dpr) Object.assign(c, { width: BASE * dpr, height: h * dpr });
      c.style.width = BASE + "px";
    }
  }
  P.on("flight", (c) => { sharpen(); draw(c.flight.rows); });
  P.drawings = { draw, frame, wholeHalf, PRES_HALF, BASE, VIEW_H, CHART_H, AUTO, MANUAL, GOAL };
})();
