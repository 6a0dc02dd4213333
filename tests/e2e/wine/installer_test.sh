#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer end to end under Wine, each case in a private copy of
# the run's fresh prefix: installed silently, per user and per machine, its
# files, Start-menu shortcut and uninstall entry checked; the game started
# from the shortcut's target; then uninstalled silently, after which the
# prefix's files and registry are as they were before.
source "$(dirname "$0")/../lib.sh"
e2e_enter_xvfb "$@"

: "${KAVREL_INSTALLER:?set KAVREL_INSTALLER to the built KavrelSetup-<version>.exe}"
: "${KAVREL_VERSION:?set KAVREL_VERSION to the version the installer carries}"
: "${KAVREL_SHORTCUT_INFO:?set KAVREL_SHORTCUT_INFO to the built shortcut_info.exe}"
: "${KAVREL_FILE_VERSION:?set KAVREL_FILE_VERSION to the built file_version.exe}"
: "${KAVREL_RUNNABLE_FILES:?set KAVREL_RUNNABLE_FILES to the game files, separated by |}"

IFS='|' read -r -a DATA_FILES <<<"$KAVREL_RUNNABLE_FILES"
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kavrel'

# Whatever runs in the prefix ends first: the registry is then on disk.
prefix_idle() { WINEPREFIX=$CASE_PREFIX wineserver -w; }

# The prefix as files and registry: each value with its key, without the
# times Wine stamps on keys, and without what Wine itself writes again at a
# start with a display (its display adapters and monitors, its own settings).
WINE_OWN_KEYS='^\[(System\\\\CurrentControlSet\\\\(Control\\\\(Class|Video)|Enum)|Software\\\\Wine)(\\\\|\])'
snapshot() {
  prefix_idle
  (cd "$CASE_PREFIX/drive_c" && find . | LC_ALL=C sort) >"$WORK/$1.files"
  local hive
  for hive in system user userdef; do
    OWN=$WINE_OWN_KEYS awk -v hive="$hive" '
      /^#/ { next }
      /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); skip = key ~ ENVIRON["OWN"]; if (!skip) print hive " " key; next }
      !skip && NF { print hive " " key " " $0 }' "$CASE_PREFIX/$hive.reg"
  done >"$WORK/$1.reg"
}

# What the uninstaller leaves is what it leaves on Windows too: it runs from
# a copy of itself in the temporary folder, which it hands to Windows to
# delete at the next start. Nothing else may differ.
# Lines of the file list named in KEPT (a pattern) may be new too.
nothing_left() {
  local files registry
  files=$(diff "$WORK/before.files" "$WORK/after.files" | grep '^[<>]' | grep -v '^> \./users/[^/]*/Temp/~nsu[0-9]*\.tmp\(/Un\.exe\)\?$' |
    grep -v "^> ${KEPT:-^$}" || true)
  registry=$(diff "$WORK/before.reg" "$WORK/after.reg" | grep '^[<>]' | grep -v '^> system .* "PendingFileRenameOperations"=str(7):"\\\\??\\\\C:\\\\users\\\\[^\\]*\\\\Temp\\\\~nsu' || true)
  [ -z "$files" ] || fail "files left or lost by the uninstaller: $files"
  [ -z "$registry" ] || fail "registry left or lost by the uninstaller: $registry"
}

# A listing of a folder with sizes and times, to tell that nothing changed.
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | LC_ALL=C sort); }

installed_files_present() {
  local folder=$1 name
  for name in kavrel.exe uninstall.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$folder/$name" ] || fail "$name is not installed"
  done
  for name in "${DATA_FILES[@]}"; do
    [ -f "$folder/data/$name" ] || fail "data\\$name is not installed"
  done
  cmp -s "$folder/kavrel.exe" "$KAVREL_GAME" || fail "the installed kavrel.exe is not the built one"
}

# Sets TARGET and START_IN from the shortcut, read by the shell's interface.
read_shortcut() {
  local info
  info=$(wine_in_case "$KAVREL_SHORTCUT_INFO" "$1" | tr -d '\r') || fail "the shortcut $1 cannot be read"
  TARGET=$(sed -n 1p <<<"$info")
  START_IN=$(sed -n 2p <<<"$info")
  ARGUMENTS=$(sed -n 3p <<<"$info")
}

