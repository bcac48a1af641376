<?php

declare(strict_types=1);

namespace Orvo\Cli;

/** A command line the tool cannot run: exit status 2, the message and the usage on stderr. */
final class UsageError extends \InvalidArgumentException
{
}
