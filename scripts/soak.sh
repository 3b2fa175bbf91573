#!/usr/bin/env bash
# Soak run of online play: BOTS headless bot clients fight in one room of laga-server for
# SECONDS through a relay that drops LOSS of the datagrams each way. At the end every client's
# profile must hold coin = 50 × kill, no client may have crashed, and each client's memory is
# sampled after the warm-up and at the end.
#   usage: scripts/soak.sh [BOTS] [SECONDS] [LOSS]     (defaults 8, 600, 0.05)
# Uses the release build (cmake --preset release && cmake --build --preset release). Every
# process is stopped by its own PID.
set -u
BOTS=${1:-8}
SECONDS_RUN=${2:-600}
LOSS=${3:-0.05}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-$root/build/release}
out=${OUT:-/tmp/laga-soak}
port=${LAGA_PORT:-17881}
relay=${LAGA_RELAY_PORT:-17882}
warmup=${WARMUP:-60}
mkdir -p "$out"
rm -f "$out"/*

"$bin/apps/laga-server/laga-server" --port "$port" --http-port 0 > "$out/server.log" 2>&1 &
SP=$!
python3 "$root/scripts/lossy_relay.py" "$relay" "$port" "$LOSS" > "$out/relay.log" 2>&1 &
RP=$!
sleep 1
names=(Budi Sari Joko Wati Agus Dewi Eko Rina Tono Yuni Bayu Lina)
CP=()
for i in $(seq 0 $((BOTS - 1))); do
  n=${names[$((i % ${#names[@]}))]}$((i / ${#names[@]} + 1))
  "$bin/apps/laga/laga" sim --scene Online --connect "127.0.0.1:$relay" --name "$n" \
    --profile "$out/$n.db" --bot --seed $((i + 1)) --seconds "$SECONDS_RUN" \
    --dump "$out/$n.json" > "$out/$n.out" 2> "$out/$n.err" &
  CP+=($!)
  echo "$n" >> "$out/names"
done

rss() { awk '/VmRSS/{print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
sleep "$warmup"
for p in "${CP[@]}"; do echo "$p $(rss "$p")" >> "$out/rss.warm"; done
sleep $((SECONDS_RUN - warmup - 5))
for p in "${CP[@]}"; do echo "$p $(rss "$p")" >> "$out/rss.end"; done

codes=()
for p in "${CP[@]}"; do wait "$p"; codes+=($?); done
for i in $(seq 0 $((BOTS - 1))); do
  n=$(sed -n "$((i + 1))p" "$out/names")
  coin=$("$bin/apps/laga/laga" profile --profile "$out/$n.db" get coin 2>/dev/null || echo 0)
  kill=$("$bin/apps/laga/laga" profile --profile "$out/$n.db" get kill 2>/dev/null || echo 0)
  warm=$(sed -n "$((i + 1))p" "$out/rss.warm" | cut -d' ' -f2)
  end=$(sed -n "$((i + 1))p" "$out/rss.end" | cut -d' ' -f2)
  ok=yes
  [ "${codes[$i]}" = 0 ] || ok=no
  [ "$coin" = $((50 * kill)) ] || ok=no
  printf '%-8s exit %s  kills %3s  coins %5s  rss %6s kB after warm-up, %6s kB at end  %s\n' \
    "$n" "${codes[$i]}" "$kill" "$coin" "$warm" "$end" "$ok"
done | tee "$out/summary"
fail=0
grep -q ' no$' "$out/summary" && fail=1
kill "$RP" 2>/dev/null; wait "$RP" 2>/dev/null
kill "$SP" 2>/dev/null; wait "$SP" 2>/dev/null
cat "$out/relay.log"
feed=$(cat "$out"/*.json | grep -c 'kill feed' || true)
echo "kill-feed lines over all clients: $feed"
exit $fail
