# SPDX-License-Identifier: MIT
# Installing the game the way Debian lays out games; debian/rules packages
# what this installs. Included from app/, where the game is built:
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

# The icon set of the window picture icon.bmp, the same artwork in every
# size, as ":/icons/icon.bmp/kavrel-N.png": every window whose icon is that
# picture carries them all (platform/linux/forms/desktop_session.h).
set(window_icons "")
foreach(icon IN LISTS KAVREL_ICON_SET)
  if(EXISTS ${icon} AND icon MATCHES "/([0-9]+)x[0-9]+/apps/kavrel.png$")
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS kavrel-${CMAKE_MATCH_1}.png)
    list(APPEND window_icons ${icon})
  endif()
endforeach()
if(window_icons)
  qt_add_resources(kavrel kavrel_icons PREFIX /icons/icon.bmp FILES ${window_icons})
endif()

# The desktop entry, and what names the version: the man page and the
# AppStream metainfo, with every release of debian/changelog. All of it is
# written when the build is configured, so installing needs nothing built
# but the game.
configure_file(${KAVREL_LINUX_DIR}/kavrel.desktop.in
               ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.desktop @ONLY)
kavrel_version_files(${PROJECT_SOURCE_DIR} ${KAVREL_LINUX_OUT} ${KAVREL_DESKTOP_ID})

install(TARGETS kavrel RUNTIME DESTINATION ${KAVREL_INSTALL_BINDIR})
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  if(EXISTS "${KAVREL_ASSETS}/${file}")
    install(FILES "${KAVREL_ASSETS}/${file}" DESTINATION ${KAVREL_INSTALL_DATADIR})
  endif()
endforeach()
install(FILES ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${KAVREL_LINUX_OUT}/${KAVREL_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
# Uncompressed: the package's helpers compress them as Debian wants.
install(FILES ${KAVREL_LINUX_OUT}/kavrel.6 DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${PROJECT_SOURCE_DIR}/debian/changelog
        DESTINATION share/doc/kavrel)
if(EXISTS ${KAVREL_ASSETS}/icons/hicolor)
  install(DIRECTORY ${KAVREL_ASSETS}/icons/hicolor DESTINATION share/icons
          FILES_MATCHING PATTERN "kavrel.png" PATTERN "kavrel.svg")
else()
  message(WARNING "packaging: assets/icons/hicolor is missing; no desktop icon will be installed")
endif()
