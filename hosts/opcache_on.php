<?php
/*
 * Prepended to the opcache cases and the FPM requests: a script that opcache does not serve, or
 * the JIT where hosts.require_jit is set (-d hosts.require_jit=1), prints why instead of its output
 * and ends with status 1, so that its case fails instead of passing without them.
 */

declare(strict_types=1);

$status = function_exists('opcache_get_status') ? opcache_get_status(false) : false;
if (!($status['opcache_enabled'] ?? false)) {
    echo "opcache does not serve this script\n";
    exit(1);
}
if (get_cfg_var('hosts.require_jit') && !($status['jit']['on'] ?? false)) {
    echo "the JIT is off\n";
    exit(1);
}
