<?php

declare(strict_types=1);

/** The arguments of the shape benches, "[SO] [-- extra php options]": the orvo.so to load
 * (modules/orvo.so by default) and the options to pass every child PHP. */
function shape_bench_args(array $argv): array
{
    $args = array_slice($argv, 1);
    $split = array_search('--', $args, true);
    $extra = $split === false ? [] : array_slice($args, $split + 1);
    $so = ($split === false ? $args : array_slice($args, 0, $split))[0] ?? __DIR__ . '/../modules/orvo.so';
    return [$so, $extra];
}
