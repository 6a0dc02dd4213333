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
    grep -qx "StartupNotify=true" "$ENTRY" || fail "no StartupNotify=true"
    ;;
  metainfo)
    out=$(appstreamcli validate --no-net --no-color "$METAINFO" 2>&1) || fail "appstreamcli: $out"
    grep -q "<id>$KAVREL_DESKTOP_ID</id>" "$METAINFO" || fail "the id is not $KAVREL_DESKTOP_ID"
    grep -q "<launchable type=\"desktop-id\">$KAVREL_DESKTOP_ID.desktop</launchable>" "$METAINFO" ||
      fail "the launchable is not the installed entry"
    grep -q '<content_rating type="oars-1.1">' "$METAINFO" || fail "no content rating"
    ! grep -q '<screenshot' "$METAINFO" || fail "screenshots need real addresses"
    ! grep -q '<url' "$METAINFO" || fail "the project has no homepage or bug tracker to name"
    for control in keyboard gamepad; do
      grep -q "<control>$control</control>" "$METAINFO" || fail "the metainfo does not name the $control"
    done
    ;;
  versions)
    # A release named in one place only would make the package and the
    # software centre disagree.
    changelog=$(dpkg-parsechangelog -l "$KAVREL_SOURCE_DIR/debian/changelog" -S Version)
    [ "$changelog" = "$KAVREL_VERSION" ] || fail "the changelog's version $changelog is not $KAVREL_VERSION"
    grep -q "<release version=\"$KAVREL_VERSION\"" "$METAINFO" || fail "no release $KAVREL_VERSION in the metainfo"
    grep -q "^\.TH KAVREL 6 [0-9-]* \"Kavrel $KAVREL_VERSION\"" "$KAVREL_LINUX_OUT/kavrel.6" || fail "the man page names another version"
    ;;
  raised_version)
    # A new release written in debian/changelog alone changes every place
    # that names the version, in a copy of the tree configured afresh, and
    # the metainfo keeps the releases before it with their dates and text.
    copy="$WORK/tree"
    "$KAVREL_SOURCE_DIR/scripts/export-tree" "$copy"
    old=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)
    IFS=. read -r major minor patch <<<"$old"
    new="$major.$minor.$((patch + 1))"
    {
      printf 'kavrel (%s) unstable; urgency=medium\n\n' "$new"
      printf '  * Sharper icons & a <quicker> start; nothing else.\n    Second line of the item.\n'
      printf '  * Another item.\n\n'
      printf ' -- The Kavrel developers <kavrel@example.org>  Sat, 2 Jan 2027 10:00:00 +0000\n\n'
      cat "$copy/debian/changelog"
    } >"$WORK/changelog"
    mv "$WORK/changelog" "$copy/debian/changelog"
    cmake -S "$copy" -B "$copy/build" -G Ninja -DKAVREL_TESTS=OFF -DKAVREL_BENCH=OFF >"$WORK/configure.log" 2>&1 ||
      fail "configure: $(cat "$WORK/configure.log")"
    [ "$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)" = "$new" ] || fail "the package is not $new"
    grep -qx "CMAKE_PROJECT_VERSION:STATIC=$new" "$copy/build/CMakeCache.txt" || fail "the project is not $new"
    grep -qx "\.TH KAVREL 6 2027-01-02 \"Kavrel $new\" \"Games\"" "$copy/build/linux/kavrel.6" ||
      fail "the man page: $(grep '^\.TH' "$copy/build/linux/kavrel.6")"
    metainfo="$copy/build/linux/$KAVREL_DESKTOP_ID.metainfo.xml"
    out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli: $out"
    releases=$(xmllint --xpath '//release/@version | //release/@date | //release/description/p/text()' "$metainfo" |
               sed 's/^ *//')
    expected=$(printf '%s\n' "version=\"$new\"" 'date="2027-01-02"' \
      'Sharper icons &amp; a &lt;quicker&gt; start; nothing else. Second line of the item.' 'Another item.' \
      "version=\"$old\"" "date=\"$(xmllint --xpath 'string(//release/@date)' "$METAINFO")\"" \
      "$(xmllint --xpath 'string(//release/description/p)' "$METAINFO")")
    [ "$releases" = "$expected" ] || fail "the metainfo's releases: $releases"
    # The Windows program's version resource and manifest, where the cross
    # compiler is there to configure its build.
    if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
      cmake -S "$copy" -B "$copy/build-windows" -G Ninja -DKAVREL_TESTS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" >"$WORK/configure.log" 2>&1 ||
        fail "configure for Windows: $(cat "$WORK/configure.log")"
      IFS=. read -r major minor patch <<<"$new"
      grep -qx "FILEVERSION $major,$minor,$patch,0" "$copy/build-windows/app/kavrel_program.rc" ||
        fail "the program's version resource: $(grep FILEVERSION "$copy/build-windows/app/kavrel_program.rc")"
      grep -q "\"ProductVersion\", \"$new.0\"" "$copy/build-windows/app/kavrel_program.rc" ||
        fail "the program's product version"
      grep -q "version=\"$new.0\"" "$copy/build-windows/app/kavrel.manifest" || fail "the manifest's version"
    else
      echo "-- no mingw-w64 compiler: the Windows program's version is checked by its own build's tests"
    fi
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
