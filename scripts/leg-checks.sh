#!/bin/bash
# The checks each CI leg runs on its platform, in this checkout: builds the extension with
# warnings as errors (against ORVO_LIBXMP_DIR's libxmp when set), says which PHP and libxmp it
# has, then runs the suite, the valgrind leg, the host tests (scripts/host-test.sh; with
# ORVO_LEG_HOST_MEMCHECK=1 a second time, under memcheck), the crafted-file test, the
# failed-allocation test (a slice of it: scripts/failed-allocations.sh), when ORVO_LEG_FUZZ_SLICE
# is set the fuzzer's fixed slice, and when ORVO_LEG_BROWSER_TESTS names files of tests/browser,
# those browser tests. Every check runs even after one fails; the output ends with a line naming
# the failed ones and one counting them, and the exit status is non-zero when any failed.
# Usage: bash scripts/leg-checks.sh NAME   (NAME labels the output lines)
set -eu
. "$(dirname "$0")/setup.sh"
name=${1:-leg}
ORVO_STEP_LABEL=$name

orvo_require_packages valgrind
export ORVO_CONFIGURE_FLAGS=${ORVO_CONFIGURE_FLAGS:---enable-orvo-dev}
start=$SECONDS
orvo_build
echo "== $name: built in $((SECONDS - start)) s: $("$ORVO_PHP_BIN" -r 'echo "PHP ", PHP_VERSION, PHP_ZTS ? " ZTS" : " NTS";'), $(
	"$ORVO_PHP_BIN" -n -d extension="$ORVO_SO" --ri orvo | sed -n 's/^libxmp \(.*\) version => /libxmp \1 /p' | paste -sd, | sed 's/,/, /'
)${ORVO_LIBXMP_DIR:+ (from $ORVO_LIBXMP_DIR)}"

# From here every check runs, whatever the one before it gave.
set +e

# The build took the prefix's libxmp and loads it from there, not the system's with the same soname.
libxmp_from_prefix() {
	ldd "$ORVO_SO" | grep -q "libxmp\.so\.[0-9]* => $ORVO_LIBXMP_DIR/" &&
		[ "$("$ORVO_PHP_BIN" -n -d extension="$ORVO_SO" --ri orvo | grep -c "^libxmp .* version => $versions_in_prefix\$")" = 2 ]
}
if [ -n "${ORVO_LIBXMP_DIR:-}" ]; then
	versions_in_prefix=$(sed -n 's/^#define XMP_VERSION "\(.*\)"$/\1/p' "$ORVO_LIBXMP_DIR/include/xmp.h")
	orvo_step libxmp-from-prefix libxmp_from_prefix
fi
orvo_step suite bash "$ORVO_ROOT/scripts/test.sh"
orvo_step valgrind bash "$ORVO_ROOT/scripts/valgrind-test.sh"
orvo_step hosts bash "$ORVO_ROOT/scripts/host-test.sh"
if [ "${ORVO_LEG_HOST_MEMCHECK:-}" = 1 ]; then
	orvo_step hosts-memcheck env ORVO_HOST_MEMCHECK=1 bash "$ORVO_ROOT/scripts/host-test.sh"
fi
orvo_step crafted-files bash "$ORVO_ROOT/scripts/crafted-files.sh"
orvo_step failed-allocations bash "$ORVO_ROOT/scripts/failed-allocations.sh"
# The fuzzer's fixed slice: the same 52000 mutants every run (about 54 of each seed file), 1 batch
# in 25 under memcheck, about two minutes on two cores; it fails when it is not done in 15
# minutes. Its memcheck batches hold mutants that reached faults of libxmp 4.5.0 through the
# extension (a mixer voice of a sample the module lacks, 309727 and 309972; a MED hold past its
# tables, 349902), each after the same mutants as when it was found.
fuzz_slice() {
	ORVO_FUZZ_SEED=20270103 ORVO_FUZZ_FIRST=300000 ORVO_FUZZ_COUNT=52000 ORVO_FUZZ_MEMCHECK=25 ORVO_FUZZ_REDUCE=0 \
		bash "$ORVO_ROOT/scripts/fuzz.sh" 900
}
if [ -n "${ORVO_LEG_FUZZ_SLICE:-}" ]; then
	orvo_step fuzz-slice fuzz_slice
fi
if [ -n "${ORVO_LEG_BROWSER_TESTS:-}" ]; then
	# shellcheck disable=SC2086 # one word a file
	orvo_step browser bash "$ORVO_ROOT/scripts/browser-test.sh" $ORVO_LEG_BROWSER_TESTS
fi

orvo_steps_summary checks
