#!/bin/bash
# CI leg of another libxmp on this machine's PHP: downloads libxmp4 and libxmp-dev of the Debian
# suite SUITE with a private apt configuration, unpacks them into a private prefix in ORVO_CACHE
# (nothing is installed into the system), and runs scripts/leg-checks.sh on a temporary copy of
# the checkout's sources, built with --with-libxmp-dir against that prefix. The extension finds the
# library through its rpath; the reference program the tests compile is linked the same way.
# Usage: bash scripts/leg-libxmp.sh SUITE   (e.g. bookworm-backports, sid)
set -eu
. "$(dirname "$0")/setup.sh"
. "$ORVO_ROOT/scripts/debian-suites.sh"

suite=${1:?usage: leg-libxmp.sh SUITE}
ORVO_LIBXMP_DIR=$(orvo_libxmp_prefix "$suite")
export ORVO_LIBXMP_DIR

work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-leg.XXXXXX")
trap 'rm -rf "$work"' EXIT
orvo_copy_sources "$work"
bash "$work/scripts/leg-checks.sh" "libxmp-$suite"
