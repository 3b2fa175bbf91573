#!/usr/bin/env bash
# Relay benchmark: laga-server against the two peers in /work/shared/peers (the Colyseus relay
# room and the bare ENet batch relay), on the same load in the same run: 4 load processes of
# 8 users = 32 users in one room at HZ, each sending a pose and the idle message every frame.
#   usage: scripts/net-bench.sh [HZ] [ROOMS]   (ROOMS > 1: laga-server alone with ROOMS x 32 users;
#   PER=32 runs one load process per room)
# Needs the release build (cmake --preset release && cmake --build --preset release) and npm
# for the Colyseus peer. Every process runs under `timeout` and is stopped by its PID.
set -u
HZ=${1:-120}
ROOMS=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release
peers=${PEERS_DIR:-/work/shared/peers}
out=${OUT:-/tmp/laga-net-bench}
port=${LAGA_PORT:-17977}
http=${LAGA_HTTP_PORT:-18977}
mkdir -p "$out"
rm -f "$out"/laga.*

if [ "$ROOMS" = 1 ] && [ -z "${SKIP_PEERS:-}" ]; then
  OUT=$out bash "$peers/enet-relay/compare.sh" "$HZ" coly batch > "$out/peers.txt" 2>&1
fi

per=${PER:-8}                    # users per load process
procs=$((32 * ROOMS / per))
metric() { curl -s "localhost:$http/metrics" | awk -v k="$1" '$1==k{print $2}'; }
timeout 45 "$bin/apps/laga-server/laga-server" --port "$port" --http-port "$http" \
  --max-rooms $((ROOMS + 2)) > "$out/laga.server.log" 2>&1 & SP=$!
sleep 1
CP=()
for i in $(seq 1 "$procs"); do
  timeout 40 "$bin/bench/laga-load" --port "$port" --users "$per" --hz "$HZ" --poses 1 \
    --warmup 3 --seconds 17 > "$out/laga.c$i.log" 2>&1 & CP+=($!)
done
sleep 5
SC=$(awk '{print $1}' "/proc/$SP/task/$SP/children")  # laga-server itself, under timeout
t0=$(date +%s.%N); c0=$(cut -d' ' -f14,15 "/proc/$SC/stat" | awk '{print $1+$2}')
d0=$(metric laga_datagrams_out_total); b0=$(metric laga_bytes_out_total)
sleep 15
t1=$(date +%s.%N); c1=$(cut -d' ' -f14,15 "/proc/$SC/stat" | awk '{print $1+$2}')
d1=$(metric laga_datagrams_out_total); b1=$(metric laga_bytes_out_total)
late=$(metric laga_late_ticks_total)
for p in "${CP[@]}"; do wait "$p"; done
kill -TERM "$SP"; wait "$SP" 2>/dev/null

python3 - "$out" "$HZ" "$ROOMS" "$t0" "$t1" "$c0" "$c1" "$d0" "$d1" "$b0" "$b1" "$late" <<'PY'
import glob, json, os, re, sys
out, hz, rooms = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
t0, t1, c0, c1, d0, d1, b0, b1, late = map(float, sys.argv[4:13])
cl = []
for p in sorted(glob.glob(f'{out}/laga.c*.log')):
    for line in open(p):
        if line.startswith('{'): cl.append(json.loads(line))
users = 32 * rooms
dt = t1 - t0
cpu = (c1 - c0) / os.sysconf('SC_CLK_TCK') / dt * 100
recv = sum(c['deliveries_per_s'] for c in cl)
poses = sum(c['poses_per_s'] for c in cl)
dps = recv / (cpu / 100) if cpu > 0 else 0
p50 = sum(c['lat_ms_p50'] for c in cl) / len(cl)
p99 = max(c['lat_ms_p99'] for c in cl)
lmax = max(c['lat_ms_max'] for c in cl)
dgpf = (d1 - d0) / dt / (users * hz)
up = sum(c['sent_datagrams_per_user_frame'] for c in cl) / len(cl)
bpp = (b1 - b0) / dt / poses
expected = 2 * 31 * users * hz
row = dict(design='laga-server', cpu_pct=round(cpu, 1), delivered_per_s=round(recv),
           expected_per_s=round(expected), deliveries_per_cpu_s=round(dps),
           lat_ms_p50=round(p50, 2), lat_ms_p99=round(p99, 2), lat_ms_max=round(lmax, 1),
           datagrams_per_user_frame_out=round(dgpf, 3), datagrams_per_user_frame_in=round(up, 3),
           wire_bytes_per_pose=round(bpp, 1), pose_entry_bytes=12, late_ticks=int(late))
print(json.dumps(row))
peers = {}
try:
    for line in open(f'{out}/peers.txt'):
        m = re.match(r'\| (coly|batch) \| .*? \| .*? \| ([\d,]+) \|', line)
        if m: peers[m.group(1)] = float(m.group(2).replace(',', ''))
        if line.startswith('|'): print(line.rstrip())
except FileNotFoundError:
    pass
if peers.get('coly'): print(f'laga-server / Colyseus relay: {dps / peers["coly"]:.1f} x deliveries per CPU-second')
if peers.get('batch'): print(f'laga-server / bare ENet batch relay: {dps / peers["batch"]:.2f} x')
PY
