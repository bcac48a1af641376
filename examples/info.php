<?php
/*
 * Shows a module's structure, read with the Orvo library from its complete record
 * (orvo_get_module_data()): every instrument with the samples its sub-instruments play, every
 * sample with its name as the file holds it (Orvo\SampleNames), and every sub-song with where it
 * starts and libxmp's estimate of how long it lasts.
 *
 *   php -d extension=modules/orvo.so examples/info.php [--json] FILE
 *
 * --json prints the whole record, sample data included, as JSON; binary fields ("md5", "xxo",
 * "data") are base64-encoded.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';
require __DIR__ . '/../lib/autoload.php';

use Orvo\{Module, RecordJson, SampleNames};

function fail(string $message): never
{
    fwrite(STDERR, "info: $message\n");
    exit(1);
}

function format_time(int $ms): string
{
    return sprintf('%d:%02d.%03d', intdiv($ms, 60000), intdiv($ms, 1000) % 60, $ms % 1000);
}

function instrument_line(int $i, array $ins): string
{
    $envelopes = [];
    foreach (['aei' => 'volume', 'pei' => 'pan', 'fei' => 'pitch'] as $key => $label) {
        if ($ins[$key]['flg'] & ORVO_ENVELOPE_ON) {
            $envelopes[] = "$label envelope ({$ins[$key]['npt']} points)";
        }
    }
    // Sample numbers from 1, as trackers show them.
    $samples = array_unique(array_map(fn (array $sub) => $sub['sid'] + 1, $ins['sub']));
    $plays = match (count($samples)) {
        0 => 'no sample',
        1 => 'sample ' . reset($samples),
        default => 'samples ' . implode(', ', $samples),
    };
    return sprintf('  %3d  %-32s %s%s', $i + 1, $ins['name'], $plays, $envelopes ? ', ' . implode(', ', $envelopes) : '');
}

function sample_line(int $i, array $s, string $name): string
{
    $bits = $s['flg'] & ORVO_SAMPLE_16BIT ? 16 : 8;
    // Stereo samples exist only from libxmp 4.6, whose headers define the flag.
    $stereo = defined('ORVO_SAMPLE_STEREO') && $s['flg'] & ORVO_SAMPLE_STEREO ? ' stereo' : '';
    $loop = $s['flg'] & ORVO_SAMPLE_LOOP ? ", loop {$s['lps']}-{$s['lpe']}" : '';
    return sprintf('  %3d  %-32s %7d frames, %d-bit%s%s', $i + 1, $name, $s['len'], $bits, $stereo, $loop);
}

function summary(array $data): string
{
    $mod = $data['mod'];
    $orders = array_values(unpack('C*', $mod['xxo']) ?: []);
    $lines = [
        'Title:       ' . ($mod['name'] !== '' ? $mod['name'] : '(untitled)'),
        'Format:      ' . $mod['type'],
        'MD5:         ' . bin2hex($data['md5']),
        sprintf('Channels:    %d', $mod['chn']),
        sprintf('Patterns:    %d (%d tracks)', $mod['pat'], $mod['trk']),
        sprintf('Orders:      %d: %s', $mod['len'], implode(' ', $orders)),
        sprintf('Speed/tempo: %d/%d, global volume %d', $mod['spd'], $mod['bpm'], $mod['gvl']),
        sprintf('Sub-songs:   %d', $data['num_sequences']),
    ];
    foreach ($data['seq_data'] as $n => $seq) {
        $lines[] = sprintf('  %3d  starts at order %d, lasts about %s (libxmp\'s estimate)', $n, $seq['entry_point'], format_time($seq['duration']));
    }
    $lines[] = sprintf('Instruments: %d', $mod['ins']);
    foreach ($mod['xxi'] as $i => $ins) {
        $lines[] = instrument_line($i, $ins);
    }
    $lines[] = sprintf('Samples:     %d', $mod['smp']);
    $names = SampleNames::of($mod);
    foreach ($mod['xxs'] as $i => $sample) {
        $lines[] = sample_line($i, $sample, $names[$i]);
    }
    if ($data['comment'] !== '') {
        $lines[] = "Message:\n" . rtrim(str_replace("\r", "\n", $data['comment']));
    }
    return implode("\n", $lines) . "\n";
}

$args = array_slice($argv, 1);
$json = in_array('--json', $args, true);
$files = array_values(array_filter($args, static fn ($a) => $a !== '--json'));
if (count($files) !== 1) {
    fail('usage: info.php [--json] FILE');
}
try {
    // The summary shows no sample data, so only the JSON export copies it.
    $data = Module::open($files[0])->record($json);
} catch (Orvo\Exception $e) {
    fail($e->getMessage());
}

echo $json ? RecordJson::encode($data) . "\n" : summary($data);
