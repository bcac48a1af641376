<?php
/*
 * Renders a tracker module to a WAV file through the orvo extension.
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
 * With no module it renders the project's demo module.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';
require __DIR__ . '/wav_writer.php';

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

function format_time(int $ms): string
{
    return sprintf('%d:%02d', intdiv($ms, 60000), intdiv($ms, 1000) % 60);
}

/* A length as minutes, seconds and hundredths, rounded to the nearest hundredth. */
function format_length(float $seconds): string
{
    $cs = (int) round($seconds * 100);
    return sprintf('%d:%05.2f', intdiv($cs, 6000), ($cs % 6000) / 100);
}

function progress(int $time, int $total): void
{
    $width = 40;
    $done = $total > 0 ? min($width, intdiv($time * $width, $total)) : 0;
    fprintf(STDERR, "\r[%s%s] %s / %s", str_repeat('#', $done), str_repeat('.', $width - $done),
        format_time($time), format_time($total));
}

$opts = parse_options($argv);
$module = $opts['module'];
if (!is_file($module) || !is_readable($module)) {
    fail("cannot read $module");
}
$test = orvo_test_module($module);
if (!is_array($test)) {
    fail("$module is not a module libxmp can play");
}

$h = orvo_create_context();
if (orvo_load_module($h, $module) !== 0) {
    fail("$module could not be loaded");
}
$info = orvo_get_module_info($h);
$duration = $info['seq_data']['duration'] ?? 0;
printf("Title:    %s\nFormat:   %s\nChannels: %d\nDuration: %s\n",
    $test['name'] !== '' ? $test['name'] : '(untitled)', $test['type'], $info['mod']['chn'], format_length($duration / 1000));

$channels = $opts['mono'] ? 1 : 2;
$format = ($opts['mono'] ? ORVO_FORMAT_MONO : 0) | ($opts['bits'] === 8 ? ORVO_FORMAT_8BIT | ORVO_FORMAT_UNSIGNED : 0);
if (orvo_start_player($h, $opts['rate'], $format) !== 0) {
    fail('the player could not start');
}

try {
    $wav = new WavWriter($opts['out'], $opts['rate'], $channels, $opts['bits']);
} catch (RuntimeException $e) {
    fail($e->getMessage());
}
// The audio comes in fixed-size chunks until the module starts over (orvo_play_buffer() with one
// pass), which costs less than taking each frame's record; the last chunk ends in silence, under
// CHUNK bytes of it. With --limit the chunks stop at the limit, so the file holds exactly that much
// audio (or the whole module, if shorter).
const CHUNK = 16384;
$sample_frame_bytes = $channels * intdiv($opts['bits'], 8);
$bytes_per_second = $opts['rate'] * $sample_frame_bytes;
$limit_bytes = $opts['limit'] !== null ? (int) round($opts['limit'] * $opts['rate']) * $sample_frame_bytes : null;
$total_ms = $opts['limit'] !== null ? min((int) ($opts['limit'] * 1000), $duration) : $duration;
$show_progress = stream_isatty(STDERR);
while ($limit_bytes === null || $wav->bytes() < $limit_bytes) {
    $size = $limit_bytes === null ? CHUNK : min(CHUNK, $limit_bytes - $wav->bytes());
    $chunk = orvo_play_buffer($h, $size, 1);
    if (!is_string($chunk)) {
        break;
    }
    $wav->write($chunk);
    if ($show_progress) {
        progress(min($total_ms, intdiv($wav->bytes() * 1000, $bytes_per_second)), $total_ms);
    }
}
if ($show_progress) {
    fwrite(STDERR, "\n");
}
$wav->close();
orvo_end_player($h);
orvo_release_module($h);
orvo_free_context($h);

printf("Wrote %s: %s of audio, %d bytes\n", $opts['out'], format_length($wav->bytes() / ($opts['rate'] * $sample_frame_bytes)),
    44 + $wav->bytes());
