#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tz_install_packages
# The code follows .clang-format (a few seconds).
scripts/format_check.sh
tz_build build -DCMAKE_BUILD_TYPE=Release
# One test more than cores: several tests spend part of their time waiting on
# a child process or a timer.
(cd build && ctest --output-on-failure -j "$(($(nproc) + 1))")
# The toolkit-free logic once more, built once by clang under AddressSanitizer and
# UBSan with libFuzzer's coverage: its tests run there (TZ_SKIP_SANITIZE=1 skips
# them), then every fuzz target over its seed corpus and for a short time-boxed
# run each (TZ_FUZZ_SECONDS, 3 by default; TZ_SKIP_FUZZ=1 skips them).
# -O1 keeps the fuzz targets quick, line tables suffice for the reports; the
# flags replace RelWithDebInfo's, so assertions stay on.
if [ "${TZ_SKIP_SANITIZE:-0}" != "1" ] || [ "${TZ_SKIP_FUZZ:-0}" != "1" ]; then
  fuzz=ON
  [ "${TZ_SKIP_FUZZ:-0}" = "1" ] && fuzz=OFF
  tz_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++ -DTZ_SANITIZE=ON -DTZ_LOGIC_ONLY=ON -DTZ_FUZZ=$fuzz \
    -DTZ_FUZZ_SECONDS="${TZ_FUZZ_SECONDS:-3}"
  if [ "${TZ_SKIP_SANITIZE:-0}" != "1" ]; then
    # Leaks inside the solver library (CoinUtils' presolve) are its own; ours are still reported.
    supp="$PWD/tests/sanitizer/lsan.supp"
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$supp" ctest --output-on-failure -j "$(nproc)" -LE fuzz)
  fi
  if [ "$fuzz" = ON ]; then
    (cd build-asan && ctest --output-on-failure -j "$(nproc)" -L fuzz)
  fi
fi
