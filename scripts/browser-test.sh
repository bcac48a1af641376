#!/bin/bash
# Runs the web preview's browser tests (tests/browser) in headless Chromium against
# scripts/preview.sh (or, with ORVO_PREVIEW_SERVER=fpm, scripts/preview-fpm.sh: nginx and
# php-fpm) on a free 127.0.0.1 port, serving a temporary copy of the fixtures.
# As root it installs what is missing (Debian's chromium, nodejs, npm).
# Environment: ORVO_SO (a built orvo.so; otherwise the checkout's is built as scripts/setup.sh does),
# CHROMIUM_PATH (the browser to drive; default: chromium on PATH), ORVO_PREVIEW_SERVER
# (builtin or fpm), ORVO_REAL_MODULE (a real module to upload; default: a fixture).
# Arguments: test files to run (default: all).
set -eu
. "$(dirname "$0")/setup.sh"

root=$ORVO_ROOT
work=$(mktemp -d)
server=
cleanup() {
	[ -z "$server" ] || kill "$server" 2>/dev/null || true
	[ -z "$server" ] || wait "$server" 2>/dev/null || true
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

tools=
[ -n "${CHROMIUM_PATH:-}" ] || command -v chromium >/dev/null || tools="$tools chromium"
command -v node >/dev/null || tools="$tools nodejs"
command -v npm >/dev/null || tools="$tools npm"
orvo_install_packages $tools
export CHROMIUM_PATH=${CHROMIUM_PATH:-$(command -v chromium)}

(cd "$root/tests/browser" && npm ci --no-audit --no-fund)

orvo_so
so=$ORVO_SO

# The tests add files (a symlink out of the folder) to the served folder, so it is a copy.
export ORVO_PREVIEW_DIR=$work/modules
mkdir "$ORVO_PREVIEW_DIR"
cp "$root"/tests/fixtures/* "$ORVO_PREVIEW_DIR"/
export ORVO_FIXTURES=$root/tests/fixtures
export ORVO_PREVIEW_MAX_UPLOAD=1048576
# On a libxmp older than 4.6.2 (or one the extension does not name) the preview takes no
# uploads unless told to; it is told to here so that the upload tests run on every libxmp.
# The test of that refusal starts servers of its own without it.
libxmp=$(php -n -d "extension=$so" -r 'echo defined("ORVO_LIBXMP_VERSION") ? ORVO_LIBXMP_VERSION : "";')
echo "libxmp library version: ${libxmp:-not reported}"
if ! php -r 'exit(version_compare($argv[1], "4.6.2", ">=") ? 0 : 1);' "${libxmp:-0}"; then
	export ORVO_PREVIEW_ALLOW_OLD_LIBXMP=1
fi
export ORVO_PREVIEW_SERVER=${ORVO_PREVIEW_SERVER:-builtin}
case $ORVO_PREVIEW_SERVER in
builtin) server_script=preview.sh ;;
fpm) server_script=preview-fpm.sh ;;
*)
	echo "ORVO_PREVIEW_SERVER must be builtin or fpm" >&2
	exit 1
	;;
esac
export ORVO_PREVIEW_LOG_DIR=$work/logs
mkdir "$ORVO_PREVIEW_LOG_DIR"
# Uploads (and the browser's scratch files) go to a temp folder removed at the end.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"

port=$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); echo parse_url("tcp://" . stream_socket_get_name($s, false), PHP_URL_PORT);')
ORVO_PREVIEW_PORT=$port bash "$root/scripts/$server_script" >"$work/server.log" 2>&1 &
server=$!
export ORVO_PREVIEW_URL=http://127.0.0.1:$port
up=0
for _ in $(seq 100); do
	# The list page answers once PHP does (behind nginx, php-fpm may start later).
	if php -r 'exit(@file_get_contents("http://127.0.0.1:" . (int) $argv[1] . "/") === false ? 1 : 0);' "$port"; then
		up=1
		break
	fi
	kill -0 "$server" 2>/dev/null || break
	sleep 0.1
done
if [ "$up" -ne 1 ]; then
	cat "$work/server.log" "$ORVO_PREVIEW_LOG_DIR"/* >&2
	echo "the server did not start" >&2
	exit 1
fi

status=0
# Arguments name test files (of tests/browser) to run instead of all of them.
(
	cd "$root/tests/browser"
	[ "$#" -gt 0 ] || set -- ./*.test.mjs
	node --test --test-concurrency=1 "$@"
) || status=$?
if [ "$status" -ne 0 ]; then
	echo "--- server log" >&2
	cat "$work/server.log" "$ORVO_PREVIEW_LOG_DIR"/* >&2 2>/dev/null || true
fi
exit "$status"
