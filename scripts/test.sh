#!/bin/bash
# Sets up, builds the extension and runs the test suite: the extension's tests (tests/, which the
# package ships), the repository's own checks (checks/) and the PHP library's tests (lib/tests/).
# Extra arguments go to run-tests.php (e.g. -m for valgrind). Ends with a line "N passed, N
# failed"; exits non-zero on any failure.
# ORVO_PHP: the PHP binary to build for and test with (php8.5, or a path; see scripts/setup.sh).
# ORVO_LIBXMP_DIR: the prefix of a libxmp to build against and test with, instead of the system's
# (the reference program the tests compile uses it too).
# ORVO_TEST_JOBS: how many tests run at once; the number of cores, at most 8, when unset.
set -eu
cores=$(nproc)
jobs=${ORVO_TEST_JOBS:-$((cores < 8 ? cores : 8))}
case $jobs in
'' | *[!0-9]* | 0) echo "ORVO_TEST_JOBS must be a number of jobs, 1 or more, not '$jobs'" >&2; exit 2 ;;
esac
. "$(dirname "$0")/setup.sh"
orvo_require_packages
orvo_build
cd "$ORVO_ROOT"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
NO_INTERACTION=1 REPORT_EXIT_STATUS=1 TEST_PHP_EXECUTABLE=$(command -v "$ORVO_PHP_BIN") \
	"$ORVO_PHP_BIN" run-tests.php -n -q --show-diff -j"$jobs" -d extension="$ORVO_SO" "$@" tests/ checks/ lib/tests/ 2>&1 | tee "$log" || status=$?
passed=$(sed -n 's/^Tests passed *: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/^Tests failed *: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
skipped=$(sed -n 's/^Tests skipped *: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
echo "${passed:-0} passed, ${failed:-0} failed, ${skipped:-0} skipped"
if [ "$status" != 0 ] || [ "${failed:-0}" != 0 ] || [ -z "$passed" ]; then
	exit 1
fi
