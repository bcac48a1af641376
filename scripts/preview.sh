#!/bin/bash
# Serves the web preview (examples/preview) with PHP's built-in server and the orvo
# extension loaded, until stopped. The built-in server does not replace a worker that dies
# and ends once all have; this script then starts it again, so the preview keeps answering.
# Environment: ORVO_SO (a built orvo.so; otherwise the checkout's is built as scripts/setup.sh does),
# ORVO_PHP (the PHP binary to run, php8.5 or a path; default php),
# ORVO_PREVIEW_HOST / ORVO_PREVIEW_PORT (default 127.0.0.1:8080), ORVO_PREVIEW_MEMORY_LIMIT
# (PHP's memory_limit, default 128M), PHP_CLI_SERVER_WORKERS
# (default 4: a playing <audio> holds one worker while it streams), and the preview's own
# ORVO_PREVIEW_* settings, described in examples/preview/README.md.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
php=${ORVO_PHP:-php}
host=${ORVO_PREVIEW_HOST:-127.0.0.1}
port=${ORVO_PREVIEW_PORT:-8080}
upload_limit=${ORVO_PREVIEW_MAX_UPLOAD:-8388608}
work=$(mktemp -d)
server=
# The server runs in a process group of its own: its workers outlive a signal to the
# parent alone, so the whole group is stopped.
cleanup() {
	[ -z "$server" ] || kill -TERM -- "-$server" 2>/dev/null || true
	[ -z "$server" ] || wait "$server" 2>/dev/null || true
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

if [ -z "${ORVO_SO:-}" ]; then
	. "$root/scripts/setup.sh"
	orvo_require_packages
	orvo_build
fi
so=$(realpath "$ORVO_SO")
"$php" -d "extension=$so" -r 'exit(extension_loaded("orvo") ? 0 : 1);' || {
	echo "$so does not load as the orvo extension" >&2
	exit 1
}

export PHP_CLI_SERVER_WORKERS=${PHP_CLI_SERVER_WORKERS:-4}
# With several workers the server's first process forks them and serves beside them.
serving=1
[ "$PHP_CLI_SERVER_WORKERS" -le 1 ] 2>/dev/null || serving=$((PHP_CLI_SERVER_WORKERS + 1))

start_server() {
	# PHP's own upload limits must let the preview's limit through (the form adds a little).
	setsid "$php" -d "extension=$so" \
		-d display_errors=0 -d log_errors=1 -d "memory_limit=${ORVO_PREVIEW_MEMORY_LIMIT:-128M}" \
		-d "upload_max_filesize=$upload_limit" -d "post_max_size=$((upload_limit + 65536))" \
		-d max_file_uploads=1 \
		-S "$host:$port" -t "$root/examples/preview" "$root/examples/preview/router.php" &
	server=$!
	# Until it has forked every worker; one that dies meanwhile is seen by the watch below.
	local forked
	for _ in $(seq 50); do
		forked=$(cat /proc/"$server"/task/*/children 2>/dev/null | wc -w)
		[ "$((forked + 1))" -lt "$serving" ] && kill -0 "$server" 2>/dev/null || break
		sleep 0.1
	done
	kill -0 "$server" 2>/dev/null
}

# The server's processes that still serve: its first one and the workers it forked, less
# those that have died (a dead worker stays a zombie until the first process reaps it).
serving_processes() {
	local count=0 pid state
	for pid in "$server" $(cat /proc/"$server"/task/*/children 2>/dev/null); do
		state=
		read -r _ _ state _ 2>/dev/null </proc/"$pid"/stat || true
		case $state in '' | Z | X) ;; *) count=$((count + 1)) ;; esac
	done
	echo "$count"
}

echo "orvo preview on http://$host:$port/ (Ctrl-C stops it)" >&2
start_server || {
	wait "$server" 2>/dev/null || true
	echo "the server did not start" >&2
	exit 1
}
# One process short means one died: the whole server is started again (the others hold the
# port), which cuts the requests they were serving.
# The pause is a read that times out on a fifo nobody writes to: no process is started for it.
mkfifo "$work/tick"
exec {tick}<>"$work/tick"
while :; do
	read -r -t 0.5 -u "$tick" _ || true
	left=$(serving_processes)
	[ "$left" -lt "$serving" ] || continue
	echo "preview: a server process ended ($left of $serving left); restarting the server" >&2
	kill -TERM -- "-$server" 2>/dev/null || true
	wait "$server" 2>/dev/null || true
	# A server that keeps failing to start (its port taken meanwhile, say) is given up.
	failed=0
	until start_server; do
		failed=$((failed + 1))
		if [ "$failed" -ge 10 ]; then
			echo "preview: the server did not start again; stopping" >&2
			exit 1
		fi
		read -r -t 0.5 -u "$tick" _ || true
	done
done
