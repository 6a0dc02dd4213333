#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's windows as the desktop sees them: where they are placed, how
# the program ends when the system asks it to, and a write the system
# refuses.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# Sets FRAME_X, FRAME_Y, FRAME_W, FRAME_H: the window as the user sees it,
# with the frame the window manager put round it.
frame_geometry() {
  geometry "$1"
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' || echo "0, 0, 0, 0")
  local left right top bottom
  IFS=', ' read -r left right top bottom <<<"$extents"
  FRAME_X=$((WIN_X - left))
  FRAME_Y=$((WIN_Y - top))
  FRAME_W=$((WIN_W + left + right))
  FRAME_H=$((WIN_H + top + bottom))
}

# The frame's middle within a pixel of the middle of the screen's free area.
centred() {
  frame_geometry "$1"
  read -r AREA_X AREA_Y AREA_W AREA_H _ < <(xprop -root _NET_WORKAREA | grep -o "[0-9][0-9, ]*$" | tr -d ,)
  local dx=$((2 * FRAME_X + FRAME_W - 2 * AREA_X - AREA_W))
  local dy=$((2 * FRAME_Y + FRAME_H - 2 * AREA_Y - AREA_H))
  [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ]
}

in_a_game() {
  make_game_dir
  start_game
  past_splash
  key F2
  wait_for "the craft on the play area" play_area_has "$C_LEVEL" 0 200 300 130
}

# The game ends as Exit ends it: the converted background deleted, the two
# sheets kept, no temporary file left, a clean exit.
ends_like_exit() {
  local rc=0
  wait_game_end || rc=$?
  [ $rc -eq 0 ] || fail "exit status $rc"
  [ -f "$GAME_DIR/bg.bmp" ] && fail "bg.bmp is still there"
  [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ] || fail "a sheet is gone"
  compgen -G "$GAME_DIR/.kavrel-save-*" >/dev/null && fail "a temporary file is left"
  true
}

about_active() { ABOUT=$(game_windows "About Kavrel") && [ -n "$ABOUT" ] && [ "$(active_window)" = "$ABOUT" ]; }

# With a hive that names no system-information tool, the About box's System
# Info button shows the message "System Information Is Unavailable At This
# Time".
sys_info_message() {
  printf 'Windows Registry Editor Version 5.00\n\n' >"$WORK/hive.reg"
  geometry "$ABOUT"
  xdotool mousemove --sync $((WIN_X + (284 + 41) * SCALE_PERCENT / 100)) \
    $((WIN_Y + (253 + 11) * SCALE_PERCENT / 100)) click 1
  wait_for "the message box" message_box
}

# A message box stands in the middle of the screen, frame and all, as the
# windows do, wherever the About box it belongs to stands.
message_box_centred() {
  centred "$MSG" || fail "$1: message box frame at $FRAME_X,$FRAME_Y ${FRAME_W}x$FRAME_H, not centred"
}

# At SCALE_PERCENT per cent, the windows' sizes on the screen grow with it.
SCALE_PERCENT=100
message_boxes_at() {
  SCALE_PERCENT=${1:-100}
  SPLASH_W=$(((SPLASH_W * SCALE_PERCENT + 50) / 100))
  MAIN_W=$(((MAIN_W * SCALE_PERCENT + 50) / 100))
  make_game_dir
  start_game KAVREL_REGISTRY="$WORK/hive.reg" QT_SCALE_FACTOR="$((SCALE_PERCENT / 100)).$((SCALE_PERCENT % 100))"
  past_splash
  key alt+h a
  wait_for "the About box active" about_active
  sys_info_message
  message_box_centred "over the About box"
  save_screen "${E2E_SHOTS:-$WORK}/message-box-$SCALE_PERCENT.png"
  key Return
  wait_for "the message box to go" no_message_box
  wait_for "the About box active again" about_active
  xdotool windowmove "$ABOUT" 10 20
  wait_for "the About box moved" about_moved
  sys_info_message
  message_box_centred "over the moved About box"
  save_screen "${E2E_SHOTS:-$WORK}/message-box-$SCALE_PERCENT-moved.png"
  key Return
  wait_for "the message box to go" no_message_box
}
about_moved() { geometry "$ABOUT"; [ "$WIN_X" -lt 100 ] && [ "$WIN_Y" -lt 100 ]; }

case ${1:?case} in
  message_boxes_are_centred_frame_and_all) message_boxes_at ;;
  message_boxes_are_centred_at_scale_one_and_a_half) message_boxes_at 150 ;;
  windows_are_centred_frame_and_all)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    centred "$SPLASH" || fail "splash frame at $FRAME_X,$FRAME_Y ${FRAME_W}x$FRAME_H, not centred"
    key a
    find_main_window
    centred "$MAIN" || fail "main frame at $FRAME_X,$FRAME_Y ${FRAME_W}x$FRAME_H, not centred"
    save_screen "${E2E_SHOTS:-$WORK}/centred.png"
    ;;
  ended_by_sigterm_during_a_game) in_a_game; kill -TERM "$GAME_PID"; ends_like_exit ;;
  ended_by_sigint_during_a_game) in_a_game; kill -INT "$GAME_PID"; ends_like_exit ;;
  ended_by_sighup_during_a_game) in_a_game; kill -HUP "$GAME_PID"; ends_like_exit ;;
  ended_by_sigterm_before_a_game)
    make_game_dir
    start_game
    past_splash
    kill -TERM "$GAME_PID"
    ends_like_exit
    ;;
  a_write_past_the_file_size_limit_is_reported)
    # 300 KiB: the background's BMP, about 1.1 MB, does not fit.
    make_game_dir
    GAME_FILE_LIMIT=300 start_game
    wait_for_splash_with_the_keyboard
    key a
    wait_for "the error message" message_box
    wait_for "the error written out" grep -q "Run-time error" "$GAME_DIR/stderr"
    message_box_centred "the run-time error"
    key Return
    rc=0
    wait_game_end || rc=$?
    [ $rc -eq 1 ] || fail "exit status $rc, not the 1 of a reported error"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
