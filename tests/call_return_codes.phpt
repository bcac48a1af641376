--TEST--
Integer results are libxmp's codes unchanged (negative ones included); functions without a result return null
--EXTENSIONS--
orvo
--FILE--
<?php
const STATE = 8; // XMP_PLAYER_STATE

$fresh = orvo_create_context();
$h = orvo_create_context();
$fixture = __DIR__ . '/fixtures/basic.mod';

// [label, call]: run in order, so later entries see the state earlier ones left.
$steps = [
    // Nothing loaded: libxmp refuses with -XMP_ERROR_STATE (-8), except the rate, checked first (-7).
    ['fresh start_player(44100, 0)', fn () => orvo_start_player($fresh, 44100, 0)],
    ['fresh start_player(1000, 0)', fn () => orvo_start_player($fresh, 1000, 0)],
    ['fresh play_frame', fn () => orvo_play_frame($fresh)],
    ['fresh next_position', fn () => orvo_next_position($fresh)],
    ['fresh prev_position', fn () => orvo_prev_position($fresh)],
    ['fresh set_position(1)', fn () => orvo_set_position($fresh, 1)],
    ['fresh seek_time(100)', fn () => orvo_seek_time($fresh, 100)],
    ['fresh channel_mute(0, 1)', fn () => orvo_channel_mute($fresh, 0, 1)],
    ['fresh channel_vol(0, 50)', fn () => orvo_channel_vol($fresh, 0, 50)],
    ['fresh get_player(STATE)', fn () => orvo_get_player($fresh, STATE)],
    ['fresh release_module', fn () => orvo_release_module($fresh)],
    ['fresh end_player', fn () => orvo_end_player($fresh)],
    ['fresh stop_module', fn () => orvo_stop_module($fresh)],
    ['fresh restart_module', fn () => orvo_restart_module($fresh)],

    ['load', fn () => orvo_load_module($h, $fixture)],
    ['start_player(768001, 0)', fn () => orvo_start_player($h, 768001, 0)],
    ['get_player(STATE)', fn () => orvo_get_player($h, STATE)],
    ['start_player(4000, 0)', fn () => orvo_start_player($h, 4000, 0)],
    ['start_player(44100, 0)', fn () => orvo_start_player($h, 44100, 0)],
    ['get_player(STATE)', fn () => orvo_get_player($h, STATE)],

    // Playing: negative in-range values reach libxmp as they are.
    ['seek_time(-5)', fn () => orvo_seek_time($h, -5)],
    ['channel_mute(-1, 1)', fn () => orvo_channel_mute($h, -1, 1)],
    ['channel_mute(64, 1)', fn () => orvo_channel_mute($h, 64, 1)],
    ['channel_mute(63, 1)', fn () => orvo_channel_mute($h, 63, 1)],
    ['channel_mute(63, -1)', fn () => orvo_channel_mute($h, 63, -1)],
    ['channel_mute(63, 2)', fn () => orvo_channel_mute($h, 63, 2)],
    ['channel_mute(63, -1)', fn () => orvo_channel_mute($h, 63, -1)],
    ['channel_vol(-1, 50)', fn () => orvo_channel_vol($h, -1, 50)],
    ['channel_vol(0, 40)', fn () => orvo_channel_vol($h, 0, 40)],
    ['channel_vol(0, 101)', fn () => orvo_channel_vol($h, 0, 101)],
    ['channel_vol(0, -1)', fn () => orvo_channel_vol($h, 0, -1)],
    ['set_position(3)', fn () => orvo_set_position($h, 3)],
    ['set_position(2)', fn () => orvo_set_position($h, 2)],
    ['next_position', fn () => orvo_next_position($h)],
    ['get_player(99)', fn () => orvo_get_player($h, 99)],
    ['set_player(99, 0)', fn () => orvo_set_player($h, 99, 0)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['stop_module', fn () => orvo_stop_module($h)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['restart_module', fn () => orvo_restart_module($h)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['end_player', fn () => orvo_end_player($h)],
    ['get_player(STATE)', fn () => orvo_get_player($h, STATE)],
    ['play_frame', fn () => orvo_play_frame($h)],
    ['release_module', fn () => orvo_release_module($h)],
    ['get_player(STATE)', fn () => orvo_get_player($h, STATE)],
    ['free_context', fn () => orvo_free_context($h)],
];
foreach ($steps as [$label, $call]) {
    echo $label, " = ", var_export($call(), true), "\n";
}
?>
--EXPECT--
fresh start_player(44100, 0) = -8
fresh start_player(1000, 0) = -7
fresh play_frame = -8
fresh next_position = -8
fresh prev_position = -8
fresh set_position(1) = -8
fresh seek_time(100) = -8
fresh channel_mute(0, 1) = -8
fresh channel_vol(0, 50) = -8
fresh get_player(STATE) = 0
fresh release_module = NULL
fresh end_player = NULL
fresh stop_module = NULL
fresh restart_module = NULL
load = 0
start_player(768001, 0) = -7
get_player(STATE) = 1
start_player(4000, 0) = 0
start_player(44100, 0) = 0
get_player(STATE) = 2
seek_time(-5) = 0
channel_mute(-1, 1) = -7
channel_mute(64, 1) = -7
channel_mute(63, 1) = 0
channel_mute(63, -1) = 1
channel_mute(63, 2) = 1
channel_mute(63, -1) = 0
channel_vol(-1, 50) = -7
channel_vol(0, 40) = 100
channel_vol(0, 101) = 40
channel_vol(0, -1) = 40
set_position(3) = -7
set_position(2) = 2
next_position = 2
get_player(99) = -7
set_player(99, 0) = -7
play_frame = 0
stop_module = NULL
play_frame = -1
restart_module = NULL
play_frame = 0
end_player = NULL
get_player(STATE) = 1
play_frame = -8
release_module = NULL
get_player(STATE) = 0
free_context = NULL
