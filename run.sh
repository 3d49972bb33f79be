#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the client and runs it against the stand-in server.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j "$(nproc)"
if [[ ! -x build/app/dova ]]; then
    echo "The client is not built yet: only the libraries and their tests exist so far."
    exit 0
fi
exec build/app/dova "$@"
