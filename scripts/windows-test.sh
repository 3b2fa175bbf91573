#!/usr/bin/env bash
# The Windows build end to end: installs the cross toolchain and wine, cross-builds the
# libraries from Debian's sources (skipped when the pinned versions are already built), builds
# the `windows` preset, runs its tests under wine (windowed ones on a virtual X server),
# compares a bot run's trace with the Linux build's line by line, and makes the zip.
#
# The Linux `laga` the trace is compared with: LAGA_LINUX_EXE, else build/debug's (built here
# when missing). LAGA_JOBS sets the parallel jobs (default: all cores); LAGA_WINDOWS_DEPS the
# folder of the libraries (default: build/windows-deps).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${LAGA_JOBS:-$(nproc)}
export LAGA_JOBS=$jobs
# LAGA_WINDOWS_DEPS moves the libraries (windows-deps.sh); the preset then looks there.
if [ -n "${LAGA_WINDOWS_DEPS:-}" ]; then
  export LAGA_WINDOWS_PREFIX=${LAGA_WINDOWS_PREFIX:-$LAGA_WINDOWS_DEPS/prefix}
fi

# Each step says when it starts and, after it, how long it took.
began=$(date +%s)
last=""
step() {
  local now
  now=$(date +%s)
  [ -z "$last" ] || echo "== windows: ($((now - last)) s)"
  last=$now
  echo "== windows: $* ($(date +%T))"
}

step "set-up"
bash scripts/windows-setup.sh
step "libraries from Debian's sources"
bash scripts/windows-deps.sh

step "build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"

if [ -z "${LAGA_LINUX_EXE:-}" ] && [ ! -x build/debug/apps/laga/laga ]; then
  step "the Linux laga the trace is compared with (build/debug)"
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "$jobs" --target laga
fi

# One wine session for both: each test program runs its cases in one wine process.
step "tests under wine, then the same bot run on both systems"
bash scripts/windows-wine.sh bash -c 'ctest --preset windows -j "$0" && bash scripts/windows-trace.sh' "$jobs"

step "package"
bash scripts/windows-package.sh
now=$(date +%s)
echo "== windows: ($((now - last)) s); all in $((now - began)) s"
