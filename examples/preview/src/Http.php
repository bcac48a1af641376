<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** The request and the answer: escaping, refusals, HEAD, the query string. */
final class Http
{
    /**
     * Escapes text for HTML. Control characters are dropped and bytes that are not UTF-8 show
     * as replacement marks (libxmp's loaders already turn most of those into dots).
     */
    public static function h(string $text): string
    {
        $text = preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/', '', $text) ?? '';
        return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
    }

    public static function sendError(HttpError $error): void
    {
        self::sendErrorStatus($error);
        header('Content-Type: text/plain; charset=utf-8');
        header('X-Content-Type-Options: nosniff');
        echo $error->status, ' ', $error->getMessage(), "\n";
    }

    /** The status and extra headers of a refusal, for answers that carry their own body. */
    public static function sendErrorStatus(HttpError $error): void
    {
        http_response_code($error->status);
        foreach ($error->headers as $name => $value) {
            header("$name: $value");
        }
    }

    /** HEAD asks for the headers GET would send; the handlers stop before the body. */
    public static function isHeadRequest(): bool
    {
        return ($_SERVER['REQUEST_METHOD'] ?? 'GET') === 'HEAD';
    }

    /** A query-string value that must be a single string when present. */
    public static function queryString(string $key): ?string
    {
        $value = $_GET[$key] ?? null;
        if ($value === null) {
            return null;
        }
        if (!is_string($value)) {
            throw HttpError::badRequest("$key must be given once, as text");
        }
        return $value;
    }
}
