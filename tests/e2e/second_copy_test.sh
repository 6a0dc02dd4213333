#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two copies of the game started in one folder: the second says that the
# game is already running and ends, and the first plays on undisturbed; a
# copy that crashed keeps no later copy from starting.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# Starts a second copy in $GAME_DIR; SECOND_PID names it.
start_second_copy() {
  (cd "$GAME_DIR" && exec env SDL_AUDIODRIVER=dummy ./kavrel >"$WORK/second.out" 2>&1) &
  SECOND_PID=$!
}

# The second copy's windows: its message box, titled with the game's title.
second_copy_box() {
  SECOND_BOX=$(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '^KAVREL$' 2>/dev/null | head -1)
  [ -n "$SECOND_BOX" ]
}
second_copy_gone() { ! kill -0 "$SECOND_PID" 2>/dev/null; }

case ${1:?case} in
  a_second_copy_in_the_folder_says_so_and_ends)
    make_game_dir
    start_game
    past_splash
    key space
    wait_for "the converted background" test -f "$GAME_DIR/bg.bmp"
    start_second_copy
    wait_for "the second copy's message box" second_copy_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/second-copy-already-running.png"
    for id in $(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '' 2>/dev/null); do
      geometry "$id"
      [ "$WIN_W" -ne 300 ] && [ "$WIN_W" -ne "$SPLASH_W" ] || fail "the second copy opened a game window"
    done
    xdotool windowactivate --sync "$SECOND_BOX" 2>/dev/null || true
    key Return
    wait_for "the second copy to end" second_copy_gone
    rc=0
    wait "$SECOND_PID" || rc=$?
    [ $rc -eq 0 ] || fail "the second copy ended with status $rc: $(cat "$WORK/second.out")"
    # The first plays on, its background where it was.
    game_running || fail "the first copy ended"
    [ -f "$GAME_DIR/bg.bmp" ] || fail "bg.bmp went with the second copy"
    main_window_shown || fail "the first copy's main window went"
    key ctrl+e
    wait_game_end || fail "the first copy ended with status $?"
    [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp stayed after Exit"
    ;;
  a_copy_that_crashed_holds_nothing)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    kill -KILL "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    start_game
    past_splash
    key ctrl+e
    wait_game_end || fail "the game after the crash ended with status $?"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