# Checks the uninstall entry under ROOT (HKCU or HKLM) and sets QUIET to its
# QuietUninstallString.
check_uninstall_entry() {
  local root=$1 folder=$2 entry name
  entry=$(wine_in_case reg query "$root\\$UNINSTALL_KEY" | tr -d '\r') || fail "no uninstall entry in $root"
  for name in DisplayName DisplayVersion Publisher DisplayIcon EstimatedSize UninstallString \
              QuietUninstallString; do
    grep -q "^ *$name " <<<"$entry" || fail "the uninstall entry has no $name"
  done
  value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
  [ "$(value DisplayName)" = "Kavrel" ] || fail "DisplayName $(value DisplayName)"
  [ "$(value DisplayVersion)" = "$KAVREL_VERSION" ] || fail "DisplayVersion $(value DisplayVersion)"
  [ "$(value DisplayIcon)" = "$folder\\kavrel.exe,0" ] || fail "DisplayIcon $(value DisplayIcon)"
  [ $(($(value EstimatedSize))) -gt 500 ] || fail "EstimatedSize $(value EstimatedSize) KB"
  [ "$(value UninstallString)" = "\"$folder\\uninstall.exe\" $3" ] || fail "UninstallString $(value UninstallString)"
  QUIET=$(value QuietUninstallString)
  [ "$QUIET" = "\"$folder\\uninstall.exe\" $3 /S" ] || fail "QuietUninstallString $QUIET"
}

