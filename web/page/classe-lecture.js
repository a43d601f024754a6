// SPDX-License-Identifier: GPL-3.0-or-later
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

  // The rows of a trace's text from debut, as numbers, flat, up to the first
  // line that is no row (pourquoi, at ligneNo; derniere when it is the last).
  // Apart from lireTrace, so that no closure slows its reads and writes.
  function lireLignes(texte, debut, largeur) {
    let place = 4096, n = 0;
    let valeurs = new Float64Array(place * largeur);
    const lignesLues = [];
    let ligneNo = 1;
    while (debut < texte.length) {
      let fin = texte.indexOf("\n", debut);
      const derniere = fin < 0;
      if (derniere) fin = texte.length;
      ligneNo++;
      const de = debut;
      debut = fin + 1;
      if (n === place) {
        place *= 2;
        const plus = new Float64Array(place * largeur);
        plus.set(valeurs);
        valeurs = plus;
      }
      const o = n * largeur;
      let pourquoi = null;
      let k = 0, a = de;
      for (;;) {
        let b = texte.indexOf(",", a);
        if (b < 0 || b > fin) b = fin;
        if (k < largeur) {
          const c = texte.slice(a, b);
          const v = +c;
          // "+" takes "" and " " for 0 and "0x1" for 1; no trace has them
          if (v !== v || ((v === 0 ? c.length !== 1 : c.length > 2 && c.charCodeAt(1) > 57) &&
                          !/^\s*[-+]?[0-9.]+([eE][-+]?[0-9]+)?\s*$/.test(c)))
            pourquoi = pourquoi || "pas un nombre dans une ligne de trace";
          valeurs[o + k] = v;
        }
        k++;
        if (b === fin) break;
        a = b + 1;
      }
      if (k === 1 && !texte.slice(de, fin).trim()) continue;
      if (k !== largeur) pourquoi = `${k} champs, une ligne de trace en a ${largeur}`;
      if (pourquoi) return { valeurs, n, lignesLues, pourquoi, ligneNo, derniere };
      lignesLues.push(ligneNo);
      n++;
    }
    return { valeurs, n, lignesLues, pourquoi: null };
  }

  // Column k of the flat rows.
  function colonne(valeurs, n, largeur, k) {
    const c = new Float64Array(n);
    for (let r = 0, i = k; r < n; r++, i += largeur) c[r] = valeurs[i];
    return c;
  }

  // Whether a row of the flat rows may be one no flight can have written:
  // column by column, apart from the closures that would slow its reads.
  function douteux(valeurs, n, largeur, bas, haut, entiers, iX, iY, iT, iL) {
    for (let k = 0; k < largeur; k++) {
      const lo = bas[k], hi = haut[k], entier = entiers[k];
      for (let i = k, fin = n * largeur; i < fin; i += largeur) {
        const v = valeurs[i];
        if (!(v >= lo && v <= hi) || (entier && (v | 0) !== v)) return true;
      }
    }
    for (let i = 0, fin = n * largeur; i < fin; i += largeur)
      if ((valeurs[i + iX] === 0 && valeurs[i + iY] === 0) || valeurs[i + iT] === 0 || valeurs[i + iL] === 0) return true;
    return false;
  }

  // A trace's text -> its flights, or a Refus naming the file and the line
  // at fault. A flight's columns are Float64Arrays by name (col), null for
  // one the trace has not; n its steps. A class is thousands of steps per
  // pupil: the columns keep it small, one pass reads it.
  function lireTrace(fichier, texte) {
    if (!texte) throw new Refus(`${fichier} : fichier vide, pas une trace`);
    const fin0 = texte.indexOf("\n");
    const entete = (fin0 < 0 ? texte : texte.slice(0, fin0)).trim();
    const noms = entete.split(",");
    const connus = new Set([...COLONNES, ...AJOUTEES]);
    if (new Set(noms).size !== noms.length || !COLONNES.every((n) => noms.includes(n)) || !noms.every((n) => connus.has(n)))
      throw new Refus(`${fichier} : pas une trace de voile-solaire (son en-tête n'est pas flight,step,Temps,…)`);
    const largeur = noms.length;
    const bas = Float64Array.from(noms, (n) => BORNES[n][0]), haut = Float64Array.from(noms, (n) => BORNES[n][1]);
    const entiers = noms.map((n) => ENTIERS.has(n));
    const [iX, iY, iT, iL] = ["X_Voile", "Y_Voile", "DTer", "DLun"].map((n) => noms.indexOf(n));
    // the columns as read, grown by doubling
    const complete = texte.endsWith("\n");
    const lu = lireLignes(texte, fin0 < 0 ? texte.length : fin0 + 1, largeur);
    let avertissement = null;
    if (lu.pourquoi) {
      // the last line, without its newline, cut short as the program stopped
      if (lu.derniere && !complete && lu.ligneNo >= 3)
        avertissement = `${fichier}, ligne ${lu.ligneNo} : la dernière ligne est coupée ; les lignes d'avant sont dessinées`;
      else throw new Refus(`${fichier}, ligne ${lu.ligneNo} : ${lu.pourquoi}`);
    }
    const { valeurs, n, lignesLues } = lu;
    // every row read, the first one no flight can have written
    const faute = (valeurs, r) => {
      const o = r * largeur;
      for (let k = 0; k < largeur; k++) {
        const v = valeurs[o + k];
        if (!(v >= bas[k] && v <= haut[k]) || (entiers[k] && v !== Math.floor(v)))
          return `${noms[k]} = ${repr(v)}, une valeur qu'aucun vol ne peut avoir`;
      }
      if (valeurs[o + iX] === 0 && valeurs[o + iY] === 0) return "X_Voile et Y_Voile valent zéro, la voile au centre de la Terre";
      if (valeurs[o + iT] === 0 || valeurs[o + iL] === 0) return "une distance nulle à la Terre ou à la Lune";
      return null;
    };
    // column by column first, as typed arrays are quickest read; row by row only for the row at fault
    if (douteux(valeurs, n, largeur, bas, haut, entiers, iX, iY, iT, iL)) {
      for (let r = 0; r < n; r++) {
        const pourquoi = faute(valeurs, r);
        if (pourquoi) throw new Refus(`${fichier}, ligne ${lignesLues[r]} : ${pourquoi}`);
      }
    }
    if (!n) throw new Refus(`${fichier} : trace vide, aucun pas de vol`);
    const parNom = {};
    noms.forEach((nom, k) => { parNom[nom] = colonne(valeurs, n, largeur, k); });
    // the flights in the order flown; each a view of the columns when its rows follow one another
    const numeros = parNom.flight;
    const vols = [];
    const parNumero = new Map();
    let suivis = true;
    for (let r = 0; r < n; r++) {
      const numero = numeros[r];
      let v = parNumero.get(numero);
      if (!v) {
        v = { fichier, numero, entete, n: 0, de: r };
        parNumero.set(numero, v);
        vols.push(v);
      } else if (numeros[r - 1] !== numero) {
        suivis = false;
      }
      v.n++;
    }
    for (const v of vols) {
      v.col = {};
      for (const nom of [...COLONNES, ...AJOUTEES]) {
        const c = parNom[nom];
        if (!c) v.col[nom] = null;
        else if (suivis) v.col[nom] = c.subarray(v.de, v.de + v.n);
        else v.col[nom] = Float64Array.from({ length: 0 });
      }
    }
    if (!suivis) {
      for (const v of vols) for (const nom of Object.keys(parNom)) v.col[nom] = new Float64Array(v.n);
      const rempli = new Map(vols.map((v) => [v.numero, 0]));
      for (let r = 0; r < n; r++) {
        const v = parNumero.get(numeros[r]), at = rempli.get(v.numero);
        rempli.set(v.numero, at + 1);
        for (const nom of Object.keys(parNom)) v.col[nom][at] = parNom[nom][r];
      }
    }
    const b = base(fichier);
    for (const v of vols) {
      delete v.de;
      v.nom = vols.length === 1 ? b : `${b}, vol ${v.numero}`;
    }
    return { vols, avertissement };
  }

  // The i-th row of a flight in VoileVol's places.
  const rangee = (vol, i) => [...COLONNES, ...AJOUTEES].map((nom) => (vol.col[nom] ? vol.col[nom][i] : null));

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
    const { n, col } = vol;
    const { Temps: temps, DTer: dter, DLun: dlun, Theta: theta, automat: auto } = col;
    let loin = -Infinity, pres = 0, passage = -1, manuels = 0, virages = 0;
    for (let i = 0; i < n; i++) {
      if (dter[i] > loin) loin = dter[i];
      if (dlun[i] < dlun[pres]) pres = i;
      if (passage < 0 && dter[i] > V.LIMITE_AUTO) passage = i;
      if (auto[i] === 0) {
        manuels++;
        if (i > 0 && theta[i] !== theta[i - 1]) virages++;
      }
    }
    const deux = n >= 2 ? [rangee(vol, 0), rangee(vol, 1)] : [rangee(vol, 0)];
    const fin = col.Fin_Vol ? FIN_DE_CODE[col.Fin_Vol[n - 1]]
      : V.ending(n >= 2 ? [rangee(vol, n - 2), rangee(vol, n - 1)] : deux);
    const phi0 = V.moonAtDeparture(deux);
    let lune = null;
    if (phi0 !== null) {
      lune = Number(fixe(phi0 * (180 / Math.PI), 1)) % 360;
      if (lune < 0) lune += 360;
    }
    return {
      vol: vol.nom, fichier: vol.fichier, numero: vol.numero, fin, finTexte: V.FINS[fin],
      jours: temps[n - 1] / 86400, plus_loin_km: loin / 1000,
      lune_min_km: dlun[pres] / 1000, lune_min_jour: temps[pres] / 86400, lune_min_rang: pres,
      jour_300000: passage < 0 ? null : temps[passage] / 86400,
      pas_manuels: manuels, virages,
      lune_depart_deg: lune,
      phase: lune === null ? null : PHASES[((Math.floor((lune + 22.5) / 45) % 8) + 8) % 8],
    };
  }
  const PHASES = ["nouvelle lune", "premier croissant", "premier quartier", "lune gibbeuse croissante",
                  "pleine lune", "lune gibbeuse décroissante", "dernier quartier", "dernier croissant"];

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
    for (const vol of vols) {
      const nom = champCsv(vol.nom);
      const { step, Temps, DTer, DLun, V_Voile, Theta, automat } = vol.col;
      let lot = [];
      for (let i = 0; i < vol.n; i++) {
        lot.push((nom + ";" + step[i] + ";" + fixe(Temps[i] / 86400, 6) + ";" + fixe(DTer[i] / 1000, 3) + ";" +
                  fixe(DLun[i] / 1000, 3) + ";" + fixe(V_Voile[i] / 1000, 6) + ";" +
                  fixe(Theta[i] * 180 / PI_PROGRAMME, 3) + ";" + (automat[i] === 1 ? "automatique" : "manuel") +
                  "\r\n").replace(/\./g, ","));
        if (lot.length >= 20000) { morceaux.push(lot.join("")); lot = []; }
      }
      morceaux.push(lot.join(""));
    }
    return morceaux;
  }

  // --- keys -------------------------------------------------------------
  // A key record (one key a line) or script as a short key script: repeats
  // as enter*107, counts added up, none above the scripts' million.
  function compacter(record) {
    const groupes = [];
    for (const jeton of record.split(/\s+/).filter(Boolean)) {
      const m = /^(.+?)(?:\*(\d+))?$/.exec(jeton);
      const dernier = groupes[groupes.length - 1];
      const n = m[2] ? Number(m[2]) : 1;
      if (dernier && dernier.touche === m[1]) dernier.n += n;
      else groupes.push({ touche: m[1], n });
    }
    const out = [];
    for (const { touche, n } of groupes)
      for (let reste = n; reste > 0; reste -= 1000000) {
        const k = Math.min(reste, 1000000);
        out.push(k > 1 ? `${touche}*${k}` : touche);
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
  // Served, the program's wasm is compiled once for every flight of the class.
  let compile = null;
  function instancier(imports, recevoir) {
    if (!compile) {
      const adresse = "voile-solaire-calcul.wasm?v=" + VERSION;
      compile = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(adresse))
        : fetch(adresse).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
    }
    compile.then((m) => WebAssembly.instantiate(m, imports).then((i) => recevoir(i, m)))
      .catch((e) => { compile = null; console.error(e); });
    return {};
  }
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
        ...(served ? { instantiateWasm: instancier } : {}),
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
        return !!v && v.n >= lignesDuVol;
      } catch { return false; }
    };
    let bas = 1, haut = toutes.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      if (await entier(milieu)) haut = milieu; else bas = milieu + 1;
    }
    return toutes.slice(0, haut).join("\n");
  }

  // What the program's keys do, learnt from the program by flying it: how
  // many ENTERs its presentation screens read, the Moon's argument with no
  // move and its step per press of →.
  let regles = null;
  function apprendre() {
    if (!regles) {
      regles = (async () => {
        const arg = async (keys) => {
          const r = await voler({ script: keys });
          try { return V.moonAtDeparture([rangee(lireTrace("t.csv", r.trace).vols[0], 0), rangee(lireTrace("t.csv", r.trace).vols[0], 1)]); } catch { return null; }
        };
        for (let intro = 1; intro <= 20; intro++) {
          const a0 = await arg(`enter*${intro + 1}`);
          if (a0 === null) continue;
          const a1 = await arg(`enter*${intro} right enter`);
          return { intro, a0, pas: modulo(a1 - a0, 2 * Math.PI) };
        }
        return null;
      })();
    }
    return regles;
  }
  const modulo = (a, b) => ((a % b) + b) % b;
  // The keys that fly a trace's flights again, found from their rows (the
  // Moon's steps before departure, the turns before each manual step) and
  // checked by flying them: null unless they give every row again. vols are
  // the trace's flights 1 to N, in order.
  async function clesDeTrace(vols) {
    const r = await apprendre();
    if (!r || vols.some((v, i) => v.numero !== i + 1)) return null;
    const tours = PI_PROGRAMME / 18;
    const cles = [];
    for (const v of vols) {
      if (cles.length) cles.push("space");
      cles.push(`enter*${r.intro}`);
      const phi0 = V.moonAtDeparture(v.n >= 2 ? [rangee(v, 0), rangee(v, 1)] : [rangee(v, 0)]);
      if (phi0 === null) return null;
      const n = Math.round(modulo(phi0 - r.a0, 2 * Math.PI) / r.pas);
      if (n > 0) cles.push(`right*${n}`);
      cles.push("enter");
      const { Theta, automat } = v.col;
      for (let i = 0; i < v.n; i++) {
        if (automat[i] !== 0) continue;
        const k = i > 0 ? Math.round((Theta[i] - Theta[i - 1]) / tours) : 0;
        if (k < 0) cles.push(`right*${-k}`);
        if (k > 0) cles.push(`left*${k}`);
        cles.push("enter");
      }
    }
    const script = cles.join(" ");
    const vol = await voler({ script });
    let again;
    try { again = lireTrace("t.csv", vol.trace).vols; } catch { return null; }
    if (again.length !== vols.length) return null;
    const memes = vols.every((v, i) => again[i].n === v.n && COLONNES.every((c) => {
      const a = v.col[c], b = again[i].col[c];
      for (let k = 0; k < v.n; k++) if (a[k] !== b[k]) return false;
      return true;
    }));
    return memes ? script : null;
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
           clesJusquA, clesDeTrace, palette, PALETTE, style, REFERENCES, COULEUR_TERRE, ENTETE_RESUME };
})();
if (typeof module === "object" && module.exports) module.exports = VoileClasseLecture;
