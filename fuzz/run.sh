#!/usr/bin/env bash
# Runs every loader fuzz harness for SECONDS (default 300) over its corpus,
# FUZZ_JOBS (default 4) at a time, restarting a harness after a crash until
# its time is up. Prints executions and crashes per harness; crashing inputs
# are kept in BUILD/fuzz/crashes/<harness>/.
#   fuzz/run.sh [SECONDS] [BUILD]    BUILD: a tree configured with -DSHOPKEEPER_FUZZ=ON
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-300}"
build="${2:-$here/../build-fuzz}"
jobs="${FUZZ_JOBS:-4}"
harnesses=(world_save queue_save price_book progress_record delivery_queue settings_types assets script)

run_one() {
  local name="$1" bin="$build/fuzz/fuzz_$1" crashes="$build/fuzz/crashes/$1" log="$build/fuzz/$1.log"
  local end=$((SECONDS + seconds)) execs=0 crashed=0 seed=1
  mkdir -p "$crashes"
  : >"$log"
  while [ $SECONDS -lt $end ]; do
    local left=$((end - SECONDS))
    if "$bin" "$here/corpus/$name" "$left" "$crashes" "$seed" >>"$log" 2>&1; then
      n=$(grep -o 'fuzz: [0-9]* execs, [0-9]* corpus, 0 crashes' "$log" | tail -1 | awk '{print $2}')
      execs=$((execs + ${n:-0}))
      break
    fi
    crashed=$((crashed + 1))
    seed=$((seed + 1))
    n=$(grep -o 'fuzz: [0-9]* s, [0-9]* execs' "$log" | tail -1 | awk '{print $4}')
    execs=$((execs + ${n:-0}))
  done
  echo "$name: $execs execs, $crashed crashes"
}

export -f run_one
export here seconds build
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