# The game from the shortcut's target, in its working folder;
# GAME_AS_STANDARD_USER=1 runs it as a standard user (as_standard_user).
start_installed() {
  GAME_DIR=$WORK/game-output
  mkdir -p "$GAME_DIR"
  STANDARD_USER=()
  [ -n "${GAME_AS_STANDARD_USER:-}" ] && as_standard_user
  (cd "$(linux_path "$START_IN")" && exec "${STANDARD_USER[@]}" env WINEPREFIX="$CASE_PREFIX" \
     "$KAVREL_SOURCE_DIR/scripts/wine-run" "$TARGET" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
}

converted_in() { [ -f "$1/bg.bmp" ] && [ -f "$1/Kavrel.bmp" ] && [ -f "$1/Kavrel mask.bmp" ]; }

play_area_moves() {
  shoot
  convert "$WORK/screen.ppm" -crop "300x330+$PLAY_X+$PLAY_Y" +repage "$WORK/now.ppm"
  if [ -f "$WORK/first.ppm" ]; then
    ! cmp -s "$WORK/first.ppm" "$WORK/now.ppm"
  else
    mv "$WORK/now.ppm" "$WORK/first.ppm"
    return 1
  fi
}

# Plays a little from the shortcut's target and ends with Exit; the game must
# work in %LOCALAPPDATA%\Kavrel and leave the installation as it was.
play_installed() {
  local installation=$1 shot=$2 working
  working=$(local_working_folder)
  listing "$installation" >"$WORK/installation.before"
  start_installed
  past_splash
  key F2
  wait_for "the converted pictures in the working folder" converted_in "$working"
  wait_for "the play area scrolling" play_area_moves
  [ -n "${KAVREL_SHOTS:-}" ] && [ -n "$shot" ] && save_screen "$KAVREL_SHOTS/$shot.png"
  local name
  for name in "${DATA_FILES[@]}"; do
    cmp -s "$installation/data/$name" "$working/$name" || fail "no copy of $name in the working folder"
  done
  key Escape
  key ctrl+e
  local rc=0
  wait_game_end || rc=$?
  [ $rc -eq 0 ] || fail "the game ended with status $rc: $(cat "$GAME_DIR/stderr")"
  [ -e "$working/bg.bmp" ] && fail "bg.bmp stayed in the working folder"
  [ -e "$working/kavrel.lock" ] && fail "the lock stayed in the working folder"
  listing "$installation" >"$WORK/installation.after"
  cmp -s "$WORK/installation.before" "$WORK/installation.after" ||
    fail "the game wrote into its installation: $(diff "$WORK/installation.before" "$WORK/installation.after")"
}

# Runs the entry's QuietUninstallString as Windows would, then compares the
# prefix with the one before the installation.
uninstall_quietly() {
  local program=${QUIET#\"}
  program=${program%%\"*}
  local arguments=${QUIET#\"$program\" }
  # shellcheck disable=SC2086 # the entry's arguments, split as Windows splits them
  wine_in_case "$program" $arguments || fail "the uninstaller failed"
  snapshot after
  nothing_left
}

case ${1:?case} in
  per_user_install_plays_and_uninstalls_clean)
    case_prefix
    wine_in_case reg query 'HKCU\Software' >/dev/null  # Wine's own first-start changes
    snapshot before
    # The installer and its uninstaller as Explorer shows them.
    shown=$(wine_in_case "$KAVREL_FILE_VERSION" "$KAVREL_INSTALLER" | tr -d '\r')
    [ "$shown" = "Kavrel|$KAVREL_VERSION|icon" ] || fail "the installer shows itself as $shown"
    wine_in_case "$KAVREL_INSTALLER" /S || fail "the installer failed"
    prefix_idle
    user=$(wine_user)
    shown=$(wine_in_case "$KAVREL_FILE_VERSION" "C:\\users\\$user\\AppData\\Local\\Programs\\Kavrel\\uninstall.exe" | tr -d '\r')
    [ "$shown" = "Kavrel|$KAVREL_VERSION|icon" ] || fail "the uninstaller shows itself as $shown"
    folder="C:\\users\\$user\\AppData\\Local\\Programs\\Kavrel"
    installed_files_present "$(linux_path "$folder")"
    read_shortcut "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Kavrel.lnk"
    [ "$TARGET" = "$folder\\kavrel.exe" ] || fail "the shortcut starts $TARGET"
    [ "$START_IN" = "$folder" ] || fail "the shortcut starts in $START_IN"
    [ -z "$ARGUMENTS" ] || fail "the shortcut passes $ARGUMENTS"
    check_uninstall_entry HKCU "$folder" /CurrentUser
    [ -e "$CASE_PREFIX/drive_c/Program Files/Kavrel" ] && fail "installed per machine too"
    play_installed "$(linux_path "$folder")" windows-start-menu-game
    uninstall_quietly
    ;;
  per_machine_install_plays_from_read_only_program_files)
    case_prefix
    wine_in_case reg query 'HKCU\Software' >/dev/null
    snapshot before
    wine_in_case "$KAVREL_INSTALLER" /S /AllUsers || fail "the installer failed"
    prefix_idle
    folder='C:\Program Files\Kavrel'
    installed_files_present "$(linux_path "$folder")"
    read_shortcut 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kavrel.lnk'
    [ "$TARGET" = "$folder\\kavrel.exe" ] || fail "the shortcut starts $TARGET"
    [ "$START_IN" = "$folder" ] || fail "the shortcut starts in $START_IN"
    check_uninstall_entry HKLM "$folder" /AllUsers
    wine_in_case reg query "HKCU\\$UNINSTALL_KEY" >/dev/null 2>&1 && fail "an entry per user too"
    # As a standard user finds Program Files: nothing in it can be written.
    chmod -R a-w "$(linux_path "$folder")"
    chmod a-w "$(linux_path 'C:\Program Files')"
    GAME_AS_STANDARD_USER=1 play_installed "$(linux_path "$folder")" windows-per-machine-game
    chmod u+w "$(linux_path 'C:\Program Files')"
    chmod -R u+w "$(linux_path "$folder")"
    # A file of the player's in the working folder stays, and so the folder;
    # a copy a crash cut short goes.
    working=$(local_working_folder)
    echo "the player's own" >"$working/notes.txt"
    echo "half a copy" >"$working/bg.jpg.4242.part"
    KEPT="\./users/$(wine_user)/AppData/Local/Kavrel\(/notes\.txt\)\?$" uninstall_quietly
    [ "$(cat "$working/notes.txt")" = "the player's own" ] || fail "the player's file was changed"
    [ "$(ls "$working")" = "notes.txt" ] || fail "the working folder holds $(ls "$working")"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
