#!/usr/bin/env bash
# Installs what is missing, builds the debug and the sanitizer presets and runs every test
# (tests that draw run under a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs"
done
# The protocol's decoders under libFuzzer, a short bounded run (scripts/fuzz.sh runs longer).
echo "== fuzz =="
bash scripts/fuzz.sh 12
# The Windows build (scripts/windows-test.sh): cross-built, tested under wine, its bot trace
# compared with the debug build's `laga` made above.
echo "== windows =="
LAGA_LINUX_EXE=$PWD/build/debug/apps/laga/laga bash scripts/windows-test.sh
