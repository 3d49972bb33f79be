#!/usr/bin/env bash
# Builds the client and draws every window and scene template with its sample:
#   tools/gallery.sh [DIR]      (default build/gallery; open DIR/index.html)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j "$(nproc)" --target dova
out=${1:-build/gallery}
rm -rf "$out"
build/app/dova --gallery "$out"
