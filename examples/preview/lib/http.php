<?php

declare(strict_types=1);

/** A request the preview refuses; the router turns it into a short plain-text answer. */
final class HttpError extends RuntimeException
{
    /** @param array<string, string> $headers sent with the answer, such as Retry-After */
    public function __construct(
        public readonly int $status,
        string $message,
        public readonly array $headers = [],
    ) {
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
    send_error_status($error);
    header('Content-Type: text/plain; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    echo $error->status, ' ', $error->getMessage(), "\n";
}

/** The status and extra headers of a refusal, for answers that carry their own body. */
function send_error_status(HttpError $error): void
{
    http_response_code($error->status);
    foreach ($error->headers as $name => $value) {
        header("$name: $value");
    }
}

/** HEAD asks for the headers GET would send; the handlers stop before the body. */
function is_head_request(): bool
{
    return ($_SERVER['REQUEST_METHOD'] ?? 'GET') === 'HEAD';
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
