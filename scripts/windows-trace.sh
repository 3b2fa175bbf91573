#!/usr/bin/env bash
# Runs the same short bot match with the Linux build and with the Windows build (under wine),
# each on a fresh profile, and compares the two traces line by line. Exits 1 on any difference,
# printing the first differing lines.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
args=(sim --scene Offline --seconds 60 --bot --seed 1)
linux_exe=${LAGA_LINUX_EXE:-$root/build/debug/apps/laga/laga}
windows_exe=$root/build/windows/apps/laga/laga.exe
if [ ! -x "$linux_exe" ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "${LAGA_JOBS:-$(nproc)}" --target laga
fi
[ -f "$windows_exe" ] || { echo "windows-trace: build the windows preset first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$root/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
LAGA_PROFILE=$work/linux.db LAGA_SETTINGS=$work/linux.json "$linux_exe" "${args[@]}" \
  >"$work/linux.jsonl" 2>"$work/linux.err" || { cat "$work/linux.err" >&2; exit 1; }
# Wine's Z: drive is the Linux root.
LAGA_PROFILE="Z:$work/windows.db" LAGA_SETTINGS="Z:$work/windows.json" wine "$windows_exe" \
  "${args[@]}" >"$work/windows.jsonl" 2>"$work/windows.err" || { cat "$work/windows.err" >&2; exit 1; }

lines=$(wc -l <"$work/linux.jsonl")
if [ "$lines" -eq 0 ]; then
  echo "windows-trace: the Linux run printed no trace" >&2
  exit 1
fi
if cmp -s "$work/linux.jsonl" "$work/windows.jsonl"; then
  echo "windows-trace: laga ${args[*]}: the same $lines lines on Linux and on Windows"
  exit 0
fi
echo "windows-trace: the traces differ (Linux $lines lines, Windows $(wc -l <"$work/windows.jsonl") lines):" >&2
diff "$work/linux.jsonl" "$work/windows.jsonl" | head -c 4000 >&2 || true
exit 1
