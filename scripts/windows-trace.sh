#!/usr/bin/env bash
# Runs the same short bot match with the Linux build and with the Windows build (under wine),
# each on a fresh profile, and compares the two traces line by line. Exits 1 on any difference
# beyond a number's last printed digit, printing the first differing lines.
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
# The two systems' maths libraries may differ in a float's last bit (sine, arc tangent), which
# can turn the fourth decimal of a printed position now and then. Lines that differ only there
# (the same text, every number within one unit of the last printed digit) still count as the
# same; any other difference fails.
if awk -v other="$work/windows.jsonl" '
  function skeleton(s) { gsub(/-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?/, "#", s); return s }
  {
    if ((getline w < other) <= 0) { bad = 1; exit }
    if ($0 == w) next
    if (skeleton($0) != skeleton(w)) { bad = 1; exit }
    a = $0; b = w
    while (match(a, /-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?/)) {
      x = substr(a, RSTART, RLENGTH) + 0; a = substr(a, RSTART + RLENGTH)
      match(b, /-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?/)
      y = substr(b, RSTART, RLENGTH) + 0; b = substr(b, RSTART + RLENGTH)
      d = x - y; if (d < 0) d = -d
      if (d > 0.00015) { bad = 1; exit }
    }
    ++nudged
  }
  END {
    if (!bad && (getline w < other) > 0) bad = 1
    if (bad) exit 1
    printf "windows-trace: %d line(s) differ only in the last printed digit of a number\n", nudged
  }' "$work/linux.jsonl"; then
  echo "windows-trace: laga ${args[*]}: the $lines lines agree on Linux and on Windows"
  exit 0
fi
echo "windows-trace: the traces differ (Linux $lines lines, Windows $(wc -l <"$work/windows.jsonl") lines):" >&2
diff "$work/linux.jsonl" "$work/windows.jsonl" | head -c 4000 >&2 || true
exit 1
