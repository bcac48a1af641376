<?php

declare(strict_types=1);

namespace Orvo;

/** A file is larger than the size cap it was read with; nothing of it was loaded. */
final class TooLargeException extends Exception
{
    public function __construct(string $subject, public readonly int $maxBytes)
    {
        parent::__construct("$subject is larger than $maxBytes bytes");
    }
}
