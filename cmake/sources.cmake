# SPDX-License-Identifier: GPL-3.0-or-later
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

# The platform, one list per folder: what every presenter uses.
# platform/: the messages' language, the run's saved outputs, the sudden end.
set(VS_PLATFORM_SRC
  src/platform/i18n.cpp
  src/platform/saved_run.cpp
  src/platform/sudden_end.cpp)
# Framebuffer, raster, font.
set(VS_GRAPHICS_SRC
  src/platform/graphics/font.cpp
  src/platform/graphics/raster.cpp)
# Keyboard and key scripts.
set(VS_INPUT_SRC
  src/platform/input/key_names.cpp
  src/platform/input/keyboard.cpp
  src/platform/input/keyscript.cpp)
# Output files.
set(VS_FILES_SRC
  src/platform/files/output_file.cpp
  src/platform/files/png_chunks.cpp
  src/platform/files/png_stored.cpp)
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

# The game, one list per folder: each folder is a library of its own
# (cmake/layers.cmake).
set(VS_STATE_SRC
  src/state/cos_sin.cpp
  src/state/pixel.cpp)
set(VS_DYNAMICS_SRC
  src/dynamics/conditions_initiales.cpp
  src/dynamics/fin_vol.cpp
  src/dynamics/forces.cpp
  src/dynamics/integration.cpp
  src/dynamics/pas_de_calcul.cpp
  src/dynamics/pilotage.cpp)
set(VS_DISPLAY_SRC
  src/display/attentes.cpp
  src/display/decor.cpp
  src/display/ecran_voile.cpp
  src/display/ecrans.cpp
  src/display/grand_ecran.cpp
  src/display/petit_ecran.cpp
  src/display/services.cpp
  src/display/tableau_de_bord.cpp)
set(VS_STEERING_SRC
  src/steering/manuel.cpp
  src/steering/mode.cpp
  src/steering/phase_depart.cpp)
set(VS_SCREENS_SRC
  src/screens/info_ecrans.cpp
  src/screens/info_tableau.cpp
  src/screens/info_voile.cpp
  src/screens/objectif_jeu.cpp
  src/screens/presentation.cpp)
set(VS_APP_SRC
  src/app/deroulement.cpp
  src/app/lancement.cpp
  src/app/mots_script.cpp
  src/app/options.cpp
  src/app/trace.cpp)

# The settings files of the machine and the user, read by the native program
# alone (the page has its address).
set(VS_REGLAGES_SRC src/app/reglages.cpp)

# One program's entry each: native, browser page, node.
set(VS_MAIN_NATIVE_SRC src/app/main.cpp)
set(VS_MAIN_WEB_SRC src/app/main_web.cpp)
set(VS_MAIN_NODE_SRC src/app/main_node.cpp)
set(VS_MAIN_CALCUL_SRC src/app/main_calcul.cpp)

# Relative to absolute, for whichever build includes this.
foreach(list VS_NUMERICS_SRC VS_PLATFORM_SRC VS_GRAPHICS_SRC VS_INPUT_SRC VS_FILES_SRC VS_PNG_SRC VS_WINDOW_SRC
             VS_WINDOW_MODULE_SRC VS_WINDOW_LOADER_SRC VS_CANVAS_SRC VS_STATE_SRC
             VS_DYNAMICS_SRC VS_DISPLAY_SRC VS_STEERING_SRC VS_SCREENS_SRC VS_APP_SRC VS_REGLAGES_SRC
             VS_MAIN_NATIVE_SRC VS_MAIN_WEB_SRC VS_MAIN_NODE_SRC VS_MAIN_CALCUL_SRC)
  list(TRANSFORM ${list} PREPEND ${VS_ROOT}/)
endforeach()
