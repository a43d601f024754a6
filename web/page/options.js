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
      if (v === null || !/^[0-9]{1,6}$/.test(v) || Number(v) > 100000)
        return refuse(`Adresse : pace=${shown(v)} doit être un nombre entier de 0 à 100000 (pas par seconde de la phase automatique, 0 : sans frein).`);
      args.push("--pace=" + Number(v));
    }
    if (q.has("keys")) {
      const v = q.get("keys");
      if (v === null || !v.trim())
        return refuse(`Adresse : keys=${shown(v)} doit être un script de touches, par exemple keys=${encodeURIComponent(EXAMPLE)}.`);
      args.push("--keys=" + v);
    }
  });
  function refuse(text) {
    P.state.status = 2;
    without.hidden = false;
    P.say(text);
    without.focus();
    P.emit("refused", text);
    return false;
  }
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
      requestAnimationFrame(() => { if (!again.hidden) again.focus(); });
      return;
    }
    // another part may know why (a key file it gave the program)
    const told = P.explanation(status);
    if (told) return refuse(told);
    // the program refused the key script: it says which token, in its words
    const line = P.state.errors.join(" ");
    const m = /bad key script: .*\(token (\d+),/.exec(line);
    const q = query(location.search);
    if (m && q.has("keys")) {
      const token = (q.get("keys") || "").trim().split(/\s+/)[Number(m[1]) - 1] || "";
      refuse(`Adresse : keys=${q.get("keys")} n'est pas un script de touches : « ${token} » n'est pas compris. ` +
             `On attend des noms de touches séparés par des espaces, chacun avec *N pour le répéter, par exemple keys=${encodeURIComponent(EXAMPLE)}.`);
    } else {
      refuse(`La simulation n'a pas pu démarrer (état ${status}).`);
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
