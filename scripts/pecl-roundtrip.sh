#!/bin/bash
# Proves the PECL package works: packs the tracked files with `pecl package`, installs the tarball
# with `pecl install` (which builds it with phpize), and loads the installed orvo.so to play a
# frame of tests/fixtures/basic.mod, then uninstalls it by the name README gives.
#
# Nothing outside a temporary folder is written. pecl runs with a configuration file of its own,
# made by `pear config-create` (whose folders, unlike those `pecl config-create` writes, hold for
# every channel), that puts the folders it installs to, its registry, caches and build folder
# there and names no php.ini; the script checks that before installing. pecl copies the built
# orvo.so to the extension folder that php-config reports, whatever its configuration says, so
# the install runs with a php-config first in PATH that gives PHP's own answers but a prefix and
# an extension folder inside the temporary folder. The folder is removed at the end, and the
# script fails if the system's PHP extension, configuration or PEAR registry folders changed.
#
#   bash scripts/pecl-roundtrip.sh        (Debian: apt-get install php-pear php-dev libxmp-dev)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)

for tool in git pear pecl phpize php-config php; do
	if ! command -v "$tool" >/dev/null; then
		echo "pecl-roundtrip: $tool not found (apt-get install git php-pear php-dev)" >&2
		exit 1
	fi
done

# The folders a PECL install on this machine would change, listed with sizes and times.
system_state() {
	local dirs=("$(php-config --extension-dir)" /etc/php "$(pecl config-get php_dir 2>/dev/null)/.registry")
	for d in "${dirs[@]}"; do
		if [ -d "$d" ]; then
			find "$d" -printf '%p %s %T@\n'
		fi
	done | sort | sha256sum
}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-pecl.XXXXXX")
trap 'rm -rf "$work"' EXIT
before=$(system_state)

echo "== package.xml in step with the tracked files"
php "$root/scripts/make-package-xml.php" --check

echo "== pecl package (from the tracked files only)"
mkdir "$work/export"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$work/export"
(cd "$work/export" && pecl package)
version=$(sed -n 's/^#define PHP_ORVO_VERSION "\(.*\)"/\1/p' "$work/export/src/php_orvo.h")
tarball="$work/export/orvo-$version.tgz"
if [ ! -f "$tarball" ]; then
	echo "pecl-roundtrip: pecl package made no $tarball" >&2
	exit 1
fi
echo "$(basename "$tarball"): $(tar -tzf "$tarball" | wc -l) entries"

echo "== pecl install into $work"
conf=$work/pear.conf
pear config-create "$work" "$conf" >/dev/null
# The package's channel is __uri: check the folders as pecl resolves them for it.
for key in php_dir ext_dir doc_dir test_dir data_dir cfg_dir www_dir bin_dir man_dir cache_dir \
	download_dir temp_dir php_ini; do
	value=$(pecl -c "$conf" -d default_channel=__uri config-get "$key")
	case "$key=$value" in
	php_ini= | *=$work/pear | *=$work/pear/*) ;;
	*)
		echo "pecl-roundtrip: $key would be \"$value\", outside $work/pear" >&2
		exit 1
		;;
	esac
done
mkdir "$work/bin"
cat >"$work/bin/php-config" <<EOF
#!/bin/sh
case "\$1" in
--prefix) echo "$work/prefix" ;;
--extension-dir) echo "$work/prefix/ext" ;;
*) exec "$(command -v php-config)" "\$@" ;;
esac
EOF
chmod +x "$work/bin/php-config"
if ! PATH="$work/bin:$PATH" pecl -c "$conf" install --nodeps -D 'with-libxmp-dir="autodetect"' \
	"$tarball" </dev/null >"$work/install.log" 2>&1; then
	cat "$work/install.log"
	exit 1
fi
grep -E '^(Build process completed successfully|Installing |install ok)' "$work/install.log" || true
so=$work/prefix/ext/orvo.so
if [ ! -f "$so" ]; then
	cat "$work/install.log"
	echo "pecl-roundtrip: no $so after install" >&2
	exit 1
fi

echo "== the installed orvo.so plays a frame"
php -n -d extension="$so" -r '
	[, $module, $version] = $argv;
	$h = orvo_create_context();
	$ok = phpversion("orvo") === $version && orvo_load_module($h, $module) === 0
		&& orvo_start_player($h, 44100, 0) === 0 && orvo_play_frame($h) === 0;
	$fi = orvo_get_frame_info($h);
	$ok = $ok && $fi["buffer_size"] > 0 && strlen($fi["buffer"]) === $fi["buffer_size"];
	printf("orvo %s: %s, first frame %d bytes\n", phpversion("orvo"),
		orvo_get_module_info($h)["mod"]["type"] ?? "no module", $fi["buffer_size"]);
	orvo_free_context($h);
	exit($ok ? 0 : 1);
' "$root/tests/fixtures/basic.mod" "$version"

echo "== pecl uninstall __uri/orvo removes it (a bare \"orvo\" names another channel's package)"
if PATH="$work/bin:$PATH" pecl -c "$conf" uninstall orvo >"$work/uninstall.log" 2>&1 && [ ! -f "$so" ]; then
	echo "pecl-roundtrip: pecl uninstall orvo removed the package; README says __uri/orvo is needed" >&2
	exit 1
fi
if ! PATH="$work/bin:$PATH" pecl -c "$conf" uninstall __uri/orvo >"$work/uninstall.log" 2>&1 || [ -f "$so" ]; then
	cat "$work/uninstall.log"
	echo "pecl-roundtrip: pecl uninstall __uri/orvo left $so" >&2
	exit 1
fi
grep -E '^uninstall ok' "$work/uninstall.log" || true

if [ "$(system_state)" != "$before" ]; then
	echo "pecl-roundtrip: the system's PHP folders changed" >&2
	exit 1
fi
echo "== done: system PHP folders unchanged"
