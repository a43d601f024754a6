"use strict";
// What the class hands in, read as the plot tool reads it: traces refused
// with the same French line, each flight named as the plot tool names it;
// key records and flight links flown by the program itself, headless, to
// their trace; the plot tool's spreadsheet files written byte for byte.
const VoileClasseLecture = (() => {
  const V = VoileVol;
  const COLONNES = ["flight", "step", "Temps", "X_Voile", "Y_Voile", "Vx_Voile", "Vy_Voile", "V_Voile", "dt",
                    "K_rapide", "Nb_Orbites", "Theta", "automat", "statut_petit_cadre", "DTer", "DLun"];
  const AJOUTEES = ["Fin_Vol", "ArgInit_Lune"];
  // Beyond these no flight can have written the row (the plot tool's bounds).
  const BORNES = {
    flight: [1, 2 ** 31 - 1], step: [0, 2 ** 31 - 1], Temps: [0, 1e10],
    X_Voile: [-1e11, 1e11], Y_Voile: [-1e11, 1e11], Vx_Voile: [-1e6, 1e6], Vy_Voile: [-1e6, 1e6],
    V_Voile: [0, 1e6], dt: [0, 1e7], K_rapide: [0, 1e3], Nb_Orbites: [-1e7, 1e7],
    Theta: [-10, 10], automat: [0, 1], statut_petit_cadre: [1, 2],
    DTer: [0, 1e11], DLun: [0, 1e11], Fin_Vol: [0, 3], ArgInit_Lune: [-1e3, 1e3],
  };
  const ENTIERS = new Set(["flight", "step", "automat", "statut_petit_cadre", "Fin_Vol"]);
  const PI_PROGRAMME = 3.14159;
  const FIN_DE_CODE = ["interrompu", "rentree", "impact", "objectif"];

  class Refus extends Error {}

  // Python's repr of a float, for the line that names a value at fault.
  const repr = (v) => (Number.isInteger(v) && Math.abs(v) < 1e16 ? v.toFixed(1) : String(v));

  // The name the plot tool gives a file's flights: the file's name without
  // its extension, and ", vol N" when the file holds several.
  function base(fichier) {
    const nom = fichier.replace(/^.*[\\/]/, "");
    const debut = nom.match(/^\.*/)[0].length;
    const point = nom.lastIndexOf(".");
    return (point > debut ? nom.slice(0, point) : nom) || nom;
  }

  // A trace's text -> its flights, or a Refus naming the file and the line
  // at fault. rows are in VoileVol's column places.
  function lireTrace(fichier, texte) {
    if (!texte) throw new Refus(`${fichier} : fichier vide, pas une trace`);
    const lignes = texte.split("\n");
    const entete = lignes[0].trim();
    const noms = entete.split(",");
    const connus = new Set([...COLONNES, ...AJOUTEES]);
    if (new Set(noms).size !== noms.length || !COLONNES.every((n) => noms.includes(n)) || !noms.every((n) => connus.has(n)))
      throw new Refus(`${fichier} : pas une trace de voile-solaire (son en-tête n'est pas flight,step,Temps,…)`);
    const largeur = noms.length;
    const place = [...COLONNES, ...AJOUTEES].map((n) => noms.indexOf(n));
    const bornes = noms.map((n) => BORNES[n]);
    const entiers = noms.map((n) => ENTIERS.has(n));
    const [iX, iY, iT, iL] = ["X_Voile", "Y_Voile", "DTer", "DLun"].map((n) => noms.indexOf(n));
    const complete = texte.endsWith("\n");
    let avertissement = null;
    const rangees = [];
    const brutes = [];
    for (let i = 1; i < lignes.length; i++) {
      const brute = lignes[i];
      const ligne = brute.trim();
      if (!ligne) continue;
      const champs = ligne.split(",");
      const valeurs = new Array(largeur);
      let pourquoi = null;
      if (champs.length !== largeur) {
        pourquoi = `${champs.length} champs, une ligne de trace en a ${largeur}`;
      } else {
        for (let k = 0; k < largeur; k++) {
          const c = champs[k];
          const v = Number(c);
          if (Number.isNaN(v) || !c.trim() || /[xXbBoO]/.test(c)) { pourquoi = "pas un nombre dans une ligne de trace"; break; }
          valeurs[k] = v;
        }
      }
      if (pourquoi) {
        // the last line, without its newline, cut short as the program stopped
        if (i === lignes.length - 1 && !complete && lignes.length >= 3) {
          avertissement = `${fichier}, ligne ${i + 1} : la dernière ligne est coupée ; les lignes d'avant sont dessinées`;
          break;
        }
        throw new Refus(`${fichier}, ligne ${i + 1} : ${pourquoi}`);
      }
      for (let k = 0; k < largeur; k++) {
        const v = valeurs[k], b = bornes[k];
        if (!Number.isFinite(v) || v < b[0] || v > b[1] || (entiers[k] && v !== Math.floor(v)))
          throw new Refus(`${fichier}, ligne ${i + 1} : ${noms[k]} = ${repr(v)}, une valeur qu'aucun vol ne peut avoir`);
      }
      if (valeurs[iX] === 0 && valeurs[iY] === 0)
        throw new Refus(`${fichier}, ligne ${i + 1} : X_Voile et Y_Voile valent zéro, la voile au centre de la Terre`);
      if (valeurs[iT] === 0 || valeurs[iL] === 0)
        throw new Refus(`${fichier}, ligne ${i + 1} : une distance nulle à la Terre ou à la Lune`);
      rangees.push(place.map((at) => (at < 0 ? null : valeurs[at])));
      brutes.push(ligne);
    }
    if (!rangees.length) throw new Refus(`${fichier} : trace vide, aucun pas de vol`);
    // the flights in the order flown
    const parNumero = new Map();
    const vols = [];
    rangees.forEach((r, i) => {
      let v = parNumero.get(r[V.C.flight]);
      if (!v) {
        v = { fichier, numero: r[V.C.flight], entete, rows: [], lignes: [] };
        parNumero.set(v.numero, v);
        vols.push(v);
      }
      v.rows.push(r);
      v.lignes.push(brutes[i]);
    });
    const b = base(fichier);
    for (const v of vols) v.nom = vols.length === 1 ? b : `${b}, vol ${v.numero}`;
    return { vols, avertissement };
  }

  // v with n decimals as C's printf writes it: the exact value rounded half
  // to even, and a minus sign kept on a negative that rounds to zero.
  function fixe(v, n) {
    let t = v.toFixed(n);
    const exact = Math.abs(v).toFixed(Math.min(100, n + 60));
    const reste = exact.slice(exact.indexOf(".") + 1 + n);
    if (/^50*$/.test(reste)) {
      // a tie, which toFixed takes away from zero: the even one of the two
      const point = exact.indexOf(".");
      const tronque = n ? exact.slice(0, point + 1 + n) : exact.slice(0, point);
      if (Number(tronque[tronque.length - 1]) % 2 === 0) t = (v < 0 ? "-" : "") + tronque;
    }
    if ((v < 0 || Object.is(v, -0)) && !t.startsWith("-")) t = "-" + t;
    return t;
  }
  const decimal = (v, n) => fixe(v, n).replace(".", ",");

  // A flight's summary, the plot tool's fields and rules.
  function resume(vol) {
    const s = V.summary(vol.rows, vol.numero);
    const last = vol.rows[vol.rows.length - 1];
    if (last[V.C.Fin_Vol] !== null && last[V.C.Fin_Vol] !== undefined) {
      s.fin = FIN_DE_CODE[last[V.C.Fin_Vol]];
      s.finTexte = V.FINS[s.fin];
    }
    const phi0 = V.moonAtDeparture(vol.rows);
    if (phi0 !== null) {
      let d = Number(fixe(phi0 * (180 / Math.PI), 1)) % 360;
      if (d < 0) d += 360;
      s.lune_depart_deg = d;
      s.phase = ["nouvelle lune", "premier croissant", "premier quartier", "lune gibbeuse croissante",
                 "pleine lune", "lune gibbeuse décroissante", "dernier quartier", "dernier croissant"][
        ((Math.floor((d + 22.5) / 45) % 8) + 8) % 8];
    }
    s.vol = vol.nom;
    s.fichier = vol.fichier;
    return s;
  }

  const champCsv = (s) => (/[;"\n\r]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s);
  const ENTETE_TABLEUR = ["Vol", "Pas", "Jour", "Distance à la Terre (km)", "Distance à la Lune (km)",
                          "Vitesse (km/s)", "Théta (degrés)", "Pilotage"];
  const ENTETE_RESUME = ["Vol", "Fichier", "Numéro", "Fin", "Jours", "Plus loin de la Terre (km)",
                         "Au plus près de la Lune (km)", "Jour au plus près de la Lune",
                         "Jour du passage à 300 000 km", "Pas manuels", "Virages de la voile",
                         "Lune au départ (degrés)", "Phase de la Lune au départ"];

  // A summary's fields as the plot tool's summary file writes them.
  function champsResume(r) {
    return [r.vol, r.fichier, String(r.numero), r.finTexte, decimal(r.jours, 6), decimal(r.plus_loin_km, 3),
            decimal(r.lune_min_km, 3), decimal(r.lune_min_jour, 6),
            r.jour_300000 === null ? "" : decimal(r.jour_300000, 6), String(r.pas_manuels), String(r.virages),
            r.lune_depart_deg === null ? "" : decimal(r.lune_depart_deg, 1), r.phase || ""];
  }
  function resumeCsv(resumes) {
    return "\ufeff" + ENTETE_RESUME.join(";") + "\r\n" +
      resumes.map((r) => champsResume(r).map(champCsv).join(";") + "\r\n").join("");
  }
  // Every step of every flight, French CSV (the plot tool's --tableur).
  function tableurCsv(vols) {
    const morceaux = ["\ufeff" + ENTETE_TABLEUR.join(";") + "\r\n"];
    const C = V.C;
    for (const vol of vols) {
      const nom = champCsv(vol.nom);
      let lot = [];
      for (const r of vol.rows) {
        lot.push((nom + ";" + r[C.step] + ";" + fixe(r[C.Temps] / 86400, 6) + ";" + fixe(r[C.DTer] / 1000, 3) + ";" +
                  fixe(r[C.DLun] / 1000, 3) + ";" + fixe(r[C.V_Voile] / 1000, 6) + ";" +
                  fixe(r[C.Theta] * 180 / PI_PROGRAMME, 3) + ";" + (r[C.automat] === 1 ? "automatique" : "manuel") +
                  "\r\n").replace(/\./g, ","));
        if (lot.length >= 20000) { morceaux.push(lot.join("")); lot = []; }
      }
      morceaux.push(lot.join(""));
    }
    return morceaux;
  }

  // --- keys -------------------------------------------------------------
  // A key record (one key a line) as a short key script: repeats as enter*107.
  function compacter(record) {
    const touches = record.split(/\s+/).filter(Boolean);
    const out = [];
    for (let i = 0; i < touches.length;) {
      let j = i + 1;
      while (j < touches.length && touches[j] === touches[i]) j++;
      out.push(j - i > 1 ? `${touches[i]}*${j - i}` : touches[i]);
      i = j;
    }
    return out.join(" ");
  }

  // A query read as the player reads it: a '+' stays a '+'.
  function query(search) {
    const q = new Map();
    for (const part of search.replace(/^\?/, "").split("&")) {
      if (!part) continue;
      const at = part.indexOf("=");
      let value = at < 0 ? "" : part.slice(at + 1);
      try { value = decodeURIComponent(value); } catch { value = null; }
      q.set(at < 0 ? part : part.slice(0, at), value);
    }
    return q;
  }
  // A flight link -> {keys, eleve, vol}, or null when it holds no keys.
  function lien(texte) {
    let url;
    try { url = new URL(texte.trim()); } catch { return null; }
    const q = query(url.search);
    const keys = q.get("keys");
    if (!keys || !keys.trim()) return null;
    const vol = q.has("vol") && /^[0-9]{1,6}$/.test(q.get("vol") || "") ? Number(q.get("vol")) : null;
    return { keys, eleve: q.get("eleve") || null, vol };
  }

  // --- the program, headless ------------------------------------------------
  const VERSION = "@VERSION@";
  const served = typeof location === "object" && /^https?:$/.test(location.protocol);
  // Flies the keys (a key script, or a key file's text) and gives the trace
  // the program wrote: {status, trace, errors}.
  function voler({ script, fichier }) {
    return new Promise((resolve) => {
      if (typeof createVoileCalcul !== "function") {
        resolve({ status: -1, trace: "", errors: ["script"] });
        return;
      }
      let m = null;
      const errors = [];
      let fini = false;
      const finir = (status) => {
        if (fini) return;
        fini = true;
        let trace = "";
        try { trace = m.FS.readFile("/vol.csv", { encoding: "utf8" }); } catch { trace = ""; }
        resolve({ status, trace, errors });
      };
      const args = [script !== undefined ? "--keys=" + script : "--keys-file=/vol.touches", "--trace=/vol.csv"];
      createVoileCalcul({
        arguments: args,
        preRun: [(mod) => { m = mod; if (fichier !== undefined) mod.FS.writeFile("/vol.touches", fichier); }],
        locateFile: (path, prefix) => prefix + path + (served ? "?v=" + VERSION : ""),
        print: () => {},
        printErr: (line) => errors.push(line),
        onExit: (status) => finir(status),
        onAbort: (what) => { errors.push(String(what)); finir(-1); },
      }).then(() => { if (!fini && m) setTimeout(() => finir(0)); }, (e) => { errors.push(String(e)); finir(-1); });
    });
  }

  // The fewest keys of a record after which flight n of it is whole: the
  // record up to that flight's end, for a link to it.
  async function clesJusquA(touches, numero, lignesDuVol) {
    const toutes = touches.split(/\s+/).filter(Boolean);
    const entier = async (k) => {
      const r = await voler({ script: toutes.slice(0, k).join(" ") });
      try {
        const v = lireTrace("t.csv", r.trace).vols.find((x) => x.numero === numero);
        return !!v && v.rows.length >= lignesDuVol;
      } catch { return false; }
    };
    let bas = 1, haut = toutes.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      if (await entier(milieu)) haut = milieu; else bas = milieu + 1;
    }
    return toutes.slice(0, haut).join("\n");
  }

  // --- colours --------------------------------------------------------------
  // The plot tool's colours: each flight's picked among dark saturated hues,
  // the farthest from those taken and from the reference colours.
  function hlsVersRgb(h, l, s) {
    const T = 1 / 3, S = 1 / 6, D = 2 / 3;
    const m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
    const v = (hue) => {
      hue = ((hue % 1) + 1) % 1;
      if (hue < S) return m1 + (m2 - m1) * hue * 6;
      if (hue < 0.5) return m2;
      if (hue < D) return m1 + (m2 - m1) * (D - hue) * 6;
      return m1;
    };
    return [v(h + T), v(h), v(h - T)];
  }
  // Python's round: halves to even.
  const arrondi = (x) => {
    const f = Math.floor(x), d = x - f;
    return d > 0.5 || (d === 0.5 && f % 2 !== 0) ? f + 1 : f;
  };
  const REFERENCES = { objectif: "#000000", auto: "#5a5a5a", lune: "#9a9a9a", rentree: "#000000" };
  const COULEUR_TERRE = "#2b3f66";
  function palette(n = 30) {
    const candidats = [];
    for (let degres = 0; degres < 360; degres += 4) {
      for (const clair of [0.28, 0.38, 0.48]) {
        const [r, g, b] = hlsVersRgb(degres / 360, clair, 0.9);
        if (0.2126 * r + 0.7152 * g + 0.0722 * b < 0.55) candidats.push([arrondi(r * 255), arrondi(g * 255), arrondi(b * 255)]);
      }
    }
    const rgb = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
    const eviter = [...Object.values(REFERENCES), COULEUR_TERRE].map(rgb);
    // squared distances: whole numbers, compared exactly
    const d2 = (a, b) => (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2;
    const plusPres = (c, ps) => Math.min(...ps.map((p) => d2(c, p)));
    let premier = candidats[0];
    for (const c of candidats) if (d2(c, [31, 95, 191]) < d2(premier, [31, 95, 191])) premier = c;
    const pris = [premier];
    while (pris.length < n) {
      let meilleur = null, loin = -1;
      for (const c of candidats) {
        const d = plusPres(c, [...pris, ...eviter]);
        if (d > loin) { loin = d; meilleur = c; }
      }
      pris.push(meilleur);
    }
    return pris.map((c) => "#" + c.map((x) => x.toString(16).padStart(2, "0")).join(""));
  }
  const PALETTE = palette();
  // The i-th flight's colour, and whether it is dashed (flights 16 to 30).
  const style = (i) => ({ couleur: PALETTE[i % PALETTE.length], tirets: i % PALETTE.length >= 15 });

  return { Refus, lireTrace, base, fixe, resume, champsResume, resumeCsv, tableurCsv, compacter, query, lien, voler,
           clesJusquA, palette, PALETTE, style, REFERENCES, COULEUR_TERRE, ENTETE_RESUME };
})();
if (typeof module === "object" && module.exports) module.exports = VoileClasseLecture;
