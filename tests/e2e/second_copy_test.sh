#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two copies of the game started in one folder: the second brings the first
# one's window to the front, or says that the game is already running where
# it cannot, and ends; the first plays on undisturbed. A copy that crashed
# keeps no later copy from starting.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# Starts a second copy in $GAME_DIR; SECOND_PID names it.
start_second_copy() {
  (cd "$GAME_DIR" &&
     exec env ALSA_CONFIG_PATH="$(sound_config)" ./kavrel >"$WORK/second.out" 2>&1) &
  SECOND_PID=$!
}

# The second copy's windows: its message box, titled with the game's title.
second_copy_box() {
  SECOND_BOX=$(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '^KAVREL$' 2>/dev/null | head -1)
  [ -n "$SECOND_BOX" ]
}
lock_held() { [ -e "$1" ] && ! flock -n "$1" true; }
second_copy_gone() { ! kill -0 "$SECOND_PID" 2>/dev/null; }

play_area_drawn() { ! play_colour_is 150 200 "0 0 0"; }
main_is_shown_and_active() { main_is_active && xprop -id "$MAIN" WM_STATE | grep -q 'Normal'; }

case ${1:?case} in
  a_second_copy_brings_the_first_forward_and_ends)
    make_game_dir
    start_game
    past_splash
    key F2
    wait_for "the converted background" test -f "$GAME_DIR/bg.bmp"
    key p  # paused, so that the game waits for the player while it is away
    xdotool windowminimize --sync "$MAIN"
    start_second_copy
    wait_for "the second copy to end" second_copy_gone
    rc=0
    wait "$SECOND_PID" || rc=$?
    [ $rc -eq 0 ] || fail "the second copy ended with status $rc: $(cat "$WORK/second.out")"
    wait_for "the first copy's main window in front" main_is_shown_and_active
    wait_for "the first copy's play area drawn again" play_area_drawn
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/second-copy-brought-the-first-forward.png"
    # The first plays on, its background where it was.
    game_running || fail "the first copy ended"
    [ -f "$GAME_DIR/bg.bmp" ] || fail "bg.bmp went with the second copy"
    key ctrl+e
    wait_game_end || fail "the first copy ended with status $?"
    [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp stayed after Exit"
    ;;
  a_copy_without_a_window_to_bring_forward_is_told_of)
    # What holds the folder shows no window the second copy could find.
    make_game_dir
    # It lets go when the test ends, whichever way it ends; it waits for the
    # lock, which the test's own look at it holds for a moment.
    test_shell=$$
    (exec 9>"$GAME_DIR/.kavrel.lock" && flock 9 &&
       while kill -0 "$test_shell" 2>/dev/null; do sleep 0.2; done) >/dev/null 2>&1 &
    HOLDER=$!
    wait_for "the lock taken" lock_held "$GAME_DIR/.kavrel.lock"
    start_second_copy
    wait_for "the second copy's message box" second_copy_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/second-copy-already-running.png"
    for id in $(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '' 2>/dev/null); do
      geometry "$id"
      [ "$WIN_W" -ne "$MAIN_W" ] && [ "$WIN_W" -ne "$SPLASH_W" ] || fail "the second copy opened a game window"
    done
    xdotool windowactivate --sync "$SECOND_BOX" 2>/dev/null || true
    key Return
    wait_for "the second copy to end" second_copy_gone
    rc=0
    wait "$SECOND_PID" || rc=$?
    kill "$HOLDER"
    [ $rc -eq 0 ] || fail "the second copy ended with status $rc: $(cat "$WORK/second.out")"
    [ ! -e "$GAME_DIR/bg.bmp" ] || fail "the second copy converted pictures"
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
