--TEST--
orvo_play_buffer(): loops of fixed-size chunks give libxmp's own bytes and codes, whatever the size, loop count, format and the calls between them, on the fixtures and CI's real modules (ORVO_REAL_MODULES)
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

/** Up to $calls chunks of $size bytes, as the reference's "play_buffer": [audio, chunks, last code]. */
function buffer_loop($h, int $size, int $loop, int $calls): array
{
    $pcm = '';
    $chunks = 0;
    $rc = 0;
    while ($chunks < $calls) {
        $chunk = orvo_play_buffer($h, $size, $loop);
        if (!is_string($chunk)) {
            $rc = $chunk;
            break;
        }
        if (strlen($chunk) !== $size) {
            return ['', -1, "chunk of " . strlen($chunk) . " bytes"];
        }
        $pcm .= $chunk;
        $chunks++;
    }
    return [$pcm, $chunks, $rc];
}

/** The same session through the extension and the reference program; $steps are reference commands,
 * "play_buffer SIZE LOOP CALLS" among them. */
function compare(string $path, int $rate, int $format, array $steps): string
{
    $h = orvo_create_context();
    orvo_load_module($h, $path);
    orvo_start_player($h, $rate, $format);
    $pcm = '';
    $ours = [];
    foreach ($steps as $step) {
        $words = explode(' ', $step);
        if ($words[0] === 'play_buffer') {
            [$chunk, $chunks, $rc] = buffer_loop($h, (int) $words[1], (int) $words[2], (int) $words[3]);
            $pcm .= $chunk;
            $ours[] = "play_buffer $chunks $rc";
        } elseif ($words[0] === 'set_tempo_factor') {
            $ours[] = "set_tempo_factor " . orvo_set_tempo_factor($h, (float) $words[1]);
        } elseif ($words[0] === 'scan_module') {
            orvo_scan_module($h);
            $ours[] = 'scan_module';
        } else {
            $ours[] = "$words[0] " . render_call($h, $step);
        }
    }
    $ref = orvo_ref_run("load $path\npcm @PCM@\nstart_player $rate $format\n" . implode("\n", $steps) . "\n");
    $theirs = array_slice($ref['lines'], 3);
    $chunks = implode(', ', array_filter($ours, fn ($l) => str_starts_with($l, 'play_buffer')));
    return ($ours === $theirs ? "codes as libxmp's ($chunks)" : 'CODES DIFFER: ' . implode('; ', $ours) . ' vs ' . implode('; ', $theirs))
        . ', audio ' . render_compare($pcm, $ref['pcm']);
}

$sessions = [
    // A whole pass and its end, in chunks that are no whole number of frames; at 8 kHz in small chunks.
    'whole pass' => [44100, 0, ['play_buffer 4099 1 100000', 'play_buffer 4099 1 3']],
    '8 kHz small chunks' => [8000, 0, ['play_buffer 256 1 100000']],
    // An odd size that splits 16-bit samples; mono 8-bit; two loops.
    'odd size, mono 8-bit, two loops' => [22050, ORVO_FORMAT_MONO | ORVO_FORMAT_8BIT, ['play_buffer 333 2 100000']],
    // Leftovers of a frame survive a row jump and a tempo change; a rescan changes nothing heard.
    'rows, tempo, rescan' => [44100, 0, ['play_buffer 1000 0 40', 'set_row 8', 'play_buffer 1000 0 40',
        'set_tempo_factor 1.5', 'scan_module', 'play_buffer 1000 0 40', 'set_tempo_factor 0.5', 'play_buffer 1000 1 100000']],
];
$modules = array_map('orvo_fixture', ['basic.mod', 'demo.mod', 'envelopes.xm', 'keymap.it', 'empty.xm']);
// Under valgrind (ORVO_VALGRIND set) the real modules' whole passes take many minutes; the
// fixtures show the memory errors there would be.
$real = getenv('ORVO_VALGRIND') !== false ? [] : array_filter(explode(':', (string) getenv('ORVO_REAL_MODULES')));
$mismatches = 0;
foreach ($modules as $path) {
    foreach ($sessions as $label => [$rate, $format, $steps]) {
        $line = compare($path, $rate, $format, $steps);
        if (basename($path) === 'demo.mod' || !str_contains($line, 'identical') || str_contains($line, 'DIFFER')) {
            printf("%-8s %s: %s\n", basename($path), $label, $line);
        }
    }
}
foreach ($real as $path) {
    foreach ($sessions as $label => [$rate, $format, $steps]) {
        $line = compare(orvo_ref_path($path), $rate, $format, $steps);
        $mismatches += (int) (!str_contains($line, "codes as libxmp's") || !str_contains($line, 'identical'));
    }
}
echo "real modules: ", count($real) * count($sessions), " sessions, mismatches: $mismatches\n";
?>
--EXPECTF--
demo.mod whole pass: codes as libxmp's (play_buffer 1488 -1, play_buffer 0 -1), audio identical (6099312 bytes)
demo.mod 8 kHz small chunks: codes as libxmp's (play_buffer %d -1), audio identical (%d bytes)
demo.mod odd size, mono 8-bit, two loops: codes as libxmp's (play_buffer %d -1), audio identical (%d bytes)
demo.mod rows, tempo, rescan: codes as libxmp's (play_buffer 40 0, play_buffer 40 0, play_buffer 40 0, play_buffer %d -1), audio identical (%d bytes)
real modules: %d sessions, mismatches: 0
