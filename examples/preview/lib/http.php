<?php

declare(strict_types=1);

/** A request the preview refuses; the router turns it into a short plain-text answer. */
final class HttpError extends RuntimeException
{
    public function __construct(public readonly int $status, string $message)
    {
        parent::__construct($message);
    }

    public static function badRequest(string $message): self
    {
        return new self(400, $message);
    }

    public static function notFound(string $message): self
    {
        return new self(404, $message);
    }
}

/**
 * Escapes text for HTML. Control characters are dropped and bytes that are not UTF-8 show
 * as replacement marks (libxmp's loaders already turn most of those into dots).
 */
function h(string $text): string
{
    $text = preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/', '', $text) ?? '';
    return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

function send_error(HttpError $error): void
{
    http_response_code($error->status);
    header('Content-Type: text/plain; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    echo $error->status, ' ', $error->getMessage(), "\n";
}

/** A query-string value that must be a single string when present. */
function query_string(string $key): ?string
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
