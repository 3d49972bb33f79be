#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing. Sourced by test.sh and run.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/packages.txt"
if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/dova-ccache}"
# Paths relative to the clone, so a fresh clone elsewhere (as CI makes) still hits the cache.
export CCACHE_BASEDIR="$(cd "$here/.." && pwd)"
export CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"
