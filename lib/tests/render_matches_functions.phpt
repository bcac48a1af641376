--TEST--
Module::render() writes what the function-level render loop gives: a WAV's header and data, or the raw samples, to a path, a stream or php://output; each sub-song whole from a restarted player, N loops, a time limit, mono 8-bit, a progress callback
--EXTENSIONS--
orvo
--FILE--
<?php
declare(strict_types=1);
require __DIR__ . '/lib.inc';

use Orvo\{AudioFormat, Interpolation, Module, RenderOptions, WavWriter};

$bytes = subsong_mod();
$module = Module::fromString($bytes);

/* Whether $wav is a WAV header of the format with the data $pcm. */
function is_wav(string $wav, string $pcm, int $rate, int $channels, int $bits): bool
{
    return $wav === WavWriter::header(strlen($pcm), $rate, $channels, $bits) . $pcm;
}

// Every sub-song, rendered one after another from the same module: each from its entry point.
foreach ($module->subsongs() as $s) {
    $path = scratch("sub{$s->index}.wav");
    $n = $module->render($path, new RenderOptions(subsong: $s->index));
    $expected = function_level_pcm($bytes, 44100, 0, $s->entryPoint);
    printf("sub-song %d from order %d: %d bytes, %s\n", $s->index, $s->entryPoint, $n,
        $n > 0 && is_wav(file_get_contents($path), $expected, 44100, 2, 16) ? 'the functions\' audio' : 'differs');
}

$cases = [
    'whole module, mono 8-bit at 22050 Hz' => [new RenderOptions(rate: 22050, channels: 1, bits: 8),
        function_level_pcm($bytes, 22050, ORVO_FORMAT_MONO | ORVO_FORMAT_8BIT | ORVO_FORMAT_UNSIGNED)],
    'two loops' => [new RenderOptions(loops: 2), function_level_pcm($bytes, 44100, 0, 0, 2)],
    'a time limit of 0.5 s' => [new RenderOptions(seconds: 0.5), substr(function_level_pcm($bytes), 0, 22050 * 4)],
    'for ever, cut at 20 s' => [new RenderOptions(loops: 0, seconds: 20.0), null],
];
foreach ($cases as $label => [$options, $expected]) {
    $path = scratch('case.wav');
    $n = $module->render($path, $options);
    $wav = file_get_contents($path);
    $ok = $expected === null ? strlen($wav) === 44 + 20 * 44100 * 4 : is_wav($wav, $expected, $options->rate, $options->channels, $options->bits);
    echo "$label: $n bytes, ", $ok ? 'as expected' : 'differs', "\n";
}

// Raw PCM to a stream is the WAV's data; php://output gets the WAV with streaming sizes.
$stream = fopen('php://memory', 'w+b');
$module->render($stream, new RenderOptions(format: AudioFormat::Raw, subsong: 1));
rewind($stream);
echo 'raw to a stream: ', stream_get_contents($stream) === function_level_pcm($bytes, 44100, 0, 2) ? 'the sub-song\'s samples' : 'differs', "\n";
ob_start();
$n = $module->render('php://output', new RenderOptions(seconds: 0.25));
$out = ob_get_clean();
echo 'php://output: ', strlen($out) - 44 === $n ? 'header and data' : 'wrong length',
    ', sizes ', bin2hex(substr($out, 4, 4)), ' and ', bin2hex(substr($out, 40, 4)), "\n";

// Interpolation reaches the player: nearest differs from spline on this square wave at another rate.
$render = fn (Interpolation $i): string => implode('', iterator_to_array($module->chunks(new RenderOptions(rate: 8000, interpolation: $i, seconds: 1.0)), false));
echo 'nearest and spline differ: ', var_export($render(Interpolation::Nearest) !== $render(Interpolation::Spline), true), "\n";

// The progress callback rises to the total, which is libxmp's estimate or the limit.
$calls = [];
$module->render(scratch('p.wav'), new RenderOptions(subsong: 2), function (int $ms, int $total) use (&$calls): void {
    $calls[] = [$ms, $total];
});
$rising = array_column($calls, 0) === array_values(array_unique(array_column($calls, 0)));
echo 'progress: ', count($calls) > 10 ? 'many calls' : count($calls) . ' calls', ', rising: ', var_export($rising, true),
    ', ends at ', json_encode(end($calls)), ' (estimate ', $module->subsongs()[2]->durationMs, ")\n";

// Chunks through a generator: at most CHUNK bytes each, together the render.
$sizes = array_map('strlen', iterator_to_array($module->chunks(new RenderOptions(subsong: 1)), false));
echo 'chunks: ', max($sizes) === Module::CHUNK ? 'of 16 KiB' : 'other sizes', ', together ', array_sum($sizes) === strlen(function_level_pcm($bytes, 44100, 0, 2)) ? 'the sub-song' : 'differ', "\n";

foreach ([
    'sub-song 3' => fn () => $module->render(scratch('x.wav'), new RenderOptions(subsong: 3)),
    'rate 100' => fn () => $module->render(scratch('y.wav'), new RenderOptions(rate: 100)),
    'loops 0 without a limit' => fn () => new RenderOptions(loops: 0),
    '24 bits' => fn () => new RenderOptions(bits: 24),
    'an unwritable path' => fn () => $module->render(scratch('none') . '/x.wav'),
] as $label => $case) {
    try {
        $case();
        echo "$label: accepted\n";
    } catch (Throwable $e) {
        echo "$label: ", $e::class, ': ', $e->getMessage(), "\n";
    }
}
echo 'no file for the refused sub-song: ', var_export(!file_exists(scratch('x.wav')), true), "\n";
?>
--EXPECTF--
sub-song 0 from order 0: 2064384 bytes, the functions' audio
sub-song 1 from order 2: 1359872 bytes, the functions' audio
sub-song 2 from order 3: 1359872 bytes, the functions' audio
whole module, mono 8-bit at 22050 Hz: %d bytes, as expected
two loops: %d bytes, as expected
a time limit of 0.5 s: 88200 bytes, as expected
for ever, cut at 20 s: 3528000 bytes, as expected
raw to a stream: the sub-song's samples
php://output: header and data, sizes ffffffff and ffffffff
nearest and spline differ: true
progress: many calls, rising: true, ends at [7680,7680] (estimate 7680)
chunks: of 16 KiB, together the sub-song
sub-song 3: OutOfRangeException: no sub-song 3: the module has 3
rate 100: Orvo\PlayerException: the module: the player takes rates from %d to %d Hz, not 100
loops 0 without a limit: ValueError: a render that loops for ever needs a time limit (seconds)
24 bits: ValueError: bits must be 8 or 16
an unwritable path: Orvo\SystemException: %s/none/x.wav: Failed to open stream: No such file or directory
no file for the refused sub-song: true
