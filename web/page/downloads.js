// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The flight's files (its trace rows, the run's keys that replay it, the
// screen), named after the pupil and the flight; the link to its departure
// and the link that holds the whole flight.
(() => {
  const P = VoilePage;
  const csv = document.getElementById("vol-trace"), keysOut = document.getElementById("vol-touches");
  const png = document.getElementById("vol-image"), link = document.getElementById("vol-lien");
  const flightLink = document.getElementById("vol-lien-vol");
  const said = document.getElementById("vol-dit");
  let told = false;  // a flight of this run was told
  P.on("starting", () => { told = false; link.hidden = true; flightLink.hidden = true; });
  P.on("flight", () => { told = true; flightLink.hidden = false; });
  // rights: the Moon's steps before the departure to link to, or null for none
  P.on("departure", (rights) => {
    link.hidden = rights === null;
    if (rights !== null) link.dataset.rights = rights;
  });

  const entry = () => (told && P.seance ? P.seance.current : null);
  csv.addEventListener("click", () => {
    const e = entry();
    if (!e) return;
    P.seance.download(P.seance.files(e).csv);
    P.seance.keep(e, "csv");
  });
  keysOut.addEventListener("click", () => {
    const e = entry();
    if (!e) return;
    P.seance.download(P.seance.files(e).touches);
    P.seance.keep(e, "touches");
  });
  // the screen as it is now, named after the flight it follows
  png.addEventListener("click", async () => {
    const picture = P.screen.picture();
    if (!picture) return;
    const e = entry();
    const d = new Date(), two = (n) => String(n).padStart(2, "0");
    const name = e ? P.seance.files(e).png.name
      : `${P.eleve ? P.eleve.prefix() : "voile-solaire"}-${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}.png`;
    const a = Object.assign(document.createElement("a"), { href: URL.createObjectURL(await P.screen.png(picture)), download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  });

  async function tell(url, what) {
    try {
      await navigator.clipboard.writeText(url);
      said.textContent = "Lien copié : " + url;
    } catch {
      said.textContent = what + " : " + url;
    }
  }
  // The address's pace kept; the keys that pass the presentation screens and
  // move the Moon as far.
  const departureLink = (rights) => {
    const q = P.query(location.search);
    const opts = {};
    if (q.has("pace") && !q.has("vol")) opts.pace = q.get("pace");
    opts.keys = "intro" + (rights ? " right*" + rights : "");
    return P.link(opts);
  };
  link.addEventListener("click", () => {
    const url = departureLink(Number(link.dataset.rights || 0));
    link.dataset.url = url;
    tell(url, "Lien vers ce départ");
  });
  flightLink.addEventListener("click", () => {
    const e = entry();
    if (!e) return;
    const url = P.seance.linkOf(e);
    flightLink.dataset.url = url;
    P.seance.keep(e, "lien");
    tell(url, "Lien vers ce vol");
  });
  P.downloads = { departureLink };
})();
