#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cases of the Windows build under Wine that the Linux scripts cannot share:
# the scrolling background, and what the About box finds in the real
# registry and hands to the system (set up with `wine reg add`).
source "$(dirname "$0")/../lib.sh"
e2e_enter_xvfb "$@"

: "${KAVREL_MARKER_PROGRAM:?set KAVREL_MARKER_PROGRAM to the built marker program}"
: "${KAVREL_SOURCE_DIR:?set KAVREL_SOURCE_DIR to the source tree}"

reg_add() { wine_in_case reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null; }

marker_written() { [ -s "$WORK/marker" ]; }

about_shown() { window_shown "About Kavrel"; }
# While another program comes and goes, Wine may take the About box off the
# screen for a moment as it restacks its windows; it must be back and open.
about_stays() { wait_for "the About box open after the other program" about_shown; }
about_active() { ABOUT=$(game_windows "About Kavrel") && [ -n "$ABOUT" ] && [ "$(active_window)" = "$ABOUT" ]; }
open_about() {
  key alt+h a
  wait_for "the About box active" about_active
}
press_sys_info() { click_client "$ABOUT" $((284 + 41)) $((253 + 11)); }

start_past_splash() {
  make_game_dir
  start_game KAVREL_MARKER="$(game_file_name "$WORK/marker")"
  past_splash
}

# Bands of 40 rows across the first column: the colour at one point of the
# play area changes every 40 frames while the background scrolls.
C_BAND_A="0 0 160"
C_BAND_B="230 230 230"
striped_background() {
  local args=() top
  for ((top = 0; top < 612; top += 80)); do
    args+=(-fill "$(rgb "$C_BAND_B")" -draw "rectangle 0,$((top + 40)) 299,$((top + 79))")
  done
  convert -size 600x612 "xc:$(rgb "$C_BAND_A")" "${args[@]}" \
    -fill "$(rgb "$C_LOST")" -draw "rectangle 300,0 599,281" \
    -fill "$(rgb "$C_FINAL")" -draw "rectangle 300,282 599,611" \
    -quality 100 -sampling-factor 1x1 "$GAME_DIR/bg.jpg"
}
band_at() { play_colour_is 5 200 "$1"; }

