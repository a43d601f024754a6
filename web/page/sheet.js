// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The flight sheet to print: the pupil's name, the date, the summary, the
// flight drawn at print resolution and the screen it ended on, on one page.
(() => {
  const P = VoilePage, V = VoileVol;
  const sheet = document.getElementById("fiche");
  const button = document.getElementById("vol-fiche");
  const PRINT = 3;  // times the screen's drawings: about 400 dpi at 88 mm
  const el = (tag, props = {}, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    for (const c of children) e.append(c);
    return e;
  };
  let current = null;
  P.on("starting", () => { current = null; });
  P.on("flight", (c) => { current = c; });

  async function fill() {
    if (!current) return;
    const s = current.summary;
    const dl = el("dl");
    for (const [k, v] of V.lines(s)) dl.append(el("dt", { textContent: k }), el("dd", { textContent: v }));
    const shot = el("img", { alt: "écran final", className: "fiche-ecran" });
    shot.src = URL.createObjectURL(await P.screen.png(current.end || P.screen.picture()));
    const B = P.drawings.BASE * PRINT;
    const canvas = (h) => Object.assign(document.createElement("canvas"), { width: B, height: h * PRINT });
    const into = { pres: canvas(P.drawings.VIEW_H), whole: canvas(P.drawings.VIEW_H), chart: canvas(360) };
    P.drawings.draw(current.flight.rows, into);
    const picture = (c, alt) => el("img", { alt, src: c.toDataURL("image/png") });
    const entry = P.seance && P.seance.current;
    const who = entry && entry.eleve !== null ? entry.eleve : P.eleve ? P.eleve.name : "";
    sheet.replaceChildren(
      el("h1", { textContent: "Voile Solaire — fiche de vol" }),
      el("p", { className: "fiche-qui", textContent: (who ? who + " — " : "") +
                new Date().toLocaleDateString("fr-FR", { year: "numeric", month: "long", day: "numeric" }) +
                " — vol " + s.numero }),
      dl,
      el("div", { className: "fiche-images" }, picture(into.pres, "autour de la Terre et de la Lune"),
         picture(into.whole, "trajectoire complète")),
      el("div", { className: "fiche-images" }, shot, picture(into.chart, "distances à la Terre et à la Lune")));
    await Promise.all([...sheet.querySelectorAll("img")].map((i) => i.decode().catch(() => {})));
  }
  button.addEventListener("click", async () => {
    await fill();
    window.print();
  });
  P.sheet = { fill, PRINT };
})();
