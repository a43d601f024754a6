# The one list of sources, included by the native build (CMakeLists.txt) and
# the browser build (web/CMakeLists.txt). Paths are relative to the root;
# VS_ROOT must name it. tests/numerics_checksum.sh reads VS_NUMERICS_SRC.

# The elementary functions and the decimal formatter: nothing of the game.
set(VS_NUMERICS_SRC
  src/numerics/atan2.cpp
  src/numerics/compteurs.cpp
  src/numerics/format_fixe.cpp
  src/numerics/hypot.cpp
  src/numerics/sin_cos.cpp)

# Framebuffer, raster, font, keyboard and key scripts, output files: every
# presenter uses them.
set(VS_PLATFORM_SRC
  src/platform/graphics/font.cpp
  src/platform/graphics/raster.cpp
  src/platform/input/key_names.cpp
  src/platform/input/keyboard.cpp
  src/platform/input/keyscript.cpp
  src/platform/i18n.cpp
  src/platform/files/output_file.cpp
  src/platform/files/png_chunks.cpp
  src/platform/files/png_stored.cpp
  src/platform/saved_run.cpp
  src/platform/sudden_end.cpp)
# The screen's PNG: deflated with zlib natively, stored (VS_PNG_STORED) where
# there is no zlib.
set(VS_PNG_SRC src/platform/files/png.cpp)

# The SDL window, built into the window module (or linked in).
set(VS_WINDOW_SRC
  src/platform/window/notice.cpp
  src/platform/window/saving.cpp
  src/platform/window/window.cpp
  src/platform/window/window_lost.cpp
  src/platform/window/window_system.cpp)
set(VS_WINDOW_MODULE_SRC src/platform/window/module.cpp)
set(VS_WINDOW_LOADER_SRC src/platform/window/loader.cpp)

# The browser canvas.
set(VS_CANVAS_SRC src/platform/canvas/canvas.cpp)

# The game.
set(VS_GAME_SRC
  src/state/cos_sin.cpp
  src/state/pixel.cpp
  src/dynamics/conditions_initiales.cpp
  src/dynamics/forces.cpp
  src/dynamics/integration.cpp
  src/dynamics/pas_de_calcul.cpp
  src/dynamics/pilotage.cpp
  src/steering/manuel.cpp
  src/steering/mode.cpp
  src/steering/phase_depart.cpp
  src/display/decor.cpp
  src/display/ecran_voile.cpp
  src/display/ecrans.cpp
  src/display/grand_ecran.cpp
  src/display/petit_ecran.cpp
  src/display/services.cpp
  src/display/tableau_de_bord.cpp
  src/screens/info_ecrans.cpp
  src/screens/info_tableau.cpp
  src/screens/info_voile.cpp
  src/screens/objectif_jeu.cpp
  src/app/deroulement.cpp
  src/app/lancement.cpp
  src/app/options.cpp
  src/app/trace.cpp)

# One program's entry each: native, browser page, node.
set(VS_MAIN_NATIVE_SRC src/app/main.cpp)
set(VS_MAIN_WEB_SRC src/app/main_web.cpp)
set(VS_MAIN_NODE_SRC src/app/main_node.cpp)
set(VS_MAIN_CALCUL_SRC src/app/main_calcul.cpp)

# Relative to absolute, for whichever build includes this.
foreach(list VS_NUMERICS_SRC VS_PLATFORM_SRC VS_PNG_SRC VS_WINDOW_SRC
             VS_WINDOW_MODULE_SRC VS_WINDOW_LOADER_SRC VS_CANVAS_SRC VS_GAME_SRC
             VS_MAIN_NATIVE_SRC VS_MAIN_WEB_SRC VS_MAIN_NODE_SRC VS_MAIN_CALCUL_SRC)
  list(TRANSFORM ${list} PREPEND ${VS_ROOT}/)
endforeach()
