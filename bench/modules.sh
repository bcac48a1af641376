#!/bin/bash
# Fetches the benchmark's third-party modules from Debian's game-data packages into a
# cache outside the repo and prints the path of each module to render, one a line.
set -eu

cache=${ORVO_CACHE:-$HOME/.cache/orvo}/bench-modules
demo=$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/demo.mod
packages="tecnoballz-data ri-li-data"
tecnoballz=$cache/usr/share/games/tecnoballz/musics
rili=$cache/usr/share/games/ri-li/Ri-li/Sounds
wanted="$tecnoballz/tecnoballz.mod $tecnoballz/area2-game.mod $tecnoballz/termigator_reg-zbb.mod
$rili/menu.mod $rili/jeu1.xm $rili/jeu2.xm"

fetch() {
	work=$(mktemp -d)
	trap 'rm -rf "$work"' EXIT
	cd "$work"
	if ! apt-get -q download $packages >&2; then
		# The package lists may be missing or stale; refreshing them needs root.
		if [ "$(id -u)" -ne 0 ]; then
			echo "apt-get download failed; run 'apt-get update' as root and retry" >&2
			exit 1
		fi
		apt-get -q update >&2
		apt-get -q download $packages >&2
	fi
	mkdir -p "$cache"
	for deb in ./*.deb; do
		dpkg -x "$deb" "$cache"
	done
	cd - >/dev/null
}

missing=0
for m in $wanted; do
	[ -f "$m" ] || missing=1
done
[ "$missing" -eq 0 ] || fetch

for m in $wanted; do
	[ -f "$m" ] || { echo "module not found after fetching: $m" >&2; exit 1; }
	echo "$m"
done
if [ -f "$demo" ]; then
	echo "$demo"
else
	echo "skipping the demo module: $demo does not exist" >&2
fi
