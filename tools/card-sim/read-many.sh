#!/bin/bash
# Reads one simulated card many times in a row through the real PC/SC stack (a private pcscd,
# the vpcd virtual reader, card_sim.py) with CPU-bound processes beside it, and counts the reads
# that brought every history block and the green ticket. Run it by hand, as root, under the
# machine's pcscd lock:
#   flock /tmp/kesora-pcscd.lock tools/card-sim/read-many.sh build/default/src/cli/kesora-cli 50 2
# Arguments: the kesora-cli program, the number of reads (50), the number of busy processes (2),
# the card image (twenty.card, 20 records and a green ticket), the reader name. With FRESH=1 in
# the environment the card is laid down anew for every read, as the read starts (a user who lays
# the card and gives the command at once).
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=$(realpath "$1"); count=${2:-50}; hogs=${3:-2}
image=${4:-$here/../../tests/integration/card/images/twenty.card}
reader=${5:-ACS ACR1252 1S CL Reader PICC}
records=$(grep -c '^block 090F' "$image")
ticket=$(awk '$1 == "block" && $2 == "184B" { print substr($3, 1, 2); exit }' "$image")
work=$(mktemp -d)
mkdir "$work/conf"
python=$(python3 -c 'import sys; print(sys.executable)')   # not a version manager's slow shim

printf 'FRIENDLYNAME "%s"\nDEVICENAME /dev/null:0x8C7B\nLIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID 0x8C7B\n' \
    "$reader" > "$work/conf/vpcd"
pcscd -f -d -c "$work/conf" > "$work/pcscd.log" 2>&1 & daemon=$!
for _ in $(seq 100); do [ -S /run/pcscd/pcscd.comm ] && break; sleep 0.1; done
layCard() { "$python" "$here/card_sim.py" "$image" --log >> "$work/card.log" 2>&1 & card=$!; }
[ "${FRESH:-0}" = 1 ] || layCard
hogpids=()
for _ in $(seq "$hogs"); do sh -c 'while :; do :; done' & hogpids+=($!); done
cleanup() { kill "${hogpids[@]}" "${card:-}" "$daemon" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT

good=0
for i in $(seq "$count"); do
    [ "${FRESH:-0}" = 1 ] && layCard
    "$cli" read-card --seconds 30 --felica-library /nonexistent --dump "$work/read.txt" \
        > "$work/out.txt" 2> "$work/err.txt"
    status=$?
    blocks=$(grep -vc '^#' "$work/read.txt" 2>/dev/null || echo 0)
    if [ "$status" = 0 ] && [ "$blocks" = "$records" ] && grep -q "^# green ticket ${ticket:-00}" "$work/read.txt"; then
        good=$((good + 1))
    else
        echo "read $i failed: status $status, $blocks blocks: $(tr '\n' ' ' < "$work/err.txt")"
    fi
    rm -f "$work/read.txt"
    if [ "${FRESH:-0}" = 1 ]; then kill "$card"; wait "$card" 2>/dev/null; sleep 1; fi
done
echo "$good of $count reads complete with $hogs busy processes (logs in $work)"
