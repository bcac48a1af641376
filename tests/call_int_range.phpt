--TEST--
Integers outside C int throw ValueError naming the argument; the bounds themselves reach libxmp unchanged
--EXTENSIONS--
orvo
--FILE--
<?php
$h = orvo_create_context();
orvo_load_module($h, __DIR__ . '/fixtures/basic.mod');
orvo_start_player($h, 44100, 0);

$outside = ['2**31' => 2 ** 31, '-2**31-1' => -2 ** 31 - 1, 'PHP_INT_MAX' => PHP_INT_MAX, 'PHP_INT_MIN' => PHP_INT_MIN];

// Function and the arguments after the handle; the bad value replaces argument $slot (1-based after the handle).
$cases = [
    ['orvo_start_player', [44100, 0], 1],
    ['orvo_start_player', [44100, 0], 2],
    ['orvo_set_position', [1], 1],
    ['orvo_seek_time', [0], 1],
    ['orvo_channel_mute', [0, 0], 1],
    ['orvo_channel_vol', [0, 100], 2],
    ['orvo_inject_event', [0, []], 1],
    ['orvo_get_player', [0], 1],
    ['orvo_set_player', [0, 0], 2],
    ['orvo_start_smix', [1, 1], 2],
    ['orvo_smix_play_instrument', [0, 60, 64, 0], 1],
    ['orvo_smix_play_sample', [0, 60, 64, 0], 3],
    ['orvo_smix_play_sample', [0, 60, 64, 0], 4],
    ['orvo_smix_channel_pan', [0, 128], 2],
    ['orvo_smix_load_sample', [0, __DIR__ . '/fixtures/beep8.wav'], 1],
    ['orvo_smix_release_sample', [0], 1],
];
foreach ($cases as [$fn, $args, $slot]) {
    $messages = [];
    foreach ($outside as $label => $value) {
        $bad = $args;
        $bad[$slot - 1] = $value;
        try {
            $fn($h, ...$bad);
            $messages[] = "$label: no exception";
        } catch (ValueError $e) {
            $messages[] = $e->getMessage();
        }
    }
    $distinct = array_unique($messages);
    echo count($distinct) === 1 ? $distinct[0] : implode(' | ', $messages), "\n";
}

// Nothing ran: the player is still at its first position, untouched by the calls above.
$fi = orvo_get_frame_info($h);
echo "after the refusals: pos {$fi['pos']}, state ", orvo_get_player($h, 8), ", mute ", orvo_channel_mute($h, 0, -1),
    ", vol ", orvo_channel_vol($h, 0, -1), "\n";

// The bounds pass as they are: the latest time seeks to the last order, the earliest to the first.
echo "seek INT_MAX = ", orvo_seek_time($h, 2147483647), "\n";
echo "seek INT_MIN = ", orvo_seek_time($h, -2147483648), "\n";
echo "vol INT_MAX on channel 0 = ", orvo_channel_vol($h, 0, 2147483647), ", channel INT_MIN = ",
    orvo_channel_vol($h, -2147483648, 50), "\n";
?>
--EXPECT--
orvo_start_player(): Argument #2 ($rate) must be between -2147483648 and 2147483647
orvo_start_player(): Argument #3 ($format) must be between -2147483648 and 2147483647
orvo_set_position(): Argument #2 ($pos) must be between -2147483648 and 2147483647
orvo_seek_time(): Argument #2 ($time) must be between -2147483648 and 2147483647
orvo_channel_mute(): Argument #2 ($chn) must be between -2147483648 and 2147483647
orvo_channel_vol(): Argument #3 ($vol) must be between -2147483648 and 2147483647
orvo_inject_event(): Argument #2 ($chn) must be between -2147483648 and 2147483647
orvo_get_player(): Argument #2 ($param) must be between -2147483648 and 2147483647
orvo_set_player(): Argument #3 ($val) must be between -2147483648 and 2147483647
orvo_start_smix(): Argument #3 ($nsmp) must be between -2147483648 and 2147483647
orvo_smix_play_instrument(): Argument #2 ($ins) must be between -2147483648 and 2147483647
orvo_smix_play_sample(): Argument #4 ($vol) must be between -2147483648 and 2147483647
orvo_smix_play_sample(): Argument #5 ($chn) must be between -2147483648 and 2147483647
orvo_smix_channel_pan(): Argument #3 ($pan) must be between -2147483648 and 2147483647
orvo_smix_load_sample(): Argument #2 ($num) must be between -2147483648 and 2147483647
orvo_smix_release_sample(): Argument #2 ($num) must be between -2147483648 and 2147483647
after the refusals: pos 0, state 2, mute 0, vol 100
seek INT_MAX = 2
seek INT_MIN = 0
vol INT_MAX on channel 0 = 100, channel INT_MIN = -7
