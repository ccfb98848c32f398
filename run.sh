#!/usr/bin/env bash
# Builds the program (not the tests: ./test.sh builds those) and starts
# Tandorix-Zorezorire on its bundled database.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tz_install_packages
tz_build build --target tandorix -DCMAKE_BUILD_TYPE=Release
exec ./build/tandorix "$@"
