--TEST--
Guards of orvo_smix_play_instrument(), orvo_smix_play_sample() and orvo_smix_channel_pan(): a playing player with the mixer started, channels and indexes in range
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

// basic.mod has 31 instruments; 1..3 have samples, instrument index 3 (slot 4) and up have none.
// The mixer here has 2 channels and 2 slots, slot 0 holding beep16.wav.
$playing = fn () => mixer('basic.mod', 2, 2, true, [0]);

/** Whether the next ten frames hold any sound. */
function audible($h): bool
{
    $pcm = '';
    for ($i = 0; $i < 10; $i++) {
        orvo_play_frame($h);
        $pcm .= orvo_get_frame_info($h)['buffer'];
    }
    return trim($pcm, "\0") !== '';
}

/** $call on $h, then ten frames rendered. */
function played($h, callable $call)
{
    $r = $call($h);
    render($h, 10);
    return $r;
}

$rows = [];
$states = [
    'fresh context' => fn () => orvo_create_context(),
    'playing, no mixer' => fn () => player(),
    'mixer started, not playing' => fn () => mixer('basic.mod', 2, 2, false, [0]),
    'mixer started, player ended' => function () use ($playing) {
        $h = $playing();
        orvo_end_player($h);
        return $h;
    },
    'mixer ended, playing' => function () {
        $h = mixer('basic.mod', 2, 2, false, [0]);
        orvo_end_smix($h);
        orvo_start_player($h, 44100, 0);
        return $h;
    },
];
foreach ($states as $label => $make) {
    $rows[] = ["$label: instrument, sample, pan", function () use ($make) {
        $h = $make();
        return [orvo_smix_play_instrument($h, 0, 60, 64, 0), orvo_smix_play_sample($h, 0, 60, 64, 0),
            orvo_smix_channel_pan($h, 0, 128)];
    }, [ORVO_STATE, ORVO_STATE, ORVO_STATE]];
}
// Out-of-range values, also with a wrong state: values are looked at only once the state is right.
$rows[] = ['fresh context: channel -1', function () {
    $h = orvo_create_context();
    return [orvo_smix_play_sample($h, 0, 60, 64, -1), orvo_smix_channel_pan($h, -1, 128)];
}, [ORVO_STATE, ORVO_STATE]];

$cases = [
    ['instrument 0 on channel 0', fn ($h) => orvo_smix_play_instrument($h, 0, 60, 64, 0), 0],
    ['instrument 30 (no sample) on a new channel', fn ($h) => orvo_smix_play_instrument($h, 30, 60, 64, 1), 0],
    ['instrument on channel -1', fn ($h) => orvo_smix_play_instrument($h, 0, 60, 64, -1), ORVO_INVALID],
    ['instrument on channel 2', fn ($h) => orvo_smix_play_instrument($h, 0, 60, 64, 2), ORVO_INVALID],
    ['instrument on channel INT_MIN', fn ($h) => orvo_smix_play_instrument($h, 0, 60, 64, -2147483648), ORVO_INVALID],
    ['instrument -1', fn ($h) => orvo_smix_play_instrument($h, -1, 60, 64, 0), ORVO_INVALID],
    ['instrument 31', fn ($h) => orvo_smix_play_instrument($h, 31, 60, 64, 0), ORVO_INVALID],
    ['instrument INT_MAX', fn ($h) => orvo_smix_play_instrument($h, 2147483647, 60, 64, 0), ORVO_INVALID],
    ['sample 0 on channel 1', fn ($h) => orvo_smix_play_sample($h, 0, 60, 64, 1), 0],
    ['sample 1 (empty slot)', fn ($h) => orvo_smix_play_sample($h, 1, 60, 64, 0), 0],
    ['sample on channel -1', fn ($h) => orvo_smix_play_sample($h, 0, 60, 64, -1), ORVO_INVALID],
    ['sample on channel -5', fn ($h) => orvo_smix_play_sample($h, 0, 60, 64, -5), ORVO_INVALID],
    ['sample on channel 2', fn ($h) => orvo_smix_play_sample($h, 0, 60, 64, 2), ORVO_INVALID],
    ['sample -1', fn ($h) => orvo_smix_play_sample($h, -1, 60, 64, 0), ORVO_INVALID],
    ['sample 2', fn ($h) => orvo_smix_play_sample($h, 2, 60, 64, 0), ORVO_INVALID],
    // Notes and volumes go to libxmp as they are (it keeps the low 8 bits of note + 1).
    ['sample with note 255 and volume -1', fn ($h) => orvo_smix_play_sample($h, 0, 255, -1, 0), 0],
    ['sample with note INT_MAX and volume INT_MIN', fn ($h) => orvo_smix_play_sample($h, 0, 2147483647, -2147483648, 0), 0],
    ['pan 0 on channel 0', fn ($h) => orvo_smix_channel_pan($h, 0, 0), 0],
    ['pan 255 on channel 1', fn ($h) => orvo_smix_channel_pan($h, 1, 255), 0],
    ['pan on channel -1', fn ($h) => orvo_smix_channel_pan($h, -1, 128), ORVO_INVALID],
    ['pan on channel -30', fn ($h) => orvo_smix_channel_pan($h, -30, 128), ORVO_INVALID],
    ['pan on channel 2', fn ($h) => orvo_smix_channel_pan($h, 2, 128), ORVO_INVALID],
    ['pan -1', fn ($h) => orvo_smix_channel_pan($h, 0, -1), ORVO_INVALID],
    ['pan 256', fn ($h) => orvo_smix_channel_pan($h, 0, 256), ORVO_INVALID],
];
foreach ($cases as [$label, $call, $expected]) {
    $rows[] = [$label, fn () => played($playing(), $call), $expected];
}

