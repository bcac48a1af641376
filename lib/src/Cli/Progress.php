<?php

declare(strict_types=1);

namespace Orvo\Cli;

/** A progress bar on a terminal, redrawn in place on one line; nothing on a pipe or a file. */
final class Progress
{
    private const WIDTH = 40;

    private bool $drawn = false;

    /** @param resource $stream */
    public function __construct(private $stream, private readonly bool $enabled)
    {
    }

    /** @param resource $stream */
    public static function on($stream): self
    {
        return new self($stream, stream_isatty($stream));
    }

    /** The callback Module::render() takes, drawing "label [####....] 0:12 / 1:23". */
    public function callback(string $label): ?\Closure
    {
        if (!$this->enabled) {
            return null;
        }
        return function (int $ms, int $total) use ($label): void {
            $done = $total > 0 ? min(self::WIDTH, intdiv($ms * self::WIDTH, $total)) : 0;
            fprintf($this->stream, "\r%s[%s%s] %s / %s", $label === '' ? '' : "$label ", str_repeat('#', $done),
                str_repeat('.', self::WIDTH - $done), self::time($ms), self::time($total));
            $this->drawn = true;
        };
    }

    /** Ends the bar's line, if one was drawn. */
    public function finish(): void
    {
        if ($this->drawn) {
            fwrite($this->stream, "\n");
            $this->drawn = false;
        }
    }

    public static function time(int $ms): string
    {
        return sprintf('%d:%02d', intdiv($ms, 60000), intdiv($ms, 1000) % 60);
    }
}
