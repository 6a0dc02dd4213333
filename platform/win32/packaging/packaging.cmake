# SPDX-License-Identifier: MIT
# What players download for Windows, made by every build:
#   kavrel-windows.zip              a folder Kavrel with the program, its
#                                   pictures and sounds, README.txt,
#                                   LICENSE.txt and THIRD-PARTY-NOTICES.txt
#   KavrelSetup-<version>.exe       the same, as an NSIS installer
# both beside the build's game/ folder. Included by app/CMakeLists.txt, which
# names the game's files.
set(win32_packaging ${PROJECT_SOURCE_DIR}/platform/win32/packaging)
set(KAVREL_STAGE_DIR ${CMAKE_BINARY_DIR}/package/Kavrel)
set(KAVREL_ZIP ${CMAKE_BINARY_DIR}/kavrel-windows.zip)
set(KAVREL_INSTALLER ${CMAKE_BINARY_DIR}/KavrelSetup-${PROJECT_VERSION}.exe)
set(text_dir ${CMAKE_BINARY_DIR}/package/text)

# Windows' own line ends, so that every editor shows the texts as written.
configure_file(${win32_packaging}/README.txt.in ${text_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${text_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${win32_packaging}/THIRD-PARTY-NOTICES.txt ${text_dir}/THIRD-PARTY-NOTICES.txt
               @ONLY NEWLINE_STYLE CRLF)
set(KAVREL_TEXT_FILES README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)

# The files the game makes in its working folder: the BMP files it converts
# its JPEG pictures into, and the lock it holds while it runs.
set(KAVREL_WORKING_FILES kavrel.lock)
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  if(file MATCHES "\\.jpg$")
    string(REGEX REPLACE "\\.jpg$" ".bmp" converted "${file}")
    list(APPEND KAVREL_WORKING_FILES "${converted}")
  endif()
endforeach()

# The lists the installer script takes from here, as NSIS macros.
set(nsh "; Made by platform/win32/packaging/packaging.cmake\n!macro InstallDataFiles\n")
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  string(APPEND nsh "  File \"${KAVREL_STAGE_DIR}/${file}\"\n")
endforeach()
string(APPEND nsh "!macroend\n!macro RemoveDataFiles FOLDER\n")
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  string(APPEND nsh "  Delete \"\${FOLDER}\\${file}\"\n")
endforeach()
string(APPEND nsh "!macroend\n!macro RemoveWorkingFiles FOLDER\n")
foreach(file IN LISTS KAVREL_WORKING_FILES)
  string(APPEND nsh "  Delete \"\${FOLDER}\\${file}\"\n")
endforeach()
string(APPEND nsh "!macroend\n")
set(KAVREL_INSTALLER_FILES ${CMAKE_BINARY_DIR}/package/files.nsh)
file(CONFIGURE OUTPUT ${KAVREL_INSTALLER_FILES} CONTENT "${nsh}" @ONLY)

set(staged "")
set(stage_commands "")
foreach(file IN LISTS KAVREL_RUNNABLE_FILES)
  list(APPEND staged "${KAVREL_STAGE_DIR}/${file}")
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy "${KAVREL_ASSETS}/${file}"
       "${KAVREL_STAGE_DIR}/${file}")
endforeach()
foreach(file IN LISTS KAVREL_TEXT_FILES)
  list(APPEND staged "${KAVREL_STAGE_DIR}/${file}")
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy "${text_dir}/${file}"
       "${KAVREL_STAGE_DIR}/${file}")
endforeach()
list(APPEND staged "${KAVREL_STAGE_DIR}/kavrel.exe")
list(TRANSFORM KAVREL_RUNNABLE_FILES PREPEND "${KAVREL_ASSETS}/" OUTPUT_VARIABLE asset_paths)
list(TRANSFORM KAVREL_TEXT_FILES PREPEND "${text_dir}/" OUTPUT_VARIABLE text_paths)
add_custom_command(
  OUTPUT ${staged}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KAVREL_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KAVREL_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kavrel> ${KAVREL_STAGE_DIR}/kavrel.exe
  ${stage_commands}
  DEPENDS kavrel ${asset_paths} ${text_paths}
  COMMENT "Laying out the Kavrel folder of the zip and the installer"
  VERBATIM)

# The files in a fixed order, with one fixed time (the last commit's when
# SOURCE_DATE_EPOCH says it, as for the Debian package) set on a copy made
# for the purpose, and without the extra fields that would carry access
# times: the same sources give the same zip. The staged files keep their own
# times, which the build goes by.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(zip_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(zip_epoch 946684800)  # 2000-01-01
endif()
set(zip_root ${CMAKE_BINARY_DIR}/package/zip)
set(zip_members "Kavrel/kavrel.exe")
foreach(file IN LISTS KAVREL_RUNNABLE_FILES KAVREL_TEXT_FILES)
  list(APPEND zip_members "Kavrel/${file}")
endforeach()
find_program(KAVREL_ZIP_PROGRAM zip REQUIRED)
add_custom_command(
  OUTPUT ${KAVREL_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KAVREL_ZIP} ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KAVREL_STAGE_DIR} ${zip_root}/Kavrel
  COMMAND find ${zip_root}/Kavrel -type f -exec touch -d @${zip_epoch} {} +
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_root}
          ${CMAKE_COMMAND} -E env TZ=UTC ${KAVREL_ZIP_PROGRAM} -X -q ${KAVREL_ZIP} ${zip_members}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root}
  DEPENDS ${staged}
  COMMENT "Packing kavrel-windows.zip"
  VERBATIM)

find_program(KAVREL_MAKENSIS makensis REQUIRED)
add_custom_command(
  OUTPUT ${KAVREL_INSTALLER}
  COMMAND ${KAVREL_MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} -DSTAGE=${KAVREL_STAGE_DIR}
          -DICON=${CMAKE_CURRENT_BINARY_DIR}/kavrel.ico -DFILES=${KAVREL_INSTALLER_FILES}
          -DOUTFILE=${KAVREL_INSTALLER} ${win32_packaging}/installer.nsi
  DEPENDS ${staged} ${CMAKE_CURRENT_BINARY_DIR}/kavrel.ico ${win32_packaging}/installer.nsi
          ${KAVREL_INSTALLER_FILES}
  COMMENT "Making KavrelSetup-${PROJECT_VERSION}.exe"
  VERBATIM)
add_custom_target(kavrel_windows_packages ALL DEPENDS ${KAVREL_ZIP} ${KAVREL_INSTALLER})

# For the tests of what players download.
string(REPLACE ";" "|" runnable_files "${KAVREL_RUNNABLE_FILES}")
set(KAVREL_RUNNABLE_FILE_NAMES "${runnable_files}" PARENT_SCOPE)
set(KAVREL_ZIP ${KAVREL_ZIP} PARENT_SCOPE)
set(KAVREL_INSTALLER ${KAVREL_INSTALLER} PARENT_SCOPE)
