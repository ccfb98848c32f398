#!/usr/bin/env bash
# Collects the texts of the code into po/tandorix.pot and merges them into each
# language's .po: new texts come in untranslated (the build refuses them until
# they are translated), texts the code no longer uses are kept as obsolete.
# The xgettext options are those of cmake/catalogue.cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
folders="app database formulation mix picker windows platform"
# shellcheck disable=SC2086
files=$(find $folders -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
# shellcheck disable=SC2086
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tx --keyword=txc:1c,2 --keyword=txMark \
  --sort-output --add-location=file --package-name=tandorix -o po/tandorix.pot $files
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-output "$po" po/tandorix.pot
done
