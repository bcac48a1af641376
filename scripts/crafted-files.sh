#!/bin/bash
# Crafted-file test: writes the corpus of tests/crafted/generate.php into a temporary folder and puts
# every file through the extension under valgrind memcheck, loaded by path and from memory,
# exported and rendered (tests/crafted/check.php), in batches spread over every core.
#
#   ORVO_SO=<path to orvo.so> [LD_LIBRARY_PATH=<private libxmp>] [ORVO_PHP=php8.5] bash scripts/crafted-files.sh
#
# A batch that fails is run again one file at a time. A file fails on a valgrind error (invalid
# read, write or free, use of uninitialised memory, a definitely lost block), a signal, a non-zero
# exit, or a hang (over ORVO_CRAFTED_TIMEOUT seconds, 120). Each failure is printed with what
# happened, the orvo function it happened in and the innermost frame of valgrind's first report.
#
# Files that look like RAR or MO3 archives make libxmp run unrar or unmo3 from PATH on the loaded
# path: the run puts fakes first on PATH that only record their calls, and prints the count. libxmp's
# temporary files go to a private TMPDIR; any left behind are counted.
#
# Ends "crafted files: N of M failed (libxmp X.Y.Z)". On libxmp 4.6.2 and newer any failure makes
# the exit status 1; on older releases the failures are libxmp's own (faults its later releases
# fixed), listed and counted, and the exit status is 0.
# ORVO_JOBS sets the parallel runs (default: every core), ORVO_CRAFTED_BATCH the files per run (8),
# ORVO_CRAFTED_ONLY an extended regular expression that picks files by name (all of them).
# ORVO_CRAFTED_CHECK names another script to put the files through (scripts/failed-allocations.sh
# gives tests/crafted/fail_allocations.php), ORVO_CRAFTED_FIXTURES=1 adds the module fixtures of
# tests/fixtures, and ORVO_CRAFTED_STRICT=1 makes every failure but an older libxmp's own use of
# uninitialised memory fail the run, on every release.
set -eu -o pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
php=${ORVO_PHP:-php}
: "${ORVO_SO:?set ORVO_SO to the orvo.so to test}"
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-crafted.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=${ORVO_JOBS:-$(nproc)}
batch=${ORVO_CRAFTED_BATCH:-8}
limit=${ORVO_CRAFTED_TIMEOUT:-120}

# The libxmp the extension runs on: the extension's own constant where it has one, else the
# version in the file name of the library the dynamic loader picks.
libxmp=$("$php" -n -d extension="$ORVO_SO" -r 'echo defined("ORVO_LIBXMP_VERSION") ? ORVO_LIBXMP_VERSION : "";')
library=$(ldd "$ORVO_SO" | awk '$1 ~ /^libxmp\.so/ { print $3 }')
if [ -z "$libxmp" ]; then
	libxmp=$(basename "$(readlink -f "$library")" | sed -n 's/^libxmp\.so\.\([0-9.]*\)$/\1/p')
fi
echo "PHP $("$php" -n -r 'echo PHP_VERSION;'), libxmp ${libxmp:-unknown} ($library), $(valgrind --version)"

