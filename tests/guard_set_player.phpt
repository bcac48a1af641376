--TEST--
Guards of orvo_set_player(): voices within 0..1024; while playing, no mode that changes Amiga mixing; IT modes without virtual channels play
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/guard_release_rows.inc';

/** Sets the voice count before a module is loaded, or after when $loaded, then starts basic.mod:
 * [result, start result, count read back while playing (libxmp reads it only then)]. */
function voices(int $count, bool $loaded = true): array
{
    $h = orvo_create_context();
    if (!$loaded) {
        $r = orvo_set_player($h, ORVO_PLAYER_VOICES, $count);
    }
    orvo_load_module($h, fixture('basic.mod'));
    if ($loaded) {
        $r = orvo_set_player($h, ORVO_PLAYER_VOICES, $count);
    }
    $start = orvo_start_player($h, 44100, 0);
    $read = orvo_get_player($h, ORVO_PLAYER_VOICES);
    render($h, 20);
    return [$r, $start, $read];
}

// libxmp 4.5 stores a valid voice count but still answers -7 (XMP_ERROR_INVALID): the count read
// back tells a stored value from a refused one. Its default is 128.
$rows = [
    ['voices -1', fn () => voices(-1), [ORVO_INVALID, 0, 128]],
    ['voices 1025', fn () => voices(1025), [ORVO_INVALID, 0, 128]],
    ['voices 10000000', fn () => voices(10000000), [ORVO_INVALID, 0, 128]],
    ['voices INT_MIN', fn () => voices(-2147483648), [ORVO_INVALID, 0, 128]],
    ['voices -1 on a fresh context', fn () => voices(-1, false), [ORVO_INVALID, 0, 128]],
    ['voices 0', fn () => voices(0), [ORVO_INVALID, 0, 0]],
    ['voices 1', fn () => voices(1), [ORVO_INVALID, 0, 1]],
    ['voices 1024', fn () => voices(1024), [ORVO_INVALID, 0, 1024]],
    ['voices 64 on a fresh context', fn () => voices(64, false), [ORVO_INVALID, 0, 64]],
    ['voices 64 while playing: libxmp refuses', fn () => orvo_set_player(player(), ORVO_PLAYER_VOICES, 64), ORVO_STATE],

    // basic.mod mixes the Amiga way (mixer type 1 with the A500 flag): only the other Amiga modes.
    ['basic.mod: mode 0 (auto)', fn () => switch_mode('basic.mod', 0), [0, 0, 1]],
    ['basic.mod: mode 2 (Noisetracker)', fn () => switch_mode('basic.mod', 2), [0, 2, 1]],
    ['basic.mod: mode 3 (Protracker)', fn () => switch_mode('basic.mod', 3), [0, 3, 1]],
    ['basic.mod: mode 1 (generic MOD)', fn () => switch_mode('basic.mod', 1), [ORVO_STATE, 0, 1]],
    ['basic.mod: mode 7 (XM)', fn () => switch_mode('basic.mod', 7), [ORVO_STATE, 0, 1]],
    ['basic.mod: mode 9 (IT)', fn () => switch_mode('basic.mod', 9), [ORVO_STATE, 0, 1]],
    ['basic.mod: mode 99', fn () => switch_mode('basic.mod', 99), [ORVO_STATE, 0, 1]],
    // envelopes.xm: standard mixing, no virtual channels.
    ['envelopes.xm: mode 1 (generic MOD)', fn () => switch_mode('envelopes.xm', 1), [0, 1, 0]],
    ['envelopes.xm: mode 4 (S3M)', fn () => switch_mode('envelopes.xm', 4), [0, 4, 0]],
    ['envelopes.xm: mode 8 (FT2)', fn () => switch_mode('envelopes.xm', 8), [0, 8, 0]],
    ['envelopes.xm: mode 99', fn () => switch_mode('envelopes.xm', 99), [0, 99, 0]],
    ['envelopes.xm: mode 2 (Noisetracker)', fn () => switch_mode('envelopes.xm', 2), [ORVO_STATE, 0, 0]],
    ['envelopes.xm: mode 3 (Protracker)', fn () => switch_mode('envelopes.xm', 3), [ORVO_STATE, 0, 0]],
    // Without virtual channels the IT modes play as they are: what would need them is cleared
    // at start where the release needs that.
    ['envelopes.xm: mode 9 (IT)', fn () => switch_mode('envelopes.xm', 9), [0, 9, 0]],
    ['envelopes.xm: mode 10 (IT sample mode)', fn () => switch_mode('envelopes.xm', 10), [0, 10, 0]],
    ['keymap.it in sample mode: mode 9 (IT)', fn () => switch_mode(sample_mode_it(), 9, true), [0, 9, 0]],
    ['keymap.it in sample mode: mode 10 (IT sample mode)', fn () => switch_mode(sample_mode_it(), 10, true),
        [0, 10, 0]],
    // keymap.it started with virtual channels: both IT modes.
    ['keymap.it: mode 9 (IT)', fn () => switch_mode('keymap.it', 9), [0, 9, 0]],
    ['keymap.it: mode 10 (IT sample mode)', fn () => switch_mode('keymap.it', 10), [0, 10, 0]],
    ['keymap.it: mode 7 (XM)', fn () => switch_mode('keymap.it', 7), [0, 7, 0]],
    ['keymap.it: mode 3 (Protracker)', fn () => switch_mode('keymap.it', 3), [ORVO_STATE, 0, 0]],
    // The IT player skips a sample past the module's on every release.
    ['IT naming sample 33 of 3: mode 9 (IT)', fn () => switch_mode(stray_sample_it(), 9, true), [0, 9, 0]],
    ['mode 3 while loaded: libxmp refuses', fn () => orvo_set_player(player('basic.mod', false), ORVO_PLAYER_MODE, 3),
        ORVO_STATE],

    // The start looks at the mixer with the A500 flag for a moment; the script's flags stay.
    ['player flags after start', function () {
        $h = player('basic.mod', false);
        orvo_start_player($h, 44100, 0);
        $flags = orvo_get_player($h, ORVO_PLAYER_CFLAGS);
        $mixer = orvo_get_player($h, ORVO_PLAYER_MIXER_TYPE);
        orvo_set_player($h, ORVO_PLAYER_CFLAGS, ORVO_FLAGS_A500);
        return [$flags, $mixer, orvo_get_player($h, ORVO_PLAYER_MIXER_TYPE)];
    }, [0, 0, 1]],
];
check_rows('set_player', $rows);
?>
--EXPECT--
set_player: all rows as expected
