#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game in the real window: the keys steer and fire, Escape ends it, and the
# menus act in the middle of it.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# The craft is 60 x 50 and starts at (125, 270). The first enemy shot falls
# on that spot about half a second into a game, so each case steers left at
# once; a couple of seconds later the enemy can reach the left side too.
craft_at_start() { play_colours_are "155 295 $C_LEVEL" "20 295 $C_BG"; }
craft_at_left_edge() { play_colours_are "20 295 $C_LEVEL" "150 295 $C_BG"; }
final_screen_after_escape() {
  play_colours_are "5 5 $C_FINAL" "294 5 $C_FINAL" "150 165 $C_FINAL" "5 324 $C_FINAL"
}
final_screen_of_a_lost_game() { play_colours_are "5 5 $C_LOST" "294 5 $C_LOST" "5 324 $C_FINAL"; }
craft_shows() { play_area_has "$1" 0 "${2:-0}" 300 "${3:-330}"; }

new_game_to_left_edge() {
  key F2
  key_down Left
  wait_for "the craft banking left" craft_shows "$C_LEFT" 270 50
  wait_for "the craft at the left edge" craft_at_left_edge
  key_up Left
}

# The rules look at the keys once a frame, so a tap shorter than a frame can
# go unseen: Escape is held until the game has ended.
escape_to() {
  key_down Escape
  wait_for "$1" final_screen_after_escape
  key_up Escape
}

release_keys() { for k in Left Right Up Down space Escape; do key_up "$k"; done; }

# The rules cannot be told to spare the craft, and on a slow machine the
# enemy may shoot it down before a case is done. Such a run is played again
# from a new game; any other failure fails at once.
play_case() {
  local attempt rc
  for attempt in 1 2 3; do
    rc=0
    (ABORT_IF=final_screen_of_a_lost_game; "$@") || rc=$?
    [ $rc -eq 0 ] && return 0
    [ $rc -eq 3 ] || fail "$1"
    release_keys
    note "the craft was shot down before the case was done; playing it again"
  done
  fail "the craft was shot down in all three attempts"
}

converted_background_gone() {
  [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp is still there"
  [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ] ||
    fail "Kavrel.bmp and Kavrel mask.bmp should stay"
}

steer_fire_and_escape() {
  new_game_to_left_edge
  key_down space
  wait_for "a shot rising from the craft's nose" play_area_has "$C_SHOT" 24 0 12 260
  key_up space
  escape_to "the final screen from row 282"
}

new_game_inside_a_game() {
  new_game_to_left_edge
  key F2
  wait_for "the craft back at its start" craft_at_start
  key_down Left
  wait_for "the new game steering" craft_shows "$C_LEFT" 270 50
  key_up Left
  escape_to "the final screen"
  game_running || fail "the program ended"
}

help_window_during_a_game() {
  key F2
  key_down Left
  key alt+h p
  wait_for "the help window" window_shown "Kavrel Help"
  HELP=$(game_windows "Kavrel Help")
  wait_for "the help window active" eval '[ "$(active_window)" = "$HELP" ]'
  wait_for "the craft at the left edge" craft_at_left_edge
  key_up Left
  # The keys still act on the game while the help window has the focus.
  key_down Right
  wait_for "the craft banking right" craft_shows "$C_RIGHT" 270 50
  key_up Right
  click_client "$HELP" 188 172
  wait_for "the help window to go" window_hidden "Kavrel Help"
  wait_for "the main window active again" main_is_active
  # And the game goes on once the main window is back.
  key_down Left
  wait_for "the craft back at the left edge" craft_at_left_edge
  key_up Left
  escape_to "the final screen"
}

make_game_dir
start_game
past_splash

case ${1:?case} in
  keys_steer_fire_and_end_a_game) play_case steer_fire_and_escape ;;
  new_game_inside_a_game_starts_at_once) play_case new_game_inside_a_game ;;
  help_window_during_a_game) play_case help_window_during_a_game ;;
  help_window_hidden_by_the_main_window_and_closed_by_ok)
    key alt+h p
    wait_for "the help window" window_shown "Kavrel Help"
    click_client "$MAIN" 10 340  # the bottom left, clear of the help window
    wait_for "the help window hidden by the main window" window_hidden "Kavrel Help"
    key alt+h p
    wait_for "the help window again" window_shown "Kavrel Help"
    HELP=$(game_windows "Kavrel Help")
    wait_for "the help window active" eval '[ "$(active_window)" = "$HELP" ]'
    # The text takes no focus, so Tab stays on OK and Space presses it.
    key Tab space
    wait_for "OK to close the help window" window_hidden "Kavrel Help"
    wait_for "the main window active" main_is_active
    ;;
  escape_between_games_does_nothing)
    key Escape
    sleep 0.3
    play_colours_are "5 5 $C_BG_TOP" "5 105 $C_BG" || fail "Escape changed the window"
    ;;
  exit_before_a_game)
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  exit_during_a_game)
    play_case new_game_to_left_edge
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  closing_the_window_during_a_game)
    play_case new_game_to_left_edge
    key alt+F4
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
