#!/bin/bash
# Runs orvo in the hosts users run it in, each case a PHP process that must end with status 0 and
# print its expected output (hosts/expected/). orvo is installed in a copy of the PHP's conf.d,
# beside its own extensions, as 00-orvo.ini (loaded first), 20-orvo.ini (among Debian's) and
# zz-orvo.ini (last), or loaded on the command line before tokenizer. The scripts: generated ones
# of 3,000 functions and 300 classes, with and without calls to orvo, and one that only declares
# them; a module's render and export; WordPress's library from Debian's package, with and without
# orvo. opcache runs in the CLI, with the tracing JIT, and with a preload script that calls orvo.
# Debian's php-fpm, orvo first and last in its conf.d, opcache on (last: with the JIT and
# preloading), two workers that are never recycled, serves 1,000 requests a worker of the render
# script (and 1,000 of the preloaded one), then 1,000 requests of each 3,000-function script
# without orvo's calls, over FastCGI. No FPM worker may end on a signal, and each worker's
# resident size may grow by at most ORVO_HOST_RSS_TOLERANCE KiB (default 1024) from its 100th
# request to its last. Cases that need what the PHP lacks (opcache, a shared tokenizer, Debian's
# php-fpm) are counted as skipped; a Debian PHP gets its php-fpm and opcache packages installed
# when run as root. Ends with a line "N passed, N failed, N skipped"; fails when any case failed.
#
# ORVO_PHP and ORVO_SO as for the other scripts (without ORVO_SO the checkout's orvo.so is built).
# ORVO_HOST_MEMCHECK=1 runs every case but FPM's under valgrind memcheck with PHP's allocator off,
# and fails a case with any report but a block that PHP itself loses. ORVO_HOST_FPM_REQUESTS: the
# render requests per FPM worker (default 1000). ORVO_HOST_JOBS: cases run at once (default the
# cores, at most 8). WordPress comes from Debian's wordpress package, downloaded and unpacked into
# ORVO_CACHE (default ~/.cache/orvo) once, or from ORVO_WORDPRESS_DIR (the folder holding
# wp-settings.php).
set -eu
. "$(dirname "$0")/setup.sh"

orvo_so
php=$(command -v "$ORVO_PHP_BIN")
hosts=$ORVO_ROOT/hosts
expected=$hosts/expected
fixture=$ORVO_ROOT/tests/fixtures/basic.mod
memcheck=${ORVO_HOST_MEMCHECK:-0}
fpm_requests=${ORVO_HOST_FPM_REQUESTS:-1000}
rss_tolerance=${ORVO_HOST_RSS_TOLERANCE:-1024}
jobs=${ORVO_HOST_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
cache=${ORVO_CACHE:-$HOME/.cache/orvo}
orvo_work_folder
# Cases still running when the script stops are stopped with their PHP.
stop_cases() {
	local job
	for job in $(jobs -rp); do
		pkill -TERM -P "$job" 2>/dev/null || true
		kill -TERM "$job" 2>/dev/null || true
	done
	orvo_work_cleanup
}
trap stop_cases EXIT
mkdir "$work/cases"

# Debian's WordPress, unpacked once into the cache.
wordpress_dir() {
	if [ -n "${ORVO_WORDPRESS_DIR:-}" ]; then
		echo "$ORVO_WORDPRESS_DIR"
		return
	fi
	local dir=$cache/wordpress
	if [ ! -f "$dir/x/usr/share/wordpress/wp-settings.php" ]; then
		rm -rf "$dir" && mkdir -p "$dir" &&
			(cd "$dir" && apt-get download -q wordpress >download.log 2>&1 && dpkg -x wordpress_*.deb x) ||
			{ cat "$dir/download.log" >&2; echo "could not fetch Debian's wordpress package" >&2; return 1; }
	fi
	echo "$dir/x/usr/share/wordpress"
}
wordpress=$(wordpress_dir)

"$php" -n "$hosts/big_script.php" 3000 300 >"$work/big.php"
"$php" -n "$hosts/big_script.php" 3000 300 "$fixture" >"$work/big-orvo.php"
"$php" -n "$hosts/big_script.php" 3000 300 --declare-only >"$work/big-declared.php"

# conf_folder DEST SCAN_DIR [INI]: a copy of a conf.d folder's files (none if SCAN_DIR is not a
# folder), with orvo's ini file INI among them when given: 00-orvo.ini loads it first,
# 20-orvo.ini among Debian's (the name phpenmod gives), zz-orvo.ini last.
conf_folder() {
	mkdir "$1"
	[ ! -d "$2" ] || find "$2" -maxdepth 1 -name '*.ini' -exec cp -L {} "$1/" \;
	[ -z "${3:-}" ] || echo "extension=$ORVO_SO" >"$1/$3"
}
# The PHP's own conf.d; none for a PHP built without a scan folder.
scan_dir=$("$php" --ini | sed -n 's/^Scan for additional .ini files in: //p')
conf_folder "$work/conf-none" "$scan_dir"
for ini in 00-orvo.ini 20-orvo.ini zz-orvo.ini; do
	conf_folder "$work/conf-$ini" "$scan_dir" "$ini"
done
# A Debian PHP gets its FPM and, before 8.5 (which builds opcache in), its opcache package.
debian_version=""
if [[ "$(readlink -f "$php")" =~ ^/usr/bin/php([0-9]+\.[0-9]+)$ ]]; then
	debian_version=${BASH_REMATCH[1]}
	case $debian_version in
	[0-7].* | 8.[0-4]) orvo_install_packages "php$debian_version-fpm" "php$debian_version-opcache" ;;
	*) orvo_install_packages "php$debian_version-fpm" ;;
	esac
