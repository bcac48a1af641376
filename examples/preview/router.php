<?php

declare(strict_types=1);

/**
 * Front controller, for PHP's built-in server:
 *   php -S 127.0.0.1:8080 -t examples/preview examples/preview/router.php
 * or as the one script a web server hands every request but assets/ to (README: deployment).
 * Under the built-in server, only the files of assets/ are served as they are.
 */

require_once __DIR__ . '/lib/config.php';
require_once __DIR__ . '/lib/http.php';

$path = parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH);
if (PHP_SAPI === 'cli-server' && is_string($path) && preg_match('~^/assets/[a-z0-9_-]+\.(css|js)$~D', $path)
    && is_file(__DIR__ . $path)) {
    return false;
}

$routes = [
    'GET /' => [__DIR__ . '/pages/list.php', 'handle_list'],
    'GET /module' => [__DIR__ . '/pages/module.php', 'handle_module'],
    'GET /render' => [__DIR__ . '/endpoints/render.php', 'handle_render'],
    'GET /activity' => [__DIR__ . '/endpoints/activity.php', 'handle_activity'],
    'GET /pattern' => [__DIR__ . '/endpoints/pattern.php', 'handle_pattern'],
    'POST /upload' => [__DIR__ . '/endpoints/upload.php', 'handle_upload'],
];

try {
    // HEAD is answered by the GET handler, which stops before the body.
    $method = is_head_request() ? 'GET' : ($_SERVER['REQUEST_METHOD'] ?? 'GET');
    $route = $routes[$method . ' ' . $path] ?? null;
    if ($route === null) {
        throw HttpError::notFound('no such page');
    }
    if (!extension_loaded('orvo')) {
        throw new HttpError(500, 'the orvo extension is not loaded (start the server with -d extension=.../orvo.so)');
    }
    [$file, $handler] = $route;
    require_once $file;
    $handler(PreviewConfig::fromEnvironment());
} catch (HttpError $error) {
    send_error($error);
} catch (Throwable $error) {
    error_log((string) $error);
    send_error(new HttpError(500, 'internal error'));
}
