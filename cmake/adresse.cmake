# SPDX-License-Identifier: GPL-3.0-or-later
# The web address on the closing screen, for a school or an association that
# hands the program out with its own: -DVS_ADRESSE_WEB=https://…
# The line is drawn in 8x8 cells from x = 100, so 67 characters fill the
# 640-pixel screen; the text becomes a C string, hence plain URL characters.
set(VS_ADRESSE_WEB "https://fr.wikipedia.org/wiki/Voile_solaire"
  CACHE STRING "web address shown on the closing screen (67 characters at most)")
string(LENGTH "${VS_ADRESSE_WEB}" vs_adresse_longueur)
if(vs_adresse_longueur GREATER 67)
  message(FATAL_ERROR "VS_ADRESSE_WEB has ${vs_adresse_longueur} characters; 67 fit on the closing screen")
endif()
if(NOT VS_ADRESSE_WEB MATCHES "^[-A-Za-z0-9:/._~%?=&+@!*'(),]+$")
  message(FATAL_ERROR "VS_ADRESSE_WEB may hold letters, digits and :/._~%?=&+@!*'(),- only: ${VS_ADRESSE_WEB}")
endif()

function(vs_adresse_web target)
  target_compile_definitions(${target} PUBLIC VS_ADRESSE_WEB="${VS_ADRESSE_WEB}")
endfunction()
