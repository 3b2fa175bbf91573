#!/usr/bin/env bash
# Installs what is missing, builds the debug and the sanitizer presets and runs every test
# (tests that draw run under a virtual X server). Each step prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
took() { echo "== $1 took $((SECONDS - start)) s"; start=$SECONDS; }
start=$SECONDS
bash scripts/setup.sh
took setup
jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  took "$preset build"
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs"
  took "$preset tests"
done
# The protocol's decoders under libFuzzer, a short bounded run (scripts/fuzz.sh runs longer).
echo "== fuzz =="
JOBS=$jobs bash scripts/fuzz.sh 12
took fuzz
# The Windows build (scripts/windows-test.sh): cross-built, tested under wine, its bot trace
# compared with the debug build's `laga` made above.
echo "== windows =="
LAGA_LINUX_EXE=$PWD/build/debug/apps/laga/laga bash scripts/windows-test.sh
took windows
