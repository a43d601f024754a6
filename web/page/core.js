// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The page around the program: its state, its events, the keys on their way
// to the program, pause and pace, and the start. The program calls the
// object given as Module.page; the page's other parts, and any part added
// later, hook into VoilePage (see web/README.md).
const VoilePage = (() => {
  const TYPE_AHEAD = 16;  // like the console's buffer: keys beyond it are lost
  // One range for the address, the buttons and the keys: steps a second, 0 unbraked.
  const PACE = { min: 1, max: 100000, unbraked: 320 };  // − from unbraked gives `unbraked`
  const RECORD = "/lues.txt";
  const listeners = {};
  const argumentHooks = [];
  const beforeRun = [];
  const explainers = [];

  // What the tests and the curious can read (window.voile).
  const state = { running: false, waiting: false, status: null, steps: 0, frames: 0, firstWait: null,
                  errors: [], module: null, paused: false, hidden: false, pace: 40, starts: 0, final: false,
                  keyPace: null, scriptError: null,
                  record() { return P.FS ? P.FS.readFile(RECORD, { encoding: "utf8" }) : ""; } };

  let keys = [];
  let wake = null;    // the program's pending key wait
  let resume = null;  // the program's pending pause, and what ends it
  let pausedPromise = null;
  let endedFS = null;  // the files of a program that ended before its module was handed over

  const P = {
    W: 640, H: 480, state, RECORD, PACE,
    // Set when the program ends: the screen it ended on, as a PNG in its FS.
    FINAL_PICTURE: "/ecran-final.png",
    get module() { return state.module; },
    get FS() { return state.module ? state.module.FS : endedFS; },

    // Events and hooks: web/README.md. Parts meet only here, so that they
    // work in any order of the page's scripts.
    on(name, fn) { (listeners[name] = listeners[name] || []).push(fn); return P; },
    emit(name, ...args) {
      for (const fn of listeners[name] || []) {
        try { fn(...args); } catch (e) { console.error(e); }
      }
    },
    // fn(args) pushes "--name=value" arguments before each start.
    addArguments(fn) { argumentHooks.push(fn); return P; },
    // fn(module) runs before the program's main: to write files it reads.
    beforeRun(fn) { beforeRun.push(fn); return P; },
    // fn(status) gives the line that tells why a run ended badly, or nothing.
    explain(fn) { explainers.push(fn); return P; },
    explanation(status) {
      for (const fn of explainers) {
        const line = fn(status);
        if (line) return line;
      }
      return null;
    },

    // A key code as the program reads it, from the keyboard or a button.
    type(k) {
      if (!state.running) return;
      if (wake && !state.paused) {
        const w = wake;
        wake = null;
        state.waiting = false;
        w(k);
      } else if (keys.length < TYPE_AHEAD) {
        keys.push(k);
      }
    },

    // Paused by the player (or a hidden tab): no step runs, no key is read.
    pause(on, why = "joueur") {
      if (on === state.paused) return;
      state.paused = on;
      state.pausedBy = on ? why : null;
      if (on) {
        pausedPromise = new Promise((r) => { resume = r; });
      } else {
        const r = resume;
        resume = null;
        pausedPromise = null;
        if (r) r();
        if (wake && keys.length) P.type(keys.shift());
      }
      P.emit("paused", on);
    },
    setPace(n) {
      state.pace = n > 0 ? Math.min(PACE.max, Math.max(PACE.min, Math.round(n))) : 0;
      P.emit("pace", state.pace);
    },
    slower() { P.setPace(state.pace > 0 ? Math.max(PACE.min, state.pace / 2 | 0) : PACE.unbraked); },
    // unbraked stays so: + never brakes
    faster() { if (state.pace > 0) P.setPace(state.pace * 2); },

    // Filled by the other parts.
    screen: null,     // screen.js: draw(rgba), layout()
    say(text) { console.log(text); },  // options.js shows it
    place(element, where = "below") {
      document.getElementById(where === "side" ? "cote" : "dessous").appendChild(element);
      P.emit("layout-needed");
    },

    start() {
      P.emit("starting");
      let args = [];
      for (const hook of argumentHooks) {
        if (hook(args) === false) return;
      }
      // a key file chosen to replay takes the place of the address's keys
      if (args.some((a) => a.startsWith("--replay="))) args = args.filter((a) => !/^--keys(-file)?=/.test(a));
      args.push("--record=" + RECORD, "--screenshot=" + P.FINAL_PICTURE);
      keys = [];
      wake = null;
      if (state.paused) P.pause(false);
      Object.assign(state, { running: true, waiting: false, status: null, steps: 0, errors: [], final: false,
                             scriptError: null });
      state.starts++;
      if (typeof createVoile !== "function") return P.fail("script");
      if (typeof WebAssembly !== "object") return P.fail("webassembly");
      const previous = state.module;
      state.module = null;
      endedFS = null;
      if (previous) P.emit("released", previous);
      createVoile({
        arguments: args,
        page: program,
        preRun: [(m) => { for (const fn of beforeRun) fn(m); }],
        // the site's files carry the version, so that caches take a new one
        locateFile: (path, prefix) => prefix + path + (P.VERSION && P.offline && P.offline.served ? "?v=" + P.VERSION : ""),
        print: (line) => console.log(line),
        printErr: (line) => { state.errors.push(line); console.error(line); },
        onAbort: (what) => P.fail(String(what)),
      }).then((m) => { state.module = m; P.emit("started", m); }, (e) => P.fail(String(e)));
    },
    fail(why) {
      state.running = false;
      state.waiting = false;
      P.emit("failed", why);
    },
    boot() { P.emit("boot"); P.start(); },
  };

  // Module.page: the program's side of the page.
  const program = {
    show(rgba) {
      state.frames++;
      if (P.screen) P.screen.draw(rgba);
      P.emit("frame");
    },
    nextKey() { return !state.paused && keys.length ? keys.shift() : -1; },
    waitKey() {
      if (state.firstWait === null) state.firstWait = performance.now();
      if (keys.length && !state.paused) return Promise.resolve(keys.shift());
      state.waiting = true;
      P.emit("waiting");
      return new Promise((resolve) => { wake = resolve; });
    },
    step() { state.steps++; P.emit("step"); },
    pace() { return state.paused ? -1 : state.pace; },
    resumed() { return pausedPromise || Promise.resolve(); },
    begin(pace) { P.setPace(pace); },
    // "enter:Enter=16777229 space:=16777248 ...": the key script's name, the
    // browser's (empty where the page leaves the key to the browser), the code.
    keys(table) {
      const browser = {}, script = {};
      for (const entry of table.trim().split(" ")) {
        const [names, code] = entry.split("=");
        const [name, key] = names.split(":");
        script[name] = Number(code);
        if (key) browser[key] = Number(code);
      }
      P.KEYS = browser;
      P.SCRIPT_KEYS = script;
    },
    intro(n) { P.INTRO = n; },
    // A key script refused: what is wrong with it, for the page's own words.
    scriptError(kind, token, index, line, column) { state.scriptError = { kind, token, index, line, column }; },
    keyPace() { return state.keyPace; },
    finished(status, fs) {
      endedFS = fs;
      state.running = false;
      state.waiting = false;
      state.status = status;
      P.emit("finished", status);
    },
  };
  // From the program's own table: KeyboardEvent.key -> code, key script's name -> code.
  P.KEYS = {};
  P.SCRIPT_KEYS = {};
  P.INTRO = null;  // how many keys the presentation screens read, from the program

  window.voile = state;
  return P;
})();
window.VoilePage = VoilePage;
