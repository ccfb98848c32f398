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
# Many files per clang-format: starting it costs more than checking a file.
status=0
report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P "$(nproc)" "$format" --style=file --dry-run --Werror 2>&1) || status=$?
flagged=$(sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)
if [ -n "$flagged" ]; then
    echo "$flagged"
    echo "$(wc -l <<<"$flagged") of ${#files[@]} files differ from .clang-format" \
         "(fix: clang-format -i <file>)" >&2
    exit 1
fi
# Any other failure (a file missing, a broken style file) is not a pass.
if [ "$status" -ne 0 ]; then
    echo "$report" >&2
    echo "clang-format failed" >&2
    exit 2
fi
echo "${#files[@]} files follow .clang-format"
