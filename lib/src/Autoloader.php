<?php

declare(strict_types=1);

namespace Orvo;

/**
 * A PSR-4 autoloader for scripts without Composer: classes under a namespace prefix, one file
 * a class, in a folder. lib/autoload.php registers the library's own; an application of the
 * library (the preview) registers its namespace the same way.
 */
final class Autoloader
{
    public static function register(string $prefix, string $dir): void
    {
        spl_autoload_register(static function (string $class) use ($prefix, $dir): void {
            if (str_starts_with($class, $prefix)) {
                $file = $dir . '/' . str_replace('\\', '/', substr($class, strlen($prefix))) . '.php';
                if (is_file($file)) {
                    require $file;
                }
            }
        });
    }
}
