#!/usr/bin/env bash
# The Windows build end to end: installs the cross toolchain and wine, cross-builds the
# libraries from Debian's sources (skipped when the pinned versions are already built), builds
# the `windows` preset, runs its tests under wine (windowed ones on a virtual X server),
# compares a bot run's trace with the Linux build's line by line, and makes the zip.
#
# The Linux `laga` the trace is compared with: LAGA_LINUX_EXE, else build/debug's (built here
# when missing). LAGA_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${LAGA_JOBS:-$(nproc)}
export LAGA_JOBS=$jobs

step() { echo "== windows: $* ($(date +%T))"; }

step "set-up"
bash scripts/windows-setup.sh
step "libraries from Debian's sources"
bash scripts/windows-deps.sh

step "build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"

step "tests under wine"
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset windows -j "$jobs"

step "the same bot run on both systems"
bash scripts/windows-trace.sh

step "package"
bash scripts/windows-package.sh
