<?php

declare(strict_types=1);

/** GET /module?name=|upload= — what the module holds, a player and the channel activity. */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/module_ref.php';
require_once __DIR__ . '/../lib/player.php';

/** libxmp's envelope flag for an envelope in use (struct xmp_envelope.flg). */
const XMP_ENVELOPE_ON = 1;

function handle_module(PreviewConfig $config): void
{
    $module = ModuleRef::fromRequest($config);
    $player = ModulePlayer::open($module, $config);
    $info = $player->info();
    $mod = $info['mod'];
    $title = trim($mod['name']) === '' ? '(untitled)' : $mod['name'];

    page_start($title);
    echo '<h1 id="title">', h($title), '</h1>', "\n",
        '<p class="source">', h($module->label), '</p>', "\n";
    module_facts($mod, $info, $player->durationMs());
    module_player($module, $player, $config);
    module_instruments($mod['xxi']);
    module_samples($mod);
    module_message((string) $info['comment']);
    page_end('preview.js');
}

function module_facts(array $mod, array $info, int $durationMs): void
{
    $facts = [
        'Format' => $mod['type'],
        'Channels' => (string) $mod['chn'],
        'Orders' => (string) $mod['len'],
        'Patterns' => (string) $mod['pat'],
        'Instruments' => (string) $mod['ins'],
        'Samples' => (string) $mod['smp'],
        'Initial speed / BPM' => $mod['spd'] . ' / ' . $mod['bpm'],
        'Duration' => format_duration($durationMs),
        'Sequences' => (string) $info['num_sequences'],
    ];
    echo '<dl class="facts">', "\n";
    foreach ($facts as $label => $value) {
        echo '<dt>', h($label), '</dt><dd data-fact="', h(strtolower(strtok($label, ' '))), '">', h($value), "</dd>\n";
    }
    echo "</dl>\n";
}

function module_player(ModuleRef $module, ModulePlayer $player, PreviewConfig $config): void
{
    $duration = $player->durationMs();
    $limitNote = $duration > $config->maxSeconds * 1000
        ? ' Only the first ' . $config->maxSeconds . ' seconds are rendered.'
        : '';
    echo '<section class="player" id="player"',
        ' data-query="', h($module->query()), '"',
        ' data-duration="', $duration, '">', "\n",
        '<h2>Play</h2>', "\n",
        '<form class="controls" id="controls">', "\n",
        '<label>Start at <input type="number" id="start" min="0" step="0.1" value="0"> s</label>', "\n",
        '<fieldset class="mute"><legend>Mute channels</legend>', "\n";
    for ($c = 0; $c < $player->channels(); $c++) {
        echo '<label><input type="checkbox" class="mute-channel" value="', $c, '"> ', $c, '</label>', "\n";
    }
    echo "</fieldset>\n",
        '<button type="submit" id="play">Play</button>', "\n",
        "</form>\n",
        '<audio id="audio" controls preload="none" src="/render?', h($module->query()), '"></audio>', "\n",
        '<p class="note">Audio is rendered by libxmp on request, 44.1 kHz 16-bit stereo.', h($limitNote), '</p>', "\n",
        '<h2>Channel activity</h2>', "\n",
        '<p class="note">Volume of each channel over the song; the red line is the playing position. ',
        'Click the picture to play from there.</p>', "\n",
        '<canvas id="activity" width="960" height="200" data-src="/activity?', h($module->query()), '"></canvas>', "\n",
        "</section>\n";
}

function module_instruments(array $instruments): void
{
    echo '<h2>Instruments</h2>', "\n";
    // Formats with fixed instrument slots (MOD has 31) leave most of them blank.
    $used = array_filter(
        $instruments,
        fn(array $instrument): bool => $instrument['nsm'] > 0 || trim($instrument['name']) !== '',
    );
    if ($used === []) {
        echo "<p>No instruments.</p>\n";
        return;
    }
    echo '<table class="instruments" id="instruments">', "\n",
        '<thead><tr><th>#</th><th>Name</th><th>Note volume</th><th>Samples</th>',
        '<th>First sample used</th><th>Envelopes</th></tr></thead>', "\n<tbody>\n";
    foreach ($used as $i => $instrument) {
        // 'sub' is the first sub-instrument, empty when the instrument has no samples.
        $sub = $instrument['sub'] === [] ? null : $instrument['sub'];
        $envelopes = [];
        foreach (['aei' => 'volume', 'pei' => 'pan', 'fei' => 'pitch/filter'] as $key => $label) {
            if ($instrument[$key]['flg'] & XMP_ENVELOPE_ON) {
                $envelopes[] = $label;
            }
        }
        echo '<tr><td>', $i + 1, '</td>',
            '<td class="name">', h($instrument['name']), '</td>',
            '<td>', $sub === null ? '—' : $sub['vol'], '</td>',
            '<td>', $instrument['nsm'], '</td>',
            '<td>', $sub === null ? '—' : $sub['sid'] + 1, '</td>',
            '<td>', h($envelopes === [] ? '—' : implode(', ', $envelopes)), "</td></tr>\n";
    }
    echo "</tbody>\n</table>\n";
    $blank = count($instruments) - count($used);
    if ($blank > 0) {
        echo '<p class="note">', $blank, ' empty instrument slot', $blank === 1 ? '' : 's', ' not shown.</p>', "\n";
    }
}

function module_samples(array $mod): void
{
    echo '<h2>Samples</h2>', "\n",
        '<p>', $mod['smp'], ' sample', $mod['smp'] === 1 ? '' : 's', '.';
    $sample = $mod['xxs'];
    if ($sample === []) {
        echo "</p>\n";
        return;
    }
    echo ' The extension reports details for the first sample only.</p>', "\n";
    $loop = $sample['flg'] & XMP_SAMPLE_LOOP ? $sample['lps'] . '–' . $sample['lpe'] : 'none';
    echo '<dl class="facts sample" id="first-sample">', "\n",
        '<dt>Name</dt><dd>', trim($sample['name']) === '' ? '—' : h($sample['name']), "</dd>\n",
        '<dt>Length</dt><dd>', $sample['len'], " sample frames</dd>\n",
        '<dt>Bit depth</dt><dd>', $sample['flg'] & XMP_SAMPLE_16BIT ? '16' : '8', " bit</dd>\n",
        '<dt>Loop</dt><dd>', h($loop), "</dd>\n",
        "</dl>\n";
}

function module_message(string $comment): void
{
    echo '<h2>Song message</h2>', "\n";
    echo trim($comment) === ''
        ? "<p>No song message.</p>\n"
        : '<pre class="message" id="message">' . h($comment) . "</pre>\n";
}
