# SPDX-License-Identifier: GPL-3.0-or-later
# The messages people read outside the game's screens, in their language:
# po/LANG.po, and po/plot/LANG.po for voile-solaire-plot, compiled with
# msgfmt into the build's locale/ folder (where the programs find them when
# they run from the build) and installed under the system's locale folder.
# `cmake --build build --target pot` extracts the program's English texts
# anew into po/voile-solaire.pot and merges them into each po/LANG.po.
find_program(VS_MSGFMT msgfmt)
find_program(VS_XGETTEXT xgettext)
find_program(VS_MSGMERGE msgmerge)
set(VS_BUILD_LOCALEDIR ${CMAKE_BINARY_DIR}/locale)
target_compile_definitions(voile_platform PRIVATE
  VS_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}" VS_BUILD_DIR="${CMAKE_BINARY_DIR}"
  VS_BUILD_LOCALEDIR="${VS_BUILD_LOCALEDIR}")

file(GLOB VS_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
if(VS_MSGFMT)
  set(VS_MO_FILES)
  foreach(po ${VS_PO_FILES})
    get_filename_component(lang ${po} NAME_WE)
    set(mo ${VS_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES/voile-solaire.mo)
    add_custom_command(
      OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VS_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES
      COMMAND ${VS_MSGFMT} --check -o ${mo} ${po}
      DEPENDS ${po}
      COMMENT "Compiling the ${lang} messages")
    list(APPEND VS_MO_FILES ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
  endforeach()
  add_custom_target(voile_translations ALL DEPENDS ${VS_MO_FILES})
  add_dependencies(voile-solaire voile_translations)

  # voile-solaire-plot's own catalogues, po/plot/LANG.po, alike.
  file(GLOB VS_PLOT_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/plot/*.po)
  set(VS_PLOT_MO_FILES)
  foreach(po ${VS_PLOT_PO_FILES})
    get_filename_component(lang ${po} NAME_WE)
    set(mo ${VS_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES/voile-solaire-plot.mo)
    add_custom_command(
      OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VS_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES
      COMMAND ${VS_MSGFMT} --check-format -o ${mo} ${po}
      DEPENDS ${po}
      COMMENT "Compiling voile-solaire-plot's ${lang} messages")
    list(APPEND VS_PLOT_MO_FILES ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
  endforeach()
  add_custom_target(plot_catalogue ALL DEPENDS ${VS_PLOT_MO_FILES})
else()
  message(WARNING "msgfmt not found (Debian: gettext): the messages stay in English, voile-solaire-plot's too")
endif()

find_program(VS_MSGATTRIB msgattrib)
if(VS_XGETTEXT AND VS_MSGMERGE AND VS_MSGATTRIB)
  set(VS_POT ${CMAKE_SOURCE_DIR}/po/voile-solaire.pot)
  set(merges)
  # The catalogues keep a message to a line, as they are written by hand, and
  # drop what the sources no longer say: the catalogue's test refuses it.
  foreach(po ${VS_PO_FILES})
    list(APPEND merges
      COMMAND ${VS_MSGMERGE} --quiet --no-wrap --update --backup=none ${po} ${VS_POT}
      COMMAND ${VS_MSGATTRIB} --no-wrap --no-obsolete -o ${po} ${po})
  endforeach()
  add_custom_target(pot
    COMMAND ${CMAKE_SOURCE_DIR}/po/extract.sh ${CMAKE_SOURCE_DIR} ${VS_POT}
    ${merges}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Extracting the messages into po/voile-solaire.pot")
endif()
