"use strict";
// The flight's files (its trace rows, the keys that replay it, the screen)
// and the link to its departure.
(() => {
  const P = VoilePage;
  const csv = document.getElementById("vol-trace"), keysOut = document.getElementById("vol-touches");
  const png = document.getElementById("vol-image"), link = document.getElementById("vol-lien");
  const said = document.getElementById("vol-dit");
  let current = null;
  P.on("starting", () => { current = null; link.hidden = true; });
  P.on("flight", (c) => { current = c; });
  // rights: the Moon's steps before the departure to link to, or null for none
  P.on("departure", (rights) => {
    link.hidden = rights === null;
    if (rights !== null) link.dataset.rights = rights;
  });

  const stamp = () => {
    const d = new Date(), two = (n) => String(n).padStart(2, "0");
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  };
  function save(blob, fileName) {
    const a = Object.assign(document.createElement("a"), { href: URL.createObjectURL(blob), download: fileName });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  const base = () => `voile-solaire-${stamp()}-vol${current.summary.numero}`;
  csv.addEventListener("click", () => {
    if (current) save(new Blob([current.flight.header + "\n" + current.flight.lines.join("\n") + "\n"], { type: "text/csv" }), base() + ".csv");
  });
  keysOut.addEventListener("click", () => {
    if (current) save(new Blob([current.record], { type: "text/plain" }), base() + ".touches");
  });
  png.addEventListener("click", async () => {
    const picture = P.screen.picture();
    if (picture) save(await P.screen.png(picture), `voile-solaire-${stamp()}.png`);
  });

  // The address's pace kept; the keys that pass the presentation screens and
  // move the Moon as far.
  const departureLink = (rights) => {
    const q = P.query(location.search);
    const opts = {};
    if (q.has("pace")) opts.pace = q.get("pace");
    opts.keys = "intro" + (rights ? " right*" + rights : "");
    return P.link(opts);
  };
  link.addEventListener("click", async () => {
    const url = departureLink(Number(link.dataset.rights || 0));
    link.dataset.url = url;
    try {
      await navigator.clipboard.writeText(url);
      said.textContent = "Lien copié : " + url;
    } catch {
      said.textContent = "Lien vers ce départ : " + url;
    }
  });
  P.downloads = { departureLink };
})();
