#!/bin/bash
# Shared set-up for the project's commands: makes sure the Debian packages the build needs are
# there (installing them when run as root, otherwise naming the one apt-get line to run), then
# builds the extension in the checkout the phpize way. Sourced by demo.sh and test.sh.
set -eu

ORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVO_PACKAGES="php-cli php-dev libxmp-dev pkg-config g++ make"

orvo_missing_packages() {
	local missing=""
	for p in $ORVO_PACKAGES "$@"; do
		dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
	done
	echo "$missing"
}

# orvo_require_packages [extra packages...]
orvo_require_packages() {
	local missing
	missing=$(orvo_missing_packages "$@")
	[ -z "$missing" ] && return 0
	if [ "$(id -u)" = 0 ]; then
		echo "Installing:$missing"
		apt-get update -q >/dev/null
		DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing >/dev/null
	else
		echo "Missing Debian packages. Run as root:" >&2
		echo "  apt-get install -y$missing" >&2
		exit 1
	fi
}

# Builds modules/orvo.so in the checkout; ORVO_CONFIGURE_FLAGS adds configure options.
orvo_build() {
	cd "$ORVO_ROOT"
	if [ ! -f configure ] || [ config.m4 -nt configure ]; then
		phpize >/dev/null
	fi
	local flags="--enable-orvo ${ORVO_CONFIGURE_FLAGS:-}"
	if [ ! -f Makefile ] || [ configure -nt Makefile ] || [ "$(cat .orvo-configured 2>/dev/null)" != "$flags" ]; then
		./configure $flags >/dev/null
		echo "$flags" > .orvo-configured
	fi
	make -j"$(nproc)" >/dev/null
	ORVO_SO="$ORVO_ROOT/modules/orvo.so"
	export ORVO_SO
}
