<?php

declare(strict_types=1);

namespace Orvo;

/** The bytes are not a module of a format libxmp reads (-ORVO_ERROR_FORMAT). */
final class NotAModuleException extends Exception
{
}
