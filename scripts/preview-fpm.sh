#!/bin/bash
# Serves the web preview (examples/preview) with Debian's nginx and php-fpm, the way
# examples/preview/README.md ("Deployment") describes, from a private configuration in a
# temporary folder. Nothing under /etc changes; of it, only PHP's list of Debian's extensions
# and nginx's fastcgi_params are read.
# Runs until stopped. As root it installs what is missing (nginx-light, php-fpm).
# Environment: ORVO_SO (a built orvo.so; otherwise the checkout's is built as scripts/setup.sh
# does), ORVO_PREVIEW_HOST / ORVO_PREVIEW_PORT (default 127.0.0.1:8080), ORVO_PREVIEW_WORKERS
# (FPM workers, default 4), ORVO_PREVIEW_NGINX_WORKERS (nginx workers, default one a core),
# ORVO_PREVIEW_CLIENT_TIMEOUT (seconds a client may stay silent while it sends its request or
# while nginx waits to send to it, default 10), ORVO_PREVIEW_CONNECTIONS_PER_ADDRESS (renders
# and activity requests one client address may have open at once, default 16), ORVO_PREVIEW_MEMORY_LIMIT (PHP's
# memory_limit, default 128M), ORVO_PREVIEW_LOG_DIR (where the logs go; default the temporary
# folder), and the preview's own ORVO_PREVIEW_* settings, which reach the workers.
set -eu
. "$(dirname "$0")/setup.sh"

root=$ORVO_ROOT
host=${ORVO_PREVIEW_HOST:-127.0.0.1}
port=${ORVO_PREVIEW_PORT:-8080}
workers=${ORVO_PREVIEW_WORKERS:-4}
upload_limit=${ORVO_PREVIEW_MAX_UPLOAD:-8388608}
budget=${ORVO_PREVIEW_RENDER_BUDGET:-20}
max_seconds=${ORVO_PREVIEW_MAX_SECONDS:-180}
nginx_workers=${ORVO_PREVIEW_NGINX_WORKERS:-$(nproc)}
client_timeout=${ORVO_PREVIEW_CLIENT_TIMEOUT:-10}
per_address=${ORVO_PREVIEW_CONNECTIONS_PER_ADDRESS:-16}
php_version=$(php -r 'echo PHP_MAJOR_VERSION, ".", PHP_MINOR_VERSION;')
fpm=/usr/sbin/php-fpm$php_version
nginx=/usr/sbin/nginx
orvo_work_folder
logs=${ORVO_PREVIEW_LOG_DIR:-$work}

servers=
[ -x "$fpm" ] || servers="$servers php$php_version-fpm"
[ -x "$nginx" ] || servers="$servers nginx-light"
orvo_install_packages $servers

orvo_so
so=$ORVO_SO

user=$(id -un)
group=$(id -gn)
as_root=
[ "$(id -u)" -ne 0 ] || as_root=-R
socket=$work/fpm.sock
mkdir "$work/nginx"

# One static pool: a fixed number of workers, each recycled after a number of requests,
# none allowed to run past the render budget by more than a margin (nginx buffers the answers,
# so waiting for a slow client is not part of that). A worker holds at most memory_limit plus
# orvo.memory_limit, which the preview lowers further for uploads.
cat >"$work/php-fpm.conf" <<EOF
[global]
pid = $work/fpm.pid
error_log = $logs/php-fpm.log
daemonize = no

[preview]
user = $user
group = $group
listen = $socket
listen.owner = $user
listen.group = $group
listen.mode = 0600
pm = static
pm.max_children = $workers
pm.max_requests = 500
request_terminate_timeout = $((budget + 30))s
; The preview reads its ORVO_PREVIEW_* settings (and TMPDIR) from the environment.
clear_env = no
catch_workers_output = yes
php_admin_value[extension] = $so
php_admin_value[memory_limit] = ${ORVO_PREVIEW_MEMORY_LIMIT:-128M}
php_admin_value[upload_max_filesize] = $upload_limit
php_admin_value[post_max_size] = $((upload_limit + 65536))
php_admin_value[max_file_uploads] = 1
php_admin_value[max_input_vars] = 100
php_admin_flag[display_errors] = off
php_admin_flag[log_errors] = on
php_admin_value[error_log] = $logs/php-errors.log
EOF

# The largest answer is a WAV of the longest render (44.1 kHz, 16-bit stereo): nginx holds it
# whole, in memory and then in a temporary file, so that a slow reader holds nginx and not a
# PHP worker.
largest_answer=$((max_seconds * 176400 + 65536))
cat >"$work/nginx.conf" <<EOF
$([ -z "$as_root" ] || echo "user $user;")
daemon off;
worker_processes $nginx_workers;
worker_rlimit_nofile 8192;
pid $work/nginx.pid;
error_log $logs/nginx-error.log;
events { worker_connections 4096; }
http {
	access_log $logs/nginx-access.log;
	client_body_temp_path $work/nginx/body;
	fastcgi_temp_path $work/nginx/fastcgi;
	proxy_temp_path $work/nginx/proxy;
	uwsgi_temp_path $work/nginx/uwsgi;
	scgi_temp_path $work/nginx/scgi;
	types { text/css css; text/javascript js; }
	server_tokens off;
	# Bodies past this get 413 from nginx itself, chunked or not.
	client_max_body_size $((upload_limit + 65536));
	# A request that stops half-way, a client that stops reading and an idle keep-alive
	# connection are closed, and their memory freed at once.
	client_header_timeout ${client_timeout}s;
	client_body_timeout ${client_timeout}s;
	send_timeout ${client_timeout}s;
	keepalive_timeout ${client_timeout}s;
	keepalive_requests 100;
	reset_timedout_connection on;
	# Renders and activity, the long answers, are counted for each client address; pages and
	# uploads are not (an empty key is not counted).
	map \$uri \$long_answer_address {
		/render \$binary_remote_addr;
		/activity \$binary_remote_addr;
		default "";
	}
	limit_conn_zone \$long_answer_address zone=per_address:1m;
	limit_conn per_address $per_address;
	limit_conn_status 429;
	server {
		listen $host:$port;
		root $root/examples/preview;
		location ~ ^/assets/[a-z0-9_-]+\.(css|js)\$ {
			try_files \$uri =404;
		}
		location / {
			include /etc/nginx/fastcgi_params;
			fastcgi_param SCRIPT_FILENAME \$document_root/router.php;
			fastcgi_pass unix:$socket;
			# nginx takes the whole answer as fast as PHP makes it and passes it on at the
			# client's pace; a client that goes away still ends the request.
			fastcgi_buffering on;
			fastcgi_buffer_size 64k;
			fastcgi_buffers 16 64k;
			fastcgi_busy_buffers_size 128k;
			fastcgi_temp_file_write_size 256k;
			fastcgi_max_temp_file_size $largest_answer;
			fastcgi_read_timeout $((budget + 30))s;
		}
	}
}
EOF

printf 'expose_php = Off\noutput_buffering = 0\n' >"$work/php.ini"
"$fpm" $as_root --nodaemonize --fpm-config "$work/php-fpm.conf" -c "$work/php.ini" &
pids+=($!)
"$nginx" -c "$work/nginx.conf" -e "$logs/nginx-error.log" &
pids+=($!)
echo "orvo preview on http://$host:$port/ with nginx and php-fpm (Ctrl-C stops it)" >&2
wait -n "${pids[@]}"
