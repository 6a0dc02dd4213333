#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start: the splash window, what closes it and what does not, and the
# main window that follows it.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

bmp_files_exist() { [ -f "$GAME_DIR/bg.bmp" ] && [ -f "$GAME_DIR/Kavrel.bmp" ] && [ -f "$GAME_DIR/Kavrel mask.bmp" ]; }

# The main window shows the top-left 300 x 330 of the background: the marked
# top rows of the first column, nothing of the second.
shows_background_top_left() {
  play_colours_are "5 5 $C_BG_TOP" "294 94 $C_BG_TOP" "5 105 $C_BG" "294 324 $C_BG"
}

closes_splash() {
  local how=$1
  make_game_dir
  start_game
  wait_for_splash_with_the_keyboard
  case $how in
    click) click_client "$SPLASH" 200 140 ;;
    *) key "$how" ;;
  esac
  find_main_window
  wait_for "the splash window to go" splash_gone
  wait_for "the top-left of the background" shows_background_top_left
  bmp_files_exist || fail "the three BMP files are not all there"
  skips_taskbar "$MAIN" && fail "the main window has no task bar button"
  true
}

splash_gone() { ! splash_shown; }
sdl_mapped() { grep -q 'libSDL2' "/proc/$GAME_PID/maps"; }

case ${1:?case} in
  splash_stays_on_keys_without_a_character)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    skips_taskbar "$SPLASH" || fail "the splash window has a task bar button"
    geometry "$SPLASH"
    [ "$WIN_H" -eq 284 ] || fail "splash height $WIN_H, not 278 and its frame"
    # The thin raised frame: light and white above and left, dark grey and
    # grey below and right, button face, then the picture.
    shoot
    frame=$(pixels "$WIN_X,$WIN_Y" "$((WIN_X + 1)),$((WIN_Y + 1))" "$((WIN_X + 2)),$((WIN_Y + 200))" \
      "$((WIN_X + 402)),$((WIN_Y + 283))" "$((WIN_X + 401)),$((WIN_Y + 100))" \
      "$((WIN_X + 200)),$((WIN_Y + 282))" | tr '\n' ,)
    [ "$frame" = "212 208 200,255 255 255,212 208 200,64 64 64,128 128 128,128 128 128," ] ||
      fail "the splash frame is $frame"
    ! near "$(pixels "$((WIN_X + 3)),$((WIN_Y + 3))")" "212 208 200" ||
      fail "the picture does not start inside the frame"
    save_screen "$WORK/splash.png"
    key Left Right Up Down F1 F5 shift ctrl alt+a alt+Return alt+Escape
    # Nothing is supposed to happen, so there is no condition to wait for;
    # give the events a moment to arrive, then look.
    sleep 0.5
    splash_shown || fail "a key without a character closed the splash"
    main_window_shown && fail "the main window came up"
    true
    ;;
  splash_closed_by_letter) closes_splash a ;;
  splash_closed_by_enter) closes_splash Return ;;
  splash_closed_by_escape) closes_splash Escape ;;
  splash_closed_by_space) closes_splash space ;;
  splash_closed_by_click) closes_splash click ;;
  splash_closed_by_the_system)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    key alt+F4
    wait_game_end || true
    [ -f "$GAME_DIR/bg.bmp" ] && fail "the main window was activated"
    true
    ;;
  sdl_loaded_only_after_the_splash)
    # SDL and the thirty libraries it is linked to are not in the way of
    # the first window, but are there for the pads once it shows.
    readelf -d "$KAVREL_GAME" | grep -q 'NEEDED.*libSDL2' && fail "the game is linked to SDL"
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    wait_for "SDL loaded for the pads" sdl_mapped
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
