<?php

declare(strict_types=1);

namespace Orvo;

/** The module needs more libxmp memory than orvo.memory_limit leaves. */
final class MemoryLimitException extends Exception
{
}