fi
has_opcache=$(PHP_INI_SCAN_DIR=$work/conf-zz-orvo.ini "$php" -r 'echo extension_loaded("Zend OPcache") ? 1 : 0;')
shared_tokenizer=$("$php" -n -r 'echo is_file(ini_get("extension_dir") . "/tokenizer.so") ? 1 : 0;')

# Each case runs in the background; its output, status and memcheck report go to $work/cases.
names=()
declare -A skipped=()
skip() {
	names+=("$1")
	skipped[$1]=$2
}
# run_case NAME EXPECTED CONF|- PHP-ARGUMENT...: CONF names the conf folder, - none (PHP's -n).
run_case() {
	local name=$1 expect=$2 conf=$3 out=$work/cases/$1
	shift 3
	names+=("$name")
	local env=(env) runner=("$php")
	if [ "$conf" = - ]; then
		runner+=(-n)
	else
		env+=("PHP_INI_SCAN_DIR=$work/conf-$conf")
	fi
	if [ "$memcheck" = 1 ]; then
		# PCRE's JIT code reads past string ends in ways valgrind cannot follow: it is off.
		env+=(USE_ZEND_ALLOC=0 ZEND_DONT_UNLOAD_MODULES=1)
		runner=(valgrind -q --log-file="$out.memcheck" --leak-check=full --show-leak-kinds=definite
			--errors-for-leak-kinds=definite --num-callers=40 "$php" -d pcre.jit=0)
		[ "$conf" != - ] || runner+=(-n)
	fi
	echo "$expect" >"$out.expect"
	while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
	(
		start=$SECONDS
		status=0
		"${env[@]}" "${runner[@]}" "$@" >"$out.out" 2>&1 </dev/null || status=$?
		echo "$status $((SECONDS - start))" >"$out.status"
	) &
}

# Install: conf.d beside the PHP's extensions, then the command line with another extension after.
for script in big big-orvo big-declared; do
	for ini in 00-orvo.ini 20-orvo.ini zz-orvo.ini; do
		run_case "conf.d $ini, $script" "$script" "$ini" "$work/$script.php"
	done
	run_case "-n -d extension=orvo.so, $script" "$script" - -d extension="$ORVO_SO" "$work/$script.php"
	if [ "$shared_tokenizer" = 1 ]; then
		run_case "-n orvo.so then tokenizer, $script" "$script" - -d extension="$ORVO_SO" -d extension=tokenizer "$work/$script.php"
	else
		skip "-n orvo.so then tokenizer, $script" "the PHP has no shared tokenizer"
	fi
done
run_case "conf.d without orvo, big" big none "$work/big.php"
run_case "conf.d zz-orvo.ini, render" render zz-orvo.ini "$hosts/render.php" "$fixture"
run_case "conf.d 00-orvo.ini, render" render 00-orvo.ini "$hosts/render.php" "$fixture"

