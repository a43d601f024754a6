// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The class's flights drawn together, in the plot tool's views: around the
// Earth and the Moon, the whole flight, both scaled to the tracks, and the
// distances against the days on a log scale. Each view is drawn once into a
// picture of its own; the flight under the pointer is drawn again over it,
// the others veiled, so that a pointer moving over thirty rows stays cheap.
const VoileClasseDessins = (() => {
  const V = VoileVol, L = VoileClasseLecture;
  const REF = {
    objectif: { couleur: "#000000", tirets: [6, 4], largeur: 1.4 },
    auto: { couleur: "#5a5a5a", tirets: [8, 3, 2, 3], largeur: 1.2 },
    lune: { couleur: "#9a9a9a", tirets: [2, 3], largeur: 1.6 },
    rentree: { couleur: "#000000", tirets: [], largeur: 0.8 },
  };
  const MARQUES = { rentree: "v", impact: "X", objectif: "*", interrompu: "s" };
  let vols = [];      // {n, col, resume, style}
  const vues = [];    // {canvas, dessiner(g, w, h, s, vols), image}
  let dessus = null;
  let generation = 0;  // one per drawing of the whole class: the views' frames are worked out again

  // Whole steps of 1, 2 or 5 times a power of ten, about n of them over the span.
  function pasRond(etendue, n) {
    const brut = etendue / n, p = 10 ** Math.floor(Math.log10(brut));
    return [1, 2, 5, 10].map((k) => k * p).find((k) => k >= brut);
  }
  // The path through rows de to a (excluded), leaving out a point less than
  // four pixels from the last one kept: thousands of steps of a spiral fall
  // on the same pixels, the browser's time goes in every segment, and a chord
  // of four pixels strays from the arc by less than a tenth of one.
  function chemin(de, a, X, Y) {
    const g = new Path2D();
    let px = X(de), py = Y(de);
    g.moveTo(px, py);
    for (let i = de + 1; i < a; i++) {
      const x = X(i), y = Y(i);
      if (Math.abs(x - px) + Math.abs(y - py) < 4 && i < a - 1) continue;
      g.lineTo(x, y);
      px = x;
      py = y;
    }
    return g;
  }
  // A curve against the days: in each column of pixels only its first, lowest,
  // highest and last points, so that no peak is lost.
  function courbe(n, X, Y) {
    const g = new Path2D();
    let colonne = NaN, bas = 0, haut = 0, dernier = 0;
    const vider = () => {
      if (colonne !== colonne) return;
      g.lineTo(colonne, bas);
      g.lineTo(colonne, haut);
      g.lineTo(colonne, dernier);
    };
    for (let i = 0; i < n; i++) {
      const x = X(i), y = Y(i), c = Math.round(x);
      if (c !== colonne) {
        vider();
        if (i === 0) g.moveTo(x, y); else g.lineTo(x, y);
        colonne = c;
        bas = haut = y;
      }
      if (y < bas) bas = y;
      if (y > haut) haut = y;
      dernier = y;
    }
    vider();
    return g;
  }
  // A line of the class drawn as passes of one-pixel lines side by side: the
  // browser strokes a one-pixel line many times faster than a wider one, and
  // thirty flights of thousands of steps are hundreds of thousands of
  // segments. A flight drawn alone has its true width.
  function tracer(g, s, chemin, couleur, largeur, tirets, seul) {
    g.strokeStyle = couleur;
    if (seul) {
      g.lineWidth = largeur * s;
      g.setLineDash(tirets.map((d) => d * s));
      g.stroke(chemin);
      return;
    }
    const k = Math.max(1, Math.round(largeur * s));
    g.lineWidth = 1;
    g.setLineDash(tirets.map((d) => d * s));
    for (let j = 0; j < k; j++) {
      g.save();
      g.translate(k > 1 ? ((j % 2) - 0.5) * 0.9 : 0, (Math.floor(j / 2) - (Math.ceil(k / 2) - 1) / 2) * 0.9);
      g.stroke(chemin);
      g.restore();
    }
  }

  function trait(g, s, couleur, largeur, tirets) {
    g.strokeStyle = couleur;
    g.lineWidth = largeur * s;
    g.setLineDash(tirets.map((d) => d * s));
  }
  function marque(g, x, y, fin, couleur, s) {
    const r = 6 * s;
    g.setLineDash([]);
    g.fillStyle = couleur;
    g.strokeStyle = "#000";
    g.lineWidth = 1 * s;
    g.beginPath();
    if (fin === "rentree") { g.moveTo(x - r, y - r * 0.6); g.lineTo(x + r, y - r * 0.6); g.lineTo(x, y + r); g.closePath(); }
    else if (fin === "impact") {
      const e = r * 0.35;
      g.moveTo(x - r, y - r + e); g.lineTo(x - r + e, y - r); g.lineTo(x, y - e); g.lineTo(x + r - e, y - r);
      g.lineTo(x + r, y - r + e); g.lineTo(x + e, y); g.lineTo(x + r, y + r - e); g.lineTo(x + r - e, y + r);
      g.lineTo(x, y + e); g.lineTo(x - r + e, y + r); g.lineTo(x - r, y + r - e); g.lineTo(x - e, y); g.closePath();
    } else if (fin === "objectif") {
      for (let k = 0; k < 10; k++) {
        const a = -Math.PI / 2 + k * Math.PI / 5, q = k % 2 ? r * 0.45 : r * 1.2;
        g.lineTo(x + q * Math.cos(a), y + q * Math.sin(a));
      }
      g.closePath();
    } else { g.rect(x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6); }
    g.fill();
    g.stroke();
  }
  function losange(g, x, y, couleur, s) {
    const r = 5 * s;
    g.setLineDash([]);
    g.fillStyle = "#fff";
    g.strokeStyle = couleur;
    g.lineWidth = 2 * s;
    g.beginPath();
    g.moveTo(x, y - r); g.lineTo(x + r, y); g.lineTo(x, y + r); g.lineTo(x - r, y); g.closePath();
    g.fill();
    g.stroke();
  }
  function titre(g, texte, x, y, s) {
    g.fillStyle = "#000";
    g.font = `bold ${13 * s}px sans-serif`;
    g.textAlign = "center";
    g.textBaseline = "top";
    g.fillText(texte, x, y);
  }

  // The square that holds the tracks (and the Earth) within limite metres
  // of the Earth, a little margin around: its centre and half its side.
  function cadre(limite) {
    let x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const v of vols) {
      const xs = v.col.X_Voile, ys = v.col.Y_Voile;
      for (let i = 0; i < v.n; i++) {
        const x = Math.max(-limite, Math.min(limite, xs[i])), y = Math.max(-limite, Math.min(limite, ys[i]));
        if (x < x0) x0 = x; else if (x > x1) x1 = x;
        if (y < y0) y0 = y; else if (y > y1) y1 = y;
      }
    }
    return { cx: (x0 + x1) / 2, cy: (y0 + y1) / 2, demi: Math.max(2e7, (x1 - x0) / 2, (y1 - y0) / 2) * 1.08 };
  }

  // A view of the plane, scaled to the flights: its title, and how far from
  // the Earth it may reach.
  function plan(nom, portee, pres) {
    let vu = null, pour = null;
    return (g, w, h, s, liste, seul) => {
      if (pour !== generation) { vu = cadre(portee()); pour = generation; }
      const { cx, cy, demi } = vu;
      const millions = demi >= 4e9;
      const gauche = 58 * s, bas = 40 * s, haut = 28 * s, droite = 14 * s;
      const cote = Math.min(w - gauche - droite, h - haut - bas);
      const ox = gauche + (w - gauche - droite - cote) / 2, oy = haut;
      const X = (x) => ox + ((x - cx) / demi + 1) / 2 * cote, Y = (y) => oy + (1 - (y - cy) / demi) / 2 * cote;
      if (!seul) {
        g.fillStyle = "#fff";
        g.fillRect(0, 0, w, h);
        titre(g, nom, w / 2, 6 * s, s);
        // the axes' marks, in km or millions of km
        const pas = pasRond(2 * demi, 5);
        g.font = `${11 * s}px sans-serif`;
        g.fillStyle = "#000";
        g.setLineDash([]);
        g.lineWidth = 0.5 * s;
        g.strokeStyle = "#e4e4e4";
        const texte = (v) => (millions ? V.nombre(v / 1e9, pas < 1e9 ? 1 : 0) : V.nombre(v / 1000));
        for (let v = Math.ceil((cx - demi) / pas) * pas; v <= cx + demi; v += pas) {
          g.beginPath(); g.moveTo(X(v), oy); g.lineTo(X(v), oy + cote); g.stroke();
          // a mark's label kept whole within the picture
          const moitie = g.measureText(texte(v)).width / 2;
          g.textAlign = "center"; g.textBaseline = "top";
          if (X(v) + moitie <= w && X(v) - moitie >= 0) g.fillText(texte(v), X(v), oy + cote + 4 * s);
        }
        for (let v = Math.ceil((cy - demi) / pas) * pas; v <= cy + demi; v += pas) {
          g.beginPath(); g.moveTo(ox, Y(v)); g.lineTo(ox + cote, Y(v)); g.stroke();
          g.textAlign = "right"; g.textBaseline = "middle";
          g.fillText(texte(v), ox - 4 * s, Y(v));
        }
        g.textAlign = "center"; g.textBaseline = "bottom";
        g.fillText(millions ? "millions de km" : "km", ox + cote / 2, h - 2 * s);
      }
      g.save();
      g.beginPath();
      g.rect(ox, oy, cote, cote);
      g.clip();
      if (!seul) {
        for (const [rayon, cle] of [[V.LIMITE_COURSE, "objectif"], [V.LIMITE_AUTO, "auto"], [V.RO_LUNE, "lune"],
                                    [V.LIMITE_RENTREE, "rentree"]]) {
          const r = REF[cle];
          trait(g, s, r.couleur, r.largeur, r.tirets);
          g.beginPath();
          g.arc(X(0), Y(0), Math.max(rayon / demi * cote / 2, 1), 0, 2 * Math.PI);
          g.stroke();
        }
        g.fillStyle = L.COULEUR_TERRE;
        g.beginPath();
        g.arc(X(0), Y(0), Math.max(V.R_TERRE / demi * cote / 2, 2 * s), 0, 2 * Math.PI);
        g.fill();
      }
      g.lineJoin = "bevel";
      for (const v of liste) {
        const { X_Voile: xs, Y_Voile: ys, automat: au } = v.col, n = v.n, tirets = v.style.tirets ? [6, 2] : [];
        let m = 0;
        while (m < n && au[m] !== 0) m++;
        // automatic up to the first manual step, manual from the step before it: no gap
        for (const [de, a, large] of [[0, m, 1], [Math.max(m - 1, 0), m < n ? n : 0, 2.4]]) {
          if (a - de < 1) continue;
          tracer(g, s, chemin(de, a, (i) => X(xs[i]), (i) => Y(ys[i])), v.style.couleur, large * (seul ? 1.8 : 1),
                 tirets.map((d) => d * large), seul);
        }
        marque(g, X(xs[n - 1]), Y(ys[n - 1]), v.resume.fin, v.style.couleur, s);
        if (!pres) continue;
        const p = v.resume.lune_min_rang;
        losange(g, X(xs[p]), Y(ys[p]), v.style.couleur, s);
      }
      g.restore();
    };
  }

  // The distances to the Earth (thick) and to the Moon (thin) against the days.
  function distances(g, w, h, s, liste, seul) {
    const gauche = 80 * s, droite = 92 * s, haut = 28 * s, bas = 40 * s;
    const jours = Math.max(1, ...vols.map((v) => v.resume.jours));
    const bas_km = Math.min(1000, ...vols.map((v) => v.resume.lune_min_km * 0.8));
    const haut_km = Math.max(5e6, ...vols.map((v) => v.resume.plus_loin_km * 1.25));
    const lb = Math.log10(bas_km), lh = Math.log10(haut_km);
    const X = (j) => gauche + (w - gauche - droite) * j / jours;
    const Y = (km) => haut + (h - haut - bas) * (1 - (Math.log10(km) - lb) / (lh - lb));
    if (!seul) {
      g.fillStyle = "#fff";
      g.fillRect(0, 0, w, h);
      titre(g, "Distances à la Terre et à la Lune", w / 2, 6 * s, s);
      g.font = `${11 * s}px sans-serif`;
      g.fillStyle = "#000";
      g.setLineDash([]);
      g.lineWidth = 0.5 * s;
      g.strokeStyle = "#e4e4e4";
      for (let e = Math.ceil(lb); e <= lh; e++) {
        const y = Y(10 ** e);
        g.beginPath(); g.moveTo(gauche, y); g.lineTo(w - droite, y); g.stroke();
        g.textAlign = "right"; g.textBaseline = "middle";
        g.fillText(V.nombre(10 ** e), gauche - 4 * s, y);
      }
      const pas = pasRond(jours, 5);
      for (let j = 0; j <= jours; j += pas) {
        g.beginPath(); g.moveTo(X(j), haut); g.lineTo(X(j), h - bas); g.stroke();
        g.textAlign = "center"; g.textBaseline = "top";
        g.fillText(V.nombre(j), X(j), h - bas + 4 * s);
      }
      g.textBaseline = "bottom";
      g.fillText("jours", gauche + (w - gauche - droite) / 2, h - 2 * s);
      g.save();
      g.translate(10 * s, haut + (h - haut - bas) / 2);
      g.rotate(-Math.PI / 2);
      g.textBaseline = "middle";
      g.fillText("km (trait épais : Terre, fin : Lune)", 0, 0);
      g.restore();
      // the reference levels, their labels outside the plot where no line goes
      for (const [km, texte, cle] of [[3e6, "3 000 000 km", "objectif"], [3e5, "300 000 km", "auto"],
                                      [V.LIMITE_RENTREE / 1000, "7 378 km", "rentree"]]) {
        const r = REF[cle];
        trait(g, s, r.couleur, r.largeur, r.tirets);
        g.beginPath(); g.moveTo(gauche, Y(km)); g.lineTo(w - droite, Y(km)); g.stroke();
        g.fillStyle = "#000";
        g.textAlign = "left"; g.textBaseline = "middle";
        g.fillText(texte, w - droite + 4 * s, Y(km));
      }
      g.setLineDash([]);
      g.strokeStyle = "#000";
      g.lineWidth = 1 * s;
      g.strokeRect(gauche, haut, w - gauche - droite, h - haut - bas);
    }
    g.save();
    g.beginPath();
    g.rect(gauche, haut, w - gauche - droite, h - haut - bas);
    g.clip();
    for (const v of liste) {
      const t = v.col.Temps;
      for (const [col, largeur, alpha] of [[v.col.DTer, 1.6, 1], [v.col.DLun, 1, 0.6]]) {
        g.globalAlpha = seul ? 1 : alpha;
        tracer(g, s, courbe(v.n, (i) => X(t[i] / 86400), (i) => Y(col[i] / 1000)), v.style.couleur,
               largeur * (seul ? 1.8 : 1), v.style.tirets ? [6, 2] : [], seul);
        g.globalAlpha = 1;
      }
      losange(g, X(v.resume.lune_min_jour), Y(v.resume.lune_min_km), v.style.couleur, s);
    }
    g.restore();
  }

  // Sizes each canvas to its box in device pixels, and draws every view.
  function dessiner(liste) {
    vols = liste;
    generation++;
    for (const vue of vues) {
      const c = vue.canvas;
      const largeur = Math.max(240, c.getBoundingClientRect().width || 480);
      // text and lines grow with a large drawing, for the back of the room
      const s = (window.devicePixelRatio || 1) * Math.max(1, largeur / 440);
      c.width = Math.round(largeur * s);
      c.height = Math.round(largeur * vue.rapport * s);
      const g = c.getContext("2d");
      vue.dessiner(g, c.width, c.height, s, vols, false);
      vue.image = vue.image || document.createElement("canvas");
      vue.image.width = c.width;
      vue.image.height = c.height;
      vue.image.getContext("2d").drawImage(c, 0, 0);
      vue.echelle = s;
    }
    if (dessus !== null) surligner(dessus);
  }
  // The i-th flight drawn over the others, veiled; null for none.
  function surligner(i) {
    dessus = i;
    for (const vue of vues) {
      if (!vue.image) continue;
      const c = vue.canvas, g = c.getContext("2d");
      g.drawImage(vue.image, 0, 0);
      if (i === null || !vols[i]) continue;
      g.fillStyle = "rgba(255,255,255,0.7)";
      g.fillRect(0, 0, c.width, c.height);
      vue.dessiner(g, c.width, c.height, vue.echelle, [vols[i]], true);
    }
  }

  // The three views side by side under a title, and the flights' names in
  // their colours, as one PNG.
  function png(titreTexte) {
    const s = 2, w = 520 * s, espace = 12 * s;
    const parties = vues.map((v) => ({ v, h: Math.round(w * v.rapport) }));
    const colonnes = 4, ligne = 18 * s;
    const legende = Math.ceil(vols.length / colonnes) * ligne + 12 * s;
    const c = document.createElement("canvas");
    c.width = parties.length * w + (parties.length + 1) * espace;
    c.height = 40 * s + Math.max(...parties.map((p) => p.h)) + legende;
    const g = c.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, c.width, c.height);
    g.fillStyle = "#000";
    g.font = `bold ${18 * s}px sans-serif`;
    g.textAlign = "center";
    g.textBaseline = "top";
    g.fillText(titreTexte, c.width / 2, 8 * s);
    let x = espace;
    for (const p of parties) {
      const o = document.createElement("canvas");
      o.width = w;
      o.height = p.h;
      p.v.dessiner(o.getContext("2d"), w, p.h, s, vols, false);
      g.drawImage(o, x, 40 * s);
      x += w + espace;
    }
    const y0 = 40 * s + Math.max(...parties.map((p) => p.h)) + 8 * s;
    const large = (c.width - 2 * espace) / colonnes;
    g.font = `${12 * s}px sans-serif`;
    g.textAlign = "left";
    g.textBaseline = "middle";
    vols.forEach((v, i) => {
      const cx = espace + (i % colonnes) * large, cy = y0 + Math.floor(i / colonnes) * ligne + ligne / 2;
      trait(g, s, v.style.couleur, 3, v.style.tirets ? [6, 2] : []);
      g.beginPath(); g.moveTo(cx, cy); g.lineTo(cx + 28 * s, cy); g.stroke();
      g.fillStyle = "#000";
      g.fillText(v.resume.vol, cx + 34 * s, cy, large - 40 * s);
    });
    return new Promise((ok) => c.toBlob(ok, "image/png"));
  }

  function brancher(pres, tout, dist) {
    vues.length = 0;
    vues.push({ canvas: pres, rapport: 1, dessiner: plan("Autour de la Terre et de la Lune", () => V.RO_LUNE * 1.25, true) });
    vues.push({ canvas: tout, rapport: 1, dessiner: plan("Trajectoire complète", () => Infinity, false) });
    vues.push({ canvas: dist, rapport: 0.75, dessiner: distances });
  }

  return { brancher, dessiner, surligner, png, vues, MARQUES };
})();
