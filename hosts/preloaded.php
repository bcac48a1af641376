<?php
/* A request of a PHP that preloaded preload.php: renders a module with the preloaded class. */

declare(strict_types=1);

$preloaded = opcache_get_status(false)['preload_statistics'] ?? [];
printf("preloaded class: %s\n", in_array('PreloadedRenderer', $preloaded['classes'] ?? [], true) ? 'yes' : 'no');
printf("preloaded function: %s\n", in_array('preloaded_fixture', $preloaded['functions'] ?? [], true) ? 'yes' : 'no');
printf("rendered: %d bytes\n", PreloadedRenderer::renderedBytes(preloaded_fixture(), 30));
