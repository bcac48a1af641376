<?php

declare(strict_types=1);

/**
 * GET /module?name=|upload= — what the module holds (every instrument and sample), a player
 * with a sub-song chooser, the channel activity and a pattern view that follows the playing row.
 */

require_once __DIR__ . '/../lib/config.php';
require_once __DIR__ . '/../lib/layout.php';
require_once __DIR__ . '/../lib/module_ref.php';
require_once __DIR__ . '/../lib/player.php';
require_once __DIR__ . '/module_too_large.php';
require_once __DIR__ . '/../../../lib/autoload.php';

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
    if ($player->complete()) {
        module_pattern_view($mod);
        module_instruments($mod['xxi']);
        module_samples($mod['xxs'], Orvo\SampleNames::of($mod));
    } else {
        module_too_large($mod, $info['num_sequences']);
        module_instruments($mod['xxi']);
    }
    module_message((string) $info['comment']);
    page_end('pattern-view.js', 'preview.js');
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
    $longest = max(array_column($player->sequences(), 'duration'));
    $limitNote = $longest > $config->maxSeconds * 1000
        ? ' Only the first ' . $config->maxSeconds . ' seconds of a sub-song are rendered.'
        : '';
    echo '<section class="player" id="player"',
        ' data-query="', h($module->query()), '"',
        ' data-max-ms="', $config->maxSeconds * 1000, '">', "\n",
        '<h2>Play</h2>', "\n",
        '<form class="controls" id="controls">', "\n";
    module_subsong_chooser($player->sequences());
    echo '<label>Start at <input type="number" id="start" min="0" step="0.1" value="0"> s</label>', "\n",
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
        '<canvas id="activity" width="960" height="200"></canvas>', "\n",
        "</section>\n";
}

/**
 * The sub-songs (libxmp's sequences), each with where it starts in the order list and
 * how long it plays; the chosen one is what Play, the activity and the pattern view follow.
 */
function module_subsong_chooser(array $sequences): void
{
    // Numbered from 0, as the API, info.php and the page's sequence= parameter number them.
    echo '<label>Sub-song (from 0) <select id="subsong"', count($sequences) === 1 ? ' disabled' : '', '>', "\n";
    foreach ($sequences as $n => $sequence) {
        echo '<option value="', $n, '" data-duration="', $sequence['duration'], '"',
            ' data-entry="', $sequence['entry_point'], '">',
            $n, ' — ', format_duration($sequence['duration']), ', from order ', $sequence['entry_point'],
            "</option>\n";
    }
    echo "</select></label>\n";
}

/**
 * The pattern that plays, filled in and followed row by row by preview.js and pattern-view.js, in
 * the notation of the module's own tracker. Past 8 channels the cells start compact (one field
 * each) so that every channel fits the screen; full cells scroll sideways with the playing notes.
 */
function module_pattern_view(array $mod): void
{
    $compact = $mod['chn'] > 8;
    echo '<section class="patterns">', "\n",
        '<h2>Pattern <span id="pattern-number">—</span></h2>', "\n",
        '<p class="note">The pattern at the playing position as ', h(Orvo\Tracker::fromType($mod['type'])->value),
        ' shows it (note, instrument, volume, effect); the playing row is marked. ',
        '<label><input type="checkbox" id="pattern-compact"', $compact ? ' checked' : '', '> Compact cells</label> ',
        '(the note, or the effect on a row without one; the whole cell as its tooltip).</p>', "\n",
        '<div class="pattern-scroll"><table class="pattern', $compact ? ' compact' : '',
        '" id="pattern-view" data-pattern="" data-row="" data-channels="', $mod['chn'], '">',
        '<thead><tr><th>Row</th>';
    for ($c = 0; $c < $mod['chn']; $c++) {
        echo '<th>', $c, '</th>';
    }
    echo "</tr></thead><tbody></tbody></table></div>\n</section>\n";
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
        '<th>Samples used</th><th>Envelopes</th></tr></thead>', "\n<tbody>\n";
    foreach ($used as $i => $instrument) {
        // 'sub' lists the sub-instruments, empty when the instrument has no samples.
        $sub = $instrument['sub'][0] ?? null;
        $sampleNumbers = array_unique(array_map(fn(array $s): int => $s['sid'] + 1, $instrument['sub']));
        $envelopes = [];
        foreach (['aei' => 'volume', 'pei' => 'pan', 'fei' => 'pitch/filter'] as $key => $label) {
            if ($instrument[$key]['flg'] & ORVO_ENVELOPE_ON) {
                $envelopes[] = $label;
            }
        }
        echo '<tr><td>', $i + 1, '</td>',
            '<td class="name">', h($instrument['name']), '</td>',
            '<td>', $sub === null ? '—' : $sub['vol'], '</td>',
            '<td>', $instrument['nsm'], '</td>',
            '<td>', $sampleNumbers === [] ? '—' : implode(', ', $sampleNumbers), '</td>',
            '<td>', h($envelopes === [] ? '—' : implode(', ', $envelopes)), "</td></tr>\n";
    }
    echo "</tbody>\n</table>\n";
    $blank = count($instruments) - count($used);
    if ($blank > 0) {
        echo '<p class="note">', $blank, ' empty instrument slot', $blank === 1 ? '' : 's', ' not shown.</p>', "\n";
    }
}

/** Every sample, from the record without sample data: the page copies no sample bytes. */
/** The samples, each by its own name or, where the format names only instruments, its instrument's. */
function module_samples(array $samples, array $names): void
{
    $count = count($samples);
    echo '<h2>Samples</h2>', "\n",
        '<p>', $count, ' sample', $count === 1 ? '' : 's', '.</p>', "\n";
    // Fixed sample slots (MOD has 31) leave most of them blank.
    $used = array_filter($samples, fn(array $sample): bool => $sample['len'] > 0 || trim($sample['name']) !== '');
    if ($used === []) {
        return;
    }
    echo '<table class="samples" id="samples">', "\n",
        '<thead><tr><th>#</th><th>Name</th><th>Length</th><th>Bits</th><th>Loop</th></tr></thead>', "\n<tbody>\n";
    foreach ($used as $i => $sample) {
        $loop = $sample['flg'] & ORVO_SAMPLE_LOOP ? $sample['lps'] . '–' . $sample['lpe'] : '—';
        echo '<tr><td>', $i + 1, '</td>',
            '<td class="name">', trim($names[$i]) === '' ? '—' : h($names[$i]), '</td>',
            '<td>', $sample['len'], '</td>',
            '<td>', $sample['flg'] & ORVO_SAMPLE_16BIT ? 16 : 8, '</td>',
            '<td>', h($loop), "</td></tr>\n";
    }
    echo "</tbody>\n</table>\n";
    $blank = $count - count($used);
    if ($blank > 0) {
        echo '<p class="note">', $blank, ' empty sample slot', $blank === 1 ? '' : 's', ' not shown.</p>', "\n";
    }
}

function module_message(string $comment): void
{
    echo '<h2>Song message</h2>', "\n";
    echo trim($comment) === ''
        ? "<p>No song message.</p>\n"
        : '<pre class="message" id="message">' . h($comment) . "</pre>\n";
}
