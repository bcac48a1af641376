#!/bin/bash
# Counts the instructions one chunk of orvo_play_buffer() costs against one xmp_play_buffer() call
# in C (buffer_loop.php, buffer_loop.c), at 8 kHz in small chunks, under callgrind: each side runs
# with CHUNKS and 2 * CHUNKS chunks, and the difference over CHUNKS is the cost of a chunk without
# start-up or loading (both sides render the same chunks). Prints one row per module and chunk
# size with the median over the runs, then the geometric mean of the ratios per chunk size.
# Then the two render paths of a PHP script at 44.1 kHz (render_paths.php): the frame loop and
# 16 KiB orvo_play_buffer() chunks, in instructions per second of audio (5 s against 10 s).
# Environment: ORVO_SO (required: the orvo.so to load), ORVO_BENCH_CHUNKS (default 2000),
# ORVO_BENCH_SIZES (chunk sizes in bytes, default "1024 256"), ORVO_BENCH_IR_RUNS (runs, default 3),
# ORVO_CACHE (module cache root). Modules: as modules.sh gives them, or the arguments.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
so=$(realpath "${ORVO_SO:?set ORVO_SO to the orvo.so to measure}")
chunks=${ORVO_BENCH_CHUNKS:-2000}
sizes=${ORVO_BENCH_SIZES:-1024 256}
runs=${ORVO_BENCH_IR_RUNS:-3}
rate=8000
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/buffer_loop" "$here/buffer_loop.c" $(pkg-config --cflags --libs libxmp)
if [ $# -gt 0 ]; then
	modules=$*
else
	modules=$(bash "$here/modules.sh")
fi

# Instructions a command executes, from callgrind's summary; its output must be "<chn> <n>".
instructions() {
	local want=$1
	shift
	valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" >"$work/out" 2>"$work/err" || {
		cat "$work/err" >&2
		exit 1
	}
	read -r _ done <"$work/out"
	[ "$done" = "$want" ] || { echo "$*: rendered $done chunks, not $want" >&2; exit 1; }
	sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$work/err"
}

# Instructions per chunk: (cost of 2n chunks - cost of n chunks) / n.
per_chunk() {
	local size=$1
	shift
	local one two
	one=$(instructions "$chunks" "$@" "$rate" "$size" "$chunks")
	two=$(instructions $((2 * chunks)) "$@" "$rate" "$size" $((2 * chunks)))
	echo $(((two - one) / chunks))
}

median() {
	sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-26s %6s %10s %10s %7s\n' "module (8 kHz)" chunk 'C Ir/chunk' 'PHP Ir/ch' ratio
for size in $sizes; do
	ratios=
	for m in $modules; do
		: >"$work/c"
		: >"$work/php"
		for _ in $(seq "$runs"); do
			per_chunk "$size" "$work/buffer_loop" "$m" >>"$work/c"
			per_chunk "$size" php -n -d extension="$so" "$here/buffer_loop.php" "$m" >>"$work/php"
		done
		c=$(median <"$work/c")
		p=$(median <"$work/php")
		ratio=$(awk -v p="$p" -v c="$c" 'BEGIN { printf "%.4f", p / c }')
		ratios="$ratios $ratio"
		printf '%-26s %6d %10d %10d %7s\n' "$(basename "$m")" "$size" "$c" "$p" "$ratio"
	done
	echo "$ratios" | awk -v size="$size" '{ for (i = 1; i <= NF; i++) { s += log($i); if ($i > max) max = $i }
		printf "%d-byte chunks: geometric mean %.4f (target <= 1.01), max %.4f\n", size, exp(s / NF), max }'
done

# Seconds of audio per path: the difference between 10 and 5 seconds, over 5.
per_second() {
	local kind=$1 m=$2 one two
	one=$(instructions 5 php -n -d extension="$so" "$here/render_paths.php" "$m" "$kind" 5)
	two=$(instructions 10 php -n -d extension="$so" "$here/render_paths.php" "$m" "$kind" 10)
	echo $(((two - one) / 5))
}

printf '\n%-26s %14s %14s %7s\n' "module (44.1 kHz)" 'frame Ir/s' 'buffer Ir/s' ratio
ratios=
for m in $modules; do
	frame=$(per_second frame "$m")
	buffer=$(per_second buffer "$m")
	ratio=$(awk -v b="$buffer" -v f="$frame" 'BEGIN { printf "%.4f", b / f }')
	ratios="$ratios $ratio"
	printf '%-26s %14d %14d %7s\n' "$(basename "$m")" "$frame" "$buffer" "$ratio"
done
echo "$ratios" | awk '{ for (i = 1; i <= NF; i++) s += log($i)
	printf "buffer over frame loop: geometric mean %.4f (below 1: the buffer path costs less)\n", exp(s / NF) }'
