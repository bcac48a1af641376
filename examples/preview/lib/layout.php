<?php

declare(strict_types=1);

function page_start(string $title): void
{
    header('Content-Type: text/html; charset=utf-8');
    header('X-Content-Type-Options: nosniff');
    header("Content-Security-Policy: default-src 'self'; media-src 'self'; img-src 'self' data:");
    echo "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
        '<meta name="viewport" content="width=device-width, initial-scale=1">', "\n",
        '<title>', h($title), " — orvo preview</title>\n",
        '<link rel="stylesheet" href="/assets/style.css">', "\n",
        "</head>\n<body>\n",
        '<header class="site"><a href="/">orvo preview</a></header>', "\n<main>\n";
}

function page_end(string ...$scripts): void
{
    echo "</main>\n";
    foreach ($scripts as $script) {
        echo '<script src="/assets/', h($script), '" defer></script>', "\n";
    }
    echo "</body>\n</html>\n";
}

/** Milliseconds as m:ss.t for people. */
function format_duration(int $ms): string
{
    $tenths = intdiv($ms + 50, 100);
    return sprintf('%d:%02d.%d', intdiv($tenths, 600), intdiv($tenths, 10) % 60, $tenths % 10);
}

function format_bytes(int $bytes): string
{
    if ($bytes >= 1024 * 1024) {
        return sprintf('%.1f MiB', $bytes / (1024 * 1024));
    }
    if ($bytes >= 1024) {
        return sprintf('%.1f KiB', $bytes / 1024);
    }
    return $bytes . ' bytes';
}
