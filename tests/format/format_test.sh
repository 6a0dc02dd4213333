#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every C++ file of the tree is laid out as .clang-format says, and no line
# of one is wider than its column limit, also where a table is kept out of
# clang-format's hands. `make format` lays the tree out.
#   format_test.sh ROOT
set -euo pipefail
root=${1:?the source folder}
cd "$root"
command -v clang-format >/dev/null || {
  echo "clang-format is missing; scripts/install-deps installs it"
  exit 1
}
limit=$(sed -n 's/^ColumnLimit: *\([0-9]*\).*/\1/p' .clang-format)
[ -n "$limit" ] || { echo ".clang-format names no ColumnLimit"; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -name '*.cpp' -o -name '*.h' \) -not -path './build*' -print0)
fi

unformatted=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not laid out as .clang-format says"
    unformatted=$((unformatted + 1))
  fi
done

# Columns are characters, not bytes: a line of Cyrillic is as wide as it looks.
too_wide=$(LC_ALL=C.UTF-8 grep -nE "^.{$((limit + 1)),}" "${files[@]}" || true)
if [ -n "$too_wide" ]; then
  echo "lines wider than $limit columns:"
  echo "$too_wide" | cut -c1-160
fi

if [ $unformatted -ne 0 ] || [ -n "$too_wide" ]; then
  echo "$unformatted of ${#files[@]} files to lay out; make format does it"
  exit 1
fi
echo "all ${#files[@]} C++ files laid out as .clang-format says"
