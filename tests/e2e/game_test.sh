#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game in the real window: the keys steer and fire, Escape ends it, and the
# menus act in the middle of it.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

# Every game is the same game: the random numbers come from a fixed seed,
# and each game starts with its steering key already held, so the rules see
# the same keys from the first frame on, however fast the machine. With
# this seed the craft, parked at the left edge or at the right one, is not
# shot down for more than nine seconds of play, and each case is over long
# before, however late its keys arrive. The shot is fired from the left
# edge: from the right one it would bring the enemy down beside the craft
# early in the game, and the shot a new enemy fires at once would hit it.
SEED=35465

# The craft is 60 x 50 and starts at (125, 270); the first enemy shot falls
# on that spot about half a second into a game, so every case steers off it.
craft_at_right_edge() { play_colours_are "270 295 $C_LEVEL" "150 295 $C_BG"; }
craft_risen() { play_colours_are "270 255 $C_LEVEL" "270 325 $C_BG"; }
craft_at_bottom() { play_colours_are "270 325 $C_LEVEL" "270 275 $C_BG"; }

# A wait during play, which fails at once, saying so, when the craft is shot
# down meanwhile.
play_wait() {
  local rc=0
  (ABORT_IF=final_screen_of_a_lost_game wait_for "$@") || rc=$?
  [ $rc -ne 3 ] || fail "the craft was shot down while waiting for: $1"
  [ $rc -eq 0 ] || exit $rc
}

# F2 with the key already down, so the new game sees it from its first frame.
new_game_steering() {
  key_down "$1"
  key F2
}

new_game_to_left_edge() {
  new_game_steering Left
  play_wait "the craft banking left" craft_shows "$C_LEFT" 270 50
  play_wait "the craft at the left edge" craft_at_left_edge
  key_up Left
}

new_game_to_right_edge() {
  new_game_steering Right
  play_wait "the craft banking right" craft_shows "$C_RIGHT" 270 50
  play_wait "the craft at the right edge" craft_at_right_edge
  key_up Right
}

# The rules look at the keys once a frame, so a tap shorter than a frame can
# go unseen: Escape is held until the game has ended.
escape_to() {
  key_down Escape
  play_wait "$1" final_screen_after_escape
  key_up Escape
}

converted_background_gone() {
  [ ! -e "$GAME_DIR/bg.bmp" ] || fail "bg.bmp is still there"
  [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ] ||
    fail "Kavrel.bmp and Kavrel mask.bmp should stay"
}

# Some sample that is not silence reached the sound device (lib.sh's file).
# Counted, not printed: a first byte that is a newline would vanish in $(...).
sound_played() {
  [ -s "$WORK/audio.raw" ] && [ "$(tr -d '\000' <"$WORK/audio.raw" | head -c 1 | wc -c)" -eq 1 ]
}

steer_fire_and_escape() {
  new_game_to_left_edge
  key_down space
  play_wait "a shot rising from the craft's nose" play_area_has "$C_SHOT" 24 0 12 260
  key_up space
  wait_for "the shot's sound on the sound device" sound_played
  escape_to "the final screen from row 282"
}

# F2 with Right still held: the craft is back at its start and banks right
# again on its way to the edge.
new_game_inside_a_game() {
  new_game_steering Right
  play_wait "the craft at the right edge" craft_at_right_edge
  key F2
  play_wait "the new game's craft banking right" craft_shows "$C_RIGHT" 270 50
  play_wait "the craft at the right edge again" craft_at_right_edge
  key_up Right
  escape_to "the final screen"
  game_running || fail "the program ended"
}

help_window_during_a_game() {
  new_game_steering Right
  key alt+h p
  wait_for "the help window" window_shown "Kavrel Help"
  HELP=$(game_windows "Kavrel Help")
  wait_for "the help window active" eval '[ "$(active_window)" = "$HELP" ]'
  play_wait "the craft at the right edge" craft_at_right_edge
  key_up Right
  # The keys still act on the game while the help window has the focus.
  key_down Up
  play_wait "the craft risen" craft_risen
  key_up Up
  click_client "$HELP" 188 172
  wait_for "the help window to go" window_hidden "Kavrel Help"
  wait_for "the main window active again" main_is_active
  # And the game goes on once the main window is back.
  key_down Down
  play_wait "the craft down at the bottom" craft_at_bottom
  key_up Down
  escape_to "the final screen"
}

about_box_active() {
  local about
  about=$(game_windows "About Kavrel") && [ -n "$about" ] && [ "$(active_window)" = "$about" ]
}

# Escape in the About box closes the box and ends the game at once; the
# main window's activation repaints it before the game's end is drawn, so
# the final screen stays when the end sequence has put it on.
escape_in_the_about_box_during_a_game() {
  new_game_to_right_edge
  key alt+h a
  wait_for "the About box active" about_box_active
  escape_to "the final screen"
  window_hidden "About Kavrel" || fail "the About box is still up"
  # Whatever the activation repaints arrives within moments; a second is
  # ample for the background to come back if it is going to.
  sleep 1
  final_screen_after_escape || fail "the final screen was painted over"
  main_is_active || fail "the main window is not active"
  [ -z "${E2E_SHOTS:-}" ] || save_screen "$E2E_SHOTS/final-screen-after-about-escape.png"
}

make_game_dir
start_game "KAVREL_SEED=$SEED"
past_splash

case ${1:?case} in
  keys_steer_fire_and_end_a_game) steer_fire_and_escape ;;
  new_game_inside_a_game_starts_at_once) new_game_inside_a_game ;;
  help_window_during_a_game) help_window_during_a_game ;;
  escape_in_the_about_box_ends_the_game_and_its_final_screen_stays)
    escape_in_the_about_box_during_a_game
    ;;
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
    new_game_to_right_edge
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  closing_the_window_during_a_game)
    new_game_to_right_edge
    key alt+F4
    wait_game_end || fail "the program ended with an error"
    converted_background_gone
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
