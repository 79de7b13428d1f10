#!/bin/sh
# Timed card reads through the real PC/SC stack, one reader family after another: a private
# pcscd with the vpcd virtual reader under the family's Linux name and tools/card-sim as the card.
# For each family: the time from the card answering to the claim written (kesora-cli read-card
# --out, as it reports it) over RUNS reads of the 20-record card with its green ticket, and the
# PC/SC exchanges one read takes (counted by the simulator).
#
#   flock /tmp/kesora-pcscd.lock bench/card-read.sh BUILD_DIR [RUNS]
#
# Only one pcscd can serve the machine; the script refuses to start while another one answers.
set -eu
build=${1:?usage: card-read.sh BUILD_DIR [RUNS]}
runs=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
cli="$build/src/cli/kesora-cli"
db="Driver=SQLite3;Database=$build/data/KesoraStn.db;NoCreat=1;"
image="$here/tests/integration/card/images/twenty.card"
work=$(mktemp -d)
daemon=
card=
cleanup() {
    [ -n "$card" ] && kill "$card" 2>/dev/null || true
    [ -n "$daemon" ] && kill "$daemon" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

if pgrep -x pcscd >/dev/null; then
    echo "another pcscd is running" >&2
    exit 1
fi

printf '%-52s %-8s %10s %10s %10s %10s\n' reader family "median ms" "min ms" "max ms" exchanges
while IFS='|' read -r name family; do
    mkdir -p "$work/conf"
    cat >"$work/conf/vpcd" <<CONF
FRIENDLYNAME "$name"
DEVICENAME   /dev/null:0x8C7B
LIBPATH      /usr/lib/pcsc/drivers/serial/libifdvpcd.so
CHANNELID    0x8C7B
CONF
    pcscd -f -c "$work/conf" >/dev/null 2>&1 &
    daemon=$!
    sleep 1
    python3 "$here/tools/card-sim/card_sim.py" "$image" --family "$family" --log 2>"$work/sim.log" &
    card=$!
    sleep 1
    : >"$work/times"
    before=0
    exchanges=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -f "$work/out.ent"
        "$cli" read-card --seconds 30 --out "$work/out.ent" --db "$db" --felica-library /nonexistent \
            2>"$work/err" >/dev/null
        sed -n 's/^.*claim written \([0-9]*\) ms after the card answered$/\1/p' "$work/err" >>"$work/times"
        after=$(grep -c '^>' "$work/sim.log" || true)
        exchanges="$exchanges $((after - before))"
        before=$after
        i=$((i + 1))
    done
    kill "$card" "$daemon" 2>/dev/null || true
    wait "$card" "$daemon" 2>/dev/null || true
    card=
    daemon=
    sort -n "$work/times" >"$work/sorted"
    count=$(wc -l <"$work/sorted")
    median=$(sed -n "$(((count + 1) / 2))p" "$work/sorted")
    printf '%-52s %-8s %10s %10s %10s %10s\n' "$name" "$family" "$median" "$(head -n1 "$work/sorted")" \
        "$(tail -n1 "$work/sorted")" "$(echo "$exchanges" | tr ' ' '\n' | sort | uniq -c | sort -rn | awk 'NR==1{print $2}')"
done <<'READERS'
ACS ACR1252 Dual Reader [ACR1252 Dual Reader PICC]|pcsc
Circle CIR315 CL|mrica
SONY FeliCa RC-S300/P [RC-S300/P]|part3
ACS ACR122U PICC Interface|acr122
READERS
