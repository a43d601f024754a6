// SPDX-License-Identifier: GPL-3.0-or-later
// The page's scripts and the browser tests' modules. The linter and its
// rule sets are the browser tests' npm packages (tests/web), so they are
// found from there rather than from a node_modules at the top.
import { createRequire } from "node:module";

const require = createRequire(new URL("tests/web/package.json", import.meta.url));
const js = require("@eslint/js");
const globals = require("globals");

// The names the page's parts share: the page object (core.js), the flight
// rules (summary.js) and the program's factory and module.
const page = { VoilePage: "readonly", VoileVol: "readonly", createVoile: "readonly", Module: "readonly" };
// The class page's parts, and the factory of the program it flies flights with.
const classe = { VoileClasse: "readonly", VoileClasseLecture: "readonly", VoileClasseDessins: "readonly",
                 createVoileCalcul: "readonly" };

export default [
  js.configs.recommended,
  {
    // Plain scripts joined into one in web/CMakeLists.txt's order.
    files: ["web/page/*.js"],
    ignores: ["web/page/sw.js"],
    languageOptions: { sourceType: "script", globals: { ...globals.browser, ...page, ...classe } },
    // A top-level name is the other parts' to use.
    rules: { "no-unused-vars": ["error", { vars: "local" }] },
  },
  { files: ["web/page/core.js"], languageOptions: { globals: { VoilePage: "off" } } },
  { files: ["web/page/classe.js"], languageOptions: { globals: { VoileClasse: "off" } } },
  { files: ["web/page/classe-dessins.js"], languageOptions: { globals: { VoileClasseDessins: "off" } } },
  // Also loaded by node for its rules, as summary.js is.
  { files: ["web/page/classe-lecture.js"], languageOptions: { globals: { VoileClasseLecture: "off", module: "readonly" } } },
  // The flight rules are also loaded by node, which takes them as a CommonJS module.
  { files: ["web/page/summary.js"], languageOptions: { globals: { VoileVol: "off", module: "readonly" } } },
  {
    files: ["web/page/sw.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  { files: ["web/*.mjs"], languageOptions: { sourceType: "module", globals: globals.node } },
  {
    // The functions the tests hand to page.evaluate run in the page.
    files: ["tests/web/*.mjs"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser, ...page, ...classe } },
  },
];
