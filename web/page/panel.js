// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The end-of-flight panel below the game: the flight's summary, shown when a
// flight ends and put away when the program starts again.
(() => {
  const P = VoilePage, V = VoileVol;
  const part = document.getElementById("vol-fin");
  const summary = document.getElementById("resume-vol");

  P.on("starting", () => { part.hidden = true; });
  P.on("flight", (c) => {
    summary.replaceChildren(...V.lines(c.summary).flatMap(([k, v]) => [
      Object.assign(document.createElement("dt"), { textContent: k }),
      Object.assign(document.createElement("dd"), { textContent: v })]));
    part.querySelector("h2").textContent = "Le vol " + c.summary.numero;
    part.hidden = false;
  });
})();
