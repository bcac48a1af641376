<?php

declare(strict_types=1);

/*
 * Puts each module file named on the command line through orvo the way a server handling an
 * upload would, once loaded by path and once from memory: test it (by path, and from memory where
 * the extension can), load it, export it (orvo_get_module_info, and orvo_get_module_data with and
 * without sample data where the extension has it), start the player
 * and render up to ORVO_CRAFTED_FRAMES frames (300), reading every frame's record.
 *
 * Prints one line per file: its name, the test result, then for each way of loading the load
 * result, the frames rendered and a hash of the rendered audio, so loads that play differently
 * show; last, the result of testing from memory. An error thrown by the extension ends the script with status 1, after naming the file.
 */

$frames = (int) (getenv('ORVO_CRAFTED_FRAMES') ?: 300);

/** Frames rendered (-1 when the player does not start) and the audio's hash. */
function play($h, int $frames): array
{
    orvo_get_module_info($h);
    if (function_exists('orvo_get_module_data')) {
        orvo_get_module_data($h);
        orvo_get_module_data($h, false);
    }
    if (orvo_start_player($h, 44100, 0) !== 0) {
        return [-1, '-'];
    }
    $audio = hash_init('md5');
    $played = 0;
    while ($played < $frames && orvo_play_frame($h) === 0) {
        hash_update($audio, orvo_get_frame_info($h)['buffer']);
        $played++;
    }
    orvo_end_player($h);
    return [$played, substr(hash_final($audio), 0, 12)];
}

/** "load result/frames rendered/audio hash" for one way of loading. */
function run(callable $load, int $frames): string
{
    $h = orvo_create_context();
    $rc = $load($h);
    [$played, $audio] = $rc === 0 ? play($h, $frames) : [0, '-'];
    orvo_release_module($h);
    orvo_free_context($h);
    return "$rc/$played/$audio";
}

foreach (array_slice($argv, 1) as $path) {
    try {
        $test = orvo_test_module($path);
        $byPath = run(fn($h): int => orvo_load_module($h, $path), $frames);
        $image = file_get_contents($path);
        $fromMemory = run(fn($h): int => orvo_load_module_from_memory($h, $image), $frames);
        $memoryTest = function_exists('orvo_test_module_from_memory') ? orvo_test_module_from_memory($image) : '-';
    } catch (Throwable $e) {
        printf("%s: %s thrown: %s\n", basename($path), get_class($e), $e->getMessage());
        exit(1);
    }
    printf("%s test %s path %s memory %s memtest %s\n", basename($path), is_array($test) ? '0' : $test, $byPath, $fromMemory,
        is_array($memoryTest) ? '0' : $memoryTest);
}
