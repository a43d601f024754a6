// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// A key file replayed in the page, chosen or dropped on it: its keys in place
// of the address's, at a pace the pace buttons speed up or slow down with
// the steps. A file that is no record is named so in one French sentence.
(() => {
  const P = VoilePage;
  const REPLAY = "/rejouer.keys";
  const KEY_PACE = 5;  // a replay's keys per second at the default pace
  const LARGEST = 64 * 1024 * 1024;  // as the program refuses a key file
  const button = document.getElementById("vol-rejouer"), chooser = document.getElementById("vol-fichier");
  const said = document.getElementById("vol-dit");
  let text = null;      // the key file to replay at the next start
  let name = "";
  let replayed = false;  // whether the run is a replay
  let lastPace = null;

  P.state.keyPace = KEY_PACE;
  P.on("starting", () => {
    replayed = false;
    P.state.keyPace = KEY_PACE;
    lastPace = null;
  });
  P.addArguments((args) => {
    replayed = text !== null;
    if (replayed) args.push("--replay=" + REPLAY);
  });
  P.beforeRun((m) => { if (text !== null) m.FS.writeFile(REPLAY, text); });
  P.on("pace", (n) => {
    if (lastPace > 0 && n > 0) P.state.keyPace = Math.min(80, Math.max(0.5, P.state.keyPace * n / lastPace));
    lastPace = n;
  });
  P.on("finished", () => { text = null; });

  const notRecord = (detail) =>
    `Rejouer un vol : « ${name} » n'est pas un enregistrement de touches (.touches)${detail ? " : " + detail : ""}.`;
  P.explain(() => {
    if (!replayed) return null;
    said.textContent = "";
    const f = P.state.scriptError;
    // refused at its first token, it was never a record; further on, one spoilt
    return notRecord(f && f.index > 1 ? `ligne ${f.line}, colonne ${f.column}, ${P.scriptFault(f)}` : "");
  });

  function refuse() {
    said.textContent = "";
    P.refuseRun(notRecord(""));
  }
  async function replay(file) {
    if (!file) return;
    name = file.name;
    // told before it is read: a huge file would hold the page up
    if (file.size === 0 || file.size > LARGEST) return refuse();
    let t;
    try {
      t = new TextDecoder("utf-8", { fatal: true }).decode(await file.arrayBuffer());
    } catch {
      return refuse();  // a picture, a binary file: not text
    }
    if (!t.replace(/;.*$/gm, "").trim() || t.includes("\0")) return refuse();
    text = t;
    said.textContent = "Vol rejoué : " + file.name;
    P.start();
  }
  button.addEventListener("click", () => chooser.click());
  chooser.addEventListener("change", () => { replay(chooser.files[0]); chooser.value = ""; });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    replay(e.dataTransfer && e.dataTransfer.files[0]);
  });
})();
