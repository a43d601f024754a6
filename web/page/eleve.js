// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The pupil's (or the group's) name: asked once, kept for this tab only, so
// that a shared PC's next pupil starts blank; it names every file the page
// gives, and the flight sheet. Changer d'élève clears it.
(() => {
  const P = VoilePage;
  const KEY = "voile-solaire-eleve";
  const form = document.getElementById("eleve-question"), field = document.getElementById("eleve-nom");
  const named = document.getElementById("eleve-nomme"), who = document.getElementById("eleve-qui");
  const change = document.getElementById("eleve-changer"), giveName = document.getElementById("vol-donner-nom");
  const MAX = 60;

  // What file systems refuse (FAT, NTFS, ext4 and the like alike), replaced.
  const RESERVED = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/i;
  function fichier(name) {
    let s = String(name || "").normalize("NFC").trim().replace(/\s+/g, " ");
    // eslint-disable-next-line no-control-regex
    s = s.replace(/[/\\:*?"<>|\u0000-\u001f\u007f-\u009f]/g, "_");
    s = [...s].slice(0, MAX).join("").replace(/ +$/, "");
    s = s.replace(/^\.+/, (d) => "_".repeat(d.length)).replace(/[. ]+$/, (d) => "_".repeat(d.length));
    if (RESERVED.test(s.split(".")[0])) s = s.replace(/^[^.]*/, (b) => b + "_");
    return s;
  }
  const clean = (name) => [...String(name || "").normalize("NFC").trim().replace(/\s+/g, " ")].slice(0, MAX).join("");

  let current = "";
  try { current = clean(sessionStorage.getItem(KEY)); } catch { current = ""; }
  function show() {
    form.hidden = !!current;
    named.hidden = !current;
    who.textContent = current;
    giveName.hidden = !!current;
    if (!current) field.value = "";
  }
  function set(name) {
    current = clean(name);
    try {
      if (current) sessionStorage.setItem(KEY, current);
      else sessionStorage.removeItem(KEY);
    } catch { /* a browser that keeps nothing: the name lasts as long as the page */ }
    show();
    P.emit("eleve", current);
  }
  form.addEventListener("submit", (e) => {
    e.preventDefault();
    set(field.value);
  });
  // Asks first when a flight of the session would be lost (seance.js).
  change.addEventListener("click", () => {
    const unsaved = P.seance ? P.seance.unsaved() : 0;
    if (unsaved && !confirm(`${unsaved === 1 ? "Un vol de cette séance n'a été" : unsaved + " vols de cette séance n'ont été"} ni téléchargé${unsaved === 1 ? "" : "s"} ni envoyé${unsaved === 1 ? "" : "s"} par un lien. Changer d'élève quand même ?`))
      return;
    set("");
    P.emit("new-pupil");
    P.start();
    field.focus();
  });
  // below a flight, where the files are: the question is above, out of sight on a laptop
  giveName.addEventListener("click", () => {
    form.scrollIntoView({ block: "center" });
    field.focus({ preventScroll: true });
  });
  show();

  P.eleve = {
    get name() { return current; },
    set,
    fichier,
    // the start of a file name: the name as a file system takes it, or the program's
    prefix(name = current) { return fichier(name) || "voile-solaire"; },
  };
})();
