#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the real game (its own art) for a look by eye: the splash,
# the main window before a game, a game in progress, the help window and the
# About box. Usage: KAVREL_GAME=build/game/kavrel bench/game/take_screenshots.sh OUTDIR
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_enter_xvfb "$@"
out=${1:?output folder}
mkdir -p "$out"

GAME_DIR="$WORK/game"
cp -r "$(dirname "$KAVREL_GAME")" "$GAME_DIR"
rm -f "$GAME_DIR"/*.bmp
start_game
wait_for "the splash window" splash_shown
sleep 0.3
save_screen "$out/splash.png"
key a
find_main_window
wait_for "the main window active" main_is_active
sleep 0.3
save_screen "$out/main-before-game.png"

key alt+h p
wait_for "the help window" window_shown "Kavrel Help"
sleep 0.3
save_screen "$out/help.png"
xdotool windowactivate --sync "$MAIN"
wait_for "the main window active" main_is_active
key alt+h a
wait_for "the About box" window_shown "About Kavrel"
sleep 0.3
save_screen "$out/about.png"
key Escape
wait_for "the main window active" main_is_active

# A game, early on: steering left out of the first shot's way and firing.
key F2
key_down Left
key_down space
sleep 0.35
save_screen "$out/game-in-progress.png"
key_up space
key_up Left
key_down Escape
sleep 2
key_up Escape
save_screen "$out/game-final-screen.png"
key ctrl+e
wait_game_end || true
note "screenshots in $out"
