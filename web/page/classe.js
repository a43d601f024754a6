// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The class page: the flights handed in (files dropped or chosen, links
// pasted) read one after the other, in the order given; the table, sortable,
// whose row under the pointer is drawn over the others; a row opens its
// flight in the player; the table, the steps and the drawing as files.
// Nothing is sent anywhere: the program that flies records and links runs
// in the page.
const VoileClasse = (() => {
  const L = VoileClasseLecture, D = VoileClasseDessins, V = VoileVol;
  const vols = [];
  const pris = new Set();  // the file names given, kept distinct as the plot tool needs
  const lignesErreur = [];
  let ordre = [];          // the table's order: indices into vols
  let tri = null;          // {colonne, sens}
  let file = Promise.resolve();
  let enCours = 0;
  const $ = (id) => document.getElementById(id);

  const jour = (v) => (v === null ? "—" : V.nombre(v, 1));
  // title, the value sorted on, the text shown, numeric
  const COLONNES = [
    ["Vol", (r) => r.vol, (r) => r.vol, false],
    ["Fin", (r) => r.finTexte, (r) => r.finTexte, false],
    ["Jours", (r) => r.jours, (r) => V.nombre(r.jours, 1), true],
    ["Plus loin de la Terre (km)", (r) => r.plus_loin_km, (r) => V.nombre(r.plus_loin_km), true],
    ["Au plus près de la Lune (km)", (r) => r.lune_min_km, (r) => V.nombre(r.lune_min_km), true],
    ["le jour", (r) => r.lune_min_jour, (r) => jour(r.lune_min_jour), true],
    ["300 000 km le jour", (r) => r.jour_300000, (r) => jour(r.jour_300000), true],
    ["Pas manuels", (r) => r.pas_manuels, (r) => String(r.pas_manuels), true],
    ["Virages de la voile", (r) => r.virages, (r) => String(r.virages), true],
    ["Lune au départ", (r) => r.lune_depart_deg,
     (r) => (r.lune_depart_deg === null ? "—" : `${V.nombre(r.lune_depart_deg, 1)}° (${r.phase})`), false],
  ];

  function dire(texte) { $("classe-etat").textContent = texte; }
  function refuser(ligne) {
    lignesErreur.push(ligne);
    const li = document.createElement("li");
    li.textContent = ligne;
    $("classe-erreurs").appendChild(li);
  }
  // A file name not yet taken: a second "lea.csv" becomes "lea-2.csv".
  function nomLibre(nom) {
    if (!pris.has(nom)) { pris.add(nom); return nom; }
    const b = L.base(nom), ext = nom.slice(b.length);
    for (let k = 2; ; k++) {
      const essai = `${b}-${k}${ext}`;
      if (!pris.has(essai)) { pris.add(essai); return essai; }
    }
  }
  function garder(lus, origine) {
    for (const v of lus) {
      v.resume = L.resume(v);
      v.style = L.style(vols.length);
      v.origine = origine;
      vols.push(v);
    }
  }

  // --- reading --------------------------------------------------------------
  const pasDuTexte = (nom) => `${nom} : pas une trace ni des touches de voile-solaire (pas du texte)`;
  const estTrace = (nom, texte) => /\.csv$/i.test(nom) || /^\s*flight,/.test(texte);
  const sontDesLiens = (texte) => {
    const l = texte.split(/\s+/).filter(Boolean);
    return l.length > 0 && l.every((x) => /^(https?|file):/i.test(x));
  };

  async function unFichier(nom, octets) {
    let texte;
    try { texte = new TextDecoder("utf-8", { fatal: true }).decode(octets); } catch { return refuser(pasDuTexte(nom)); }
    if (estTrace(nom, texte)) {
      try {
        const lu = L.lireTrace(nomLibre(nom), texte);
        if (lu.avertissement) refuser(lu.avertissement);
        garder(lu.vols, { sorte: "trace" });
      } catch (e) {
        if (!(e instanceof L.Refus)) throw e;
        pris.delete(nom);
        refuser(e.message);
      }
      return;
    }
    if (sontDesLiens(texte)) {
      for (const l of texte.split(/\s+/).filter(Boolean)) await unLien(l, nom);
      return;
    }
    if (!texte.trim()) return refuser(`${nom} : fichier vide, ni trace ni touches`);
    const r = await L.voler({ fichier: texte });
    if (r.status !== 0) return refuser(`${nom} : pas un fichier de touches de voile-solaire (${pourquoi(r)})`);
    const fichier = nomLibre(L.base(nom) + ".csv");
    try {
      garder(avecLignes(L.lireTrace(fichier, r.trace).vols, r.trace), { sorte: "touches", touches: texte });
    } catch {
      pris.delete(fichier);
      refuser(`${nom} : ces touches ne font partir aucun vol`);
    }
  }
  // The program's own reason, in the reader's words where it is known.
  function pourquoi(r) {
    const ligne = r.errors.join(" ");
    const m = /bad key script: .*\(token (\d+),/.exec(ligne);
    if (m) return `la touche n° ${m[1]} n'est pas comprise`;
    if (r.errors[0] === "script") return "le programme voile-solaire-calcul.js n'a pas pu être chargé";
    return `état ${r.status}`;
  }

  async function unLien(texte, source) {
    const court = texte.length > 60 ? texte.slice(0, 57) + "…" : texte;
    const nommer = source ? `${source} : le lien ${court}` : `Le lien ${court}`;
    const p = L.lien(texte);
    if (!p) return refuser(`${nommer} n'est pas un lien de vol (il n'a pas de keys=…)`);
    const r = await L.voler({ script: p.keys });
    if (r.status !== 0) return refuser(`${nommer} n'a pas pu être rejoué (${pourquoi(r)})`);
    let tous;
    try { tous = L.lireTrace("lien.csv", r.trace).vols; } catch { tous = []; }
    const vol = p.vol === null ? tous[tous.length - 1] : tous.find((v) => v.numero === p.vol);
    if (!vol) return refuser(`${nommer} : ${p.vol === null ? "aucun vol" : `pas de vol ${p.vol}`} dans ses touches`);
    const fichier = nomLibre(`${nomDeFichier(p.eleve || "lien")}-vol${vol.numero}.csv`);
    const seul = [vol.entete, ...lignesDuVol(r.trace, vol.numero)].join("\n") + "\n";
    garder(avecLignes(L.lireTrace(fichier, seul).vols, seul), { sorte: "lien", keys: p.keys, eleve: p.eleve, vol: vol.numero });
  }
  // A flown flight keeps its trace's lines, as the program wrote them (its
  // number first): a few hundred steps, where a dropped trace may be many.
  const lignesDuVol = (trace, numero) => trace.split("\n").slice(1).filter((l) => l.startsWith(`${numero},`));
  function avecLignes(lus, trace) {
    for (const v of lus) v.lignes = lignesDuVol(trace, v.numero);
    return lus;
  }
  // What every file system takes of a name, accents kept: the player's rule
  // for the pupil's files, so that a link's flight has its pupil's name.
  const RESERVES = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/i;
  function nomDeFichier(nom) {
    let s = String(nom).normalize("NFC").trim().replace(/\s+/g, " ");
    s = [...s].map((c) => (c < " " || (c >= "\u007f" && c <= "\u009f") || '/\\:*?"<>|'.includes(c) ? "_" : c)).join("");
    s = [...s].slice(0, 60).join("").replace(/ +$/, "");
    s = s.replace(/^\.+/, (d) => "_".repeat(d.length)).replace(/[. ]+$/, (d) => "_".repeat(d.length));
    if (RESERVES.test(s.split(".")[0])) s = s.replace(/^[^.]*/, (b) => b + "_");
    return s || "lien";
  }

  // Inputs are read one after the other, so that the table keeps their order.
  let debut = 0;
  function ajouter(travail) {
    if (enCours++ === 0) debut = performance.now();
    dire("Lecture des vols…");
    file = file.then(travail).catch((e) => refuser(`Erreur inattendue : ${e}`)).then(() => {
      if (--enCours === 0) {
        montrer();
        // for the numbers: the last batch's time, from its files to its drawing
        VoileClasse.duree = performance.now() - debut;
      }
    });
    return file;
  }
  function ajouterFichiers(liste) {
    const fichiers = [...liste];
    return ajouter(async () => {
      for (const f of fichiers) {
        dire(`Lecture de ${f.name}…`);
        await unFichier(f.name, new Uint8Array(await f.arrayBuffer()));
      }
    });
  }
  function ajouterLiens(texte) {
    const liens = texte.split(/\s+/).filter(Boolean);
    return ajouter(async () => { for (const l of liens) await unLien(l); });
  }

  // --- showing ----------------------------------------------------------------
  function montrer() {
    const n = vols.length;
    dire(n ? `${n} vol${n > 1 ? "s" : ""}` + (lignesErreur.length ? `, ${lignesErreur.length} refusé${lignesErreur.length > 1 ? "s" : ""}` : "") : "");
    $("classe-table").hidden = $("classe-dessins").hidden = $("classe-exports").hidden = !n;
    trier();
    if (n) D.dessiner(vols);
  }
  function trier() {
    ordre = vols.map((_v, i) => i);
    if (tri) {
      const [, cle, , nombre] = COLONNES[tri.colonne];
      ordre.sort((a, b) => {
        const x = cle(vols[a].resume), y = cle(vols[b].resume);
        if (x === null || y === null) return (x === null) - (y === null);
        const d = nombre ? x - y : String(x).localeCompare(String(y), "fr", { numeric: true });
        return (d || a - b) * tri.sens;
      });
    }
    remplir();
  }
  function entete() {
    const tr = $("classe-table").tHead.rows[0];
    tr.textContent = "";
    COLONNES.forEach(([titre, , , nombre], k) => {
      const th = document.createElement("th");
      if (nombre) th.className = "n";
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = titre + (tri && tri.colonne === k ? (tri.sens > 0 ? " ▲" : " ▼") : "");
      b.addEventListener("click", () => {
        tri = tri && tri.colonne === k ? { colonne: k, sens: -tri.sens } : { colonne: k, sens: 1 };
        trier();
      });
      th.setAttribute("aria-sort", tri && tri.colonne === k ? (tri.sens > 0 ? "ascending" : "descending") : "none");
      th.appendChild(b);
      tr.appendChild(th);
    });
  }
  function remplir() {
    entete();
    const corps = $("classe-table").tBodies[0];
    corps.textContent = "";
    for (const i of ordre) {
      const v = vols[i], tr = document.createElement("tr");
      tr.dataset.vol = String(i);
      tr.tabIndex = 0;
      tr.title = "Ouvrir ce vol dans le simulateur";
      COLONNES.forEach(([, , texte, nombre], k) => {
        const td = document.createElement("td");
        if (nombre) td.className = "n";
        if (k === 0) {
          const e = document.createElement("span");
          e.className = "echantillon" + (v.style.tirets ? " tirets" : "");
          e.style.borderTopColor = v.style.couleur;
          td.appendChild(e);
        }
        td.appendChild(document.createTextNode(texte(v.resume)));
        tr.appendChild(td);
      });
      tr.addEventListener("mouseenter", () => D.surligner(i));
      tr.addEventListener("focus", () => D.surligner(i));
      tr.addEventListener("mouseleave", () => D.surligner(null));
      tr.addEventListener("click", () => ouvrir(i));
      tr.addEventListener("keydown", (e) => { if (e.key === "Enter") ouvrir(i); });
      corps.appendChild(tr);
    }
  }

  // --- to the player ------------------------------------------------------------
  let site = false;
  // The player's address holding a flight: its keys up to that flight's end.
  function lienJoueur({ keys, eleve, vol }) {
    const base = site ? new URL("./", location.href).href : location.href.replace(/[?#].*$/, "");
    const parts = [`keys=${encodeURIComponent(keys)}`];
    if (eleve) parts.push(`eleve=${encodeURIComponent(eleve)}`);
    // paced, to be watched; the flight link alone flies unbraked to its end
    parts.push(`vol=${vol}`, "pace=40");
    return `${base}?${parts.join("&")}`;
  }
  async function lienDuVol(v) {
    const o = v.origine;
    if (o.sorte === "lien") return lienJoueur(o);
    if (o.sorte === "trace") {
      const du = vols.filter((x) => x.fichier === v.fichier && x.numero <= v.numero);
      const cles = await L.clesDeTrace(du);
      return cles === null ? null : lienJoueur({ keys: L.compacter(cles), eleve: null, vol: v.numero });
    }
    const record = await L.clesJusquA(o.touches, v.numero, v.n);
    return lienJoueur({ keys: L.compacter(record), eleve: null, vol: v.numero });
  }
  async function ouvrir(i) {
    const v = vols[i];
    // opened now, while the click allows it; its address once known
    const fenetre = window.open("", "_blank");
    dire(`Préparation de « ${v.resume.vol} »…`);
    const adresse = await lienDuVol(v);
    VoileClasse.dernierLien = adresse;
    if (adresse === null) {
      if (fenetre) fenetre.close();
      dire(`« ${v.resume.vol} » ne se rejoue pas : les touches de cette trace n'ont pas pu être retrouvées. Ajoutez ses touches ou son lien.`);
      return;
    }
    if (fenetre) fenetre.location.href = adresse; else location.href = adresse;
    dire(`${vols.length} vols`);
  }

  // --- files ----------------------------------------------------------------
  const date = () => {
    const d = new Date(), z = (n) => String(n).padStart(2, "0");
    return `${d.getFullYear()}${z(d.getMonth() + 1)}${z(d.getDate())}`;
  };
  function telecharger(morceaux, nom, type) {
    const blob = morceaux instanceof Blob ? morceaux : new Blob(morceaux, { type });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = nom;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }
  const dansLOrdre = () => ordre.map((i) => vols[i]);

  function brancher() {
    D.brancher($("classe-pres"), $("classe-tout"), $("classe-distances"));
    const choix = $("classe-fichiers");
    $("classe-choisir").addEventListener("click", () => choix.click());
    choix.addEventListener("change", () => { ajouterFichiers(choix.files); choix.value = ""; });
    $("classe-ajouter").addEventListener("click", () => {
      const t = $("classe-liens");
      ajouterLiens(t.value);
      t.value = "";
    });
    $("classe-vider").addEventListener("click", () => {
      vols.length = 0;
      pris.clear();
      lignesErreur.length = 0;
      $("classe-erreurs").textContent = "";
      montrer();
    });
    const zone = $("classe");
    zone.addEventListener("dragover", (e) => { e.preventDefault(); $("classe-apport").classList.add("survol"); });
    zone.addEventListener("dragleave", () => $("classe-apport").classList.remove("survol"));
    zone.addEventListener("drop", (e) => {
      e.preventDefault();
      $("classe-apport").classList.remove("survol");
      const dt = e.dataTransfer;
      if (dt.files && dt.files.length) ajouterFichiers(dt.files);
      else ajouterLiens(dt.getData("text/uri-list") || dt.getData("text/plain") || "");
    });
    $("classe-resume").addEventListener("click", () =>
      telecharger([L.resumeCsv(dansLOrdre().map((v) => v.resume))], `classe-${date()}-resume.csv`, "text/csv"));
    $("classe-pas").addEventListener("click", () =>
      telecharger(L.tableurCsv(dansLOrdre()), `classe-${date()}.csv`, "text/csv"));
    $("classe-image").addEventListener("click", async () =>
      telecharger(await D.png(`Voile Solaire : ${vols.length} vols comparés`), `classe-${date()}.png`, "image/png"));
    let attente = null;
    new ResizeObserver(() => {
      clearTimeout(attente);
      attente = setTimeout(() => { if (vols.length) D.dessiner(vols); }, 150);
    }).observe($("classe-dessins"));
  }

  // Site: the class page is a page of its own. Single file: it is the mode
  // #classe (or ?classe) of the player's file; true when it takes the page.
  function boot(page) {
    site = !!page;
    if (!site) {
      const lien = $("lien-classe");
      if (lien) lien.href = "#classe";
      const classe = location.hash === "#classe" || L.query(location.search).has("classe");
      // into the class page or out of it; the page's other anchors are the page's
      window.addEventListener("hashchange", () => { if ((location.hash === "#classe") !== classe) location.reload(); });
      if (!classe) return false;
      for (const id of ["jeu", "dessous", "fiche"]) if ($(id)) $(id).style.display = "none";
      document.title = "Voile Solaire : les vols de la classe";
      $("classe-joueur").href = location.href.replace(/[?#].*$/, "");
    } else if (/^https?:$/.test(location.protocol) && "serviceWorker" in navigator &&
               document.querySelector('link[rel="manifest"]')) {
      navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((e) => console.warn("service worker:", e));
    }
    document.documentElement.classList.add("mode-classe");
    document.body.classList.add("mode-classe");
    $("classe").hidden = false;
    brancher();
    montrer();
    return true;
  }

  return { boot, vols, erreurs: lignesErreur, ajouterFichiers, ajouterLiens, lienDuVol,
           attente: () => file, ordre: () => ordre, dernierLien: null, duree: null };
})();
window.VoileClasse = VoileClasse;
