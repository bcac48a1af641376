#!/bin/bash
# Whole WAV renders per second of the web preview: the built-in server (scripts/preview.sh)
# against nginx with php-fpm (scripts/preview-fpm.sh), both started here on 127.0.0.1 with the
# same number of PHP workers, in rounds that alternate the two. Each round fetches a number of
# renders with a few clients at once (curl --parallel) and times them; the last lines give each
# server's median and the median of the rounds' ratios.
# Environment: ORVO_SO (a built orvo.so; otherwise the checkout's is built as scripts/setup.sh
# does), ORVO_BENCH_ROUNDS (rounds of each server, default 5), ORVO_BENCH_RENDERS (renders a
# round, default 200), ORVO_BENCH_CLIENTS (renders at once, and PHP workers, default 4),
# ORVO_BENCH_MODULE (a module of tests/fixtures, default demo.mod), ORVO_BENCH_FPM_SCRIPT (the
# nginx and php-fpm script to measure, default scripts/preview-fpm.sh).
set -eu
. "$(dirname "$0")/../scripts/setup.sh"

root=$ORVO_ROOT
rounds=${ORVO_BENCH_ROUNDS:-5}
renders=${ORVO_BENCH_RENDERS:-200}
clients=${ORVO_BENCH_CLIENTS:-4}
module=${ORVO_BENCH_MODULE:-demo.mod}
fpm_script=${ORVO_BENCH_FPM_SCRIPT:-$root/scripts/preview-fpm.sh}
orvo_work_folder

orvo_so
export ORVO_PREVIEW_DIR=$root/tests/fixtures TMPDIR=$work
export PHP_CLI_SERVER_WORKERS=$clients ORVO_PREVIEW_WORKERS=$clients

free_port() {
	php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); echo parse_url("tcp://" . stream_socket_get_name($s, false), PHP_URL_PORT);'
}

# Starts $2 on a free port as server $1, waits for its front page and sets $url to its render.
# (Not run in a subshell, so that the server's pid reaches the clean-up.)
start() {
	local port
	port=$(free_port)
	mkdir "$work/$1"
	ORVO_PREVIEW_PORT=$port ORVO_PREVIEW_LOG_DIR=$work/$1 bash "$2" >"$work/$1/server.log" 2>&1 &
	pids+=($!)
	for _ in $(seq 100); do
		if curl -sf -o /dev/null "http://127.0.0.1:$port/"; then
			url="http://127.0.0.1:$port/render?name=$module"
			return
		fi
		sleep 0.1
	done
	cat "$work/$1"/* >&2
	echo "$1 did not start" >&2
	exit 1
}

start builtin "$root/scripts/preview.sh"
builtin_url=$url
start fpm "$fpm_script"
fpm_url=$url

# Renders a second of $renders whole renders of $1, $clients at a time; fails on any other
# answer than a whole 200.
round() {
	local list=$work/urls began ended statuses
	: >"$list"
	for _ in $(seq "$renders"); do printf 'url = "%s"\noutput = "/dev/null"\n' "$1" >>"$list"; done
	began=$(date +%s%N)
	statuses=$(curl -s --no-progress-meter -Z --parallel-max "$clients" -K "$list" -w '%{http_code} %{size_download}\n' | sort | uniq -c)
	ended=$(date +%s%N)
	if [ "$(echo "$statuses" | wc -l)" -ne 1 ] || ! echo "$statuses" | grep -q " 200 "; then
		echo "$1 answered: $statuses" >&2
		exit 1
	fi
	php -r 'printf("%.1f\n", $argv[1] / (($argv[3] - $argv[2]) / 1e9));' "$renders" "$began" "$ended"
}

median() {
	sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

: >"$work/builtin.rates"
: >"$work/fpm.rates"
: >"$work/ratios"
# One unmeasured round each warms the workers.
round "$builtin_url" >/dev/null
round "$fpm_url" >/dev/null
for r in $(seq "$rounds"); do
	b=$(round "$builtin_url")
	f=$(round "$fpm_url")
	echo "$b" >>"$work/builtin.rates"
	echo "$f" >>"$work/fpm.rates"
	php -r 'printf("%.2f\n", $argv[2] / $argv[1]);' "$b" "$f" >>"$work/ratios"
	echo "round $r: built-in $b renders/s, nginx + php-fpm $f renders/s"
done
echo "median built-in server: $(median <"$work/builtin.rates") renders/s ($renders renders of $module, $clients at a time)"
echo "median nginx + php-fpm: $(median <"$work/fpm.rates") renders/s"
# Each round's pair ran back to back, so their ratio resists the machine's drift best.
echo "median of the rounds' nginx / built-in ratios: $(median <"$work/ratios")"
