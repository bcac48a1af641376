<?php
/*
 * Shows a module's structure, read through orvo_get_module_info().
 *
 *   php -d extension=modules/orvo.so examples/info.php [--json] FILE
 *
 * --json prints the whole export as JSON, binary fields ("md5", "xxo", "data") base64-encoded.
 */

declare(strict_types=1);

require __DIR__ . '/require_extension.php';

const BINARY_KEYS = ['md5', 'xxo', 'data'];

function fail(string $message): never
{
    fwrite(STDERR, "info: $message\n");
    exit(1);
}

/* Base64-encodes the binary fields so the export can be written as JSON. */
function jsonable(array $a): array
{
    foreach ($a as $k => $v) {
        if (is_array($v)) {
            $a[$k] = jsonable($v);
        } elseif (is_string($v) && in_array($k, BINARY_KEYS, true)) {
            $a[$k] = base64_encode($v);
        }
    }
    return $a;
}

function format_time(int $ms): string
{
    return sprintf('%d:%02d.%03d', intdiv($ms, 60000), intdiv($ms, 1000) % 60, $ms % 1000);
}

function summary(array $info): string
{
    $mod = $info['mod'];
    $orders = array_values(unpack('C*', $mod['xxo']) ?: []);
    $lines = [
        'Title:       ' . ($mod['name'] !== '' ? $mod['name'] : '(untitled)'),
        'Format:      ' . $mod['type'],
        'MD5:         ' . bin2hex($info['md5']),
        sprintf('Channels:    %d', $mod['chn']),
        sprintf('Patterns:    %d (%d tracks)', $mod['pat'], $mod['trk']),
        sprintf('Orders:      %d: %s', $mod['len'], implode(' ', $orders)),
        sprintf('Speed/tempo: %d/%d, global volume %d', $mod['spd'], $mod['bpm'], $mod['gvl']),
        sprintf('Sequences:   %d', $info['num_sequences']),
    ];
    if ($info['seq_data']) {
        $lines[] = sprintf('  first sequence: starts at order %d, lasts %s',
            $info['seq_data']['entry_point'], format_time($info['seq_data']['duration']));
    }
    $lines[] = sprintf('Instruments: %d', $mod['ins']);
    foreach ($mod['xxi'] as $i => $ins) {
        $flags = [];
        foreach (['aei' => 'volume', 'pei' => 'pan', 'fei' => 'pitch'] as $key => $label) {
            if ($ins[$key]['flg'] & ORVO_ENVELOPE_ON) {
                $flags[] = "$label envelope ({$ins[$key]['npt']} points)";
            }
        }
        $sample = $ins['sub'] ? "sample {$ins['sub']['sid']}" : 'no sample';
        $lines[] = sprintf('  %3d  %-32s %d sub-instrument(s), %s%s', $i + 1, $ins['name'], $ins['nsm'], $sample,
            $flags ? ', ' . implode(', ', $flags) : '');
    }
    $lines[] = sprintf('Samples:     %d', $mod['smp']);
    if ($mod['xxs']) {
        $s = $mod['xxs'];
        $lines[] = sprintf('  first: %-32s %d frames, %d-bit%s', $s['name'], $s['len'],
            $s['flg'] & ORVO_SAMPLE_16BIT ? 16 : 8, $s['flg'] & ORVO_SAMPLE_LOOP ? ", loop {$s['lps']}-{$s['lpe']}" : '');
    }
    if ($info['comment'] !== '') {
        $lines[] = "Message:\n" . rtrim(str_replace("\r", "\n", $info['comment']));
    }
    return implode("\n", $lines) . "\n";
}

$args = array_slice($argv, 1);
$json = in_array('--json', $args, true);
$files = array_values(array_filter($args, static fn ($a) => $a !== '--json'));
if (count($files) !== 1) {
    fail('usage: info.php [--json] FILE');
}
$file = $files[0];
if (!is_file($file) || !is_readable($file)) {
    fail("cannot read $file");
}
$h = orvo_create_context();
if (orvo_load_module($h, $file) !== 0) {
    fail("$file is not a module libxmp can load");
}
$info = orvo_get_module_info($h);
orvo_free_context($h);

echo $json
    ? json_encode(jsonable($info), JSON_PRETTY_PRINT | JSON_INVALID_UTF8_SUBSTITUTE | JSON_THROW_ON_ERROR) . "\n"
    : summary($info);
