# SPDX-License-Identifier: GPL-3.0-or-later
# The program's folders as libraries, one each, for the native and the
# browser builds alike. Each links exactly the folders its row of
# docs/architecture.md lets it include, so that a call to a folder outside
# its row has nothing to resolve against; vs_layer_check links a library
# whole to make that an error even where the program's link would have found
# the definition.

# A folder's links, read from its row of the guide's "Who may include whom":
# the library of each folder the row names. platform/headless/ is headers
# only; the window and the canvas are linked by the entries (or the window
# loaded at run time), never by a folder.
file(READ ${VS_ROOT}/docs/architecture.md vs_guide)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VS_ROOT}/docs/architecture.md)
# nothing of the text may split or join the list of rows
string(REGEX REPLACE "[][;]" "," vs_guide "${vs_guide}")
string(REGEX MATCHALL "\n\\| `[a-z/]+/` \\|[^\n]*" vs_rows "${vs_guide}")
function(vs_links out folder)
  foreach(row IN LISTS vs_rows)
    if(row MATCHES "^\n\\| `${folder}/` \\|.*\\|([^|]*)\\|$")
      string(REGEX MATCHALL "`[^`]+`" includes "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT DEFINED includes)
    message(FATAL_ERROR "docs/architecture.md has no row for ${folder}/")
  endif()
  set(links "")
  foreach(include IN LISTS includes)
    if(include MATCHES "^`platform/(window|canvas|headless)/`$" OR include STREQUAL "`${folder}/`"
       OR include STREQUAL "`(generated)`")
      continue()
    elseif(include MATCHES "^`platform/([a-z]+)/`$")
      list(APPEND links voile_${CMAKE_MATCH_1})
    elseif(include MATCHES "^`([a-z]+)/`$")
      list(APPEND links voile_${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "docs/architecture.md: ${folder}/ may include ${include}, which is no folder")
    endif()
  endforeach()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# name: the library; folder: its row; then its sources.
function(vs_layer name folder)
  vs_links(links ${folder})
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${VS_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${links})
endfunction()

# Bottom first: a library links only those made before it.
vs_layer(voile_numerics numerics ${VS_NUMERICS_SRC})
vs_layer(voile_graphics platform/graphics ${VS_GRAPHICS_SRC})
vs_layer(voile_platform platform ${VS_PLATFORM_SRC})
vs_layer(voile_files platform/files ${VS_FILES_SRC} ${VS_PNG_SRC})
vs_layer(voile_input platform/input ${VS_INPUT_SRC})
vs_layer(voile_state state ${VS_STATE_SRC})
vs_layer(voile_dynamics dynamics ${VS_DYNAMICS_SRC})
vs_layer(voile_display display ${VS_DISPLAY_SRC})
vs_layer(voile_steering steering ${VS_STEERING_SRC})
vs_layer(voile_screens screens ${VS_SCREENS_SRC})
vs_layer(voile_app app ${VS_APP_SRC})
# The glyphs, converted at build time.
target_sources(voile_graphics PRIVATE ${VS_FONT_INC})
target_include_directories(voile_graphics PRIVATE ${CMAKE_BINARY_DIR}/generated)
# The closing screen's address.
include(${VS_ROOT}/cmake/adresse.cmake)
vs_adresse_web(voile_display)
target_compile_definitions(voile_app PUBLIC VS_VERSION="${PROJECT_VERSION}")

# The whole game, for the entries, the tests and the benchmarks.
add_library(voile_jeu INTERFACE)
target_link_libraries(voile_jeu INTERFACE voile_app)

# One small program per library: the library linked whole, with what it may
# link and nothing else, so that any call it makes outside its row fails here.
# name: the library; then the program's name (default: name_lien).
function(vs_layer_check name)
  set(program ${name}_lien)
  if(ARGC GREATER 1)
    set(program ${ARGV1})
  endif()
  add_executable(${program} ${VS_ROOT}/cmake/lien_seul.cpp)
  target_link_libraries(${program} PRIVATE -Wl,--whole-archive ${name} -Wl,--no-whole-archive)
endfunction()
