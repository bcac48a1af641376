#!/bin/bash
# Failed-allocation test: puts every module fixture and every file of the crafted corpus through
# tests/crafted/fail_allocations.php under valgrind memcheck, the way scripts/crafted-files.sh runs
# the corpus: each test, load by path and from memory, player start and second-mixer start of a
# file is made again with its n-th libxmp allocation failing, and must end as a refusal, without a
# memory error. Needs an orvo.so configured with --enable-orvo-dev (orvo.fail_allocation).
#
#   ORVO_SO=<path to orvo.so> [LD_LIBRARY_PATH=<private libxmp>] bash scripts/failed-allocations.sh
#
# The n tried: every one up to ORVO_FAIL_FIRST (16), then every ORVO_FAIL_EVERY-th (7) or, further
# on, every (n / ORVO_FAIL_SPREAD)-th (8): the slice CI runs, one to two minutes on 6 cores. The
# full run, every n of every call, takes 4 minutes on 6 cores with libxmp 4.5.0, and hours from
# 4.6.0, whose load of a 200-pattern IT of the corpus makes 13,000 allocations, each n a run of it
# under valgrind:
#
#   ORVO_FAIL_FIRST= ORVO_FAIL_EVERY=1 ORVO_FAIL_SPREAD= ORVO_CRAFTED_TIMEOUT=7200 ORVO_CRAFTED_BATCH=1 \
#       ORVO_SO=... bash scripts/failed-allocations.sh
#
# A failure fails the run on every libxmp release, but for uses of uninitialised memory inside
# releases before 4.6.2 (their own, as in the valgrind leg). The other settings are crafted-files.sh's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
: "${ORVO_SO:?set ORVO_SO to the orvo.so to test}"
php=${ORVO_PHP:-php}
if [ -z "$("$php" -n -d extension="$ORVO_SO" -r 'echo ini_get("orvo.fail_allocation") === false ? "" : "yes";')" ]; then
	echo "$ORVO_SO has no orvo.fail_allocation: configure it with --enable-orvo-dev" >&2
	exit 1
fi
export ORVO_FAIL_FIRST=${ORVO_FAIL_FIRST-16} ORVO_FAIL_EVERY=${ORVO_FAIL_EVERY-7} ORVO_FAIL_SPREAD=${ORVO_FAIL_SPREAD-8}
export ORVO_CRAFTED_CHECK="$root/tests/crafted/fail_allocations.php" ORVO_CRAFTED_FIXTURES=1 ORVO_CRAFTED_STRICT=1
exec bash "$root/scripts/crafted-files.sh"
