// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The address's options (?pace=N, ?keys=SCRIPT), the page's messages, and
// the end. An option is checked here and named in the player's words; the
// program never sees a bad one.
(() => {
  const P = VoilePage;
  const message = document.getElementById("message");
  const again = document.getElementById("recommencer");
  const without = document.getElementById("sans-options");
  const EXAMPLE = "intro right*27";

  P.say = (text) => {
    message.textContent = text;
    message.hidden = !text;
    P.emit("say", text);
  };

  // The query as written: unlike URLSearchParams, a '+' stays a '+' (a key
  // script uses it); a space is written %20.
  function query(search) {
    const q = new Map();
    for (const part of search.replace(/^\?/, "").split("&")) {
      if (!part) continue;
      const at = part.indexOf("=");
      const name = at < 0 ? part : part.slice(0, at);
      let value = at < 0 ? "" : part.slice(at + 1);
      try { value = decodeURIComponent(value); } catch { value = null; }
      q.set(name, value);
    }
    return q;
  }
  P.query = query;
  // The address of the page with these options, as the page reads it back.
  P.link = (options) => {
    const parts = [];
    for (const [name, value] of Object.entries(options))
      if (value !== undefined && value !== null) parts.push(`${name}=${encodeURIComponent(String(value))}`);
    return location.href.replace(/[?#].*$/, "") + (parts.length ? "?" + parts.join("&") : "");
  };

  let ignore = false;  // "Commencer sans ces options"
  const shown = (v) => (v === null ? "…" : v);
  P.addArguments((args) => {
    if (ignore) return;
    const q = query(location.search);
    if (q.has("pace")) {
      const v = q.get("pace");
      if (v === null || !/^[0-9]{1,6}$/.test(v) || Number(v) > P.PACE.max)
        return refuse(`Adresse : pace=${shown(v)} doit être un nombre entier de 0 à ${P.PACE.max} (pas par seconde de la phase automatique, 0 : sans frein).`);
      args.push("--pace=" + Number(v));
    }
    if (q.has("keys")) {
      const v = q.get("keys");
      if (v === null || !v.trim())
        return refuse(`Adresse : keys=${shown(v)} doit être un script de touches, par exemple keys=${encodeURIComponent(EXAMPLE)}.`);
      args.push("--keys=" + v);
    }
  });
  // Focused once the page has laid the end's box out (hidden until then).
  const focusSoon = (button) => requestAnimationFrame(() => { if (!button.hidden) button.focus({ preventScroll: true }); });
  // The address is at fault: the page starts again without its options.
  function refuse(text) {
    P.state.status = 2;
    without.hidden = false;
    P.say(text);
    focusSoon(without);
    P.emit("refused", text);
    return false;
  }
  // Something else is (a file chosen): the same address starts again.
  function refuseRun(text) {
    P.say(text);
    again.hidden = false;
    focusSoon(again);
    P.emit("refused", text);
  }

  P.refuseRun = refuseRun;

  // What is wrong with a key script, from the program's data, in French.
  const MAX_REPEAT = "1 000 000", MAX_ENTRIES = "10 000 000";
  P.scriptFault = (f) => {
    const t = `« ${f.token} »`;
    switch (f.kind) {
      case "unknown-key": return `${t} n'est pas une touche connue`;
      case "bad-repeat": return `dans ${t}, le nombre après * doit être un entier de 1 à ${MAX_REPEAT}`;
      case "bad-raw-code": return `dans ${t}, # doit être suivi d'un code de 0 à 255`;
      case "raw-code-range": return `dans ${t}, le code après # va de 0 à 255`;
      case "ahead-without-key": return `dans ${t}, le + n'est suivi d'aucune touche`;
      case "repeat-without-key": return `dans ${t}, le * ne suit aucune touche`;
      case "idle-ahead": return `${t} : idle ne se tape pas d'avance`;
      case "no-screen-code": return `${t} ne s'écrit pas à l'écran du jeu`;
      case "too-long": return `le script dépasse ${MAX_ENTRIES} touches (à ${t})`;
      default: return `${t} n'est pas compris`;
    }
  };
  without.addEventListener("click", () => {
    ignore = true;
    history.replaceState(null, "", location.pathname);
    P.start();
  });

  P.on("starting", () => {
    again.hidden = true;
    without.hidden = true;
    P.state.final = false;
    P.say("");
  });

  P.on("finished", (status) => {
    if (status === 0) {
      P.say("La simulation est terminée.");
      again.hidden = false;
      // ENTER starts again; focused once the page is laid out, even if it ended while loading
      focusSoon(again);
      return;
    }
    // another part may know why (a key file it gave the program)
    const told = P.explanation(status);
    if (told) return refuseRun(told);
    const q = query(location.search);
    const fault = P.state.scriptError;
    if (fault && q.has("keys") && !ignore) {
      refuse(`Adresse : keys=${q.get("keys")} n'est pas un script de touches : ${P.scriptFault(fault)}. ` +
             `On attend des noms de touches séparés par des espaces, chacun avec *N pour le répéter, par exemple keys=${encodeURIComponent(EXAMPLE)}.`);
    } else if (!ignore && (q.has("keys") || q.has("pace"))) {
      refuse(`La simulation n'a pas pu démarrer (état ${status}).`);
    } else {
      refuseRun(`La simulation n'a pas pu démarrer (état ${status}).`);
    }
  });
  again.addEventListener("click", () => P.start());

  P.on("failed", (why) => {
    let text;
    if (why === "script") text = "Le fichier voile-solaire.js n'a pas pu être chargé : copiez-le à côté de cette page, ou ouvrez le fichier voile-solaire.html.";
    else if (why === "webassembly") text = "Ce navigateur ne sait pas exécuter WebAssembly : ouvrez la page dans un navigateur récent (Chromium, Firefox, Edge, Safari).";
    else if (/wasm|WebAssembly|fetch|both async and sync/i.test(why)) text = "Le fichier voile-solaire.wasm n'a pas pu être chargé : copiez-le à côté de cette page, ou ouvrez le fichier voile-solaire.html.";
    else text = "La simulation s'est arrêtée sur une erreur : rechargez la page.";
    P.say(text);
    again.hidden = false;
  });

  // During a flight the browser asks before leaving the page.
  window.addEventListener("beforeunload", (e) => {
    if (P.state.running && P.state.steps > 0) {
      e.preventDefault();
      e.returnValue = "";
    }
  });
})();
