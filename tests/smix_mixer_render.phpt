--TEST--
Second mixer: WAV samples and module instruments on reserved channels, panned; audio and codes as libxmp's
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/render_pass.inc';

$setup = ['start_smix 2 2', 'smix_load_sample 0 ' . orvo_fixture('beep8.wav'), 'smix_load_sample 1 ' . orvo_fixture('beep16.wav')];
// Mixer channel 0 plays the WAVs, channel 1 module instruments (basic.mod has 31 instrument slots). A note takes
// its instrument's panning when it starts, so the channels are panned in the frames after.
$base = [
    10 => ['smix_play_sample 0 60 64 0'],
    12 => ['smix_channel_pan 0 0'],
    20 => ['smix_play_instrument 1 48 50 1'],
    60 => ['smix_play_sample 1 72 40 0'],
    61 => ['smix_channel_pan 0 255'],
    90 => ['smix_play_instrument 0 60 64 1'],
    92 => ['smix_channel_pan 1 64'],
];
// Out-of-range values in each position, every other value in range for every position: ins < 2 samples
// (31 instruments), chn < 2; note and volume are not checked by libxmp. Channel pan must be 0-255.
$ranges = [
    120 => ['smix_play_sample 2 0 0 0', 'smix_play_sample 0 0 0 2', 'smix_play_sample 1 5 5 1',
        'smix_play_instrument 31 0 0 0', 'smix_play_instrument 0 0 0 2', 'smix_play_instrument 1 5 5 1',
        'smix_channel_pan 2 0', 'smix_channel_pan 0 256', 'smix_channel_pan 0 -1', 'smix_channel_pan 1 1'],
];
$variants = [
    'base' => $base,
    'sample at volume 20' => array_replace($base, [10 => ['smix_play_sample 0 60 20 0']]),
    'sample at note 72' => array_replace($base, [10 => ['smix_play_sample 0 72 64 0']]),
    'WAV slot 1 first' => array_replace($base, [10 => ['smix_play_sample 1 60 64 0']]),
    'instrument 2' => array_replace($base, [20 => ['smix_play_instrument 2 48 50 1']]),
    'instrument at volume 10' => array_replace($base, [20 => ['smix_play_instrument 1 48 10 1']]),
    'channel 0 not panned' => array_diff_key($base, [12 => 0]),
    'result codes' => $base + $ranges,
];
$renders = [];
foreach ($variants as $label => $commands) {
    [$ours, $reference, $results, $ref_results] = render_both('basic.mod', $commands, $setup);
    $renders[$label] = $ours;
    printf("%-23s results %s, %s, %s\n", $label, $results === $ref_results ? 'as libxmp\'s' : 'DIFFERENT: ' .
        json_encode($results) . ' vs ' . json_encode($ref_results), render_compare($ours, $reference),
        $label === 'base' ? 'the mixer heard: ' . var_export($ours !== render_both('basic.mod', [])[0], true)
            : ($ours === $renders['base'] ? 'same as base' : 'differs from base'));
    if ($label === 'base') {
        echo "  start_smix, loading slots 0 and 1: ", implode(' ', array_slice($results, 0, count($setup))), "\n";
    }
    if ($label === 'result codes') {
        echo "  codes: ", implode(' ', array_slice($results, count($setup) + 7)), "\n";
    }
}
?>
--EXPECT--
base                    results as libxmp's, identical (846720 bytes), the mixer heard: true
  start_smix, loading slots 0 and 1: 0 0 0
sample at volume 20     results as libxmp's, identical (846720 bytes), differs from base
sample at note 72       results as libxmp's, identical (846720 bytes), differs from base
WAV slot 1 first        results as libxmp's, identical (846720 bytes), differs from base
instrument 2            results as libxmp's, identical (846720 bytes), differs from base
instrument at volume 10 results as libxmp's, identical (846720 bytes), differs from base
channel 0 not panned    results as libxmp's, identical (846720 bytes), differs from base
result codes            results as libxmp's, identical (846720 bytes), differs from base
  codes: -7 -7 0 -7 -7 0 -7 -7 -7 0
