# Shared by the commands in this folder, which source it. Leaves the shell in the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

say() { printf '\n== %s\n' "$*"; }

# Installs those packages of scripts/packages.txt that are missing.
install_packages() {
  local package missing=() as_root=()
  for package in $(grep -v '^#' scripts/packages.txt); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  # Some builds of Node.js bring their own npm, which Debian's package would conflict with.
  command -v npm >/dev/null || missing+=(nodejs npm)
  [ ${#missing[@]} -gt 0 ] || return 0
  say "Installing ${missing[*]}"
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# build PRESET [TARGET]: Ninja shows its progress, and runs CMAKE_BUILD_PARALLEL_LEVEL jobs (all cores if unset).
build() {
  say "Building $1${2:+ ($2)}${CMAKE_BUILD_PARALLEL_LEVEL:+ with $CMAKE_BUILD_PARALLEL_LEVEL jobs}"
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >/dev/null
  cmake --build --preset "$1" ${2:+--target "$2"}
}