case ${1:?case} in
  splash_stays_on_keys_without_a_character)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    skips_taskbar "$SPLASH" || fail "the splash window has a task bar button"
    geometry "$SPLASH"
    [ "$WIN_W" -eq 397 ] && [ "$WIN_H" -eq 278 ] || fail "splash client ${WIN_W}x${WIN_H}"
    key Left Right Up Down F1 F5 shift ctrl alt+a alt+Return alt+Escape
    # Nothing is supposed to happen, so there is no condition to wait for;
    # give the events a moment to arrive, then look.
    sleep 0.5
    splash_shown || fail "a key without a character closed the splash"
    main_window_shown && fail "the main window came up"
    true
    ;;
  new_game_scrolls_the_background)
    make_game_dir
    striped_background
    start_game
    past_splash
    key F2
    # Out of the first enemy shot's way, as the game cases do.
    key_down Left
    for band in "$C_BAND_A" "$C_BAND_B" "$C_BAND_A" "$C_BAND_B"; do
      wait_for "the band $band passing" band_at "$band"
    done
    key_up Left
    ;;
  sys_info_starts_the_program_the_registry_names)
    # A blank in the name: the value names one program, not a command line.
    mkdir -p "$WORK/tools"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/tools/system info.exe"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' PATH "$(game_file_name "$WORK/tools/system info.exe")"
    start_past_splash
    open_about
    press_sys_info
    wait_for "the tool to start" marker_written
    [ "$(cat "$WORK/marker")" = "0|" ] || fail "the tool got arguments: $(cat "$WORK/marker")"
    about_stays
    no_message_box || fail "a message was shown"
    ;;
  sys_info_names_a_missing_program)
    # The second location would work, but a value found in the first place
    # is not second-guessed.
    mkdir -p "$WORK/Shared"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/Shared/MSINFO32.EXE"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' PATH "$(game_file_name "$WORK/no such tool.exe")"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' MSINFO "$(game_file_name "$WORK/Shared")"
    start_past_splash
    open_about
    press_sys_info
    wait_for "the message box" message_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/wine-sysinfo-message.png"
    key Return
    wait_for "the message box to go" no_message_box
    about_stays
    marker_written && fail "the second location was tried"
    true
    ;;
  mail_label_hands_the_link_to_the_system)
    contact=$(sed -n 's/.*kContactMail = "\(.*\)";/\1/p' "$KAVREL_SOURCE_DIR/ui/author_settings.h")
    [ -n "$contact" ] || fail "no contact address in the author settings"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/mailer.exe"
    reg_add 'HKCR\mailto\shell\open\command' "" "\"$(game_file_name "$WORK/mailer.exe")\" \"%1\""
    start_past_splash
    open_about
    click_client "$ABOUT" $((104 + 30)) $((192 + 8))
    wait_for "the mail link handed over" marker_written
    [ "$(cat "$WORK/marker")" = "1|mailto:$contact|" ] || fail "the mailer got: $(cat "$WORK/marker")"
    about_stays
    ;;
  second_copy_brings_the_first_forward)
    make_game_dir
    start_game
    past_splash
    first=$GAME_PID
    first_main=$MAIN
    # Another program takes the keyboard, as the player's other windows would.
    # It goes by itself, should the case fail before it is closed.
    xmessage -timeout 60 -geometry +420+60 "another program" &
    other_active() {
      OTHER=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$OTHER" ] &&
        xdotool windowactivate "$OTHER" 2>/dev/null && [ "$(active_window)" = "$OTHER" ]
    }
    wait_for "the other program active" other_active
    foreground() { wine_in_case "$KAVREL_FOREGROUND_WINDOW" | tr -d '\r'; }
    # Its Windows process id, as the lock file holds it.
    first_id=$(cat "$GAME_DIR/kavrel.lock")
    [ -n "$first_id" ] || fail "no process id in the lock file"
    [ "$(foreground)" != "$first_id|KavrelForm" ] || fail "the game kept the foreground"
    start_game
    # It brings the first copy forward and ends, or, where Windows keeps it
    # from doing so, says that the game is running. Wine 8 makes the window
    # Windows' foreground but leaves the keyboard where the window manager
    # put it, so the foreground is asked of Windows, not of X.
    second_done() { game_gone || message_box; }
    wait_for "the second copy to end or to say the game runs" second_done
    if message_box; then
      [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/windows-second-copy.png"
      splash_shown && fail "the second copy showed its splash"
      key Return
    else
      [ "$(foreground)" = "$first_id|KavrelForm" ] ||
        fail "the first copy's window was not brought forward: $(foreground)"
    fi
    kill %xmessage 2>/dev/null || true
    rc=0
    wait_game_end || rc=$?
    [ $rc -eq 0 ] || fail "the second copy ended with status $rc"
    GAME_PID=$first
    MAIN=$first_main
    [ "$(game_windows KAVREL | wc -l)" -eq 1 ] || fail "another window came up"
    xdotool windowactivate "$MAIN" 2>/dev/null || true
    wait_for "the first copy active" main_is_active
    # The first copy plays on in its folder, and its end is its own.
    key F2
    wait_for "the background converted" test -f "$GAME_DIR/bg.bmp"
    key ctrl+e
    wait_game_end || fail "the first copy failed at its end: $(cat "$GAME_DIR/stderr")"
    [ -e "$GAME_DIR/bg.bmp" ] && fail "bg.bmp stayed"
    [ -e "$GAME_DIR/kavrel.lock" ] && fail "the lock stayed"
    true
    ;;
  a_crashed_copy_holds_nothing)
    make_game_dir
    start_game
    past_splash
    # Killed as a crash would end it: Windows closes its handles.
    kill -KILL "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
    start_game
    past_splash
    ;;
  a_read_only_copy_works_in_local_app_data)
    make_game_dir
    own_files() { find "$GAME_DIR" -mindepth 1 ! -name stdout ! -name stderr -printf '%P %s %T@\n' | sort; }
    before=$(own_files)
    chmod a-w "$GAME_DIR"
    GAME_AS_STANDARD_USER=1 start_game
    past_splash
    working=$(local_working_folder)
    key F2
    converted() { [ -f "$working/bg.bmp" ] && [ -f "$working/Kavrel.bmp" ]; }
    wait_for "the pictures converted in %LOCALAPPDATA%\\Kavrel" converted
    for name in bg.jpg Kavrel.jpg "Kavrel mask.jpg" Fire.wav crash.wav; do
      cmp -s "$GAME_DIR/$name" "$working/$name" || fail "no copy of $name"
    done
    [ -e "$working/kavrel.exe" ] && fail "the program was copied"
    key ctrl+e
    wait_game_end || fail "the game failed: $(cat "$GAME_DIR/stderr")"
    chmod u+w "$GAME_DIR"
    [ "$(own_files)" = "$before" ] || fail "the game's own folder changed: $(own_files)"
    ;;
  started_inside_a_zip_says_extract_first)
    # Where Explorer puts a program it runs from inside a zip, alone.
    case_prefix
    GAME_DIR="$CASE_PREFIX/drive_c/users/$(wine_user)/Temp/Temp1_kavrel-windows.zip/Kavrel"
    mkdir -p "$GAME_DIR"
    cp "$KAVREL_GAME" "$GAME_DIR/kavrel.exe"
    start_game
    wait_for "the message" message_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/windows-extract-first.png"
    splash_shown && fail "the splash came up"
    grep -q "compressed folder kavrel-windows.zip" "$GAME_DIR/stderr" || fail "the zip is not named: $(cat "$GAME_DIR/stderr")"
    grep -qF 'Temp1_kavrel-windows.zip\Kavrel' "$GAME_DIR/stderr" || fail "the folder is not named"
    key Return
    rc=0
    wait_game_end || rc=$?
    [ $rc -eq 1 ] || fail "ended with status $rc"
    [ "$(ls "$GAME_DIR")" = "$(printf 'kavrel.exe\nstderr\nstdout')" ] || fail "files were made: $(ls "$GAME_DIR")"
    ;;
  zip_holds_the_kavrel_folder)
    : "${KAVREL_ZIP:?set KAVREL_ZIP to the built kavrel-windows.zip}"
    expected="Kavrel/kavrel.exe
