<?php

declare(strict_types=1);

/*
 * Loads the Orvo classes for scripts that do not use Composer's autoloader (the examples and the
 * preview); the mapping is composer.json's PSR-4 entry, namespace Orvo in src/. Requiring it twice
 * registers it once.
 */
if (!class_exists(Orvo\Autoloader::class, false)) {
    require __DIR__ . '/src/Autoloader.php';
    Orvo\Autoloader::register('Orvo\\', __DIR__ . '/src');
}
