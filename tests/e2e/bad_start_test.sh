#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts that cannot work: the error is reported in a message box after the
# splash, and the program ends when it is dismissed, without a crash.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

message_box() {
  local id
  for id in $(game_windows KAVREL) $(game_windows ""); do
    geometry "$id"
    [ "$WIN_W" -ne 300 ] && [ "$WIN_W" -ne "$SPLASH_W" ] && { MSG=$id; return 0; }
  done
  return 1
}

reports_and_ends() {
  start_game
  wait_for_splash_with_the_keyboard
  key a
  wait_for "the error message" message_box
  [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/$1.png"
  key Return
  local rc=0
  wait_game_end || rc=$?
  [ $rc -lt 128 ] || fail "the program died of signal $((rc - 128))"
  grep -qiE 'sanitizer|segmentation|core dumped' "$GAME_DIR/stderr" && fail "crash report in stderr"
  true
}

case ${1:?case} in
  missing_sprite_sheet)
    make_game_dir
    rm "$GAME_DIR/Kavrel.jpg"
    reports_and_ends bad-start-missing-sprite-sheet
    [ -f "$GAME_DIR/bg.bmp" ] || fail "bg.bmp, converted before the failure, should stay"
    [ -e "$GAME_DIR/Kavrel.bmp" ] && fail "Kavrel.bmp was written"
    true
    ;;
  unwritable_background)
    # A folder where bg.bmp cannot be written. chmod does not stop root, so a
    # directory takes the file's name instead; that works for everyone.
    make_game_dir
    mkdir "$GAME_DIR/bg.bmp"
    reports_and_ends bad-start-unwritable
    [ -e "$GAME_DIR/Kavrel.bmp" ] && fail "the conversion went on after the failure"
    true
    ;;
  read_only_folder)
    make_game_dir
    chmod a-w "$GAME_DIR"
    if [ "$(id -u)" -eq 0 ]; then
      # Root writes into read-only folders, so the game runs as nobody.
      chmod a+rx "$WORK"
      GAME_AS_NOBODY=1
    fi
    reports_and_ends bad-start-read-only
    chmod u+w "$GAME_DIR"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
