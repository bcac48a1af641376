#!/bin/bash
# Runs the whole test suite under valgrind memcheck (run-tests.php -m, which also switches PHP's
# allocator off with USE_ZEND_ALLOC=0), one test per worker on every core.
#
# The extension is built in a temporary copy of the sources (against ORVO_LIBXMP_DIR's libxmp when
# set), or taken from ORVO_SO when set. The tests run in a temporary copy of the checkout too, so it
# gets no .mem/.out files.
#
# Fails when a test fails, or when a valgrind report (.mem file) holds an invalid read, write or
# free, a use of uninitialised memory in the extension's own code (one of the two innermost frames),
# or a "definitely lost" block whose allocation stack passes through the extension or libxmp.
# Those reports are printed. Uses of uninitialised memory inside libxmp (its loaders reading short,
# malformed files) are listed as notes without failing. Only PHP itself runs under valgrind, not
# the programs tests start. Extra arguments go to run-tests.php.
set -eu -o pipefail

. "$(dirname "$0")/setup.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-valgrind.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=${ORVO_JOBS:-$(nproc)}

command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }

if [ -z "${ORVO_SO:-}" ]; then
	echo "Building the extension in $work/build"
	orvo_build_copy "$work/build"
	ORVO_SO="$work/build/modules/orvo.so"
fi
# run-tests.php: the one phpize copied into the build, else the checkout's, else php-dev's.
for run_tests in "$work/build/run-tests.php" "$ORVO_ROOT/run-tests.php" "$("$ORVO_PHP_CONFIG" --extension-dir)/build/run-tests.php"; do
	[ -f "$run_tests" ] && break
done

# The tests read files beside their folder (docs, stubs), so the whole checkout, less build output.
orvo_copy_sources "$work/tree"

# Full stacks for definite leaks, no children; the tests learn from ORVO_VALGRIND that every call is
# slow.
export VALGRIND_OPTS="--leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 --trace-children-skip=* ${VALGRIND_OPTS:-}"
export ORVO_VALGRIND=1 NO_INTERACTION=1 TEST_PHP_EXECUTABLE=$(command -v "$ORVO_PHP_BIN")

start=$SECONDS
# PCRE's JIT code reads past string ends in ways valgrind cannot follow: tests run without it.
(cd "$work/tree" && "$ORVO_PHP_BIN" "$run_tests" -n -q -m --show-diff -j"$jobs" -d extension="$ORVO_SO" -d pcre.jit=0 "$@" tests/) 2>&1 |
	tee "$work/log" || true
elapsed=$((SECONDS - start))

# Each valgrind record is a run of "==pid== " lines up to an empty one; each is judged on its own.
ours='zif_orvo|orvo_|[a-z_]+\.cpp:'
bad=0
notes=0
for mem in $(find "$work/tree/tests" -name '*.mem' | sort); do
	judged=$(awk -v ours="$ours" '
		{ line = $0; sub(/^==[0-9]+== ?/, "", line) }
		line == "" { flush(); next }
		{ rec = rec $0 "\n"; if (line ~ /^ +(at|by) 0x/ && ++frames <= 2) top = top line }
		END { flush() }
		function flush() {
			if (rec == "") return
			if (rec ~ /Invalid (read|write|free)|Mismatched free|Source and destination overlap/ ||
			    (rec ~ /uninitialised/ && top ~ ours) ||
			    (rec ~ /definitely lost/ && rec ~ (ours "|libxmp|xmp_"))) { printf "BAD\n%s\n", rec }
			else if (rec ~ /uninitialised/) { gsub(/ +/, " ", top); printf "NOTE%s\n", top }
			rec = ""; top = ""; frames = 0
		}' "$mem")
	if grep -q '^BAD' <<<"$judged"; then
		bad=$((bad + 1))
		echo "=== valgrind: ${mem#"$work"/tree/}"
		grep -v '^BAD\|^NOTE' <<<"$judged"
	fi
	if grep -q '^NOTE' <<<"$judged"; then
		notes=$((notes + $(grep -c '^NOTE' <<<"$judged")))
		echo "--- note, uninitialised memory used inside libxmp: ${mem#"$work"/tree/}"
		grep '^NOTE' <<<"$judged" | sed 's/^NOTE//' | sort | uniq -c
	fi
done

# run-tests' own exit status and "Tests failed" leave out tests that both failed and leaked, and
# count every non-empty .mem file: the tests its failure summaries list, and the reports judged
# above, decide instead.
summary() {
	sed -n "/^$1 TEST SUMMARY/,/^=\{10,\}\$/p" "$work/log" | grep -c '\.phpt\]$' || true
}
failed=$(summary FAILED)
borked=$(summary BORKED)
passed=$(sed -n 's/^Tests passed *: *\([0-9]*\).*/\1/p' "$work/log" | tail -n 1)
echo "valgrind: ${passed:-0} passed, $failed failed, $borked borked, $bad with memory errors or leaks ($notes notes)," \
	"${elapsed} s on $jobs jobs"
if [ "$failed" != 0 ] || [ "$borked" != 0 ] || [ -z "$passed" ] || [ "$bad" != 0 ]; then
	exit 1
fi
