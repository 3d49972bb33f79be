#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each: run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
for target in "$build"/tests/fuzz/*_fuzz; do
    name=$(basename "$target")
    corpus="$build/corpus-$name"
    mkdir -p "$corpus"
    seeds=()
    case "$name" in
        json_fuzz) seeds+=("../shared/testdata/jsontestsuite/test_parsing") ;;
    esac
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=5 -print_final_stats=1 \
        "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
