#!/bin/sh
# Runs every benchmark once; figures go to the terminal.
set -eu
build_dir=${1:-build}
for bench in "$build_dir"/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=1
done
