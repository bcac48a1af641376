<?php
// Prepended to every request of the test pool: names the worker that serves it and says whether
// opcache serves the request's scripts.
header('X-Orvo-Worker: ' . getmypid());
$opcache = function_exists('opcache_get_status') && (opcache_get_status(false)['opcache_enabled'] ?? false);
header('X-Orvo-Opcache: ' . ($opcache ? 'on' : 'off'));
