--TEST--
Files whose bytes reach faults of older libxmp loaders are refused there, tested, by path and from memory, or repaired after the load; ProWizard tests give no name
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';
require __DIR__ . '/crafted/faults.php';

$fixtures = ['envelopes.xm' => file_get_contents(fixture('envelopes.xm')),
    'short_orders.xm' => file_get_contents(fixture('short_orders.xm'))];
$files = fault_cases($fixtures);
$format = -ORVO_ERROR_FORMAT;

/* [file, before loader_fixes (test, by path, from memory), from it to checked_ogg_samples,
 * fixed_dbm_med4 and checked_tempo, from those]; null: not refused by orvo, whatever libxmp
 * gives. (libxmp 4.5 has no MMDC loader: its own test refuses the format.) */
$rows = [
    ['coconizer order list without end', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['the player 5 127 patterns', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['xm song length past the header orders', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['xm with a corrupt ogg sample', [$format, $format, null], [$format, $format, $format], [null, null, null]],
    ['archimedes second pattern count', [null, $format, $format], [null, null, null], [null, null, null]],
    ['digibooster instrument without samples', [null, $format, $format], [null, $format, $format], [null, 0, 0]],
    ['med4 one instrument', [null, $format, $format], [null, $format, $format], [null, null, null]],
    ['mmd1 bpm mode beat of 1 line', [null, $format, $format], [null, $format, $format], [null, 0, 0]],
    ['mmd1 bpm mode beat of 2 lines', [null, 0, 0], [null, 0, 0], [null, 0, 0]],
    ['mmdc bpm mode beat of 1 line', [$format, $format, $format], [null, $format, $format], [null, null, null]],
    ['mmd1 synth volume table without end', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth arpeggio without end', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth jump past the table', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth waveform jump past the volume table', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth envelope of a missing waveform', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 hybrid envelope of a second waveform', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 hybrid envelope of its sample', [null, 0, 0], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth delayed change of instrument', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth delayed change of instrument, 0F F2', [null, $format, $format], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth change of instrument', [null, 0, 0], [null, 0, 0], [null, 0, 0]],
    ['mmd1 synth bounded programs', [null, 0, 0], [null, 0, 0], [null, 0, 0]],
];
$h = orvo_create_context();
foreach ($rows as [$name, $old, $mid, $new]) {
    $expected = !libxmp_from('loader_fixes') ? $old : (!libxmp_from('checked_ogg_samples') ? $mid : $new);
    $path = scratch_file('module', $files[$name]);
    $test = orvo_test_module($path);
    $got = [is_int($test) ? $test : 0, orvo_load_module($h, $path), orvo_load_module_from_memory($h, $files[$name])];
    foreach ($expected as $i => $want) {
        $ok = $want === null ? $got[$i] !== $format || $i === 0 && is_array($test) : $got[$i] === $want;
        if (!$ok) {
            printf("%s, %s: got %d, expected %s\n", $name, ['test', 'by path', 'from memory'][$i], $got[$i],
                $want ?? 'no refusal by orvo');
        }
    }
}
echo "refusals as expected\n";

/* Repairs after the load, which the releases from 4.6.0 need not make: a module without samples
 * (Digitrakker) keeps no sub-instrument, and Asylum effects past 0x0f but the
 * multi-retrig are cleared, as those releases' loaders clear them. Each then plays. */
$effects = function (array $data): array {
    $seen = [];
    foreach ($data['mod']['xxt'] as $track) {
        foreach ($track['events'] as $e) {
            $seen[$e['fxt']] = true;
        }
    }
    return array_keys($seen);
};
foreach ([['digitrakker without samples', 0], ['asylum effects past 0f', 1]] as [$name, $subsBefore]) {
    $h = player_from($files[$name]);
    $played = 0;
    while ($played < 300 && orvo_play_frame($h) === 0) {
        $played++;
    }
    $data = orvo_get_module_data($h, false);
    $subs = array_sum(array_map(fn ($i) => count($i['sub']), $data['mod']['xxi']));
    $past = array_filter($effects($data), fn ($fxt) => $fxt >= 0x10 && $fxt !== 0x1b);
    printf("%s: %d frames, sub-instruments %s, %d effects past 0x0f\n", $name, $played,
        libxmp_from('loader_fixes') || $subs === $subsBefore ? 'as expected' : $subs, count($past));
}

/* The MED songs play where they load, each frame within the mix buffer (the BPM mode ones at 20
 * BPM); a second order of a pattern whose ICE speed alternates with 0 plays at the module's
 * speed. Each MED song by the release it loads from. */
$med = ['mmd1 bpm mode beat of 1 line' => 'checked_tempo', 'mmd1 bpm mode beat of 2 lines' => null,
    'mmd1 synth volume table without end' => 'loader_fixes', 'mmd1 synth arpeggio without end' => 'loader_fixes',
    'mmd1 synth jump past the table' => 'loader_fixes',
    'mmd1 synth waveform jump past the volume table' => 'loader_fixes',
    'mmd1 synth envelope of a missing waveform' => 'loader_fixes',
    'mmd1 hybrid envelope of a second waveform' => 'loader_fixes', 'mmd1 hybrid envelope of its sample' => null,
    'mmd1 synth delayed change of instrument' => 'loader_fixes',
    'mmd1 synth delayed change of instrument, 0F F2' => 'loader_fixes', 'mmd1 synth change of instrument' => null,
    'mmd1 synth bounded programs' => null];
foreach ($med as $name => $loads_from) {
    $h = orvo_create_context();
    $got = 'refused';
    if (orvo_load_module_from_memory($h, $files[$name]) === 0) {
        orvo_start_player($h, 44100, 0);
        $tempos = [];
        for ($i = 0; $i < 90 && orvo_play_frame($h) === 0; $i++) {
            $f = orvo_get_frame_info($h);
            $tempos[$f['buffer_size'] <= $f['total_size'] ? $f['bpm'] : 'past the buffer'] = true;
        }
        $got = "$i frames at " . implode(' ', array_keys($tempos));
    }
    $want = $loads_from === null || libxmp_from($loads_from) ? '90 frames at ' . (str_contains($name, 'bpm') ? 20 : 125)
        : 'refused';
    echo "$name: ", $got === $want ? 'as expected' : $got, "\n";
}
/* Packed, the song in BPM mode with a beat of one line hides its header from the check of the
 * bytes and loads; before 4.6.2 a start whose tick at 20 BPM would outgrow the mix buffer is
 * refused (44.1 kHz), one that fits (8 kHz) plays. */
require_once __DIR__ . '/crafted/archives.php';
$zip = scratch_file('bpm.zip', zip_of('song.med', $files['mmd1 bpm mode beat of 1 line']));
$h = orvo_create_context();
$got = [orvo_load_module($h, $zip), orvo_start_player($h, 44100, 0), orvo_start_player($h, 8000, 0)];
for ($i = 0; $i < 20 && orvo_play_frame($h) === 0; $i++) {
}
$got[] = $i;
$want = [0, libxmp_from('checked_tempo') ? 0 : ORVO_INVALID, 0, 20];
echo 'packed mmd1 bpm mode beat of 1 line: ', $got === $want ? 'as expected' : implode(' ', $got), "\n";

/* Packed, a MED song's synth programs are hidden from the check of the bytes: before 4.6.0 a song
 * whose programs run (a table speed above 0) is released again after the load and refused. */
foreach (['mmd1 synth volume table without end', 'mmd1 synth bounded programs', 'mmd1 bpm mode beat of 2 lines'] as $name) {
    $h = orvo_create_context();
    $got = orvo_load_module($h, scratch_file('synth.zip', zip_of('song.med', $files[$name])));
    $want = libxmp_from('loader_fixes') || !str_contains($name, 'synth') ? 0 : $format;
    echo "packed $name: ", $got === $want && orvo_get_player($h, ORVO_PLAYER_STATE) === ($want === 0 ? 1 : 0)
        ? 'as expected' : $got, "\n";
}

$h = player_from($files['asylum alternating speed']);
$speeds = [];
foreach ([0, 1, 1, 0] as $position) {
    orvo_set_position($h, $position);
    for ($i = 0; $i < 20 && orvo_play_frame($h) === 0; $i++) {
        $speeds[orvo_get_frame_info($h)['speed']] = true;
    }
}
echo 'asylum alternating speed: speeds ', implode(' ', array_keys($speeds)), "\n";

/* An IT row that loops back to row 0 and delays itself: before 4.6.0 the delay is dropped, for the
 * player would read the row before row 0; later releases keep it and loop within the track.
 * Either way the song plays rows 0 and 1 twice, then on to row 3. */
$h = player_from($files['it loop from row 0 with a row delay'], false);
$delays = 0;
foreach (orvo_get_module_data($h, false)['mod']['xxt'] as $track) {
    foreach ($track['events'] as $e) {
        $delays += $e['fxt'] === 0x88;
    }
}
orvo_start_player($h, 44100, 0);
$rows = [];
while (count($rows) < 40 && orvo_play_frame($h) === 0 && orvo_get_frame_info($h)['loop_count'] === 0) {
    $f = orvo_get_frame_info($h);
    if ($f['frame'] === 0) {
        $rows[] = $f['row'];
    }
}
$played = implode(' ', $rows);
$looped = str_starts_with($played, '0 1 0 1') && str_ends_with($played, '2 3');
echo 'it loop from row 0 with a row delay: ', $delays === (libxmp_from('loader_fixes') ? 1 : 0) && $looped
    ? 'as expected' : "$delays row delays, rows $played", "\n";

/* An AMOS bank whose tracks end at once: before 4.6.0 the loader writes a break into each track's
 * row count, 3392 for the 64 rows it holds, and the test leaves the title unwritten. Each track
 * gets its pattern's 64 rows back, and the test no name (later tests read the song's). */
$amos = scratch_file('amos', $files['amos tracks ending at once']);
$h = orvo_create_context();
orvo_load_module($h, $amos);
$tracks = orvo_get_module_data($h, false)['mod']['xxt'];
echo 'amos tracks: ', implode(' ', array_map(fn ($t) => count($t['events']), $tracks)), "\n";
$test = orvo_test_module($amos);
$want = libxmp_from('loader_fixes') ? 'orvo' : '';
echo 'amos test name: ', $test['name'] === $want ? 'as expected' : bin2hex($test['name']), "\n";

// Tracker Packer 1 files carry no title: the test's name is empty, whatever its buffer held.
$test = orvo_test_module(scratch_file('mexx', $files['tracker packer 1 without title']));
var_dump($test);
// A title the format does carry is kept.
var_dump(orvo_test_module(fixture('envelopes.xm'))['name']);
?>
--EXPECT--
refusals as expected
digitrakker without samples: 300 frames, sub-instruments as expected, 0 effects past 0x0f
asylum effects past 0f: 300 frames, sub-instruments as expected, 0 effects past 0x0f
mmd1 bpm mode beat of 1 line: as expected
mmd1 bpm mode beat of 2 lines: as expected
mmd1 synth volume table without end: as expected
mmd1 synth arpeggio without end: as expected
mmd1 synth jump past the table: as expected
mmd1 synth waveform jump past the volume table: as expected
mmd1 synth envelope of a missing waveform: as expected
mmd1 hybrid envelope of a second waveform: as expected
mmd1 hybrid envelope of its sample: as expected
mmd1 synth delayed change of instrument: as expected
mmd1 synth delayed change of instrument, 0F F2: as expected
mmd1 synth change of instrument: as expected
mmd1 synth bounded programs: as expected
packed mmd1 bpm mode beat of 1 line: as expected
packed mmd1 synth volume table without end: as expected
packed mmd1 synth bounded programs: as expected
packed mmd1 bpm mode beat of 2 lines: as expected
asylum alternating speed: speeds 6
it loop from row 0 with a row delay: as expected
amos tracks: 64 64 64 64
amos test name: as expected
array(2) {
  ["name"]=>
  string(0) ""
  ["type"]=>
  string(17) "Tracker Packer v1"
}
string(14) "orvo envelopes"