// A channel that played a mixer sample reads the next sample of an instrument past the module's
// samples when the instrument gives none: no sample, a note outside the keys, key-off.
$after_sample = function (callable $then) use ($playing) {
    $h = $playing();
    orvo_smix_play_sample($h, 0, 60, 64, 0);
    render($h, 5);
    return played($h, $then);
};
$rows = array_merge($rows, [
    ['after a sample: instrument 3 (no sample)', fn () => $after_sample(fn ($h) => orvo_smix_play_instrument($h, 3, 60, 64, 0)),
        ORVO_INVALID],
    ['after a sample: instrument 0, note 121', fn () => $after_sample(fn ($h) => orvo_smix_play_instrument($h, 0, 121, 64, 0)),
        ORVO_INVALID],
    ['after a sample: instrument 0, note 128 (key-off)', fn () => $after_sample(
        fn ($h) => orvo_smix_play_instrument($h, 0, 128, 64, 0)), ORVO_INVALID],
    ['after a sample: instrument 0, note -1', fn () => $after_sample(fn ($h) => orvo_smix_play_instrument($h, 0, -1, 64, 0)),
        ORVO_INVALID],
    ['after a sample: instrument 0, note 0 (middle C)', fn () => $after_sample(
        fn ($h) => orvo_smix_play_instrument($h, 0, 0, 64, 0)), 0],
    ['after a sample: instrument 2, note 60', fn () => $after_sample(fn ($h) => orvo_smix_play_instrument($h, 2, 60, 64, 0)),
        0],
    ['after a sample: instrument 3 on the other channel', fn () => $after_sample(
        fn ($h) => orvo_smix_play_instrument($h, 3, 60, 64, 1)), 0],
    // A start libxmp refuses (rate 257) leaves the player running, the mixer sample in the channel.
    ['after a sample and a refused start: instrument 3', fn () => $after_sample(function ($h) {
        orvo_start_player($h, 257, 0);
        return orvo_smix_play_instrument($h, 3, 60, 64, 0);
    }), ORVO_INVALID],
    // An event still pending when the player ends would replay at the next start, whatever
    // module is loaded by then: it is dropped. empty.xm itself is silent.
    ['sample pending over a restart: not played', function () {
        $h = mixer('empty.xm', 1, 1, true, [0]);
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        orvo_end_player($h);
        orvo_start_player($h, 44100, 0);
        return audible($h);
    }, false],
    ['sample pending over a restart, then instrument 3', function () use ($playing) {
        $h = $playing();
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        orvo_end_player($h);
        orvo_start_player($h, 44100, 0);
        render($h, 5);
        return played($h, fn ($h) => orvo_smix_play_instrument($h, 3, 60, 64, 0));
    }, 0],
    // The event names a sample by one byte, instruments + index + 1: 31 + 224 + 1 wraps to 0,
    // and anything past it to one of the module's instruments.
    ['256 slots: sample 223', fn () => played(mixer('basic.mod', 1, 256, true, [0]),
        fn ($h) => orvo_smix_play_sample($h, 223, 60, 64, 0)), 0],
    ['256 slots: sample 224', fn () => played(mixer('basic.mod', 1, 256, true, [0]),
        fn ($h) => orvo_smix_play_sample($h, 224, 60, 64, 0)), ORVO_INVALID],
    ['256 slots: after a sample, sample 255', function () {
        $h = mixer('basic.mod', 1, 256, true, [0]);
        orvo_smix_play_sample($h, 0, 60, 64, 0);
        render($h, 5);
        return played($h, fn ($h) => orvo_smix_play_sample($h, 255, 60, 64, 0));
    }, ORVO_INVALID],
]);
check_rows('smix play/pan', $rows);
?>
--EXPECT--
smix play/pan: all rows as expected
