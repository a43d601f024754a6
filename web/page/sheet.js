"use strict";
// The flight sheet to print: the name typed, the date, the summary, the
// whole flight drawn and the screen the flight ended on, on one page.
(() => {
  const P = VoilePage, V = VoileVol;
  const sheet = document.getElementById("fiche");
  const name = document.getElementById("vol-nom"), button = document.getElementById("vol-fiche");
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
    const shot = el("img", { alt: "écran final" });
    shot.src = URL.createObjectURL(await P.screen.png(current.end || P.screen.picture()));
    const picture = (id, alt) => el("img", { alt, src: document.getElementById(id).toDataURL("image/png") });
    const who = name.value.trim();
    sheet.replaceChildren(
      el("h1", { textContent: "Voile Solaire — fiche de vol" }),
      el("p", { className: "fiche-qui", textContent: (who ? who + " — " : "") +
                new Date().toLocaleDateString("fr-FR", { year: "numeric", month: "long", day: "numeric" }) +
                " — vol " + s.numero }),
      dl, el("div", { className: "fiche-images" }, picture("vol-trajectoire", "trajectoire complète"), shot),
      picture("vol-distance", "distance à la Terre"));
    await Promise.all([...sheet.querySelectorAll("img")].map((i) => i.decode().catch(() => {})));
  }
  button.addEventListener("click", async () => {
    await fill();
    window.print();
  });
  P.sheet = { fill };
})();
