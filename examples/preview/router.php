<?php

declare(strict_types=1);

/**
 * Front controller, for PHP's built-in server:
 *   php -S 127.0.0.1:8080 -t examples/preview examples/preview/router.php
 * or as the one script a web server hands every request but assets/ to (README: deployment).
 * Under the built-in server, only the files of assets/ are served as they are. The preview's
 * classes (namespace Orvo\Preview, src/) and the library's load through the library's autoloader.
 */

namespace Orvo\Preview;

use Throwable;

require_once __DIR__ . '/../../lib/autoload.php';
\Orvo\Autoloader::register('Orvo\\Preview\\', __DIR__ . '/src');

$path = parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH);
if (PHP_SAPI === 'cli-server' && is_string($path) && preg_match('~^/assets/[a-z0-9_-]+\.(css|js)$~D', $path)
    && is_file(__DIR__ . $path)) {
    return false;
}

$routes = [
    'GET /' => ListPage::class,
    'GET /module' => ModulePage::class,
    'GET /render' => RenderEndpoint::class,
    'GET /activity' => ActivityEndpoint::class,
    'GET /pattern' => PatternEndpoint::class,
    'POST /upload' => UploadEndpoint::class,
];

try {
    // HEAD is answered by the GET handler, which stops before the body.
    $method = Http::isHeadRequest() ? 'GET' : ($_SERVER['REQUEST_METHOD'] ?? 'GET');
    $handler = $routes[$method . ' ' . $path] ?? null;
    if ($handler === null) {
        throw HttpError::notFound('no such page');
    }
    if (!extension_loaded('orvo')) {
        throw new HttpError(500, 'the orvo extension is not loaded (start the server with -d extension=.../orvo.so)');
    }
    $config = PreviewConfig::fromEnvironment();
    LibxmpMemory::apply($config);
    $handler::handle($config);
} catch (HttpError $error) {
    Http::sendError($error);
} catch (Throwable $error) {
    error_log((string) $error);
    Http::sendError(new HttpError(500, 'internal error'));
}
