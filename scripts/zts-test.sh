#!/bin/bash
# Runs orvo's test suite and host tests on a thread-safe debug build of PHP 8.2.
# That PHP is built from Debian's php8.2 source package into a cache and reused until the
# source version or the build flags change. orvo is built against it in a temporary copy of
# the repo. A debug build reports request-memory leaks, which run-tests counts as failures.
# Usage: scripts/zts-test.sh   (ORVO_CACHE sets the cache root, default ~/.cache/orvo)
set -eu
. "$(dirname "$0")/setup.sh"

cache=${ORVO_CACHE:-$HOME/.cache/orvo}/php-zts-debug
prefix=$cache/prefix
php=$prefix/bin/php
jobs=$(nproc)
php_flags="--enable-zts --enable-debug --disable-all --enable-cli --disable-cgi --disable-phpdbg --enable-posix --enable-pcntl --with-zlib"
build_deps="build-essential dpkg-dev xz-utils autoconf bison re2c pkg-config libxmp-dev zlib1g-dev"

say() { printf 'zts-test: %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

ORVO_STEP_LABEL=zts-test

is_root() { [ "$(id -u)" -eq 0 ]; }

deb_src_configured() {
	grep -qsE '^[[:space:]]*Types:.*\<deb-src\>' /etc/apt/sources.list.d/*.sources ||
		grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Writes deb-src entries for the archives the machine already installs binaries from.
add_deb_src() {
	local d=/etc/apt/sources.list.d
	if [ -f "$d/debian.sources" ]; then
		sed -E 's/^([[:space:]]*Types:).*/\1 deb-src/' "$d/debian.sources" >"$d/debian-src.sources"
		say "wrote $d/debian-src.sources"
	elif grep -qsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
		sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list >"$d/debian-src.list"
		say "wrote $d/debian-src.list"
	else
		die "found no apt source to derive a deb-src entry from"
	fi
}

# The source versions of php8.2 that apt knows, newest first.
source_versions() {
	apt-cache showsrc --only-source php8.2 2>/dev/null | sed -n 's/^Version: //p' | sort -urV
}

prepare_apt() {
	if ! deb_src_configured; then
		is_root || die "apt has no deb-src entry; run this script as root once, or add one"
		add_deb_src
		apt-get -q -o DPkg::Lock::Timeout=600 update
	fi
	# shellcheck disable=SC2086 # one word a package
	orvo_install_packages $build_deps || exit 1
	versions=$(source_versions)
	if [ -z "$versions" ] && is_root; then
		apt-get -q -o DPkg::Lock::Timeout=600 update
		versions=$(source_versions)
	fi
	[ -n "$versions" ] || die "apt finds no source package php8.2"
}

# What a cached build was made from: source version $1, without Debian's patches, and the flags.
build_key() { printf 'php8.2 %s unpatched %s\n' "$1" "$php_flags"; }

# Builds and installs the php8.2 source version $1, already fetched into $cache/src.
# Debian's patches are left out: they point phpize at libtool and shtool files under /usr,
# which a build under another prefix doesn't have. The upstream tree ships its own.
build_php_version() {
	local log=$cache/php-build.log src
	(cd "$cache/src" && dpkg-source --skip-patches -x php8.2_*.dsc) >"$log" 2>&1 ||
		{ tail -n 20 "$log" >&2; die "dpkg-source could not unpack php8.2 $1"; }
	src=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name 'php8.2-*' | head -n 1)
	[ -n "$src" ] || die "dpkg-source left no php8.2-* folder in $cache/src"
	say "building php8.2 $1 into $prefix (log: $log)"
	rm -rf "$prefix"
	# shellcheck disable=SC2086
	(cd "$src" && ./configure --prefix="$prefix" $php_flags &&
		make -j"$jobs" && make install) >>"$log" 2>&1 ||
		{ tail -n 40 "$log" >&2; die "PHP build failed, see $log"; }
	build_key "$1" >"$prefix/.orvo-build-key"
	rm -rf "$cache/src"
	"$php" -v >&2
}

# Uses the newest source version that apt can fetch (a mirror may list a version it does not
# serve yet); the cached build counts as that version when its key matches.
build_php() {
	local v cached
	cached=$(cat "$prefix/.orvo-build-key" 2>/dev/null || true)
	for v in $versions; do
		if [ -x "$php" ] && [ "$cached" = "$(build_key "$v")" ]; then
			say "reusing $prefix (php8.2 $v)"
			return
		fi
		rm -rf "$cache/src"
		mkdir -p "$cache/src"
		if (cd "$cache/src" && apt-get source --download-only -qq "php8.2=$v") >"$cache/fetch.log" 2>&1; then
			build_php_version "$v"
			return
		fi
		say "apt could not fetch the source of php8.2 $v:"
		grep '^E:' "$cache/fetch.log" | head -n 2 >&2 || true
		rm -rf "$cache/src"
	done
	die "apt could fetch no php8.2 source version (tried: ${versions//$'\n'/ })"
}

build_orvo() {
	say "building orvo in $work (log: $work/build.log)"
	ORVO_CONFIGURE_FLAGS=--enable-orvo-dev orvo_build_copy "$work" "$prefix/bin" || die "orvo build failed"
	[ -f "$work/modules/orvo.so" ] || die "make left no modules/orvo.so"
	say "built $work/modules/orvo.so with --enable-orvo-dev"
}

run_tests() {
	local status=0 color=""
	[ -t 1 ] || color=--no-color
	(cd "$work" && TEST_PHP_EXECUTABLE="$php" REPORT_EXIT_STATUS=1 \
		"$php" run-tests.php -q --show-diff $color -j"$jobs" -d extension="$work/modules/orvo.so" tests/) ||
		status=$?
	if [ "$status" -eq 0 ]; then
		rm -rf "$work"
	else
		say "tests failed (exit $status); build and test output kept in $work"
	fi
	return "$status"
}

# Each step stops the script when it fails (die exits from within it).
orvo_step apt prepare_apt || exit 1
orvo_step php-build build_php || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-zts.XXXXXX")
orvo_step ext-build build_orvo || exit 1
# The host cases this PHP has what they need for (it has no opcache, FPM or shared tokenizer).
hosts_status=0
orvo_step hosts env ORVO_PHP="$php" ORVO_SO="$work/modules/orvo.so" bash "$ORVO_ROOT/scripts/host-test.sh" || hosts_status=$?
orvo_step tests run_tests
exit "$hosts_status"
