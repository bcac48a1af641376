#!/bin/bash
# Sets up, builds the extension and renders the demo module (or the module given) to a WAV file.
# Usage: bash scripts/demo.sh [module] [render.php options]
set -eu
. "$(dirname "$0")/setup.sh"
orvo_require_packages
orvo_build
cd "$ORVO_ROOT"
exec php -n -d extension="$ORVO_SO" examples/render.php "$@"
