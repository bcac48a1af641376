<?php

declare(strict_types=1);

namespace Orvo\Preview;

use RuntimeException;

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
