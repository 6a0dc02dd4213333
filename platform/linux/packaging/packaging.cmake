# SPDX-License-Identifier: MIT
# Installing the game the way Debian lays out games, and the Debian package
# made from that by CPack. Included from app/, where the game is built:
#   <prefix>/games/kavrel                    the executable
#   <prefix>/share/games/kavrel/             the pictures and sounds it reads
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man6, doc/kavrel
# The installed game writes nothing there: it finds its data beside its
# executable at the same relative place and works in the user's cache folder
# (platform/linux/forms/game_folder.cpp).
set(KAVREL_INSTALL_BINDIR games CACHE STRING "Folder of the installed executable, below the prefix")
set(KAVREL_INSTALL_DATADIR share/games/kavrel CACHE STRING
    "Folder of the installed pictures and sounds, below the prefix")
# Kept in the cache, so that the tests see the same names.
set(KAVREL_DESKTOP_ID org.example.kavrel CACHE INTERNAL "")
# Qt names the windows' class after the application, and the game names the
# application after its title.
set(KAVREL_WINDOW_CLASS KAVREL CACHE INTERNAL "")
set(KAVREL_LINUX_OUT ${CMAKE_BINARY_DIR}/linux CACHE INTERNAL "")
set(KAVREL_LINUX_DIR ${CMAKE_CURRENT_LIST_DIR})

# The runtime learns the layout from here, so the two cannot disagree.
file(RELATIVE_PATH data_from_executable /${KAVREL_INSTALL_BINDIR} /${KAVREL_INSTALL_DATADIR})
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/platform/linux/forms/game_folder.cpp
  ${PROJECT_SOURCE_DIR}/platform/linux/forms/desktop_session.cpp
  TARGET_DIRECTORY kavrel_forms
  PROPERTIES COMPILE_DEFINITIONS
    "KAVREL_DATA_FROM_EXECUTABLE=\"${data_from_executable}\";KAVREL_DESKTOP_ID=\"${KAVREL_DESKTOP_ID}\"")

# Every window carries the icon, in all its sizes, as ":/icons/kavrel-N.png".
set(icon_sizes 16 22 24 32 48 64 128 256)
set(window_icons "")
foreach(size IN LISTS icon_sizes)
  set(icon ${KAVREL_ASSETS}/icons/hicolor/${size}x${size}/apps/kavrel.png)
  if(EXISTS ${icon})
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS kavrel-${size}.png)
    list(APPEND window_icons ${icon})
  endif()
endforeach()
if(window_icons)
  qt_add_resources(kavrel kavrel_icons PREFIX /icons FILES ${window_icons})
endif()

# The desktop entry, the AppStream metainfo and the Debian copyright file.
configure_file(${KAVREL_LINUX_DIR}/kavrel.desktop.in
               ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.desktop @ONLY)
configure_file(${KAVREL_LINUX_DIR}/metainfo.xml.in
               ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.metainfo.xml @ONLY)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(licence_text "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND licence_text " .\n")
  else()
    string(APPEND licence_text " ${line}\n")
  endif()
endforeach()
file(WRITE ${KAVREL_LINUX_OUT}/copyright.new
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: kavrel\n\n"
     "Files: *\nCopyright: 2026 The Kavrel developers\nLicense: Expat\n"
     "${licence_text}")
file(COPY_FILE ${KAVREL_LINUX_OUT}/copyright.new ${KAVREL_LINUX_OUT}/copyright ONLY_IF_DIFFERENT)

# Man pages and changelogs are shipped compressed, without a time stamp in
# the gzip header, so the package is the same for the same sources.
set(compressed "")
foreach(pair "kavrel.6:kavrel.6.gz" "changelog:changelog.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${KAVREL_LINUX_OUT}/${target}
    COMMAND ${CMAKE_COMMAND} -E copy ${KAVREL_LINUX_DIR}/${source} ${KAVREL_LINUX_OUT}/${source}
    COMMAND gzip -9nf ${KAVREL_LINUX_OUT}/${source}
    DEPENDS ${KAVREL_LINUX_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND compressed ${KAVREL_LINUX_OUT}/${target})
endforeach()
add_custom_target(kavrel_linux_files ALL DEPENDS ${compressed})
# Installed with the game, so built with it: `cmake --install` after
# building the game alone must find them.
add_dependencies(kavrel kavrel_linux_files)

install(TARGETS kavrel RUNTIME DESTINATION ${KAVREL_INSTALL_BINDIR})
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  if(EXISTS "${KAVREL_ASSETS}/${file}")
    install(FILES "${KAVREL_ASSETS}/${file}" DESTINATION ${KAVREL_INSTALL_DATADIR})
  endif()
endforeach()
install(FILES ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${KAVREL_LINUX_OUT}/kavrel.6.gz DESTINATION share/man/man6)
install(FILES ${KAVREL_LINUX_OUT}/copyright ${KAVREL_LINUX_OUT}/changelog.gz
        DESTINATION share/doc/kavrel)
if(EXISTS ${KAVREL_ASSETS}/icons/hicolor)
  install(DIRECTORY ${KAVREL_ASSETS}/icons/hicolor DESTINATION share/icons
          FILES_MATCHING PATTERN "kavrel.png" PATTERN "kavrel.svg")
else()
  message(WARNING "packaging: assets/icons/hicolor is missing; no desktop icon will be installed")
endif()

# make package: kavrel_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling arcade shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Your jet flies near the bottom of the play area over scrolling scenery.\n"
    "Enemy aircraft come in from the top, one at a time, along four paths,\n"
    "and fire back. Shoot down fifteen of them and the boss arrives: ten hits\n"
    "on it win the game.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "The Kavrel developers <kavrel@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by name at run time, not linked: Wayland's platform plugin and the
# fonts the windows ask for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
