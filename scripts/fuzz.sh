#!/bin/bash
# Mutation fuzzer: for SECONDS, mutants of the seed files (byte flips, random header bytes,
# boundary values in 8-, 16- and 32-bit fields, truncation, duplicated chunks) go through every
# function of the extension, a batch of them in each fresh PHP process, some batches under
# valgrind memcheck; faults (signals, PHP fatal errors, memcheck errors, hangs) are classified and
# reduced. scripts/fuzz/driver.php says how, and which ORVO_FUZZ_* variables set it up.
#
#   bash scripts/fuzz.sh SECONDS [LIBXMP-LEG]
#
# LIBXMP-LEG: 4.5.0 (or "system", the default) tests the extension built against this machine's
# libxmp, ORVO_SO when set; a Debian suite (bookworm-backports for 4.6.0, sid for the newest)
# builds it in a temporary copy against that suite's libxmp (scripts/debian-suites.sh).
#
# Seeds, in this order: the fixture modules (tests/fixtures), the crafted corpus
# (tests/crafted/generate.php) and the real modules of ORVO_REAL_MODULE, ORVO_REAL_MODULES and
# ORVO_REAL_MODULE_DIRS (every MOD, XM, S3M and IT file of the folders up to 2 MiB), or, when none
# of those is set, of the folders .ci/run fetches them into, if they are there.
#
# ORVO_FUZZ_OUT keeps the faults, the seed list and the summary (default: a temporary folder,
# removed). ORVO_FUZZ_JOBS (2) sets the processes run at once. ORVO_FUZZ_COUNT with ORVO_FUZZ_SEED
# and ORVO_FUZZ_FIRST makes a fixed, reproducible slice, which fails when SECONDS pass before it
# ends. The last line is "N mutants, N faults"; the exit status is non-zero on any fault.
set -eu
. "$(dirname "$0")/setup.sh"
. "$ORVO_ROOT/scripts/debian-suites.sh"

seconds=${1:?usage: fuzz.sh SECONDS [LIBXMP-LEG]}
leg=${2:-system}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

case $leg in
system | 4.5.0)
	orvo_so
	;;
*)
	ORVO_LIBXMP_DIR=$(orvo_libxmp_prefix "$leg")
	export ORVO_LIBXMP_DIR
	echo "Building the extension against $ORVO_LIBXMP_DIR in $work/build"
	orvo_build_copy "$work/build"
	ORVO_SO=$work/build/modules/orvo.so
	;;
esac
export ORVO_SO ORVO_PHP_BIN
echo "fuzz: $("$ORVO_PHP_BIN" -n -d extension="$ORVO_SO" -r 'echo "PHP ", PHP_VERSION, ", libxmp ",
	ORVO_LIBXMP_VERSION;')"

out=${ORVO_FUZZ_OUT:-$work/out}
mkdir -p "$out"
# The seed files, one a line, in the output folder with the crafted corpus, so that a fault's batch
# can be run again.
rm -rf "$out/crafted"
mkdir "$out/crafted"
"$ORVO_PHP_BIN" -n "$ORVO_ROOT/tests/crafted/generate.php" "$out/crafted" >/dev/null
real_files=${ORVO_REAL_MODULE:-}:${ORVO_REAL_MODULES:-}
real_dirs=${ORVO_REAL_MODULE_DIRS:-}
if [ "$real_files$real_dirs" = : ]; then
	ORVO_CACHE=${ORVO_CACHE:-$HOME/.cache/orvo}
	real_dirs=$ORVO_CACHE/debian-modules/x:$ORVO_CACHE/debian-modules-it/x
fi
{
	find "$ORVO_ROOT/tests/fixtures" -maxdepth 1 -type f \( -name '*.mod' -o -name '*.xm' -o -name '*.s3m' \
		-o -name '*.it' \) | sort
	find "$out/crafted" -type f | sort
	{
		tr : '\n' <<<"$real_files" | grep -v '^$' || true
		for dir in ${real_dirs//:/ }; do
			[ -d "$dir" ] && find "$dir" -type f -size -2049k \( -iname '*.mod' -o -iname '*.xm' -o -iname '*.s3m' \
				-o -iname '*.it' \)
		done
	} | sort -u
} >"$out/seeds"

status=0
"$ORVO_PHP_BIN" -n "$ORVO_ROOT/scripts/fuzz/driver.php" "$out" "$seconds" "$out/seeds" || status=$?
rm -rf "$out/tmp"
exit "$status"
