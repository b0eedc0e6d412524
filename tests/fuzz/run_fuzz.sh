#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a libFuzzer target for a bounded time from its seed corpus, with a fixed random seed,
# in a fresh working corpus; prints libFuzzer's final figures. A crash, a hang, a leak or a
# broken invariant fails the run and leaves the input that caused it in the artifact folder.
#   run_fuzz.sh <target> <seed folder> <seconds> <artifact folder>
# KELVAROR_FUZZ_CORPUS names a corpus folder to keep (and grow) from run to run instead of a
# fresh one.
set -euo pipefail
target=$1
seeds=$2
seconds=$3
artifacts=$4
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/log
corpus=${KELVAROR_FUZZ_CORPUS:-$scratch/corpus}
mkdir -p "$corpus"
status=0
"$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/${target##*/}-" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "FAIL: ${target##*/} exited with $status; the input is in $artifacts" >&2
    exit 1
fi
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)|^Done ' \
    "$log"
echo "${target##*/}: $(find "$corpus" -type f | wc -l) inputs in the corpus, no fault"
