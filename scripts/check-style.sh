#!/bin/sh
# Checks the sources against the project's habits: the layout clang-format
# gives them, and clang-tidy's bugprone, performance and modernize checks over
# the program's layers, every warning an error. Needs a configured build
# folder for its compile commands.
set -eu
cd "$(dirname "$0")/.."
build_dir="${1:-build}"

git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

git ls-files 'app/*.cpp' 'editor/*.cpp' 'export/*.cpp' 'integration/*.cpp' 'list/*.cpp' 'platform/*.cpp' \
    'projects/*.cpp' 'reports/*.cpp' 'state/*.cpp' 'store/*.cpp' |
    xargs run-clang-tidy -quiet -p "$build_dir" -j "$(nproc)" >"$build_dir/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build_dir/clang-tidy.log" | sort -u
    echo "clang-tidy found the above; the whole output is in $build_dir/clang-tidy.log" >&2
    exit 1
}
