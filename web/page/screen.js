// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The picture and the page's layout. The picture fills the largest 4:3 area
// it is given, as the window does: an exact copy at a whole factor of device
// pixels, otherwise drawn at the smallest whole factor covering the area and
// smoothed down to it. The side (#cote) sits beside the picture on a
// landscape screen, in its margin when the margin is wide enough, and below
// it on a portrait one: whichever leaves the larger picture.
(() => {
  const P = VoilePage;
  const { W, H } = P;
  const SIDE = 152;  // the side's narrowest width beside the picture, CSS px
  const jeu = document.getElementById("jeu");
  const canvas = document.getElementById("ecran");
  const cote = document.getElementById("cote");
  const fin = document.getElementById("fin");
  const dessous = document.getElementById("dessous");
  const touches = document.getElementById("touches");
  const arrows = touches.querySelector(".rangee");
  // ←/→ in the free margin left of the picture on a low landscape screen
  const left = Object.assign(document.createElement("div"), { id: "gauche", className: "groupe", hidden: true });
  jeu.append(left);
  const ctx = canvas.getContext("2d", { alpha: false });

  // The program's frame, exactly: what the tests compare with the native screen.
  const source = document.createElement("canvas");
  source.width = W;
  source.height = H;
  const sctx = source.getContext("2d", { alpha: false });
  const image = sctx.createImageData(W, H);
  let big = null;  // the whole-factor copy when the area is no whole factor
  let shown = { dw: W, dh: H, factor: 1, exact: true };

  function paint() {
    const { dw, dh } = shown;
    if (shown.exact) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, 0, 0, dw, dh);
      return;
    }
    const k = shown.factor;
    if (!big || big.width !== W * k) {
      big = document.createElement("canvas");
      big.width = W * k;
      big.height = H * k;
    }
    const bctx = big.getContext("2d", { alpha: false });
    bctx.imageSmoothingEnabled = false;
    bctx.drawImage(source, 0, 0, big.width, big.height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = "low";  // linear, as the window's filter
    ctx.drawImage(big, 0, 0, dw, dh);
  }

  // Device pixels of the largest 4:3 picture within w x h CSS px.
  function fit(w, h, dpr) {
    let dh = Math.min(Math.floor(h * dpr), Math.floor((Math.floor(w * dpr) * 3) / 4));
    dh -= dh % 3;
    return { dw: (dh / 3) * 4, dh: Math.max(dh, 3) };
  }

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    // The picture is laid out as if the buttons were shown, so that it keeps
    // its size when they appear.
    const buttons = !touches.hidden;
    touches.hidden = false;
    if (arrows.parentNode !== touches) touches.prepend(arrows);
    const full = document.fullscreenElement === jeu;
    const vw = full ? window.innerWidth : document.documentElement.clientWidth;
    const vh = window.innerHeight;
    // beside: the picture gives the side at least SIDE px
    const side = fit(Math.max(vw - SIDE, 1), vh, dpr);
    // below: the side's height as it lays out at the full width
    jeu.className = "portrait";
    cote.style.width = vw + "px";
    const belowH = cote.offsetHeight;
    const below = fit(vw, Math.max(vh - belowH, 1), dpr);
    const landscape = side.dw >= below.dw;
    const { dw, dh } = landscape ? side : below;
    const cw = dw / dpr, ch = dh / dpr;
    let x, y;
    if (landscape) {
      // centred when the margin leaves room for the side, else pushed left
      x = Math.max(0, Math.min(Math.round(((vw - cw) / 2) * dpr), Math.floor((vw - SIDE - cw) * dpr))) / dpr;
      y = Math.round(((vh - ch) / 2) * dpr) / dpr;
      Object.assign(cote.style, { left: x + cw + "px", top: "0px", width: vw - x - cw + "px" });
      jeu.className = "paysage";
      // too low for the side's groups: narrower ones
      if (cote.offsetHeight > vh) jeu.className = "paysage etroit";
      const room = x - 16;  // the margin left of the picture
      if (buttons && room >= 64) {
        left.append(arrows);
        Object.assign(left.style, { left: "8px", width: Math.min(room, 136) + "px", top: "0px" });
        left.hidden = false;
        left.style.top = Math.max(8, Math.round(y + (ch - left.offsetHeight) / 2)) + "px";
      }
      jeu.style.height = Math.max(vh, cote.offsetHeight) + "px";
    } else {
      x = Math.round(((vw - cw) / 2) * dpr) / dpr;
      y = 0;
      Object.assign(cote.style, { left: "0px", top: ch + "px", width: vw + "px" });
      // the whole screen's height, unless something follows below: then no
      // empty band between the buttons and it
      const after = !dessous.matches(":empty");
      jeu.style.height = (after ? ch + cote.offsetHeight : Math.max(vh, ch + cote.offsetHeight)) + "px";
    }
    touches.hidden = !buttons;
    if (arrows.parentNode !== left) left.hidden = true;
    if (!buttons) left.hidden = true;
    const empty = [...fin.children].every((c) => c.hidden);
    fin.classList.toggle("vide", empty);
    Object.assign(fin.style, { left: x + 8 + "px", width: cw - 16 + "px", top: "", bottom: "" });
    // over the bottom during a run (ÉCHAP armed); once it has ended, over the
    // top, clear of the closing screen's last line
    fin.style.top = (P.state.running ? Math.max(y, y + ch - fin.offsetHeight - 8) : y + 8) + "px";
    const factor = Math.ceil(dw / W);
    shown = { dw, dh, factor, exact: dw === W * factor };
    if (canvas.width !== dw || canvas.height !== dh) {
      canvas.width = dw;
      canvas.height = dh;
    }
    Object.assign(canvas.style, { left: x + "px", top: y + "px", width: cw + "px", height: ch + "px",
                                  imageRendering: shown.exact ? "pixelated" : "auto" });
    paint();
    P.emit("layout");
  }

  // The picture in view: a key for the game, a start, a link, a replay.
  function bringIntoView() {
    const r = canvas.getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight + 1) window.scrollTo({ top: 0, left: 0, behavior: "instant" });
  }
  if ("scrollRestoration" in history) history.scrollRestoration = "manual";
  P.on("starting", () => window.scrollTo({ top: 0, left: 0, behavior: "instant" }));

  P.screen = {
    canvas, source, bringIntoView,
    draw(rgba) {
      image.data.set(rgba);
      sctx.putImageData(image, 0, 0);
      paint();
    },
    // the program's last frame as 640x480 RGBA
    picture() { return sctx.getImageData(0, 0, W, H); },
    // an image as a PNG blob
    png(image) {
      return new Promise((resolve) => {
        const c = Object.assign(document.createElement("canvas"), { width: image.width, height: image.height });
        c.getContext("2d").putImageData(image, 0, 0);
        c.toBlob(resolve, "image/png");
      });
    },
    // the picture's device pixels and whether they are an exact copy
    get shown() { return { ...shown }; },
    layout,
  };

  let pending = false;
  const later = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => { pending = false; layout(); });
  };
  window.addEventListener("resize", later);
  document.addEventListener("fullscreenchange", layout);
  // a change of zoom or of screen changes the device pixel ratio
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => { later(); watchRatio(); }, { once: true });
  };
  watchRatio();
  P.on("layout-needed", later);
  P.on("say", later);
  P.on("boot", layout);
  // A key script may end the program on a screen it never had to show: the
  // screen it ended on is drawn from the picture the program leaves.
  P.on("finished", async () => {
    later();
    let png = null;
    try {
      png = P.FS.readFile(P.FINAL_PICTURE);
    } catch {
      P.state.final = true;
      return;
    }
    try {
      const bitmap = await createImageBitmap(new Blob([png], { type: "image/png" }), { colorSpaceConversion: "none", premultiplyAlpha: "none" });
      if (P.state.running) return;
      sctx.drawImage(bitmap, 0, 0);
      bitmap.close();
      paint();
      P.emit("frame");
    } catch (e) { console.warn(e); }
    P.state.final = true;
  });

  const fullButton = document.getElementById("plein-ecran");
  fullButton.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (jeu.requestFullscreen) jeu.requestFullscreen().catch(() => {});
    fullButton.blur();
  });
  if (!document.fullscreenEnabled) fullButton.hidden = true;
})();
