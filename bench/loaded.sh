#!/bin/sh
# Runs a command (a bench) with a busy loop on every core but two, the
# load the benches' figures are also given under, and ends the loops when
# the command ends, however it ends.
#
#   bench/loaded.sh bench/prnview_bench.sh [its arguments]
set -e
[ $# -gt 0 ] || { echo "usage: bench/loaded.sh COMMAND [ARGUMENTS]" >&2; exit 2; }
cores="$(nproc)"
loops=$((cores > 2 ? cores - 2 : 0))
pids=""
stop() { [ -z "$pids" ] || kill $pids 2>/dev/null || true; }
trap 'stop' EXIT
trap 'stop; exit 130' INT TERM
i=0
while [ "$i" -lt "$loops" ]; do
  sh -c 'while :; do :; done' &
  pids="$pids $!"
  i=$((i + 1))
done
echo "under load: $loops busy loops on $cores cores" >&2
"$@"
