#!/usr/bin/env bash
# Runs every loader fuzz harness for SECONDS (default 300) over its corpus,
# FUZZ_JOBS (default 4) at a time, restarting a harness after a crash until
# its time is up. Prints executions and crashes per harness; crashing inputs
# are kept in BUILD/fuzz/crashes/<harness>/.
#   fuzz/run.sh [SECONDS] [BUILD]    BUILD: a tree configured with -DSHOPKEEPER_FUZZ=ON
#   FUZZ_ONLY="script assets" fuzz/run.sh 300    only those harnesses
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-300}"
build="${2:-$here/../build-fuzz}"
jobs="${FUZZ_JOBS:-4}"
# Each input lays out a data folder and the game syncs its saves to disk: a
# folder in memory keeps the loop from waiting on the disk.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
harnesses=(${FUZZ_ONLY:-world_save queue_save price_book progress_record delivery_queue settings_types assets script})

run_one() {
  local name="$1" bin="$build/fuzz/fuzz_$1" crashes="$build/fuzz/crashes/$1"
  local end=$((SECONDS + seconds)) execs=0 crashed=0 seed=1
  mkdir -p "$crashes"
  rm -f "$build/fuzz/$name".*.log
  while [ $SECONDS -lt $end ]; do
    local left=$((end - SECONDS)) log="$build/fuzz/$name.$seed.log"
    "$bin" "$here/corpus/$name" "$left" "$crashes" "$seed" >"$log" 2>&1
    local status=$?
    n=$(grep -o 'fuzz: [0-9]* execs' "$log" | tail -1 | awk '{print $2}')
    execs=$((execs + ${n:-0}))
    [ $status -eq 0 ] && break
    crashed=$((crashed + 1))
    seed=$((seed + 1))
  done
  echo "$name: $execs execs, $crashed crashes"
}

export -f run_one
export here seconds build
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
