#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; changes nothing.
# Prints each file that differs and exits non-zero if there is one.
# Usage: scripts/format_check.sh [files...]   (default: every tracked .cpp and .h)
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format || command -v clang-format-14 || true)
[ -n "$format" ] || { echo "clang-format not found (apt-get install clang-format)" >&2; exit 2; }
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0
flagged=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 8 -P "$(nproc)" sh -c \
        'for f; do "$0" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$format" |
    sort)
if [ -n "$flagged" ]; then
    echo "$flagged"
    echo "$(wc -l <<<"$flagged") of ${#files[@]} files differ from .clang-format" \
         "(fix: clang-format -i <file>)" >&2
    exit 1
fi
echo "${#files[@]} files follow .clang-format"
