<?php

declare(strict_types=1);

namespace Orvo;

/** What testing a file gives without loading it: the title and libxmp's name of the format. */
final class TestResult
{
    public readonly Tracker $tracker;

    public function __construct(public readonly string $title, public readonly string $type)
    {
        $this->tracker = Tracker::fromType($type);
    }

    /** @param array{name: string, type: string} $test orvo_test_module()'s result */
    public static function fromArray(array $test): self
    {
        return new self($test['name'], $test['type']);
    }
}
