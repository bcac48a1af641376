<?php

declare(strict_types=1);

namespace Orvo\Preview;

/** The frame of every page, and how the pages write lengths and sizes. */
final class Layout
{
    public static function pageStart(string $title): void
    {
        header('Content-Type: text/html; charset=utf-8');
        header('X-Content-Type-Options: nosniff');
        header("Content-Security-Policy: default-src 'self'; media-src 'self'; img-src 'self' data:");
        echo "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
            '<meta name="viewport" content="width=device-width, initial-scale=1">', "\n",
            '<title>', Http::h($title), " — orvo preview</title>\n",
            '<link rel="stylesheet" href="/assets/style.css">', "\n",
            "</head>\n<body>\n",
            '<header class="site"><a href="/">orvo preview</a></header>', "\n<main>\n";
    }

    public static function pageEnd(string ...$scripts): void
    {
        echo "</main>\n";
        foreach ($scripts as $script) {
            echo '<script src="/assets/', Http::h($script), '" defer></script>', "\n";
        }
        echo "</body>\n</html>\n";
    }

    /** Milliseconds as m:ss.t for people. */
    public static function formatDuration(int $ms): string
    {
        $tenths = intdiv($ms + 50, 100);
        return sprintf('%d:%02d.%d', intdiv($tenths, 600), intdiv($tenths, 10) % 60, $tenths % 10);
    }

    public static function formatBytes(int $bytes): string
    {
        if ($bytes >= 1024 * 1024) {
            return sprintf('%.1f MiB', $bytes / (1024 * 1024));
        }
        if ($bytes >= 1024) {
            return sprintf('%.1f KiB', $bytes / 1024);
        }
        return $bytes . ' bytes';
    }
}
