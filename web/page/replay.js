"use strict";
// A key file replayed in the page, chosen or dropped on it: its keys in place
// of the address's, at a pace the pace buttons speed up or slow down with
// the steps.
(() => {
  const P = VoilePage;
  const REPLAY = "/rejouer.keys";
  const KEY_PACE = 5;  // a replay's keys per second at the default pace
  const button = document.getElementById("vol-rejouer"), chooser = document.getElementById("vol-fichier");
  const said = document.getElementById("vol-dit");
  let text = null;      // the key file to replay at the next start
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
  P.explain(() => {
    if (!replayed) return null;
    const line = P.state.errors.find((e) => /key|keys|touches|script/i.test(e)) || P.state.errors[0] || "";
    return "Rejouer un vol : ce fichier n'est pas un script de touches (" + line.replace(/^voile-solaire: /, "") + ").";
  });

  function replay(file) {
    if (!file) return;
    file.text().then((t) => {
      text = t;
      said.textContent = "Vol rejoué : " + file.name;
      P.start();
    });
  }
  button.addEventListener("click", () => chooser.click());
  chooser.addEventListener("change", () => { replay(chooser.files[0]); chooser.value = ""; });
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    replay(e.dataTransfer && e.dataTransfer.files[0]);
  });
})();
