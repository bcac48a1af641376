#!/bin/bash
# Other Debian suites than the machine's, without installing them into the system: a private apt
# configuration per suite (its own sources list, state and cache folders), libxmp's packages
# unpacked into a private prefix, and minimal chroots. The archive and its keyring are those of
# the machine's own apt sources, with the suite changed. Sourced; needs scripts/setup.sh's
# functions. Caches go under ORVO_CACHE (default ~/.cache/orvo). The functions that print a path
# are called in command substitutions, where errexit does not hold: each failure returns at once.
set -eu

ORVO_CACHE=${ORVO_CACHE:-$HOME/.cache/orvo}
ORVO_APT_SOURCES=${ORVO_APT_SOURCES:-/etc/apt/sources.list.d/debian.sources}

# Prints the URIs and the Signed-By keyring, one a line, of the Debian archive entry among the
# machine's apt sources: the stanza whose Suites holds the machine's own codename.
orvo_archive_entry() {
	local codename
	codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
	[ -f "$ORVO_APT_SOURCES" ] || { echo "no $ORVO_APT_SOURCES to take the Debian archive from" >&2; return 1; }
	local entry
	entry=$(awk -v RS= -v FS='\n' -v codename="$codename" '
		function value(line, name) { sub("^" name ":[ \t]*", "", line); sub(/[ \t]+$/, "", line); return line }
		{
			uris = ""; suites = ""; key = ""
			for (i = 1; i <= NF; i++) {
				if ($i ~ /^URIs:/) uris = value($i, "URIs")
				else if ($i ~ /^Suites:/) suites = " " value($i, "Suites") " "
				else if ($i ~ /^Signed-By:/) key = value($i, "Signed-By")
			}
			gsub(/[ \t]+/, " ", suites)
			if (codename != "" && index(suites, " " codename " ")) { print uris; print key; exit }
		}' "$ORVO_APT_SOURCES")
	local uris key
	uris=$(sed -n 1p <<<"$entry")
	key=$(sed -n 2p <<<"$entry")
	if [ -z "$uris" ] || [ ! -f "$key" ]; then
		echo "$ORVO_APT_SOURCES has no entry for suite \"$codename\" with URIs and a Signed-By keyring file" >&2
		return 1
	fi
	printf '%s\n%s\n' "$uris" "$key"
}

# orvo_private_apt SUITE: writes a private apt configuration for SUITE's main component under
# ORVO_CACHE/apt/SUITE, brings its package lists up to date and prints the configuration file's
# path (for APT_CONFIG). Fails when the lists cannot be fetched.
orvo_private_apt() {
	local suite=$1 dir=$ORVO_CACHE/apt/$1 entry
	entry=$(orvo_archive_entry) || return 1
	mkdir -p "$dir/sources.list.d" "$dir/preferences.d" "$dir/state/lists/partial" "$dir/cache/archives/partial"
	: >"$dir/state/status"
	cat >"$dir/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $(sed -n 1p <<<"$entry")
Suites: $suite
Components: main
Signed-By: $(sed -n 2p <<<"$entry")
EOF
	cat >"$dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$dir/preferences.d";
Dir::State "$dir/state";
Dir::State::status "$dir/state/status";
Dir::Cache "$dir/cache";
APT::Update::Error-Mode "any";
Acquire::Check-Valid-Until "false";
EOF
	if ! APT_CONFIG=$dir/apt.conf apt-get -q update >"$dir/update.log" 2>&1; then
		cat "$dir/update.log" >&2
		echo "apt could not fetch the package lists of $suite" >&2
		return 1
	fi
	echo "$dir/apt.conf"
}

# orvo_libxmp_prefix SUITE: downloads SUITE's libxmp4 and libxmp-dev, unpacks them with dpkg -x
# into ORVO_CACHE/libxmp/SUITE (kept while the versions stay the same) and prints the prefix that
# holds include/xmp.h and the library (its usr folder).
orvo_libxmp_prefix() {
	local suite=$1 conf dir=$ORVO_CACHE/libxmp/$1 versions
	conf=$(orvo_private_apt "$suite") || return 1
	versions=$(APT_CONFIG=$conf apt-cache policy libxmp4 libxmp-dev | sed -n 's/^ *Candidate: //p' | paste -sd' ')
	case "$versions" in
	"" | *"(none)"*)
		echo "$suite has no libxmp4 and libxmp-dev (candidates: ${versions:-none})" >&2
		return 1
		;;
	esac
	if [ "$(cat "$dir/versions" 2>/dev/null)" != "$versions" ]; then
		rm -rf "$dir"
		mkdir -p "$dir/debs" || return 1
		if ! (cd "$dir/debs" && APT_CONFIG=$conf apt-get -q download libxmp4 libxmp-dev) >"$dir/download.log" 2>&1; then
			cat "$dir/download.log" >&2
			echo "apt could not download libxmp4 and libxmp-dev of $suite" >&2
			return 1
		fi
		local deb
		for deb in "$dir"/debs/*.deb; do
			dpkg -x "$deb" "$dir/root" || return 1
		done
		echo "$versions" >"$dir/versions"
	fi
	echo "$suite: libxmp4 and libxmp-dev $versions, unpacked in $dir/root" >&2
	echo "$dir/root/usr"
}

# orvo_chroot SUITE PACKAGE...: a minimal chroot of SUITE (debootstrap --variant=minbase from the
# machine's archive) with the packages installed, made once under ORVO_CACHE/chroot/SUITE and
# reused while the package list is the same; prints its folder. A chroot left half-made is made anew.
orvo_chroot() {
	local suite=$1 root=$ORVO_CACHE/chroot/$1 entry
	shift
	local wanted="$*"
	if [ "$(cat "$root.done" 2>/dev/null)" = "$wanted" ] && [ -d "$root" ]; then
		echo "$root"
		return 0
	fi
	orvo_install_packages debootstrap >&2 || return 1
	entry=$(orvo_archive_entry) || return 1
	orvo_remove_chroot "$root" || return 1
	rm -f "$root.done"
	mkdir -p "$root" || return 1
	if ! debootstrap --variant=minbase --keyring="$(sed -n 2p <<<"$entry")" "$suite" "$root" \
		"$(sed -n 1p <<<"$entry" | cut -d' ' -f1)" >"$root.log" 2>&1; then
		tail -n 20 "$root.log" >&2
		echo "debootstrap could not make a $suite chroot (log: $root.log)" >&2
		return 1
	fi
	# The archive's release files can be older than the machine's clock.
	echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99orvo-valid-until"
	if ! orvo_in_chroot "$root" sh -c 'apt-get -q update && apt-get -q install -y --no-install-recommends "$@"' \
		sh "$@" >>"$root.log" 2>&1; then
		tail -n 20 "$root.log" >&2
		echo "could not install $wanted in the $suite chroot (log: $root.log)" >&2
		return 1
	fi
	echo "$wanted" >"$root.done"
	echo "$root"
}

# orvo_in_chroot ROOT [NAME=VALUE...] COMMAND...: runs COMMAND in the chroot, with /proc mounted
# for the time it runs, in a clean environment but for the variables given.
orvo_in_chroot() {
	local root=$1 status=0
	shift
	mount -t proc proc "$root/proc" || return 1
	chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
		DEBIAN_FRONTEND=noninteractive "$@" || status=$?
	umount "$root/proc"
	return "$status"
}

# orvo_remove_chroot ROOT: removes a chroot folder, after unmounting what a stopped run left there.
orvo_remove_chroot() {
	local mounted
	mounted=$(awk -v root="$1/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r)
	[ -z "$mounted" ] || umount $mounted
	rm -rf "$1"
}

# orvo_copy_into_chroot ROOT PATHS: copies the files of the colon-separated PATHS into ROOT's
# /orvo-modules, each under its own name, and prints the copies' colon-separated paths as the
# chroot sees them.
orvo_copy_into_chroot() {
	local path out=""
	mkdir -p "$1/orvo-modules" || return 1
	for path in ${2//:/ }; do
		cp "$path" "$1/orvo-modules/" || return 1
		out="$out${out:+:}/orvo-modules/$(basename "$path")"
	done
	echo "$out"
}
