#!/bin/bash
# Shared set-up for the project's commands, sourced by them: installs the Debian packages a
# command needs (when run as root, otherwise naming the one apt-get line to run), builds the
# extension in the checkout or in a temporary copy of it, the phpize way.
set -eu

ORVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The PHP to build for and test with. ORVO_PHP names a PHP binary, on PATH (php8.5) or by path
# (/opt/php/bin/php-zts); its phpize and php-config are the ones beside it with the same suffix
# (phpize8.5, php-config8.5). A Debian php8.X gets the packages php8.X-cli and php8.X-dev, a PHP
# elsewhere none. Without ORVO_PHP: php, phpize and php-config on PATH, Debian's default PHP.
ORVO_PHP_BIN=${ORVO_PHP:-php}
orvo_php_name=${ORVO_PHP_BIN##*/}
case $orvo_php_name in
php*) ;;
*)
	echo "ORVO_PHP=$ORVO_PHP_BIN: the binary's name must start with php (php8.5, php-zts)" >&2
	return 1
	;;
esac
orvo_php_dir=${ORVO_PHP_BIN%"$orvo_php_name"}
ORVO_PHPIZE=${orvo_php_dir}phpize${orvo_php_name#php}
ORVO_PHP_CONFIG=${orvo_php_dir}php-config${orvo_php_name#php}
if [ -z "${ORVO_PHP:-}" ]; then
	ORVO_PHP_PACKAGES="php-cli php-dev"
elif [[ $orvo_php_name =~ ^php[0-9]+\.[0-9]+$ ]] && [[ $orvo_php_dir =~ ^(/usr/bin/)?$ ]]; then
	ORVO_PHP_PACKAGES="$orvo_php_name-cli $orvo_php_name-dev"
else
	ORVO_PHP_PACKAGES=""
fi
unset orvo_php_name orvo_php_dir
# What building the extension needs: PHP's packages and the rest.
ORVO_BUILD_PACKAGES="libxmp-dev pkg-config g++ make"
ORVO_PACKAGES="${ORVO_PHP_PACKAGES:+$ORVO_PHP_PACKAGES }$ORVO_BUILD_PACKAGES"

# Prints the packages among those named that are not installed, space-separated.
orvo_missing_packages() {
	local p missing=""
	for p in "$@"; do
		dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
	done
	echo "$missing"
}

# orvo_install_packages PACKAGE...: installs those that are missing, from the machine's apt
# sources; not being root, names the command to run instead and fails. Waits for another apt.
orvo_install_packages() {
	local missing
	missing=$(orvo_missing_packages "$@")
	[ -z "$missing" ] && return 0
	if [ "$(id -u)" != 0 ]; then
		echo "Missing Debian packages. Run as root:" >&2
		echo "  apt-get install -y$missing" >&2
		return 1
	fi
	echo "Installing:$missing"
	local apt=(apt-get -q -o DPkg::Lock::Timeout=600)
	"${apt[@]}" update >/dev/null
	# shellcheck disable=SC2086 # one word a package
	DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends $missing >/dev/null
}

# Passes autoconf's messages from stdin to stdout, less its "macro is obsolete" warnings (the macro
# quoted `so' before autoconf 2.72, 'so' from it) with the
# lines that trace them ("... is expanded from...", "the top level"): phpize's own build files
# use such macros, so every build would show them as if something were wrong.
orvo_autoconf_filter() {
	awk '
		/: warning: The macro [`'"'"'][^'"'"']*'"'"' is obsolete\.$/ { obsolete = 1; next }
		obsolete && (/: You should run autoupdate\.$/ || / is expanded from\.\.\.$/ || /: the top level$/) { next }
		{ obsolete = 0; print }
	'
}

# Runs phpize, showing its warnings other than the obsolete-macro ones; all it printed if it fails.
orvo_phpize() {
	local out log status=0
	out=$(mktemp)
	log=$(mktemp)
	"$ORVO_PHPIZE" >"$out" 2>"$log" || status=$?
	if [ "$status" != 0 ]; then
		cat "$out" "$log" >&2
	else
		orvo_autoconf_filter <"$log" >&2
	fi
	rm -f "$out" "$log"
	return "$status"
}

# orvo_require_packages [extra packages...]: what the build needs, and the extras.
orvo_require_packages() {
	orvo_install_packages $ORVO_PACKAGES "$@"
}

# Builds modules/orvo.so in the checkout; ORVO_CONFIGURE_FLAGS adds configure options, and
# ORVO_LIBXMP_DIR names the prefix of a libxmp to build against instead of the system's.
orvo_build() {
	cd "$ORVO_ROOT"
	local php_config configured
	php_config=$(readlink -f "$(command -v "$ORVO_PHP_CONFIG")") || {
		echo "no $ORVO_PHP_CONFIG to build with (ORVO_PHP=${ORVO_PHP:-})" >&2
		return 1
	}
	configured=$(cat .orvo-configured 2>/dev/null || true)
	# A build for another PHP needs that PHP's phpize files too.
	if [ ! -f configure ] || [ config.m4 -nt configure ] ||
		[ "${configured%% *}" != "--with-php-config=$php_config" ]; then
		orvo_phpize
	fi
	local flags="--with-php-config=$php_config --enable-orvo ${ORVO_CONFIGURE_FLAGS:-}${ORVO_LIBXMP_DIR:+ --with-libxmp-dir=$ORVO_LIBXMP_DIR}"
	if [ ! -f Makefile ] || [ configure -nt Makefile ] || [ "$configured" != "$flags" ]; then
		./configure $flags >/dev/null
		# Objects built under other flags (another libxmp's headers) are not reused.
		make clean >/dev/null
		echo "$flags" > .orvo-configured
	fi
	make -j"$(nproc)" >/dev/null
	ORVO_SO="$ORVO_ROOT/modules/orvo.so"
	export ORVO_SO
}

# orvo_so: ORVO_SO when it names a built orvo.so, else the checkout's, built as orvo_build does.
orvo_so() {
	if [ -z "${ORVO_SO:-}" ]; then
		orvo_require_packages
		orvo_build
	fi
	ORVO_SO=$(realpath "$ORVO_SO")
	export ORVO_SO
}

# orvo_work_folder: a temporary folder in $work, removed when the script exits after the processes
# whose pids the script adds to the array pids are stopped; TERM and INT end the script that way.
orvo_work_folder() {
	work=$(mktemp -d)
	pids=()
	trap orvo_work_cleanup EXIT
	trap 'exit 143' TERM
	trap 'exit 130' INT
}

orvo_work_cleanup() {
	local pid
	for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
	for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
	rm -rf "$work"
}

# Whether a path (relative to the checkout) is something phpize, configure, make or run-tests
# leave in a source tree, which a copy must not take along.
orvo_is_build_output() {
	case $1 in
	build/* | modules/* | include/* | autom4te.cache/* | .libs/* | */.libs/* | .deps | */.deps) return 0 ;;
	*.o | *.lo | *.la | *.dep) return 0 ;;
	tests/*/*) return 1 ;;
	tests/*.diff | tests/*.exp | tests/*.log | tests/*.out | tests/*.mem | tests/*.php | tests/*.sh) return 0 ;;
	*/*) return 1 ;;
	Makefile | Makefile.fragments | Makefile.global | Makefile.objects | configure | \
		configure~ | configure.ac | config.cache | config.guess | config.h | config.h.in | \
		config.h.in~ | config.log | config.nice | config.status | config.sub | conftest* | \
		confdefs.h | libtool | ltmain.sh | acinclude.m4 | aclocal.m4 | install-sh | missing | \
		mkinstalldirs | run-tests*.php | tmp-php.ini | .orvo-configured) return 0 ;;
	esac
	return 1
}

# NUL-separated paths of the checkout's sources: tracked files, plus untracked ones that are
# neither ignored nor build output, so a copy holds what a commit of the work tree would.
orvo_source_files() {
	local f git=(git -c safe.directory="$ORVO_ROOT" -C "$ORVO_ROOT")
	{
		if "${git[@]}" rev-parse --git-dir >/dev/null 2>&1; then
			"${git[@]}" ls-files -z --cached
			"${git[@]}" ls-files -z --others --exclude-standard
		else
			(cd "$ORVO_ROOT" && find . -name .git -prune -o \( -type f -o -type l \) -print0) | sed -z 's|^\./||'
		fi
	} | while IFS= read -r -d '' f; do
		if [ -e "$ORVO_ROOT/$f" ] && ! orvo_is_build_output "$f"; then
			printf '%s\0' "$f"
		fi
	done
}

# orvo_copy_sources DEST: the checkout's sources, without build output, into the folder DEST.
orvo_copy_sources() {
	mkdir -p "$1"
	orvo_source_files | tar -C "$ORVO_ROOT" --null -T - -cf - | tar -C "$1" -xf -
}

# orvo_build_copy DEST [PHP_BIN]: copies the sources to DEST and builds DEST/modules/orvo.so there
# with the phpize and php-config of the folder PHP_BIN (default: those of ORVO_PHP), with
# ORVO_CONFIGURE_FLAGS and, when ORVO_LIBXMP_DIR is set, against that libxmp. The output goes to
# DEST/build.log, whose end is shown when a step fails.
orvo_build_copy() {
	local dest=$1 phpize=${2:+$2/phpize} php_config=${2:+$2/php-config} log=$1/build.log
	orvo_copy_sources "$dest"
	# shellcheck disable=SC2086 # the flags are words
	if ! (cd "$dest" && "${phpize:-$ORVO_PHPIZE}" &&
		./configure --with-php-config="$(command -v "${php_config:-$ORVO_PHP_CONFIG}")" \
		--enable-orvo ${ORVO_CONFIGURE_FLAGS:-} ${ORVO_LIBXMP_DIR:+--with-libxmp-dir=$ORVO_LIBXMP_DIR} &&
		make -j"$(nproc)") >"$log" 2>&1; then
		tail -n 40 "$log" >&2
		echo "building orvo in $dest failed (log: $log)" >&2
		return 1
	fi
}

# Timed steps. orvo_step NAME COMMAND... runs the command as the step NAME: "== NAME" before it,
# "== NAME: ok (N s)" or "== NAME: FAILED, exit N (N s)" after it, each line after the label in
# ORVO_STEP_LABEL when it is set. It returns the command's status and notes the step as passed or
# failed for orvo_steps_summary.
ORVO_STEPS_PASSED=""
ORVO_STEPS_FAILED=""
orvo_step() {
	local name=$1 start=$SECONDS status=0 label=${ORVO_STEP_LABEL:+$ORVO_STEP_LABEL: }
	shift
	echo "== $label$name"
	"$@" || status=$?
	if [ "$status" = 0 ]; then
		echo "== $label$name: ok ($((SECONDS - start)) s)"
		ORVO_STEPS_PASSED="$ORVO_STEPS_PASSED $name"
	else
		echo "== $label$name: FAILED, exit $status ($((SECONDS - start)) s)"
		ORVO_STEPS_FAILED="$ORVO_STEPS_FAILED $name"
	fi
	return "$status"
}

# orvo_steps_summary NOUN: "failed NOUN: ..." naming the steps that failed ("none"), then "N passed,
# N failed" counting the steps; fails when any step failed.
orvo_steps_summary() {
	local passed failed
	passed=$(wc -w <<<"$ORVO_STEPS_PASSED")
	failed=$(wc -w <<<"$ORVO_STEPS_FAILED")
	echo "== ${ORVO_STEP_LABEL:+$ORVO_STEP_LABEL: }failed $1:${ORVO_STEPS_FAILED:- none}"
	echo "$passed passed, $failed failed"
	[ "$failed" = 0 ]
}
