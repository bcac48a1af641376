<?php
/*
 * What a site that plays modules does in a request: tests and loads a module, renders its first
 * second twice (the second time in a new context, which must give the same bytes), exports its
 * module record and frees everything. Prints only what holds on every libxmp release.
 *   php render.php [MODULE]   (default: the basic.mod fixture)
 */

declare(strict_types=1);

$path = $argv[1] ?? __DIR__ . '/../tests/fixtures/basic.mod';

function render_second(string $path): string
{
    $context = orvo_create_context();
    $loaded = orvo_load_module($context, $path);
    if ($loaded !== 0) {
        throw new RuntimeException("orvo_load_module returned $loaded");
    }
    orvo_start_player($context, 44100, 0);
    $audio = '';
    for ($frame = 0; $frame < 60 && orvo_play_frame($context) === 0; $frame++) {
        $audio .= orvo_get_frame_info($context)['buffer'];
    }
    orvo_end_player($context);
    orvo_release_module($context);
    orvo_free_context($context);
    return $audio;
}

$test = orvo_test_module($path);
printf("test: %s (%s)\n", $test['name'], $test['type']);

$audio = render_second($path);
printf("rendered: %d bytes in %d frames\n", strlen($audio), strlen($audio) / 2940);
printf("second render identical: %s\n", render_second($path) === $audio ? 'yes' : 'no');

$context = orvo_create_context();
orvo_load_module($context, $path);
$record = orvo_get_module_data($context);
$mod = $record['mod'];
printf(
    "record: %d channels, %d patterns, %d tracks, %d instruments, %d samples, %d orders\n",
    $mod['chn'], count($mod['xxp']), count($mod['xxt']), count($mod['xxi']), count($mod['xxs']), strlen($mod['xxo'])
);
printf("sample bytes: %d\n", array_sum(array_map(fn (array $s): int => strlen($s['data']), $mod['xxs'])));
printf("duration: %d ms\n", $record['seq_data'][0]['duration']);
orvo_release_module($context);
orvo_free_context($context);
echo "done\n";
