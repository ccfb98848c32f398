#!/usr/bin/env bash
# Builds a release build and starts Tandorix-Zorezorire on its bundled database.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tz_install_packages
tz_build build -DCMAKE_BUILD_TYPE=Release
exec ./build/tandorix "$@"
