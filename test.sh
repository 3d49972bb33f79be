#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test:
# the regular build, the desktop run (the client in a window on a virtual display, driven by
# clicks), the sanitizer build (address and undefined behaviour) and, when clang is present, a
# short bounded run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
jobs=$(nproc)

configure() {  # dir, extra cmake arguments...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

echo "== build (RelWithDebInfo)"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"
if [[ "${DOVA_SKIP_DESKTOP:-0}" != 1 ]]; then
    echo "== desktop run (Xvfb, real clicks)"
    tools/desktop-run.sh build
fi

if [[ "${DOVA_SKIP_SANITIZE:-0}" != 1 ]]; then
    echo "== build (sanitizers)"
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DDOVA_SANITIZE=ON -DDOVA_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    echo "== tests under sanitizers"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi

if command -v clang++ >/dev/null && [[ "${DOVA_SKIP_FUZZ:-0}" != 1 ]]; then
    echo "== fuzz (bounded)"
    configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVA_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
    cmake --build build-fuzz -j "$jobs"
    tools/run-fuzz.sh build-fuzz "${DOVA_FUZZ_SECONDS:-20}"
fi
echo "== all tests passed"
