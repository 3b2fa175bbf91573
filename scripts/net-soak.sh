#!/usr/bin/env bash
# Churn soak of laga-server: for DURATION seconds (default 600) about 32 simulated users in
# 4 load processes join, play the steady load with 5% loss each way, leave, or are killed off
# (SIGKILL, so the server sees them drop and keeps their place for the reconnection window).
# Samples the server's resident memory every 10 s and prints a JSON summary: whether the server
# survived, memory after the warm-up and at the end, connections served and drops by reason.
#   usage: scripts/net-soak.sh [DURATION]      (needs the release build)
set -u
DURATION=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release
out=${OUT:-/tmp/laga-net-soak}
port=${LAGA_PORT:-17988}
http=${LAGA_HTTP_PORT:-18988}
mkdir -p "$out"
: > "$out/rss.txt"
"$bin/apps/laga-server/laga-server" --port "$port" --http-port "$http" > "$out/server.log" 2>&1 &
SP=$!
sleep 1
declare -A LP
start=$SECONDS
kills=0 runs=0
while [ $((SECONDS - start)) -lt "$DURATION" ]; do
  for slot in 0 1 2 3; do
    pid=${LP[$slot]:-}
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
      life=$((5 + RANDOM % 25))
      timeout $((life + 10)) "$bin/bench/laga-load" --port "$port" --users 8 --warmup 1 \
        --seconds "$life" --loss 0.05 > /dev/null 2>&1 &
      LP[$slot]=$!
      runs=$((runs + 1))
    fi
  done
  if [ $((RANDOM % 8)) -eq 0 ]; then
    victim=${LP[$((RANDOM % 4))]}
    kill -KILL "$victim" 2>/dev/null && kills=$((kills + 1))
    pkill -KILL -P "$victim" 2>/dev/null || true
  fi
  if [ $(((SECONDS - start) % 10)) -eq 0 ]; then
    echo "$((SECONDS - start)) $(awk '/VmRSS/{print $2}' "/proc/$SP/status" 2>/dev/null)" >> "$out/rss.txt"
  fi
  kill -0 "$SP" 2>/dev/null || break
  sleep 1
done
alive=0; kill -0 "$SP" 2>/dev/null && alive=1
health=$(curl -s -m 2 "localhost:$http/health" || true)
metrics=$(curl -s -m 2 "localhost:$http/metrics" || true)
for slot in 0 1 2 3; do kill -TERM "${LP[$slot]}" 2>/dev/null; done
sleep 2
kill -TERM "$SP" 2>/dev/null; wait "$SP"; rc=$?
python3 - "$out/rss.txt" "$alive" "$rc" "$runs" "$kills" "$health" <<PY
import json, sys
rss = [tuple(map(int, l.split())) for l in open(sys.argv[1]) if len(l.split()) == 2]
warm = [r for t, r in rss if t >= 60] or [r for t, r in rss]
metrics = """$metrics"""
drops = {}
conns = 0
for line in metrics.splitlines():
    if line.startswith('laga_drops_total{'):
        drops[line.split('"')[1]] = int(float(line.split()[-1]))
    if line.startswith('laga_connections_total '):
        conns = int(float(line.split()[-1]))
print(json.dumps({
    "seconds": rss[-1][0] if rss else 0, "server_alive_at_end": sys.argv[2] == "1",
    "server_exit_code": int(sys.argv[3]), "health": sys.argv[6].strip(),
    "load_processes_started": int(sys.argv[4]), "killed": int(sys.argv[5]),
    "connections": conns,
    "rss_kb_after_warmup": warm[0] if warm else None, "rss_kb_max": max(warm) if warm else None,
    "rss_kb_end": rss[-1][1] if rss else None, "drops": drops}))
PY
