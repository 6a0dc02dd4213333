; SPDX-License-Identifier: MIT
; The Windows installer of Kavrel, built by makensis from the staged folder
; of the zip (platform/win32/packaging/packaging.cmake gives the defines):
;   VERSION  the version, a.b.c     STAGE  the zip's Kavrel folder
;   ICON     the program's icon     OUTFILE  the installer to write
;   FILES    an include with the lists of the game's files (macros
;            InstallDataFiles, RemoveDataFiles and RemoveWorkingFiles)
;
; Per user by default, into %LOCALAPPDATA%\Programs\Kavrel with no
; administrator; with administrator rights the player may choose every user,
; into Program Files. The program goes into the installation folder, its
; pictures and sounds into data\ there: a game that finds data\ beside itself
; knows it is installed and works in %LOCALAPPDATA%\Kavrel.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The build's file times stay out of the installer, so the same sources give
; the same installer; installed files get the time of their installation.
SetDateSave off

!define APP_NAME "Kavrel"
!define PUBLISHER "Kavrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kavrel"
!define WORKING_FOLDER "Kavrel"

!include "${FILES}"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"
ManifestDPIAware true
ManifestSupportedOS Win10

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP_NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT License"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kavrel" SecGame
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\kavrel.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\THIRD-PARTY-NOTICES.txt"
  SetOutPath "$INSTDIR\data"
  !insertmacro InstallDataFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The game is started in its installation folder; it works elsewhere.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\kavrel.exe" "" "$INSTDIR\kavrel.exe" 0

  ; A program named on its own, quoted, with the mode it was installed in,
  ; so that its uninstaller cleans the same place.
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $0 "/AllUsers"
  ${Else}
    StrCpy $0 "/CurrentUser"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kavrel.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $0 /S'
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\kavrel.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  !insertmacro RemoveDataFiles "$INSTDIR\data"
  RMDir "$INSTDIR\data"
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: a folder the player chose may hold files of theirs.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; A user's own uninstall key and programs folder may have come with this
  ; game: they go when nothing else is left in them. The machine's are
  ; Windows' own.
  ${If} $MultiUser.InstallMode == "CurrentUser"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}

  ; The game's working folder is the uninstalling user's own, in either
  ; mode: what the game made there goes, and the folder if nothing else is
  ; left in it.
  SetShellVarContext current
  !insertmacro RemoveDataFiles "$LOCALAPPDATA\${WORKING_FOLDER}"
  !insertmacro RemoveWorkingFiles "$LOCALAPPDATA\${WORKING_FOLDER}"
  ; A copy cut short by a crash, under the name the game gives it meanwhile.
  Delete "$LOCALAPPDATA\${WORKING_FOLDER}\*.part"
  RMDir "$LOCALAPPDATA\${WORKING_FOLDER}"
SectionEnd
