<?php

declare(strict_types=1);

namespace Orvo;

/** libxmp refused a call on a loaded module: a value out of range, a wrong state, no memory. */
final class PlayerException extends Exception
{
}
