<?php
/*
 * Renders a module to WAV while playing a short melody into one of its channels and a WAV sample
 * through the player's second mixer, as a game does for a jingle over its music.
 *
 *   php -d extension=modules/orvo.so examples/jingle.php [-o FILE] [--channel N] [--at SEC]
 *       [--sample WAV] [module]
 *
 * The melody starts at --at seconds (default 2) on module channel --channel (default 3), played
 * with the module's second instrument; the sample plays one second later.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';
require __DIR__ . '/../lib/autoload.php';

use Orvo\{Module, WavWriter};

/* Note numbers as in a pattern event: 1 is C in octave 0, so 61 is middle C. */
const MELODY = [[0, 61], [150, 65], [300, 68], [450, 73], [750, 68], [900, 73]];
const JINGLE_INSTRUMENT = 2;
const SAMPLE_DELAY_MS = 1000;

function fail(string $message): never
{
    fwrite(STDERR, "jingle: $message\n");
    exit(1);
}

function parse_options(array $argv): array
{
    $opts = [
        'module' => __DIR__ . '/../tests/fixtures/demo.mod',
        'sample' => __DIR__ . '/../tests/fixtures/beep16.wav',
        'out' => 'jingle.wav', 'channel' => 3, 'at' => 2.0,
    ];
    $args = array_slice($argv, 1);
    while ($args) {
        $arg = array_shift($args);
        if (str_starts_with($arg, '-') && !$args) {
            fail("$arg needs a value");
        }
        match ($arg) {
            '-o' => $opts['out'] = array_shift($args),
            '--channel' => $opts['channel'] = (int) array_shift($args),
            '--at' => $opts['at'] = (float) array_shift($args),
            '--sample' => $opts['sample'] = array_shift($args),
            default => str_starts_with($arg, '-') ? fail("unknown option $arg") : $opts['module'] = $arg,
        };
    }
    return $opts;
}

$opts = parse_options($argv);
try {
    $module = Module::open($opts['module']);
} catch (Orvo\Exception $e) {
    fail($e->getMessage());
}
$channels = $module->info()->channels;
if ($opts['channel'] < 0 || $opts['channel'] >= $channels) {
    fail("--channel must be between 0 and " . ($channels - 1));
}

// The second mixer is set up before the player starts: one channel, one sample slot.
try {
    $player = $module->player(44100, 0, 1, [$opts['sample']]);
} catch (Orvo\Exception $e) {
    fail("{$opts['sample']} is not a mono 8- or 16-bit WAV");
}

$wav = new WavWriter($opts['out'], 44100, 2, 16);
$start = (int) ($opts['at'] * 1000);
$melody = MELODY;
$sample_played = false;
while (($fi = $player->frame()) !== null) {
    $wav->write($fi['buffer']);
    // Events take effect on the next frame the player renders.
    while ($melody && $fi['time'] >= $start + $melody[0][0]) {
        [, $note] = array_shift($melody);
        $player->inject($opts['channel'], ['note' => $note, 'ins' => JINGLE_INSTRUMENT, 'vol' => 65]);
    }
    if (!$sample_played && $fi['time'] >= $start + SAMPLE_DELAY_MS) {
        $player->playSample(0, 60, 64, 0);
        $sample_played = true;
    }
}
$wav->close();
$player->end();
printf("Wrote %s (%d bytes of audio)\n", $opts['out'], $wav->bytes());
