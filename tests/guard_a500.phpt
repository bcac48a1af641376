--TEST--
Guard of the Amiga (A500) mixer: refused at output rates where its Paula simulation would read past a sample's end, on every release
--EXTENSIONS--
orvo
--FILE--
<?php
require __DIR__ . '/players_and_crafted_files.inc';

// a500.mod reaches the highest MOD pitches over a loop that ends at the sample's end. The Paula
// simulation reads every input sample of an output step, with 4 guard samples past the end: for
// a MOD the rate must be at least 428 * 8363 / (4 * (107 - 32) / 2^(15/12)) = 28378 Hz (with 31
// semitones instead of 15, 71507 Hz).
$state = fn ($h) => orvo_get_player($h, ORVO_PLAYER_STATE);
$mixer = fn ($h) => orvo_get_player($h, ORVO_PLAYER_MIXER_TYPE);

/** a500.mod playing at $rate, the A500 flag asked for, 400 frames: [result, flags, mixer type]. */
function a500_at(int $rate): array
{
    $h = player('a500.mod', false);
    orvo_start_player($h, $rate, 0);
    $r = orvo_set_player($h, ORVO_PLAYER_CFLAGS, ORVO_FLAGS_A500);
    render($h, 400);
    return [$r, orvo_get_player($h, ORVO_PLAYER_CFLAGS), orvo_get_player($h, ORVO_PLAYER_MIXER_TYPE)];
}

$rows = [
    ['8000 Hz', fn () => a500_at(8000), [ORVO_INVALID, 0, 0]],
    ['17000 Hz', fn () => a500_at(17000), [ORVO_INVALID, 0, 0]],
    ['28377 Hz', fn () => a500_at(28377), [ORVO_INVALID, 0, 0]],
    ['28378 Hz', fn () => a500_at(28378), [0, ORVO_FLAGS_A500, 1]],
    ['44100 Hz', fn () => a500_at(44100), [0, ORVO_FLAGS_A500, 1]],
    ['flags for the next load, then a start at 8000 Hz and one at 44100 Hz', function () use ($state, $mixer) {
        $h = player('basic.mod');
        orvo_set_player($h, ORVO_PLAYER_FLAGS, ORVO_FLAGS_A500);
        orvo_load_module($h, fixture('a500.mod'));
        $low = orvo_start_player($h, 8000, 0);
        $after_low = $state($h);
        $high = orvo_start_player($h, 44100, 0);
        render($h, 400);
        return [$low, $after_low, $high, $mixer($h)];
    }, [ORVO_INVALID, 1, 0, 1]],
    // His Master's Noise arpeggio tables reach 31 semitones: 71507 Hz at least, above 4.6's top rate.
    ['a500.mod marked as His Master\'s Noise, 44100 Hz', function () {
        $h = player_from(substr_replace(file_get_contents(fixture('a500.mod')), 'FEST', 1080, 4), false);
        orvo_start_player($h, 44100, 0);
        $type = orvo_get_module_info($h)['mod']['type'];
        return [$type, orvo_set_player($h, ORVO_PLAYER_CFLAGS, ORVO_FLAGS_A500), orvo_get_player($h, ORVO_PLAYER_CFLAGS)];
    }, ["His Master's Noise (FEST)", ORVO_INVALID, 0]],
    // Standard mixing ignores the flag at any rate.
    ['envelopes.xm at 8000 Hz', function () use ($mixer) {
        $h = player('envelopes.xm', false);
        orvo_start_player($h, 8000, 0);
        $r = orvo_set_player($h, ORVO_PLAYER_CFLAGS, ORVO_FLAGS_A500);
        render($h, 100);
        return [$r, $mixer($h)];
    }, [0, 0]],
    ['other flags at 8000 Hz', function () {
        $h = player('a500.mod', false);
        orvo_start_player($h, 8000, 0);
        return orvo_set_player($h, ORVO_PLAYER_CFLAGS, ORVO_FLAGS_FIXLOOP | 1);
    }, 0],
];
check_rows('a500', $rows);
?>
--EXPECT--
a500: all rows as expected