# A real application's library, with and without orvo.
for ini in 00-orvo.ini 20-orvo.ini zz-orvo.ini none; do
	run_case "conf.d $ini, WordPress" wordpress "$ini" "$hosts/wordpress.php" "$wordpress"
done

# opcache, with and without the JIT, and preloading; each case checks that they are on.
opcache=(-d opcache.enable_cli=1 -d auto_prepend_file="$hosts/opcache_on.php")
jit=(-d opcache.jit=tracing -d opcache.jit_buffer_size=32M -d hosts.require_jit=1)
preload=(-d opcache.preload="$hosts/preload.php" -d opcache.preload_user="$(id -un)")
for variant in opcache jit; do
	if [ "$has_opcache" != 1 ]; then
		skip "$variant: CLI" "the PHP has no opcache in its conf.d"
		continue
	fi
	args=("${opcache[@]}")
	[ "$variant" = opcache ] || args+=("${jit[@]}")
	for script in big big-orvo; do
		run_case "$variant, conf.d 00-orvo.ini, $script" "$script" 00-orvo.ini "${args[@]}" "$work/$script.php"
	done
	run_case "$variant, conf.d zz-orvo.ini, render" render zz-orvo.ini "${args[@]}" "$hosts/render.php" "$fixture"
	run_case "$variant, conf.d 00-orvo.ini, WordPress" wordpress 00-orvo.ini "${args[@]}" "$hosts/wordpress.php" "$wordpress"
	run_case "$variant, conf.d 00-orvo.ini, preload" preloaded 00-orvo.ini "${args[@]}" "${preload[@]}" "$hosts/preloaded.php"
done

# fpm_case INI [tuned]: Debian's php-fpm of Debian's PHP with a copy of its conf.d and orvo's ini
# file INI there, opcache on as Debian has it, a pool of two workers that are never recycled;
# tuned, with the tracing JIT and preload.php too. The render script (and, tuned, the preloaded
# one), then the 3,000-function script, which does not call orvo, as it calls its functions and as
# it only declares them.
fpm_case() {
	local ini=$1 tuned=${2:-} dir=$work/fpm-$1 version=$debian_version fpm=/usr/sbin/php-fpm$debian_version
	local as_root="" status=0
	mkdir "$dir"
	conf_folder "$dir/conf.d" "/etc/php/$version/fpm/conf.d" "$ini"
	if [ -n "$tuned" ]; then
		printf '%s\n' opcache.jit=tracing opcache.jit_buffer_size=32M hosts.require_jit=1 \
			"opcache.preload=$hosts/preload.php" "opcache.preload_user=$(id -un)" >"$dir/conf.d/zzz-tuned.ini"
	fi
	: >"$dir/php.ini"
	local modules
	modules=$(PHP_INI_SCAN_DIR=$dir/conf.d "$fpm" -c "$dir/php.ini" -m)
	if ! grep -qx orvo <<<"$modules" || ! grep -qx 'Zend OPcache' <<<"$modules"; then
		echo "php-fpm$version runs without orvo or opcache: $modules" >&2
		return 1
	fi
	echo "php-fpm$version with $(grep -c '^[A-Za-z]' <<<"$modules") modules, orvo and Zend OPcache among them"
	[ "$(id -u)" != 0 ] || as_root=-R
	cat >"$dir/php-fpm.conf" <<EOF
[global]
pid = $dir/fpm.pid
error_log = $dir/fpm.log
daemonize = no

[hosts]
user = $(id -un)
group = $(id -gn)
listen = $dir/fpm.sock
pm = static
pm.max_children = 2
pm.max_requests = 0
catch_workers_output = yes
php_admin_value[auto_prepend_file] = $hosts/fpm_worker.php
php_admin_flag[display_errors] = on
php_admin_flag[log_errors] = on
php_admin_value[error_log] = $dir/php-errors.log
EOF
	PHP_INI_SCAN_DIR=$dir/conf.d "$fpm" $as_root --nodaemonize --fpm-config "$dir/php-fpm.conf" \
		-c "$dir/php.ini" >"$dir/stdout.log" 2>&1 &
	local fpm_pid=$! waited=0
	pids+=("$fpm_pid")
	until [ -S "$dir/fpm.sock" ]; do
		if [ "$waited" -ge 100 ] || ! kill -0 "$fpm_pid" 2>/dev/null; then
			kill "$fpm_pid" 2>/dev/null || true
			wait "$fpm_pid" || true
			pids=()
			cat "$dir/fpm.log" "$dir/stdout.log" >&2
			echo "php-fpm$version did not start" >&2
			return 1
		fi
		sleep 0.1
		waited=$((waited + 1))
	done
	"$php" -n "$hosts/fastcgi.php" "$dir/fpm.sock" "$hosts/render.php" "$expected/render.txt" \
		2 "$fpm_requests" "$rss_tolerance" || status=1
	if [ -n "$tuned" ]; then
		"$php" -n "$hosts/fastcgi.php" "$dir/fpm.sock" "$hosts/preloaded.php" "$expected/preloaded.txt" \
			2 500 "$rss_tolerance" || status=1
	fi
	local script
	for script in big big-declared; do
		"$php" -n "$hosts/fastcgi.php" "$dir/fpm.sock" "$work/$script.php" "$expected/$script.txt" \
			2 500 "$rss_tolerance" || status=1
	done
	# A graceful stop: the workers end their module, and must end normally.
	kill -QUIT "$fpm_pid"
	wait "$fpm_pid" || true
	pids=()
	if grep 'exited on signal\|SIGSEGV\|core dumped' "$dir/fpm.log"; then
		status=1
	fi
	if [ -s "$dir/php-errors.log" ]; then
		head -n 20 "$dir/php-errors.log"
		status=1
	fi
	return "$status"
}

