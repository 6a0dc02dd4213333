#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What desktops, software centres and Debian's tools read about the game is
# valid by their own validators, names the same version everywhere, and the
# icons stand on a transparent ground.
set -euo pipefail
: "${KAVREL_SOURCE_DIR:?}" "${KAVREL_LINUX_OUT:?}" "${KAVREL_DESKTOP_ID:?}" "${KAVREL_VERSION:?}"

fail() { echo "FAIL: $*" >&2; exit 1; }
ICONS="$KAVREL_SOURCE_DIR/assets/icons/hicolor"
ENTRY="$KAVREL_LINUX_OUT/$KAVREL_DESKTOP_ID.desktop"
METAINFO="$KAVREL_LINUX_OUT/$KAVREL_DESKTOP_ID.metainfo.xml"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

case ${1:?case} in
  desktop_entry)
    out=$(desktop-file-validate "$ENTRY" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "StartupWMClass=$KAVREL_WINDOW_CLASS" "$ENTRY" || fail "no StartupWMClass=$KAVREL_WINDOW_CLASS"
    grep -qx "Exec=kavrel" "$ENTRY" || fail "the entry does not start kavrel by name"
    ;;
  metainfo)
    out=$(appstreamcli validate --no-net --no-color "$METAINFO" 2>&1) || fail "appstreamcli: $out"
    grep -q "<id>$KAVREL_DESKTOP_ID</id>" "$METAINFO" || fail "the id is not $KAVREL_DESKTOP_ID"
    grep -q "<launchable type=\"desktop-id\">$KAVREL_DESKTOP_ID.desktop</launchable>" "$METAINFO" ||
      fail "the launchable is not the installed entry"
    grep -q '<content_rating type="oars-1.1">' "$METAINFO" || fail "no content rating"
    ! grep -q '<screenshot' "$METAINFO" || fail "screenshots need real addresses"
    ;;
  versions)
    # A release named in one place only would make the package and the
    # software centre disagree.
    changelog=$(dpkg-parsechangelog -l "$KAVREL_SOURCE_DIR/platform/linux/packaging/changelog" -S Version)
    [ "$changelog" = "$KAVREL_VERSION" ] || fail "the changelog's version $changelog is not $KAVREL_VERSION"
    grep -q "<release version=\"$KAVREL_VERSION\"" "$METAINFO" || fail "no release $KAVREL_VERSION in the metainfo"
    grep -q "\"Kavrel $KAVREL_VERSION\"" "$KAVREL_SOURCE_DIR/platform/linux/packaging/kavrel.6" || fail "the man page names another version"
    ;;
  desktop_icons)
    for size in 16 22 24 32 48 64 128 256; do
      png="$ICONS/${size}x$size/apps/kavrel.png"
      last=$((size - 1))
      read -r channels corners centre < <(convert "$png" -format \
        "%[channels] %[fx:p{0,0}.a+p{$last,0}.a+p{0,$last}.a+p{$last,$last}.a] %[fx:p{$((size / 2)),$((size / 2))}.a]\n" info:)
      [ "$channels" = srgba ] || fail "$size: no alpha channel ($channels)"
      [ "$corners" = 0 ] || fail "$size: the corners are not transparent"
      [ "$centre" = 1 ] || fail "$size: the aircraft is not opaque in the middle"
    done
    ;;
  scalable_icon)
    # Drawn by librsvg, as icon themes draw it, it gives the small icons.
    svg="$ICONS/scalable/apps/kavrel.svg"
    xmllint --noout "$svg" || fail "the SVG is not well-formed"
    for size in 16 24; do
      rsvg-convert -w $size -h $size "$svg" -o "$WORK/svg.png"
      differ=$(compare -metric AE -fuzz 20% "$WORK/svg.png" "$ICONS/${size}x$size/apps/kavrel.png" null: 2>&1 || true)
      [ "$differ" -le $((size * size / 50)) ] || fail "$size: $differ pixels differ from the PNG icon"
    done
    ;;
  install_rules)
    # `cmake --build BUILD --target kavrel` then `cmake --install BUILD`: every
    # file the install rules take from the build is made on the way to the game.
    : "${KAVREL_BUILD_DIR:?}"
    [ -f "$KAVREL_BUILD_DIR/build.ninja" ] || { echo "SKIP: not a Ninja build"; exit 77; }
    ninja -C "$KAVREL_BUILD_DIR" -t inputs kavrel | sort -u >"$WORK/game-inputs"
    mapfile -t made < <(find "$KAVREL_BUILD_DIR" -name cmake_install.cmake -exec \
      grep -ho "FILES \"$KAVREL_BUILD_DIR/[^\"]*\"" {} + | sed 's/^FILES "//; s/"$//' | sort -u)
    [ ${#made[@]} -gt 0 ] || fail "no installed file from the build found"
    for file in "${made[@]}"; do
      [ "$file" = "$KAVREL_BUILD_DIR/game/kavrel" ] && continue
      ninja -C "$KAVREL_BUILD_DIR" -t query "$file" >/dev/null 2>&1 || continue  # made by cmake itself
      while read -r input; do
        grep -qxF "$input" "$WORK/game-inputs" ||
          fail "${file#"$KAVREL_BUILD_DIR"/} is installed but not built with the game (from $input)"
      done < <(ninja -C "$KAVREL_BUILD_DIR" -t inputs "$file")
    done
    ;;
  *) fail "no such case: $1" ;;
esac
echo "-- passed"
