#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it depends on.
# Usage: package_test.sh <build folder>
set -euo pipefail
build=$1
id=de.tandorix.Zorezorire
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "cpack"; }
deb=$(ls "$tmp"/*.deb)
dpkg-deb --contents "$deb" >"$tmp/contents"
for f in bin/tandorix share/tandorix-zorezorire/options.ini share/tandorix-zorezorire/Datenbank/default.tdd \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/mime/packages/$id.xml; do
    grep -q " \./usr/$f\$" "$tmp/contents" || { cat "$tmp/contents"; fail "not in the package: $f"; }
done
mo=share/tandorix-zorezorire/locale/en/LC_MESSAGES/tandorix.mo
grep -q " \./usr/$mo\$" "$tmp/contents" || { cat "$tmp/contents"; fail "not in the package: $mo"; }

# Libraries come from the program file itself, with the versions Debian names.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libqt6widgets6 libqt6svg6 libxml2 qt6-translations-l10n; do
    grep -q "\b$p\b" <<<"$depends" || fail "$p missing from Depends: $depends"
done
grep -q -- "-dev\b" <<<"$depends" && fail "a development package in Depends: $depends"
# Debian's own checks: no error may remain (warnings are listed, not fatal).
rc=0
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 || rc=$?
cat "$tmp/lintian"
grep -q "^E: " "$tmp/lintian" && fail "lintian reports errors"
[ "$rc" -eq 0 ] || fail "lintian could not check the package (exit $rc)"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
