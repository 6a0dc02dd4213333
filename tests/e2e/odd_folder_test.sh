#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game where a user may put it: a folder whose name holds a backslash,
# blanks and bytes that are not UTF-8, a named pipe where the gamepad
# mappings would be, and a machine with no sound card.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

converted_pictures_there() {
  [ -f "$GAME_DIR/bg.bmp" ] && [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ]
}
no_picture_in_root() { [ ! -e /bg.bmp ] && [ ! -e /Kavrel.bmp ]; }

case ${1:?case} in
  runs_from_a_folder_of_any_bytes)
    make_game_dir "$(printf 'odd \\ folder \xff\xfe')"
    no_picture_in_root || fail "pictures are already in / before the game starts"
    start_game
    past_splash
    wait_for "the converted pictures in the game's folder" converted_pictures_there
    wait_for "the background in the play area" play_colour_is 150 50 "$C_BG_TOP"
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/odd-folder.png"
    key ctrl+e
    wait_game_end || fail "the program ended with an error: $(cat "$GAME_DIR/stderr")"
    [ -e "$GAME_DIR/bg.bmp" ] && fail "bg.bmp was not deleted at exit"
    [ -f "$GAME_DIR/Kavrel.bmp" ] || fail "Kavrel.bmp went with bg.bmp"
    no_picture_in_root || fail "the game wrote into /"
    ;;
  says_nothing_without_a_sound_card)
    [ -e /dev/snd ] && { echo "this machine has a sound card: nothing to show"; exit 0; }
    make_game_dir
    start_game ALSA_CONFIG_PATH=
    past_splash
    key F2
    key_down space
    wait_for "the background in the play area" play_area_has "$C_BG" 0 100 300 200
    key_up space
    key ctrl+e
    wait_game_end || fail "the program ended with an error"
    if [ -s "$GAME_DIR/stderr" ]; then
      cat "$GAME_DIR/stderr" >&2
      fail "the game spoke on the terminal"
    fi
    ;;
  a_named_pipe_for_the_pad_mappings)
    # Nobody writes to it: opened as a file, it would hold the start for ever.
    make_game_dir
    mkfifo "$GAME_DIR/gamecontrollerdb.txt"
    start_game
    past_splash
    wait_for "the converted pictures" converted_pictures_there
    key ctrl+e
    wait_game_end || fail "the game ended with status $?"
    ;;
  *) fail "no such case: $1" ;;
esac