Kavrel/bg.jpg
Kavrel/Kavrel.jpg
Kavrel/Kavrel mask.jpg
Kavrel/Fire.wav
Kavrel/crash.wav
Kavrel/README.txt
Kavrel/LICENSE.txt
Kavrel/THIRD-PARTY-NOTICES.txt"
    [ "$(unzip -Z1 "$KAVREL_ZIP")" = "$expected" ] || fail "the zip holds: $(unzip -Z1 "$KAVREL_ZIP")"
    mkdir "$WORK/unpacked"
    unzip -q "$KAVREL_ZIP" -d "$WORK/unpacked"
    cmp -s "$WORK/unpacked/Kavrel/kavrel.exe" "$KAVREL_GAME" || fail "the zip's program is not the built one"
    readme=$WORK/unpacked/Kavrel/README.txt
    [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt has lines without CR LF"
    for text in "Left, Right, Up, Down" "Space" "Escape" "F2" "Pause" "Ctrl+E" "D-pad" "Start" \
                "Back" '%LOCALAPPDATA%\Kavrel'; do
      grep -qF "$text" "$readme" || fail "README.txt does not tell of $text"
    done
    notices=$WORK/unpacked/Kavrel/THIRD-PARTY-NOTICES.txt
    for text in "mingw-w64" "winpthreads" "GCC RUNTIME LIBRARY EXCEPTION" "libstdc++"; do
      grep -qF "$text" "$notices" || fail "the notices leave out $text"
    done
    # A copy from the zip plays beside itself.
    GAME_DIR=$WORK/unpacked/Kavrel
    start_game
    past_splash
    key F2
    wait_for "bg.bmp beside the game" test -f "$GAME_DIR/bg.bmp"
    [ -e "$(local_working_folder)" ] && fail "a copy of its own worked in %LOCALAPPDATA%"
    true
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