# memcheck_records FILE: the records of a valgrind report but the blocks that PHP itself loses at
# exit (preloading does), which no frame of orvo or libxmp allocated.
memcheck_records() {
	awk -v ours='zif_orvo|orvo_|[a-z_]+\\.cpp:|libxmp|xmp_' '
		{ line = $0; sub(/^==[0-9]+== ?/, "", line) }
		line == "" { flush(); next }
		{ rec = rec $0 "\n" }
		END { flush() }
		function flush() {
			if (rec != "" && !(rec ~ /definitely lost/ && rec !~ ours)) printf "%s\n", rec
			rec = ""
		}' "$1"
}

wait
passed=0 failed=0 skips=0
for name in "${names[@]}"; do
	if [ -n "${skipped[$name]:-}" ]; then
		echo "== host: $name: skipped (${skipped[$name]})"
		skips=$((skips + 1))
		continue
	fi
	out=$work/cases/$name
	read -r status seconds <"$out.status"
	expect=$(cat "$out.expect")
	problem=""
	if [ "$status" != 0 ]; then
		problem="exit $status"
	elif ! cmp -s "$expected/$expect.txt" "$out.out"; then
		problem="output differs from hosts/expected/$expect.txt"
	elif [ "$memcheck" = 1 ] && memcheck_records "$out.memcheck" >"$out.errors" && [ -s "$out.errors" ]; then
		problem="memcheck reported errors"
	fi
	if [ -z "$problem" ]; then
		echo "== host: $name: ok ($seconds s)"
		passed=$((passed + 1))
	else
		echo "== host: $name: FAILED, $problem ($seconds s)"
		diff -u "$expected/$expect.txt" "$out.out" | head -n 40 || true
		[ ! -s "$out.errors" ] || head -n 80 "$out.errors"
		failed=$((failed + 1))
	fi
done

for install in 00-orvo.ini "zz-orvo.ini tuned"; do
	read -r ini tuned <<<"$install"
	name="php-fpm, conf.d $ini${tuned:+, JIT and preload}"
	if [ "$memcheck" = 1 ]; then
		echo "== host: $name: skipped (not run under memcheck)"
		skips=$((skips + 1))
	elif [ -z "$debian_version" ]; then
		echo "== host: $name: skipped (no Debian php-fpm for $php)"
		skips=$((skips + 1))
	else
		start=$SECONDS
		echo "== host: $name"
		if fpm_case "$ini" "$tuned"; then
			echo "== host: $name: ok ($((SECONDS - start)) s)"
			passed=$((passed + 1))
		else
			echo "== host: $name: FAILED ($((SECONDS - start)) s)"
			failed=$((failed + 1))
		fi
	fi
done

echo "$passed passed, $failed failed, $skips skipped"
[ "$failed" = 0 ]
