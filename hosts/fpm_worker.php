<?php
// Prepended to every request of the test pool: names the worker that serves it, and checks that
// opcache (and the JIT where the pool asks for it) serves the request.
header('X-Orvo-Worker: ' . getmypid());
require __DIR__ . '/opcache_on.php';