mkdir "$work/corpus" "$work/bin" "$work/tmp" "$work/runs"
"$php" -n "$root/tests/crafted/generate.php" "$work/corpus" >/dev/null
if [ "${ORVO_CRAFTED_FIXTURES:-}" = 1 ]; then
	cp "$root"/tests/fixtures/*.mod "$root"/tests/fixtures/*.xm "$root"/tests/fixtures/*.it "$root"/tests/fixtures/*.s3m "$work/corpus/"
fi
find "$work/corpus" -type f | grep -E -- "${ORVO_CRAFTED_ONLY:-.}" | sort >"$work/files" || true
total=$(wc -l <"$work/files")
[ "$total" -gt 0 ] || { echo "no crafted file matches ORVO_CRAFTED_ONLY=${ORVO_CRAFTED_ONLY:-}" >&2; exit 1; }

for program in unrar unmo3; do
	printf '#!/bin/sh\necho "%s $*" >>"$ORVO_CRAFTED_CALLS"\n' "$program" >"$work/bin/$program"
	chmod +x "$work/bin/$program"
done

export ORVO_SO work limit php
export PATH="$work/bin:$PATH" TMPDIR="$work/tmp" USE_ZEND_ALLOC=0 check="${ORVO_CRAFTED_CHECK:-$root/tests/crafted/check.php}"

# valgrind from 3.21 reports realloc(p, 0) as an error. libxmp's IMF loader shrinks its sample
# table so when a file has no samples; glibc frees the block and returns NULL, which the loader
# takes as a failed load. The C library defines what happens, so it is not counted as a fault.
realloc_zero=()
if valgrind --help | grep -q -- '--show-realloc-size-zero'; then
	realloc_zero=(--show-realloc-size-zero=no)
fi
export realloc_zero_option=${realloc_zero[*]:-}

# One valgrind run over the files given; its report lands in $out.vg, the script's lines in $out.txt,
# the fakes' calls in $out.calls.
run_files() {
	local out=$1
	shift
	# The group's own stderr takes the shell's note of a run killed by a signal: the report says it.
	{
		ORVO_CRAFTED_CALLS="$out.calls" timeout --kill-after=10 "$limit" valgrind -q --vgdb=no --error-exitcode=99 $realloc_zero_option \
			--leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=40 \
			--log-file="$out.vg" "$php" -n -d extension="$ORVO_SO" -d pcre.jit=0 "$check" "$@" >"$out.txt" 2>&1
	} 2>/dev/null
}

# What went wrong in one file's run, from its exit status and valgrind's report.
failure() {
	local status=$1 out=$2
	local report kind where
	report=$(grep -v '^==[0-9]*== *$' "$out.vg" | sed 's/^==[0-9]*== //' || true)
	if [ "$status" = 124 ] || [ "$status" = 137 ]; then
		kind="hang (over $limit s)"
	elif grep -q 'Process terminating with default action of signal' <<<"$report"; then
		kind="signal $(grep -o 'signal [0-9]* ([A-Z]*)' <<<"$report" | head -n 1 | sed 's/signal //')"
	elif grep -qE 'Invalid (read|write|free)|uninitialised|Mismatched free|overlap' <<<"$report"; then
		kind="memory error: $(grep -E -m 1 'Invalid (read|write|free)|uninitialised|Mismatched free|overlap' <<<"$report")"
	elif grep -q 'definitely lost' <<<"$report"; then
		kind="leak: $(grep -m 1 'definitely lost' <<<"$report")"
	else
		kind="exit status $status: $(tail -n 1 "$out.txt")"
	fi
	# The innermost frame of the first stack (for a signal, of the one valgrind gives with it), and
	# from the first stack that names them, the innermost libxmp function (the library may have no
	# symbols for its internal ones) and the orvo function it ran in.
	local stack call named
	stack=$report
	if [[ $kind == signal* ]]; then
		stack=$(sed -n '/Process terminating/,$p' <<<"$report")
	fi
	where=$(grep -m 1 -E '^ +at 0x' <<<"$stack" | sed 's/^ *at 0x[0-9A-F]*: //' || true)
	stack=$(sed -n '/^ *at 0x/,$p' <<<"$report" | grep -E -m 1 -B 60 'zif_orvo_' || true)
	named=$(grep -o -E '\b(xmp|libxmp)_[a-z0-9_]+' <<<"$stack" | tail -n 1 || true)
	call=$(grep -o -E 'zif_orvo_[a-z_]+' <<<"$stack" | tail -n 1 | sed 's/^zif_//' || true)
	if [[ $kind == hang* ]]; then
		echo "$kind"
	else
		echo "${kind}${call:+, in $call}${where:+, at $where}${named:+, under $named}"
	fi
}

run_batch() {
	local id=$1
	shift
	local status=0
	run_files "$work/runs/$id" "$@" || status=$?
	if [ "$status" = 0 ]; then
		grep ' test ' "$work/runs/$id.txt" >>"$work/runs/$id.lines" || true
		return
	fi
	# Each file runs again on its own: only those runs count the fakes' calls.
	rm -f "$work/runs/$id.calls"
	local n=0 file
	for file in "$@"; do
		n=$((n + 1))
		status=0
		run_files "$work/runs/$id.$n" "$file" || status=$?
		grep ' test ' "$work/runs/$id.$n.txt" >>"$work/runs/$id.lines" || true
		if [ "$status" != 0 ]; then
			printf '%s\t%s\n' "$(basename "$file")" "$(failure "$status" "$work/runs/$id.$n")" >>"$work/runs/$id.failed"
		fi
	done
}
export -f run_files failure run_batch

start=$SECONDS
xargs -r -n "$batch" <"$work/files" | nl -w1 -s' ' |
	xargs -r -P "$jobs" -L 1 bash -c 'run_batch "$@"' _
elapsed=$((SECONDS - start))

find "$work/runs" -name '*.failed' -exec cat {} + | sort >"$work/failed"
failed=$(wc -l <"$work/failed")
while IFS=$'\t' read -r file what; do
	echo "FAILED $file: $what"
done <"$work/failed"

# Loads that both worked but played differently: the same bytes by path and from memory.
find "$work/runs" -name '*.lines' -exec cat {} + | awk '$5 ~ /^0\/[0-9]+\// && $7 ~ /^0\/[0-9]+\// && $5 != $7 { print $1 }' |
	sort >"$work/differ"
echo "loaded both ways but rendered differently from memory than by path: $(wc -l <"$work/differ")"
sed 's/^/  /' "$work/differ"
find "$work/runs" -name '*.calls' -exec cat {} + >"$work/calls"
echo "outside programs run by loading by path (fakes): $(wc -l <"$work/calls")" \
	"($(cut -d' ' -f1 "$work/calls" | sort | uniq -c | xargs))"
echo "temporary files left behind: $(find "$work/tmp" -type f | wc -l)"
echo "time: $elapsed s on $jobs jobs, $batch files a run"

echo "crafted files: $failed of $total failed (libxmp ${libxmp:-unknown})"
IFS=. read -r major minor patch <<<"${libxmp:-0.0.0}"
if [ "${ORVO_CRAFTED_STRICT:-}" = 1 ]; then
	# Uses of uninitialised memory inside an older libxmp's loaders and tests are libxmp's own, as in
	# the valgrind leg; every other failure counts.
	hard=$failed
	if [ $((major * 10000 + minor * 100 + ${patch:-0})) -lt 40602 ]; then
		hard=$(grep -cvE $'\t''memory error: (Conditional jump or move depends on|Use of) uninitialised' "$work/failed" || true)
	fi
	[ "$hard" = "$failed" ] || echo "of which uses of uninitialised memory inside libxmp ${libxmp:-unknown}, its own: $((failed - hard))"
	[ "$hard" = 0 ]
	exit
fi
if [ $((major * 10000 + minor * 100 + ${patch:-0})) -lt 40602 ]; then
	[ "$failed" = 0 ] || echo "libxmp ${libxmp:-unknown} is older than 4.6.2: these failures are libxmp's own and do not fail the run"
	exit 0
fi
[ "$failed" = 0 ]
