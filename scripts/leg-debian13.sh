#!/bin/bash
# CI leg on Debian 13 (trixie: PHP 8.4, libxmp 4.6.2): runs scripts/leg-checks.sh in a minimal
# trixie chroot, made with debootstrap and kept in ORVO_CACHE, on a copy of the checkout's sources.
# The real modules named by ORVO_REAL_MODULE and ORVO_REAL_MODULES are copied in with it; bzip2
# and xz let the crafted-file generator write the same corpus as on the host, and PHP-Parser lets
# the stub tests run gen_stub.
# Needs root (debootstrap, chroot, mount).
set -eu
. "$(dirname "$0")/setup.sh"
. "$ORVO_ROOT/scripts/debian-suites.sh"

packages="php8.4-cli php8.4-dev $ORVO_PACKAGES valgrind bzip2 xz-utils php-parser"
start=$SECONDS
root=$(orvo_chroot trixie $packages)
echo "== debian13: chroot $root ready in $((SECONDS - start)) s"

rm -rf "$root/orvo" "$root/orvo-modules"
orvo_copy_sources "$root/orvo"
# The real modules' variables are rewritten to the copies.
real_module=$(orvo_copy_into_chroot "$root" "${ORVO_REAL_MODULE:-}")
real_modules=$(orvo_copy_into_chroot "$root" "${ORVO_REAL_MODULES:-}")

orvo_in_chroot "$root" ORVO_REAL_MODULE="$real_module" ORVO_REAL_MODULES="$real_modules" \
	bash /orvo/scripts/leg-checks.sh debian13
