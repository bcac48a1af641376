#!/bin/bash
# Serves the web preview (examples/preview) with PHP's built-in server and the orvo
# extension loaded, until stopped.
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
echo "orvo preview on http://$host:$port/ (Ctrl-C stops it)" >&2
# PHP's own upload limits must let the preview's limit through (the form adds a little).
setsid "$php" -d "extension=$so" \
	-d display_errors=0 -d log_errors=1 -d "memory_limit=${ORVO_PREVIEW_MEMORY_LIMIT:-128M}" \
	-d "upload_max_filesize=$upload_limit" -d "post_max_size=$((upload_limit + 65536))" \
	-d max_file_uploads=1 \
	-S "$host:$port" -t "$root/examples/preview" "$root/examples/preview/router.php" &
server=$!
wait "$server"
