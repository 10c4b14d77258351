#!/usr/bin/env bash
# The tests that start windows, servers or second instances, run many times on two cores that
# busy loops keep loaded, as a small CI machine under other work is. A test that waits by
# sleeping instead of asking fails here first. `make soak` runs it; `make under-load` alone.
#
#   tests/load/under_load.sh BUILD    RUNS (50), CORES (0,1), LOAD_TESTS (a ctest -R pattern)
set -uo pipefail
build=${1:-build}
runs=${RUNS:-50}
cores=${CORES:-0,1}
pattern=${LOAD_TESTS:-'^(desktop\.window_on_desktop|script\.(record_replay|sdl_backend|audio_threads|command_line|save_failures|two_runs)|SingleInstance\..*)$'}
command -v taskset > /dev/null || { echo "under load: taskset is missing (util-linux)"; exit 1; }
[ -d "$build" ] || { echo "under load: no build folder $build"; exit 1; }

# As many busy loops as there are cores in the set, pinned beside the tests.
count=$(($(echo "$cores" | tr ',' '\n' | wc -l)))
busy=()
for ((i = 0; i < count; ++i)); do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2> /dev/null' EXIT

start=$SECONDS
taskset -c "$cores" ctest --test-dir "$build" -R "$pattern" --repeat "until-fail:$runs" -j "$count" \
  --timeout 900 --output-on-failure
status=$?
echo "under load: $runs runs of '$pattern' on cores $cores beside $count busy loops:" \
  "$([ $status -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - start)) s"
exit $status
