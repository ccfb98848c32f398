# Shared set-up of run.sh and test.sh: install what the build needs, then configure.
TZ_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libgl-dev libxml2-dev libsimpleini-dev libicu-dev googletest libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation2 dpkg-dev desktop-file-utils appstream shared-mime-info
  clang libclang-rt-14-dev clang-format locales ccache lintian poppler-utils
  coinor-libcbc-dev coinor-libclp-dev gettext"
# Locales the tests switch to (the program's own and a decimal-point one).
TZ_LOCALES="de_DE.UTF-8 en_US.UTF-8"

tz_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

tz_install_packages() {
  local missing=()
  for p in $TZ_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    tz_sudo apt-get update
    tz_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  fi
  tz_install_locales
}

# Generates the locales of TZ_LOCALES that are missing; does nothing when all are there.
tz_install_locales() {
  local have missing=() l
  # locale -a spells "de_DE.UTF-8" as "de_DE.utf8".
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')
  for l in $TZ_LOCALES; do
    grep -qx "$(tr 'A-Z' 'a-z' <<<"$l" | tr -d '-')" <<<"$have" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Generating locales: ${missing[*]}"
  for l in "${missing[@]}"; do
    if grep -q "^# *$l UTF-8\$" /etc/locale.gen; then
      tz_sudo sed -i "s/^# *\($l UTF-8\)\$/\1/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8\$" /etc/locale.gen; then
      echo "$l UTF-8" | tz_sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
  tz_sudo locale-gen
}

# tz_build <dir> [--target <name>] [cmake options...]: without a target, builds everything.
# ccache, where installed, keeps rebuilds short; precompiled headers need its
# pch_defines and time_macros sloppiness to be cached at all.
tz_build() {
  local dir=$1; shift
  local target=() launcher=()
  if [ "${1:-}" = "--target" ]; then target=(--target "$2"); shift 2; fi
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  fi
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
}
