#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game in the real window: the keys steer and fire, Escape ends it, and the
# menus act in the middle of it.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# The craft is 60 x 50 and starts at (125, 270); the first enemy shot falls
# on that spot about half a second into a game, so each case steers to the
# left edge first, where nothing reaches it for a couple of seconds.
craft_at_start() { play_colours_are "155 295 $C_LEVEL" "20 295 $C_BG"; }
craft_at_left_edge() { play_colours_are "20 295 $C_LEVEL" "150 295 $C_BG"; }
final_screen_after_escape() { play_colours_are "5 5 $C_FINAL" "294 5 $C_FINAL" "150 165 $C_FINAL" "5 324 $C_FINAL"; }

new_game_to_left_edge() {
  key F2
  key_down Left
  wait_for "the craft banking left" play_area_has "$C_LEFT" 0 270 300 50
  wait_for "the craft at the left edge" craft_at_left_edge
  key_up Left
}

converted_background_gone() {
  [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp is still there"
  [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ] ||
    fail "Kavrel.bmp and Kavrel mask.bmp should stay"
}

make_game_dir
start_game
past_splash

case ${1:?case} in
  keys_steer_fire_and_end_a_game)
    new_game_to_left_edge
    key_down space
    wait_for "a shot rising from the craft's nose" play_area_has "$C_SHOT" 24 0 12 260
    key_up space
    key Escape
    wait_for "the final screen from row 282" final_screen_after_escape
    ;;
  escape_between_games_does_nothing)
    key Escape
    sleep 0.3
    play_colours_are "5 5 $C_BG_TOP" "5 105 $C_BG" || fail "Escape changed the window"
    ;;
  new_game_inside_a_game_starts_at_once)
    new_game_to_left_edge
    key F2
    wait_for "the craft back at its start" craft_at_start
    key_down Left
    wait_for "the new game steering" play_area_has "$C_LEFT" 0 270 300 50
    key_up Left
    key Escape
    wait_for "the final screen" final_screen_after_escape
    game_running || fail "the program ended"
    ;;
  help_window_during_a_game)
    new_game_to_left_edge
    key alt+h p
    wait_for "the help window" window_shown "Kavrel Help"
    HELP=$(game_windows "Kavrel Help")
    wait_for "the help window active" eval '[ "$(active_window)" = "$HELP" ]'
    # The keys act on the game while the help window has the focus.
    key_down Up
    wait_for "the craft climbing" play_colours_are "20 235 $C_LEVEL" "20 318 $C_BG"
    key_up Up
    click_client "$HELP" 188 172
    wait_for "the help window to go" window_hidden "Kavrel Help"
    wait_for "the main window active again" main_is_active
    key_down Down
    wait_for "the craft coming down" play_colour_is 20 318 "$C_LEVEL"
    key_up Down
    key Escape
    wait_for "the final screen" final_screen_after_escape
    ;;
  exit_before_a_game)
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  exit_during_a_game)
    new_game_to_left_edge
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  closing_the_window_during_a_game)
    new_game_to_left_edge
    key alt+F4
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
