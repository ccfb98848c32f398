# Shared set-up of run.sh and test.sh: install what the build needs, then configure.
TZ_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libgl-dev libxml2-dev libsimpleini-dev libicu-dev googletest libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation2 dpkg-dev desktop-file-utils appstream shared-mime-info
  clang libclang-rt-14-dev poppler-utils coinor-libcbc-dev coinor-libclp-dev"

tz_install_packages() {
  local missing=()
  for p in $TZ_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

# tz_build <dir> [--target <name>] [cmake options...]: without a target, builds everything.
tz_build() {
  local dir=$1; shift
  local target=()
  if [ "${1:-}" = "--target" ]; then target=(--target "$2"); shift 2; fi
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
}
