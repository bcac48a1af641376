#!/bin/bash
# CI leg of the newest PHP releases: PHP 8.5 and 8.6 from Debian experimental, in a minimal sid
# chroot with sid's libxmp, made with debootstrap and kept in ORVO_CACHE. Experimental is pinned
# to give only the php8.5-* and php8.6-* packages; all else is sid's. Both releases share the
# chroot, so each builds where another PHP is installed too. Runs `ORVO_PHP=PHP bash
# scripts/test.sh` there, with warnings as errors, on a copy of the checkout's sources: the suite
# only. The real modules named by ORVO_REAL_MODULE and ORVO_REAL_MODULES are copied in with it.
# Usage: bash scripts/leg-sid-php.sh php8.5|php8.6   Needs root (debootstrap, chroot, mount).
set -eu
. "$(dirname "$0")/setup.sh"
. "$ORVO_ROOT/scripts/debian-suites.sh"

php=${1:-}
versions="8.5 8.6"
case "$#: php${versions// / php} " in
"1:"*" $php "*) ;;
*)
	echo "usage: leg-sid-php.sh PHP, PHP one of: php${versions// / php}" >&2
	exit 2
	;;
esac

start=$SECONDS
# The build's packages but PHP's, and the crafted-file generator's compressors.
# shellcheck disable=SC2086 # one word a package
root=$(orvo_chroot sid $ORVO_BUILD_PACKAGES bzip2 xz-utils)

# Experimental's PHP packages, then PHP-Parser (for the stub tests), whose php-cli an installed
# php8.X-cli provides. Done once a chroot, while the list stays the same.
php_packages="" pinned=""
for v in $versions; do
	php_packages="$php_packages php$v-cli php$v-dev"
	pinned="$pinned php$v-*"
done
if [ "$(cat "$root/etc/apt/orvo-php.done" 2>/dev/null)" != "$php_packages" ]; then
	uris=$(orvo_archive_entry | sed -n 1p)
	echo "deb ${uris%% *} experimental main" >"$root/etc/apt/sources.list.d/experimental.list"
	cat >"$root/etc/apt/preferences.d/experimental" <<PIN
Package:$pinned
Pin: release a=experimental
Pin-Priority: 500

Package: *
Pin: release a=experimental
Pin-Priority: -1
PIN
	# shellcheck disable=SC2086 # one word a package
	if ! orvo_in_chroot "$root" sh -c 'apt-get -q update && apt-get -q install -y --no-install-recommends "$@" &&
		apt-get -q install -y --no-install-recommends php-parser' sh $php_packages >>"$root.log" 2>&1; then
		tail -n 20 "$root.log" >&2
		echo "could not install$php_packages and php-parser in the sid chroot (log: $root.log)" >&2
		exit 1
	fi
	echo "$php_packages" >"$root/etc/apt/orvo-php.done"
fi
echo "== sid-$php: chroot $root ready in $((SECONDS - start)) s"

rm -rf "$root/orvo" "$root/orvo-modules"
orvo_copy_sources "$root/orvo"
real_module=$(orvo_copy_into_chroot "$root" "${ORVO_REAL_MODULE:-}")
real_modules=$(orvo_copy_into_chroot "$root" "${ORVO_REAL_MODULES:-}")

status=0
orvo_in_chroot "$root" ORVO_PHP="$php" ORVO_CONFIGURE_FLAGS=--enable-orvo-dev \
	ORVO_REAL_MODULE="$real_module" ORVO_REAL_MODULES="$real_modules" bash /orvo/scripts/test.sh || status=$?
# shellcheck disable=SC2016 # expanded in the chroot
orvo_in_chroot "$root" "$php" -n -d extension=/orvo/modules/orvo.so \
	-r 'echo PHP_VERSION, PHP_ZTS ? " ZTS" : " NTS", ", libxmp ", ORVO_LIBXMP_VERSION, "\n";' | sed "s/^/== sid-$php: PHP /"
exit "$status"
