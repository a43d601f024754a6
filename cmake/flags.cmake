# SPDX-License-Identifier: GPL-3.0-or-later
# Compile options shared by the native and the browser builds.
# Bit-exact numerics: no fused multiply-add, no fast-math, anywhere.
set(VS_NUMERIC_FLAGS -ffp-contract=off -fno-fast-math)
set(VS_WARNING_FLAGS -Wall -Wextra)
add_compile_options(${VS_WARNING_FLAGS} ${VS_NUMERIC_FLAGS})
# A newer compiler's new warnings must not stop someone who only builds the
# program; the project's own builds (make test, make web) turn this on.
option(VS_WERROR "Treat warnings as errors" OFF)
if(VS_WERROR)
  add_compile_options(-Werror)
endif()
