// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The keyboard, the on-screen buttons (touch, mouse, pen) and the picture
// as a button. A held button repeats as a keyboard does, its repeats marked
// so that, as with a held key, it never answers a question.
(() => {
  const P = VoilePage;
  const character = (cp) => (3 << 24) | cp;  // kind << 24 | value, as the program reads it
  const REPEAT = 1 << 22;
  const DELAY = 500, RATE = 1000 / 30;  // a keyboard's repeat
  const ARMED = 3000;                    // how long a first tap on ÉCHAP waits for the second
  const BUTTON = { gauche: "ArrowLeft", droite: "ArrowRight", entree: "Enter", echap: "Escape" };

  const canvas = document.getElementById("ecran");
  const touches = document.getElementById("touches");
  const toggle = document.getElementById("boutons");
  const pauseButton = document.getElementById("pause");

  // The page's own keys, wherever the focus is: P (or Pause) pauses, − and +
  // halve and double the pace. The game reads them only as "any key".
  const SHORTCUTS = { Pause: () => pauseOrResume(), p: () => pauseOrResume(), P: () => pauseOrResume(),
                      "-": () => P.slower(), "+": () => P.faster() };
  // A field typed into keeps every key; a control keeps Enter and Space.
  const FIELD = "input:not([type=file]), textarea, select, [contenteditable]";
  const CONTROL = "button, a[href], input, summary";

  window.addEventListener("keydown", (e) => {
    // The browser's and the system's shortcuts stay theirs; AltGr types.
    if ((e.ctrlKey || e.altKey || e.metaKey) && !e.getModifierState("AltGraph")) return;
    const target = e.target instanceof Element ? e.target : null;
    // Tab moves between the page's controls and back to the game, whose
    // focus is then shown too
    if (e.key === "Tab") {
      document.body.classList.add("au-clavier");
      return;
    }
    if (target && target.closest(FIELD)) return;
    if (e.key in SHORTCUTS) {
      if (!e.repeat) SHORTCUTS[e.key]();
      e.preventDefault();
      return;
    }
    const control = target && target !== canvas && target.closest(CONTROL);
    if (control) {
      if (e.key === "Enter" || e.key === " ") return;  // activates it, never reaches the game
      if (e.key === "Escape") {
        // back to the game, which ESC would have ended
        e.preventDefault();
        toGame();
        return;
      }
    }
    let k = null;
    if (e.key in P.KEYS) k = P.KEYS[e.key];
    else if ([...e.key].length === 1) k = character(e.key.codePointAt(0));
    if (k === null || !P.state.running) return;  // F5, F11, F12 and the like
    e.preventDefault();  // no scrolling, no button pressed behind the player's back
    if (P.screen) P.screen.bringIntoView();
    P.type(e.repeat ? k | REPEAT : k);
  });

  // The game has the focus: the picture, reached by Tab like the buttons.
  canvas.tabIndex = 0;
  function toGame() { canvas.focus({ preventScroll: true }); }
  P.on("boot", toGame);
  P.on("starting", toGame);
  // A button pressed with a pointer gives the keys back to the game; one
  // reached by the keyboard keeps the focus.
  document.addEventListener("pointerdown", () => document.body.classList.remove("au-clavier"), true);
  document.addEventListener("click", (e) => {
    const b = e.target instanceof Element && e.target.closest("button");
    if (b && e.detail > 0 && document.activeElement === b) toGame();
  });

  function showButtons(on) {
    if (touches.hidden === !on) return;
    touches.hidden = !on;
    toggle.setAttribute("aria-pressed", String(on));
    P.emit("layout-needed");
  }
  P.showButtons = showButtons;
  // A touch screen shows them from the start and needs no toggle.
  if (navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches) {
    showButtons(true);
    toggle.hidden = true;
  }
  toggle.addEventListener("click", () => showButtons(touches.hidden));

  // A held button: the key now, then after DELAY at RATE, as repeats.
  let held = null;
  function release() {
    if (!held) return;
    clearTimeout(held.timer);
    held = null;
  }
  function hold(code) {
    release();
    P.type(code);
    const h = { timer: 0 };
    const again = () => {
      P.type(code | REPEAT);
      h.timer = setTimeout(again, RATE);
    };
    h.timer = setTimeout(again, DELAY);
    held = h;
  }

  // ESC by a button ends the program: the first press only arms it.
  const echap = touches.querySelector("[data-touche=echap]");
  let armed = null;
  function disarm() {
    if (!armed) return;
    clearTimeout(armed);
    armed = null;
    echap.classList.remove("arme");
    P.say("");
  }

  for (const b of touches.querySelectorAll("button")) {
    b.tabIndex = -1;  // the keyboard has its own keys
    b.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      const k = P.KEYS[BUTTON[b.dataset.touche]];
      if (k === undefined || !P.state.running) return;
      if (b === echap) {
        if (!armed) {
          echap.classList.add("arme");
          P.say(e.pointerType === "mouse" ? "Cliquez encore sur ÉCHAP pour quitter" : "Touchez encore ÉCHAP pour quitter");
          armed = setTimeout(disarm, ARMED);
          return;
        }
        disarm();
        P.type(k);
        return;
      }
      disarm();
      b.setPointerCapture(e.pointerId);
      hold(k);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) b.addEventListener(end, release);
    b.addEventListener("contextmenu", (e) => e.preventDefault());
  }
  window.addEventListener("blur", release);

  // The picture is ENTRÉE for a tap, a click or a pen, and shows the buttons.
  canvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    toGame();
    showButtons(true);
    disarm();
    if (P.KEYS.Enter !== undefined) P.type(P.KEYS.Enter);
  });

  function pauseOrResume() { if (P.state.running) P.pause(!P.state.paused); }
  pauseButton.addEventListener("click", pauseOrResume);
  pauseButton.setAttribute("aria-keyshortcuts", "P");
  const pauseLabel = (on) => {
    pauseButton.replaceChildren(on ? "Reprendre" : "Pause", " ", Object.assign(document.createElement("kbd"), { textContent: "P" }));
    pauseButton.title = (on ? "Reprendre" : "Pause") + " (touche P)";
  };
  pauseLabel(false);
  P.on("paused", (on) => {
    pauseButton.setAttribute("aria-pressed", String(on));
    pauseLabel(on);
    if (!on) release();
  });
  const slower = document.getElementById("moins-vite"), faster = document.getElementById("plus-vite");
  slower.title = "Deux fois moins vite (touche −)";
  faster.title = "Deux fois plus vite (touche +)";
  slower.setAttribute("aria-keyshortcuts", "-");
  faster.setAttribute("aria-keyshortcuts", "+");
  slower.addEventListener("click", () => P.slower());
  faster.addEventListener("click", () => P.faster());
  const allure = document.getElementById("allure");
  const spaced = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, "\u202f");
  // the ends of the range are shown by buttons that no longer act
  P.on("pace", (n) => {
    allure.textContent = n > 0 ? `${spaced(n)} pas/s` : "sans frein";
    slower.disabled = n === P.PACE.min;
    faster.disabled = n === 0 || n === P.PACE.max;
  });

  // A hidden tab pauses the flight; shown again, it goes on at the same pace.
  document.addEventListener("visibilitychange", () => {
    P.state.hidden = document.hidden;
    if (document.hidden && P.state.running && !P.state.paused) P.pause(true, "onglet");
    else if (!document.hidden && P.state.pausedBy === "onglet") P.pause(false);
  });
  // A tab the browser freezes in the background likewise.
  document.addEventListener("freeze", () => { if (P.state.running && !P.state.paused) P.pause(true, "onglet"); });
  document.addEventListener("resume", () => { if (!document.hidden && P.state.pausedBy === "onglet") P.pause(false); });
  P.on("finished", () => { release(); disarm(); });
})();
