#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tz_install_packages
tz_build build -DCMAKE_BUILD_TYPE=Release
(cd build && ctest --output-on-failure -j "$(nproc)")
# The toolkit-free logic once more under AddressSanitizer and UBSan.
if [ "${TZ_SKIP_SANITIZE:-0}" != "1" ]; then
  tz_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTZ_SANITIZE=ON -DTZ_LOGIC_ONLY=ON
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)")
fi
# Every fuzz target over its seed corpus, then a short time-boxed run each
# (TZ_FUZZ_SECONDS, 20 by default); TZ_SKIP_FUZZ=1 skips this pass.
if [ "${TZ_SKIP_FUZZ:-0}" != "1" ]; then
  tz_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTZ_FUZZ=ON \
    -DTZ_FUZZ_SECONDS="${TZ_FUZZ_SECONDS:-20}"
  (cd build-fuzz && ctest --output-on-failure -L fuzz)
fi
