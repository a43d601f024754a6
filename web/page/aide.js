// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The teacher's help, in the page itself so that the single file has it.
(() => {
  const P = VoilePage;
  const help = document.getElementById("aide"), open = document.getElementById("aide-ouvrir");
  function show(on) {
    help.hidden = !on;
    open.setAttribute("aria-expanded", String(on));
    P.emit("layout-needed");
    if (on) help.scrollIntoView({ block: "start" });
  }
  open.addEventListener("click", () => show(help.hidden));
  for (const id of ["aide-fermer", "aide-fermer-bas"])
    document.getElementById(id).addEventListener("click", () => { show(false); open.focus(); });
  // #aide in the address opens it, so that a link can point at it
  if (location.hash === "#aide") show(true);
  P.aide = { show };
})();
