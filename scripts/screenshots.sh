#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ as a new player would see the game: the first-run
# naming panel, the menu, the settings, a fight, a knock-down, the pause menu, the four shops
# the avatar in the loadout bought there and the touch controls. Needs a built
# debug or release tree (LAGA=path/to/laga) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
laga=${LAGA:-build/release/apps/laga/laga}
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LAGA_SETTINGS="$tmp/settings.json"
run() {  # scene seconds script [extra options]
  local scene=$1 seconds=$2 script=$3; shift 3
  sed "s#SHOTS#$out#g" "scripts/shots/$script" > "$tmp/$script"
  xvfb-run -a -s "-screen 0 1280x720x24" "$laga" sim --window --scene "$scene" --seconds "$seconds" \
    --profile "$tmp/profile.db" --script "$tmp/$script" --dt 0.0333333 "$@" > /dev/null
}
run Menu 3.1 menu.jsonl
run Offline 5.6 fight.jsonl --bot --seed 4
rm -f "$tmp/profile.db"
run Offline 5.1 knockdown.jsonl --seed 2
rm -f "$tmp/profile.db"
run Offline 1.1 touch.jsonl --platform android --seed 3
rm -f "$tmp/profile.db"
run Menu 7.7 shops.jsonl --seed 5
ls -1 "$out"
