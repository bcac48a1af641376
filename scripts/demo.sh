#!/bin/bash
# Sets up, builds the extension and renders the demo module (or the module given) to a WAV file.
# Usage: bash scripts/demo.sh [module] [render.php options]
# Paths in the arguments are taken from the folder the command is run in. With ORVO_SO naming a
# built orvo.so, that one is used and nothing is set up or built; ORVO_PHP names the PHP binary to
# build for and run (php8.5, or a path).
set -eu
caller=$PWD
. "$(dirname "$0")/setup.sh"
orvo_so
cd "$caller"
exec "$ORVO_PHP_BIN" -n -d extension="$ORVO_SO" "$ORVO_ROOT/examples/render.php" "$@"
