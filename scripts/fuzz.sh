#!/usr/bin/env bash
# Builds the libFuzzer targets of the protocol (clang, address + undefined sanitizers) and runs
# each for SECONDS (default 20) from the committed seed corpus in fuzz/corpus. New inputs go to a
# scratch folder, never into the committed corpus. Any crash fails the script.
#   usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "${JOBS:-6}" --target fuzz_datagram fuzz_client_message fuzz_server_message
work=$(mktemp -d /tmp/laga-fuzz.XXXXXX)
for t in datagram client_message server_message; do
  mkdir -p "$work/$t"
  echo "== fuzz_$t for ${secs} s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build/fuzz/fuzz/fuzz_$t -max_total_time="$secs" -print_final_stats=0 \
      -artifact_prefix="$work/$t-" "$work/$t" "fuzz/corpus/$t" 2>&1 | grep -E "^#[0-9]+ +DONE|Done|ERROR|SUMMARY" || true
  if ls "$work/$t-"* > /dev/null 2>&1; then
    echo "fuzz_$t found a crash: $(ls "$work/$t-"*)"
    exit 1
  fi
done
rm -rf "$work"
