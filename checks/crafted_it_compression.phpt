--TEST--
IT samples compressed by the crafted-file generator load and play exactly as the plain ones
--EXTENSIONS--
orvo
--FILE--
<?php
require dirname(__DIR__) . '/tests/crafted/generate.php';

/* The crafted corpus cuts and corrupts compressed streams that it_compress() writes, so the
 * writer must first make streams that libxmp decodes to the very samples of keymap.it: the first
 * sample's data as exported, and the audio of 300 frames, by path and from memory. The streams are
 * followed by padding, as 4.5.0 loses the last value of a stream that ends the image in memory. */

function load_both(string $image): array
{
    $path = tempnam(sys_get_temp_dir(), 'orvo-itc-');
    file_put_contents($path, $image);
    $out = [];
    foreach (['path' => fn($h) => orvo_load_module($h, $path),
        'memory' => fn($h) => orvo_load_module_from_memory($h, $image)] as $way => $load) {
        $h = orvo_create_context();
        $rc = $load($h);
        $sample = orvo_get_module_info($h)['mod']['xxs']['data'] ?? null;
        orvo_start_player($h, 44100, 0);
        $audio = '';
        for ($i = 0; $i < 300 && orvo_play_frame($h) === 0; $i++) {
            $audio .= orvo_get_frame_info($h)['buffer'];
        }
        orvo_free_context($h);
        $out[$way] = [$rc, md5((string) $sample), md5($audio), strlen($audio)];
    }
    unlink($path);
    return $out;
}

$plain = file_get_contents(dirname(__DIR__) . '/tests/fixtures/keymap.it');
$layout = it_layout($plain);
[$reference] = array_values(load_both($plain));
printf("plain keymap.it: load %d, %d bytes of audio\n", $reference[0], $reference[3]);
$pad = str_repeat("\0", 16);
foreach (['IT 2.14 deltas' => it_compressed($plain, $layout, false, [], $pad),
    'IT 2.15 deltas' => it_compressed($plain, $layout, true, [], $pad),
    'looped sample last' => it_compressed($plain, $layout, false, [], $pad, [0, 2, 1])] as $label => $image) {
    foreach (load_both($image) as $way => [$rc, $sample, $audio]) {
        printf("%s, %s: load %d, first sample %s, audio %s\n", $label, $way, $rc,
            $sample === $reference[1] ? 'same' : 'DIFFERS', $audio === $reference[2] ? 'same' : 'DIFFERS');
    }
}
?>
--EXPECT--
plain keymap.it: load 0, 1058400 bytes of audio
IT 2.14 deltas, path: load 0, first sample same, audio same
IT 2.14 deltas, memory: load 0, first sample same, audio same
IT 2.15 deltas, path: load 0, first sample same, audio same
IT 2.15 deltas, memory: load 0, first sample same, audio same
looped sample last, path: load 0, first sample same, audio same
looped sample last, memory: load 0, first sample same, audio same
