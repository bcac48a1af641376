<?php

declare(strict_types=1);

/*
 * Loads the Orvo classes for scripts that do not use Composer's autoloader (the examples and the
 * preview); the mapping is composer.json's PSR-4 entry, namespace Orvo in src/.
 */
spl_autoload_register(static function (string $class): void {
    if (str_starts_with($class, 'Orvo\\')) {
        $file = __DIR__ . '/src/' . str_replace('\\', '/', substr($class, 5)) . '.php';
        if (is_file($file)) {
            require $file;
        }
    }
});
