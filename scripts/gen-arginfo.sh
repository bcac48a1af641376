#!/bin/sh
# Regenerates each *_arginfo.h from its *.stub.php in src/ (or in the folder given) with the
# gen_stub.php that php-dev ships. gen_stub.php wants PHP-Parser in a folder beside itself and
# would download it; Debian's php-parser package provides the same library, so it is linked there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
stubs=${1:-$root/src}
gen=$(php-config --extension-dir)/build/gen_stub.php
[ -f "$gen" ] || { echo "gen_stub.php not found (install php-dev)" >&2; exit 1; }
[ -d /usr/share/php/PhpParser ] || { echo "PHP-Parser not found (apt-get install php-parser)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$gen" "$work/gen_stub.php"
version=$(sed -n 's/^ *\$version = "\([0-9.]*\)";/\1/p' "$gen" | head -n 1)
mkdir -p "$work/PHP-Parser-$version"
ln -s /usr/share/php "$work/PHP-Parser-$version/lib"
for stub in "$stubs"/*.stub.php; do
	php "$work/gen_stub.php" --force-regeneration "$stub"
done
