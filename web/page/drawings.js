"use strict";
// The whole flight drawn below the game, when it ends: its track about the
// Earth, automatic then manual, with the rings that bound it and the Moon at
// the end; and its distance to the Earth against the days.
(() => {
  const P = VoilePage, V = VoileVol;
  const plot = document.getElementById("vol-trajectoire");
  const curve = document.getElementById("vol-distance");
  const AUTO = "#1060e0", MANUAL = "#e06000", GOAL = "#c00000";
  // metres in the Earth's frame -> the picture's pixels
  function frame(rows, size) {
    let far = V.LIMITE_COURSE;
    for (const r of rows) far = Math.max(far, r[V.C.DTer]);
    const half = far * 1.08, k = size / 2 / half;
    return (x, y) => [size / 2 + x * k, size / 2 - y * k];
  }
  function draw(rows, canvas, chart) {
    const g = canvas.getContext("2d"), S = canvas.width;
    const at = frame(rows, S);
    const [cx, cy] = at(0, 0);
    const radius = (m) => at(m, 0)[0] - cx;
    g.fillStyle = "#fff";
    g.fillRect(0, 0, S, S);
    const ring = (m, colour, dash = []) => {
      g.beginPath();
      g.setLineDash(dash);
      g.strokeStyle = colour;
      g.arc(cx, cy, Math.max(radius(m), 1), 0, 2 * Math.PI);
      g.stroke();
      g.setLineDash([]);
    };
    g.lineWidth = 2;
    ring(V.LIMITE_COURSE, GOAL);
    g.lineWidth = 1;
    ring(V.RO_LUNE, "#999");
    ring(V.LIMITE_AUTO, "#3a3", [3, 3]);
    ring(V.LIMITE_RENTREE, "#333");
    g.fillStyle = "#2050ff";
    g.beginPath();
    g.arc(cx, cy, 3, 0, 2 * Math.PI);
    g.fill();
    g.fillStyle = "#000";
    g.font = "12px sans-serif";
    // by the goal circle, kept inside the picture
    const goal = "3 000 000 km";
    g.fillText(goal, Math.min(cx + radius(V.LIMITE_COURSE) * 0.72, S - g.measureText(goal).width - 4),
               cy - radius(V.LIMITE_COURSE) * 0.72);
    g.fillStyle = AUTO; g.fillText("pilotage automatique", 8, S - 24);
    g.fillStyle = MANUAL; g.fillText("pilotage manuel", 8, S - 8);
    // the track, automatic then manual
    g.lineWidth = 2;
    g.lineJoin = "round";
    for (const auto of [1, 0]) {
      g.strokeStyle = auto ? AUTO : MANUAL;
      g.beginPath();
      let on = false;
      for (let i = 0; i < rows.length; i++) {
        const r = rows[i];
        const inPart = r[V.C.automat] === auto;
        if (!inPart) { on = false; continue; }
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
    const [ex, ey] = at(last[V.C.X_Voile], last[V.C.Y_Voile]);
    g.strokeStyle = "#000";
    g.lineWidth = 2;
    g.beginPath();
    g.moveTo(ex - 5, ey - 5); g.lineTo(ex + 5, ey + 5);
    g.moveTo(ex - 5, ey + 5); g.lineTo(ex + 5, ey - 5);
    g.stroke();
    const phi0 = V.moonAtDeparture(rows);
    if (phi0 !== null) {
      const a = V.W_LUNE * last[V.C.Temps] + phi0;
      const [mx, my] = at(V.RO_LUNE * Math.cos(a), V.RO_LUNE * Math.sin(a));
      g.fillStyle = "#777";
      g.beginPath();
      g.arc(mx, my, 3, 0, 2 * Math.PI);
      g.fill();
    }

    // distance to the Earth against days
    const h = chart.getContext("2d"), W = chart.width, H = chart.height, m = 36;
    h.fillStyle = "#fff";
    h.fillRect(0, 0, W, H);
    const days = last[V.C.Temps] / 86400 || 1;
    let top = V.LIMITE_COURSE;
    for (const r of rows) top = Math.max(top, r[V.C.DTer]);
    const px = (d) => m + (W - m - 8) * d / days, py = (v) => H - 20 - (H - 28) * v / top;
    h.strokeStyle = GOAL;
    h.setLineDash([6, 4]);
    h.beginPath(); h.moveTo(m, py(V.LIMITE_COURSE)); h.lineTo(W - 8, py(V.LIMITE_COURSE)); h.stroke();
    h.setLineDash([]);
    h.strokeStyle = "#000";
    h.beginPath(); h.moveTo(m, 8); h.lineTo(m, H - 20); h.lineTo(W - 8, H - 20); h.stroke();
    h.lineWidth = 2;
    for (let i = 1; i < rows.length; i++) {
      h.strokeStyle = rows[i][V.C.automat] ? AUTO : MANUAL;
      h.beginPath();
      h.moveTo(px(rows[i - 1][V.C.Temps] / 86400), py(rows[i - 1][V.C.DTer]));
      h.lineTo(px(rows[i][V.C.Temps] / 86400), py(rows[i][V.C.DTer]));
      h.stroke();
    }
    h.lineWidth = 1;
    h.fillStyle = "#000";
    h.font = "11px sans-serif";
    h.fillText("distance à la Terre", m + 4, 14);
    h.fillText("0", m - 10, H - 8);
    h.fillText(V.nombre(days, 0) + " jours", W - 70, H - 6);
  }

  P.on("flight", (c) => draw(c.flight.rows, plot, curve));
  P.drawings = { draw, frame, AUTO, MANUAL, GOAL };
})();
