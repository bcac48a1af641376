<?php
/*
 * Prepended to the opcache cases: a case that opcache does not serve, or the JIT where
 * hosts.require_jit is set (-d hosts.require_jit=1), fails instead of passing without them.
 */

declare(strict_types=1);

$status = function_exists('opcache_get_status') ? opcache_get_status(false) : false;
if (!($status['opcache_enabled'] ?? false)) {
	fwrite(STDERR, "opcache does not serve this script\n");
	exit(1);
}
if (get_cfg_var('hosts.require_jit') && !($status['jit']['on'] ?? false)) {
	fwrite(STDERR, "the JIT is off\n");
	exit(1);
}
