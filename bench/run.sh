#!/bin/bash
# Renders real modules through libxmp in C and through orvo in PHP, alternating the two,
# and prints ns per frame for each with their ratio, then the cost of the module exports.
# Environment: ORVO_SO (a built orvo.so; otherwise one is built from a copy of the repo),
# ORVO_BENCH_RUNS (invocations of each side per module, default 7),
# ORVO_BENCH_PASSES (timed passes per invocation, default 3), ORVO_CACHE (module cache root),
# ORVO_BENCH_CPU (the CPU both sides are pinned to, default the last one).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=${ORVO_BENCH_RUNS:-7}
passes=${ORVO_BENCH_PASSES:-3}
cpu=${ORVO_BENCH_CPU:-$(($(nproc) - 1))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/render_loop" "$here/render_loop.c" $(pkg-config --cflags --libs libxmp)

if [ -n "${ORVO_SO:-}" ]; then
	so=$(realpath "$ORVO_SO")
else
	echo "building the extension in a copy of the repo" >&2
	# make clean drops any objects left by an in-tree build.
	mkdir "$work/ext"
	tar -C "$root" --exclude=.git -cf - . | tar -C "$work/ext" -xf -
	if ! (cd "$work/ext" && phpize && ./configure --enable-orvo && make clean && make -j"$(nproc)") >"$work/build.log" 2>&1; then
		tail -n 30 "$work/build.log" >&2
		echo "building the extension failed" >&2
		exit 1
	fi
	so=$work/ext/modules/orvo.so
fi
# On a virtual machine each CPU's speed drifts on its own; running both sides on one
# CPU keeps each C/PHP pair comparable.
pin=
if command -v taskset >/dev/null; then
	pin="taskset -c $cpu"
fi
php="$pin php -n -d extension=$so"
$php -r 'exit(function_exists("orvo_get_frame_info") ? 0 : 1);' || {
	echo "$so does not load or lacks orvo_get_frame_info" >&2
	exit 1
}

modules=$(bash "$here/modules.sh")

median() {
	sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

kib() {
	echo $(($1 / 1024))
}

printf '%-26s %4s %6s %10s %10s %6s %6s %18s\n' module chn frames 'C ns/fr' 'PHP ns/fr' ratio pairs 'PHP peak KiB'
ratios=
pair_ratios=
for m in $modules; do
	: >"$work/c"
	: >"$work/php"
	: >"$work/pair"
	peak_before=0 peak_after=0
	for _ in $(seq "$runs"); do
		c_out=$($pin "$work/render_loop" "$m" "$passes")
		php_out=$($php "$here/render_loop.php" "$m" "$passes" 2>"$work/err") || {
			printf '%s\n' "$php_out" | cat - "$work/err" >&2
			exit 1
		}
		read -r chn frames ns <<<"$c_out"
		read -r pchn pframes pns <<<"$php_out"
		if [ "$pchn $pframes" != "$chn $frames" ]; then
			printf '%s: C printed "%s", PHP printed:\n%s\n' "$m" "$c_out" "$php_out" >&2
			exit 1
		fi
		echo "$ns" >>"$work/c"
		echo "$pns" >>"$work/php"
		awk -v p="$pns" -v c="$ns" 'BEGIN { print p / c }' >>"$work/pair"
		read -r _ before after < <(grep '^peak_memory ' "$work/err")
		[ "$before" -gt "$peak_before" ] && peak_before=$before
		[ "$after" -gt "$peak_after" ] && peak_after=$after
	done
	c_ns=$(median <"$work/c")
	php_ns=$(median <"$work/php")
	ratio=$(awk -v p="$php_ns" -v c="$c_ns" 'BEGIN { printf "%.3f", p / c }')
	pair_ratio=$(median <"$work/pair")
	ratios="$ratios $ratio"
	pair_ratios="$pair_ratios $pair_ratio"
	printf '%-26s %4d %6d %10.0f %10.0f %6s %6.3f %8d -> %-7d\n' "$(basename "$m")" "$chn" "$frames" \
		"$c_ns" "$php_ns" "$ratio" "$pair_ratio" "$(kib "$peak_before")" "$(kib "$peak_after")"
done
summary() {
	awk -v what="$1" '{ for (i = 1; i <= NF; i++) { s += log($i); if ($i > max) max = $i }
		printf "%-6s geometric mean %.3f (target <= 1.05), max %.3f (target <= 1.15)\n", what, exp(s / NF), max }'
}
echo "$ratios" | summary ratio
echo "$pair_ratios" | summary pairs

xm=$(echo "$modules" | grep '/jeu2\.xm$')
$php "$here/module_info.php" "$xm" >"$work/info"
while read -r call ns peak exported factor; do
	case $call in
	orvo_get_module_info*) target="peak ${factor}x exported, target <= 4x" ;;
	*) target="targets <= 25000 us, peak <= 8192 KiB" ;;
	esac
	printf 'jeu2.xm %-31s %6d us, peak %5d KiB, exported %6d KiB (%s)\n' \
		"$call" $((ns / 1000)) "$(kib "$peak")" "$(kib "$exported")" "$target"
done <"$work/info"
echo "run time ${SECONDS}s ($runs runs of $passes passes per side and module${pin:+, $pin})"

# Instructions per chunk of orvo_play_buffer() against C, and the two render paths.
if command -v valgrind >/dev/null; then
	ORVO_SO=$so bash "$here/buffer_loop.sh" $modules
else
	echo "valgrind is not installed: no instruction counts of orvo_play_buffer()" >&2
fi
