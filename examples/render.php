<?php
/*
 * Renders a tracker module to a WAV file with the Orvo library.
 *
 *   php -d extension=modules/orvo.so examples/render.php [options] [module]
 *
 * Options:
 *   -o FILE        output file (default: the module's name with .wav, in the current folder)
 *   --rate HZ      sample rate, from ORVO_MIN_SRATE to ORVO_MAX_SRATE (4000 to 49170 with
 *                  libxmp 4.5; default 44100)
 *   --mono         one channel instead of two
 *   --8bit         8-bit samples instead of 16-bit
 *   --limit SEC    stop after this many seconds of audio
 *   -h, --help     show the options
 *
 * With no module it renders the project's demo module. The audio comes in 16 KiB chunks until
 * the module starts over, the last one ending in silence; with --limit the file holds exactly
 * that much audio (or the whole module, if shorter).
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';
require __DIR__ . '/../lib/autoload.php';

use Orvo\Cli\Progress;
use Orvo\{Module, RenderOptions};

const USAGE = 'usage: render.php [-o FILE] [--rate HZ] [--mono] [--8bit] [--limit SEC] [module]';

function fail(string $message): never
{
    fwrite(STDERR, "render: $message\n");
    exit(1);
}

function parse_options(array $argv): array
{
    $opts = [
        'module' => __DIR__ . '/../tests/fixtures/demo.mod',
        'out' => null, 'rate' => 44100, 'mono' => false, 'bits' => 16, 'limit' => null,
    ];
    $args = array_slice($argv, 1);
    while ($args) {
        $arg = array_shift($args);
        $value = static function () use (&$args, $arg): string {
            if (!$args) {
                fail("$arg needs a value");
            }
            return array_shift($args);
        };
        match ($arg) {
            '-o' => $opts['out'] = $value(),
            '--rate' => $opts['rate'] = (int) $value(),
            '--mono' => $opts['mono'] = true,
            '--8bit' => $opts['bits'] = 8,
            '--limit' => $opts['limit'] = (float) $value(),
            '-h', '--help' => exit(USAGE . "\n"),
            default => str_starts_with($arg, '-') ? fail("unknown option $arg") : $opts['module'] = $arg,
        };
    }
    if ($opts['rate'] < ORVO_MIN_SRATE || $opts['rate'] > ORVO_MAX_SRATE) {
        fail(sprintf('--rate must be between %d and %d', ORVO_MIN_SRATE, ORVO_MAX_SRATE));
    }
    if ($opts['limit'] !== null && $opts['limit'] <= 0) {
        fail('--limit must be above 0');
    }
    $opts['out'] ??= pathinfo($opts['module'], PATHINFO_FILENAME) . '.wav';
    return $opts;
}

/* A length as minutes, seconds and hundredths, rounded to the nearest hundredth. */
function format_length(float $seconds): string
{
    $cs = (int) round($seconds * 100);
    return sprintf('%d:%05.2f', intdiv($cs, 6000), ($cs % 6000) / 100);
}

$opts = parse_options($argv);
try {
    $test = Module::test($opts['module']);
    $module = Module::open($opts['module']);
    $info = $module->info();
    printf("Title:    %s\nFormat:   %s\nChannels: %d\nDuration: %s\n",
        $test->title !== '' ? $test->title : '(untitled)', $test->type, $info->channels, format_length($info->durationMs / 1000));
    $options = new RenderOptions(rate: $opts['rate'], channels: $opts['mono'] ? 1 : 2, bits: $opts['bits'], seconds: $opts['limit']);
    $progress = Progress::on(STDERR);
    $bytes = $module->render($opts['out'], $options, $progress->callback(''));
    $progress->finish();
} catch (Orvo\Exception $e) {
    fail($e->getMessage());
}
printf("Wrote %s: %s of audio, %d bytes\n", $opts['out'], format_length($bytes / ($opts['rate'] * $options->frameBytes())), 44 + $bytes);
