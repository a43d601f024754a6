# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`, where CMAKE_INSTALL_PREFIX is the prefix really
# installed into (--prefix included). A menu starts the program without the
# user's shell, so outside the folders on everyone's PATH the entry names it
# by its full path: ~/.local/bin, for one, is on the PATH of a login shell only.
# In: VS_DESKTOP_IN, VS_BINDIR and VS_APPDIR (relative to the prefix, or
# absolute), VS_SCRATCH (a folder for the written entry).
if(IS_ABSOLUTE "${VS_BINDIR}")
  set(bindir "${VS_BINDIR}")
else()
  set(bindir "${CMAKE_INSTALL_PREFIX}/${VS_BINDIR}")
endif()
if(bindir STREQUAL "/usr/bin" OR bindir STREQUAL "/usr/local/bin")
  set(exec "voile-solaire")
else()
  set(exec "${bindir}/voile-solaire")
  # The desktop entry's rules: % doubled; a path with a reserved character
  # quoted, with " ` $ \ escaped inside the quotes, and every \ of the value
  # then doubled as in any string of the file.
  string(REPLACE "%" "%%" exec "${exec}")
  if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
endif()
file(READ "${VS_DESKTOP_IN}" entry)
string(REGEX MATCH "\nExec=[^\n]*" line "${entry}")
string(REPLACE "${line}" "\nExec=${exec}" entry "${entry}")
# Written where no other install running at the same time writes, and
# installed the way install(FILES) does, DESTDIR and manifest included.
if(NOT IS_ABSOLUTE "${VS_APPDIR}")
  set(VS_APPDIR "${CMAKE_INSTALL_PREFIX}/${VS_APPDIR}")
endif()
string(RANDOM LENGTH 16 scratch)
set(scratch "${VS_SCRATCH}/desktop-${scratch}")
get_filename_component(name "${VS_DESKTOP_IN}" NAME)
file(WRITE "${scratch}/${name}" "${entry}")
file(INSTALL DESTINATION "${VS_APPDIR}" TYPE FILE FILES "${scratch}/${name}")
file(REMOVE_RECURSE "${scratch}")
