#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pausing a game in the real window: P and Pause, leaving for another
# program, and the menus and windows that still work while it stands still.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# As in game_test.sh: the first enemy shot falls on the craft's start, so
# each case steers to the left edge at once.

# The frame a paused game stands on: the craft level at the left edge over
# the scenery from row 282 down (blue), where the window's own picture
# would show its yellow top rows.
frozen_frame_shows() { play_colours_are "5 5 $C_BG" "20 295 $C_LEVEL" "150 295 $C_BG"; }

caption_is() { [ "$(xdotool getwindowname "$MAIN" 2>/dev/null)" = "$1" ]; }
paused() { caption_is "KAVREL - Paused"; }
running() { caption_is "KAVREL"; }

# stays_for SECONDS DESCRIPTION COMMAND...: the command holds at every look
# for that long.
stays_for() {
  local until=$((SECONDS + $1)) what=$2
  shift 2
  while [ $SECONDS -lt $until ]; do
    "$@" || fail "no longer true: $what"
    sleep 0.1
  done
}

release_keys() { for k in Left Right Up Down space Escape; do key_up "$k"; done; }

# A run the enemy shoots down before the pause is played again from a new
# game.
play_case() { replay_lost final_screen_of_a_lost_game release_keys "$@"; }

to_left_edge() {
  key_down Left
  wait_for "the craft banking left" craft_shows "$C_LEFT"
  wait_for "the craft at the left edge" craft_at_left_edge
  key_up Left
}

new_game_paused_at_left_edge() {
  key F2
  to_left_edge
  key "${1:-p}"
  wait_for "the caption to say paused" paused
}

# Held arrows do nothing to a paused game; the same key resumes it and the
# craft answers them again.
pause_and_resume() {
  new_game_paused_at_left_edge "$1"
  key_down Right
  stays_for 1 "the frozen frame with Right held" frozen_frame_shows
  key "$1"
  wait_for "the caption back" running
  wait_for "the craft banking right" craft_shows "$C_RIGHT"
  key_up Right
  to_left_edge
}

other_window_shown() {
  # xmessage does not give its process id to the window; its instance name is ours.
  OTHER=$(xdotool search --onlyvisible --classname "^kavrel-other\$" 2>/dev/null | head -n1)
  [ -n "$OTHER" ]
}

leave_a_game_for_the_other_program() {
  key F2
  to_left_edge
  running || fail "paused before leaving"
  xdotool windowactivate "$OTHER"
  wait_for "the caption to say paused" paused
}

escape_to_final_screen() {
  key_down Escape
  wait_for "the final screen" final_screen_after_escape
  key_up Escape
}

converted_background_gone() {
  [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp is still there"
}

make_game_dir
start_game
past_splash

case ${1:?case} in
  p_pauses_and_resumes)
    play_case pause_and_resume p
    escape_to_final_screen
    ;;
  pause_key_starts_pauses_and_resumes)
    # Between games Pause is New Game.
    key Pause
    wait_for "a new game" craft_at_start
    to_left_edge
    play_case pause_and_resume Pause
    escape_to_final_screen
    key Pause
    wait_for "a new game again" craft_at_start
    ;;
  leaving_for_another_program_pauses)
    xmessage -name kavrel-other "another program" &
    OTHER_PID=$!
    wait_for "the other program's window" other_window_shown
    xdotool windowactivate "$MAIN"
    wait_for "the main window active" main_is_active
    play_case leave_a_game_for_the_other_program
    wait_for "the frozen frame" frozen_frame_shows
    # Coming back resumes nothing: the player says when.
    xdotool windowactivate "$MAIN"
    wait_for "the main window active" main_is_active
    stays_for 1 "still paused" paused
    frozen_frame_shows || fail "the frozen frame is gone"
    key p
    wait_for "the caption back" running
    kill "$OTHER_PID"
    escape_to_final_screen
    ;;
  help_and_about_while_paused)
    play_case new_game_paused_at_left_edge p
    shoot
    cp "$WORK/screen.ppm" "$WORK/paused.ppm"
    [ -z "${KAVREL_PAUSED_SHOT:-}" ] || save_screen "$KAVREL_PAUSED_SHOT"
    # The menu's own P picks Playing Procedure; the game stays paused.
    key alt+h p
    wait_for "the help window" window_shown "Kavrel Help"
    paused || fail "the help menu's P resumed the game"
    xdotool windowactivate "$MAIN"
    wait_for "the main window active" main_is_active
    # The activation sets the window's picture again; the frame comes back.
    wait_for "the frozen frame after the activation" frozen_frame_shows
    key alt+h a
    wait_for "the About box" window_shown "About Kavrel"
    key Escape
    wait_for "the About box to go" window_hidden "About Kavrel"
    wait_for "the main window active" main_is_active
    wait_for "the frozen frame after the About box" frozen_frame_shows
    paused || fail "the game resumed by itself"
    key p
    wait_for "the caption back" running
    escape_to_final_screen
    ;;
  new_game_while_paused)
    play_case new_game_paused_at_left_edge p
    key F2
    wait_for "the new game from the start" craft_at_start
    wait_for "the caption back" running
    to_left_edge
    escape_to_final_screen
    ;;
  exit_while_paused)
    play_case new_game_paused_at_left_edge p
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
