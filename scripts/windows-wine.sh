#!/usr/bin/env bash
# Runs a command (`bash scripts/windows-wine.sh COMMAND [ARGS...]`) in one wine session for the
# windows preset's build: on a virtual X server, with the build's wine prefix (made on first
# use), one wine server and its system programs started once and kept up for the whole command
# rather than started again by each Windows program, and all of them ended afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --on-display ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --on-display "$@"
fi
shift
export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p build/windows
# Their output goes to a file: the system programs keep whatever output they are started with.
log=build/windows/wine-session.log
wineserver -p >"$log" 2>&1 </dev/null || true
trap 'wineserver -k >>"$log" 2>&1 </dev/null || true' EXIT
wineboot -i >>"$log" 2>&1 </dev/null
"$@"
