# The program's folders as libraries, one each, for the native and the
# browser builds alike (voile_platform must exist). Each links exactly the
# folders its row of docs/architecture.md lets it include, so that a call to
# a folder outside its row has nothing to resolve against; vs_layer_checks
# links each library whole to make that an error even where the final link
# would have found the definition.
function(vs_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${VS_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
endfunction()

vs_layer(voile_numerics SOURCES ${VS_NUMERICS_SRC})
vs_layer(voile_state SOURCES ${VS_STATE_SRC} LINKS voile_numerics)
vs_layer(voile_dynamics SOURCES ${VS_DYNAMICS_SRC} LINKS voile_state voile_numerics)
vs_layer(voile_display SOURCES ${VS_DISPLAY_SRC} LINKS voile_state voile_numerics voile_platform)
vs_layer(voile_steering SOURCES ${VS_STEERING_SRC}
  LINKS voile_display voile_dynamics voile_state voile_numerics voile_platform)
vs_layer(voile_screens SOURCES ${VS_SCREENS_SRC} LINKS voile_display voile_state voile_numerics)
# The window and the canvas are linked by the entries (or loaded at run time).
vs_layer(voile_app SOURCES ${VS_APP_SRC}
  LINKS voile_screens voile_steering voile_display voile_dynamics voile_state voile_numerics voile_platform)
# The closing screen's address.
include(${VS_ROOT}/cmake/adresse.cmake)
vs_adresse_web(voile_display)
target_compile_definitions(voile_app PUBLIC VS_VERSION="${PROJECT_VERSION}")

# The whole game, for the entries, the tests and the benchmarks.
add_library(voile_jeu INTERFACE)
target_link_libraries(voile_jeu INTERFACE voile_app)

# One small program per library: the library linked whole, with what it may
# link and nothing else, so that any call it makes outside its row fails here.
# name: the library; then the program's name, for a planted library
# (tests/architecture_links.sh) built apart.
function(vs_layer_check name)
  set(program ${name}_lien)
  if(ARGC GREATER 1)
    set(program ${ARGV1})
  endif()
  add_executable(${program} ${VS_ROOT}/cmake/lien_seul.cpp)
  target_link_libraries(${program} PRIVATE -Wl,--whole-archive ${name} -Wl,--no-whole-archive)
endfunction()
