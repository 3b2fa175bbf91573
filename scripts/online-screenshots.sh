#!/usr/bin/env bash
# Takes the online screenshots in docs/screenshots/: the room browser, a room with three players
# fighting (name tags, bars, kill feed), the chat with its system entry, the scoreboard and a
# knocked-down remote player. A laga-server runs two headless bots; a windowed bot is the
# third player and takes the pictures. Needs a built tree (BIN=build/debug or build/release)
# and xvfb-run. Every process is stopped by its own PID.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BIN:-build/release}
laga=$bin/apps/laga/laga
out=docs/screenshots
port=${LAGA_PORT:-17871}
tmp=$(mktemp -d)
export LAGA_SETTINGS="$tmp/settings.json"
"$bin/apps/laga-server/laga-server" --port "$port" --http-port 0 > "$tmp/server.log" 2>&1 &
SP=$!
trap 'kill $SP 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 0.5
BP=()
for n in Sari Joko; do
  "$laga" sim --scene Online --connect "127.0.0.1:$port" --name "$n" --profile "$tmp/$n.db" \
    --bot --seconds 400 --dump /dev/null > /dev/null 2>&1 &
  BP+=($!)
done
shot() {  # scene seconds script [extra options]
  local scene=$1 seconds=$2 script=$3; shift 3
  sed "s#SHOTS#$out#g" "scripts/shots/$script" > "$tmp/$script"
  xvfb-run -a -s "-screen 0 1280x720x24" "$laga" sim --window --scene "$scene" \
    --seconds "$seconds" --connect "127.0.0.1:$port" --script "$tmp/$script" --dt 0.0333333 \
    "$@" > /dev/null
}
sleep 2
shot Menu 5 online-browser.jsonl --profile "$tmp/menu.db"
shot Online 50 online-room.jsonl --profile "$tmp/Budi.db" --name Budi --bot --seed 3
for p in "${BP[@]}"; do kill "$p" 2>/dev/null || true; done
ls -1 "$out" | grep online
