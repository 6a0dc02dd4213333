#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a prefix with a blank in its path: the layout of a
# Linux game, and the installed game run from it, which reads its files from
# the prefix and writes only into the user's cache folder. As root the game
# could write into the prefix, so that it does not is tested for real in CI.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
: "${KAVREL_BUILD_DIR:?set KAVREL_BUILD_DIR to the build tree}"
e2e_enter_xvfb "$@"

install_prefix() {
  PREFIX="$WORK/the prefix"
  cmake --install "$KAVREL_BUILD_DIR" --prefix "$PREFIX" >/dev/null
  chmod 755 "$WORK" "$PREFIX"
  GAME="$PREFIX/games/kavrel"
  DATA="$PREFIX/share/games/kavrel"
}

# Everything below the prefix, with its time and size, to find what changed.
prefix_listing() { find "$PREFIX" -printf '%p %s %T@\n' | sort; }

case ${1:?case} in
  layout)
    install_prefix
    [ -x "$GAME" ] || fail "no executable games/kavrel"
    for file in "${DATA_FILES[@]}"; do
      [ -f "$DATA/$file" ] || fail "share/games/kavrel/$file not installed"
    done
    [ -z "$(find "$PREFIX" -name '*.bmp')" ] || fail "a BMP file was installed"
    entry="$PREFIX/share/applications/$DESKTOP_ID.desktop"
    [ -f "$entry" ] || fail "no desktop entry $DESKTOP_ID.desktop"
    grep -qx "Exec=kavrel" "$entry" || fail "the entry does not start kavrel by name"
    grep -qx "Icon=kavrel" "$entry" || fail "no Icon=kavrel"
    grep -q "share/applications/$DESKTOP_ID.desktop" "$KAVREL_BUILD_DIR/install_manifest.txt" ||
      fail "the desktop entry is not in the install manifest"
    [ -f "$PREFIX/share/metainfo/$DESKTOP_ID.metainfo.xml" ] || fail "no AppStream metainfo"
    [ -f "$PREFIX/share/doc/kavrel/copyright" ] || fail "no licence"
    grep -q "Permission is hereby granted" "$PREFIX/share/doc/kavrel/copyright" || fail "the licence lacks its text"
    man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man6/kavrel.6" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "the man page: $man_warnings"
    for size in "${ICON_SIZES[@]}"; do
      [ -f "$PREFIX/share/icons/hicolor/${size}x$size/apps/kavrel.png" ] || fail "no $size-pixel icon"
    done
    [ -f "$PREFIX/share/icons/hicolor/scalable/apps/kavrel.svg" ] || fail "no scalable icon"
    # Without a display the installed game answers in one line.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$GAME" 2>&1 || true)
    [ "$(grep -c . <<<"$out")" -eq 1 ] || fail "without a display: $out"
    ;;
  runs_from_the_cache_folder)
    install_prefix
    before=$(prefix_listing)
    new_home
    start_installed "$GAME"
    wait_for "the splash window" splash_shown
    wait_for "the splash window to carry the icon" has_icon "$SPLASH"
    check_icon_sizes "$SPLASH" "the splash window"
    key a
    find_main_window
    wait_for "the main window to carry the icon" has_icon "$MAIN"
    check_icon_sizes "$MAIN" "the main window"
    class=$(window_class "$MAIN")
    grep -qx "StartupWMClass=$class" "$PREFIX/share/applications/$DESKTOP_ID.desktop" ||
      fail "the window's class $class is not the entry's StartupWMClass"
    check_cache "$(cd "$DATA" && pwd -P)"
    wait_for "the main window active" main_is_active
    key alt+h p
    wait_for "the help window" window_shown "Kavrel Help"
    wait_for "the help window to carry the icon" has_icon "$(game_windows "Kavrel Help")"
    xdotool windowactivate "$MAIN" 2>/dev/null || true
    wait_for "the main window active" main_is_active
    key alt+h a
    wait_for "the About box" window_shown "About Kavrel"
    wait_for "the About box to carry the icon" has_icon "$(game_windows "About Kavrel")"
    check_icon_sizes "$(game_windows "About Kavrel")" "the About box"
    xdotool windowactivate "$MAIN" 2>/dev/null || true
    wait_for "the main window active" main_is_active
    exit_quietly
    [ "$(prefix_listing)" = "$before" ] || fail "the game changed its installation: $(diff <(echo "$before") <(prefix_listing))"
    ;;
  cache_folder_that_cannot_be_made)
    # A home that does not exist: the game makes no home, and says which
    # folder it could not make in its message box.
    install_prefix
    new_home
    RUN_HOME="$RUN_HOME/no such home"
    start_installed "$GAME"
    wait_for "the splash window" splash_shown
    key a
    wait_for "the error message" message_box
    wait_for "the message box to carry the icon" has_icon "$MSG"
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/cache-folder-cannot-be-made.png"
    key Return
    rc=0
    wait_game_end || rc=$?
    [ $rc -eq 1 ] || fail "exit status $rc after the error"
    grep -qF "$RUN_HOME/.cache/kavrel" "$GAME_DIR/stderr" || fail "the report does not name the folder: $(cat "$GAME_DIR/stderr")"
    [ ! -e "$RUN_HOME" ] || fail "a home was made"
    [ -z "$(find "$PREFIX" -name '*.bmp')" ] || fail "a BMP file was written into the installation"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
