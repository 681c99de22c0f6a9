#!/bin/sh
# Lists the includes in src/ that include-what-you-use finds unused, one "file:line: #include" a
# line; its advice on what to add is left out. Run by hand, never by CTest (it takes minutes):
#   apt-get install -y iwyu            # once
#   tests/scripts/iwyu_unused.sh [build folder, default build] [jobs, default 4]
# The build folder must hold compile_commands.json (the project's CMakeLists asks for it) and the
# generated headers of a build. Judge each line: iwyu would also have the standard umbrella headers
# (<chrono>, <functional>) swapped for libstdc++'s private <bits/...> ones, and those stay.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
jobs=${2:-4}
cd "$root"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure and build first" >&2; exit 2; }
iwyu_tool -p "$build" src -j "$jobs" -- -Xiwyu --no_fwd_decls -Xiwyu --cxx17ns 2>&1 |
    awk -v root="$root/" '
        / should remove these lines:$/ { file = $1; sub(root, "", file); removing = 1; next }
        /^$/ || / should add these lines:$/ || /^The full include-list/ { removing = 0 }
        removing && /^- #include/ {
            line = $0; sub(/.*\/\/ lines /, "", line); sub(/-.*/, "", line)
            inc = $0; sub(/^- /, "", inc); sub(/ *\/\/.*/, "", inc)
            print file ":" line ": " inc
        }'
