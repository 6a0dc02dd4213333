# SPDX-License-Identifier: MIT
# Helpers of the tests of an installed game (install_test.sh, package_test.sh),
# on top of lib.sh: start the installed executable with a home of its own,
# as the current user or as nobody, and check what it wrote and what its
# windows carry.

# The names the installation uses.
DESKTOP_ID=org.example.kavrel
DATA_FILES=(bg.jpg Kavrel.jpg "Kavrel mask.jpg" Fire.wav crash.wav)
BMP_FILES=(bg.bmp Kavrel.bmp "Kavrel mask.bmp")

# new_home: a fresh home folder, $RUN_HOME, with the folder the run's output
# goes to, $GAME_DIR. The game never sees XDG_CACHE_HOME, so its cache is
# $RUN_HOME/.cache/kavrel, where it works in a folder for its installation;
# its runtime and temporary folders are private too, so nothing is left
# behind on the machine.
new_home() {
  RUN_HOME=$(mktemp -d "$WORK/home XXXXXX")
  GAME_DIR=$RUN_HOME.out
  RUN_TMP=$RUN_HOME.tmp
  mkdir -p "$GAME_DIR" "$RUN_TMP"
  chmod 755 "$WORK"
  if [ -n "${AS_NOBODY:-}" ]; then
    chown -R nobody:nogroup "$RUN_HOME" "$GAME_DIR" "$RUN_TMP"
  fi
  CACHE_ROOT="$RUN_HOME/.cache/kavrel"
}

# The installation's working folder in the cache, once the game made it.
working_folder() { find "$CACHE_ROOT" -mindepth 1 -maxdepth 1 -type d -print -quit 2>/dev/null; }

# start_installed PROGRAM [NAME=VALUE...]: starts the installed game from /,
# with the home of new_home, as nobody when AS_NOBODY is set. Sound goes to
# lib.sh's file device: what a sound card says is not this test's matter.
start_installed() {
  local program=$1
  shift
  local as=()
  [ -n "${AS_NOBODY:-}" ] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  (cd / && exec "${as[@]}" env -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR -u XDG_DATA_HOME \
     HOME="$RUN_HOME" TMPDIR="$RUN_TMP" ALSA_CONFIG_PATH="$(sound_config)" \
     "$@" "$program" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
}

# What the window manager is given to show as a window's icon.
# Qt names the icon just after it maps a window, so callers wait for it.
has_icon() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL) = '; }

# Every size of the icon set is in what the window gives the window manager,
# so docks and task bars at any scale show a sharp one.
ICON_SIZES=(16 22 24 32 48 64 128 256)
check_icon_sizes() {
  local given size
  given=$(xprop -len 4000000 -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' || true)
  for size in "${ICON_SIZES[@]}"; do
    grep -qx "Icon ($size x $size)" <<<"$given" || fail "$2 carries no $size-pixel icon: $(echo $given)"
  done
}

window_class() { xprop -id "$1" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p'; }

# The installed game's cache after its main window showed: the converted
# pictures, and a link to each installed file in DATA_DIR.
check_cache() {
  local data_dir=$1 file
  CACHE=$(working_folder)
  [ -n "$CACHE" ] || fail "no working folder in $CACHE_ROOT"
  for file in "${BMP_FILES[@]}"; do
    [ -f "$CACHE/$file" ] && [ ! -L "$CACHE/$file" ] || fail "no converted $file in the cache"
  done
  for file in "${DATA_FILES[@]}"; do
    [ "$(readlink "$CACHE/$file")" = "$data_dir/$file" ] || fail "$file in the cache is no link to $data_dir"
  done
}

# The end of a normal run: Exit deletes bg.bmp, the run printed nothing.
exit_quietly() {
  key ctrl+e
  wait_game_end || fail "the game ended with status $?"
  CACHE=$(working_folder)
  [ ! -e "$CACHE/bg.bmp" ] || fail "bg.bmp stayed after Exit"
  [ -f "$CACHE/Kavrel.bmp" ] || fail "Kavrel.bmp went at Exit"
  [ ! -s "$GAME_DIR/stderr" ] || fail "the game printed: $(cat "$GAME_DIR/stderr")"
  [ ! -s "$GAME_DIR/stdout" ] || fail "the game printed: $(cat "$GAME_DIR/stdout")"
}
