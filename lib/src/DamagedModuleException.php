<?php

declare(strict_types=1);

namespace Orvo;

/** libxmp recognised the format, but the file is damaged, truncated or cannot be unpacked. */
final class DamagedModuleException extends Exception
{
}
