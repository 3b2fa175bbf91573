#!/usr/bin/env bash
# A player who starts `laga` on a profile file that cannot be opened sees the reason in a
# message window (not only on a terminal they may not have), and the file is left untouched.
# Usage: profile_message_window.sh path/to/laga
set -euo pipefail
laga=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xwininfo > /dev/null; then
  echo "skipped: needs a display and xwininfo"
  exit 77
fi
tmp=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
printf 'this is no profile, it is a shopping list\n' > "$tmp/profile.db"
before=$(sha256sum < "$tmp/profile.db")
LAGA_SETTINGS="$tmp/settings.json" "$laga" --profile "$tmp/profile.db" > "$tmp/out" 2>&1 &
pid=$!
shown=no
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2> /dev/null | grep -q "profil tidak bisa dibuka"; then
    shown=yes
    break
  fi
  if ! kill -0 "$pid" 2> /dev/null; then break; fi
  sleep 0.1
done
[ "$shown" = yes ] || { echo "no message window appeared"; cat "$tmp/out"; exit 1; }
grep -q "$tmp/profile.db" "$tmp/out" || { echo "the terminal line doesn't name the file"; cat "$tmp/out"; exit 1; }
[ "$(sha256sum < "$tmp/profile.db")" = "$before" ] || { echo "the profile was changed"; exit 1; }
echo "message window shown; the profile is untouched"
