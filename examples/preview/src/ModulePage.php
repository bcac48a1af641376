<?php

declare(strict_types=1);

namespace Orvo\Preview;

/**
 * GET /module?name=|upload= — what the module holds (every instrument and sample), a player
 * with a sub-song chooser, the channel activity and a pattern view that follows the playing row.
 */
final class ModulePage
{
    public static function handle(PreviewConfig $config): void
    {
        $module = ModuleRef::fromRequest($config);
        $player = ModulePlayer::open($module, $config);
        $info = $player->info();
        $mod = $info['mod'];
        $title = trim($mod['name']) === '' ? '(untitled)' : $mod['name'];

        Layout::pageStart($title);
        echo '<h1 id="title">', Http::h($title), '</h1>', "\n",
            '<p class="source">', Http::h($module->label), '</p>', "\n";
        self::facts($mod, $info, $player->durationMs());
        self::player($module, $player, $config);
        if ($player->complete()) {
            self::patternView($mod);
            self::instruments($mod['xxi']);
            self::samples($mod['xxs'], \Orvo\SampleNames::of($mod));
        } else {
            self::tooLarge($mod, $info['num_sequences']);
            self::instruments($mod['xxi']);
        }
        self::message((string) $info['comment']);
        Layout::pageEnd('pattern-view.js', 'preview.js');
    }

    private static function facts(array $mod, array $info, int $durationMs): void
    {
        $facts = [
            'Format' => $mod['type'],
            'Channels' => (string) $mod['chn'],
            'Orders' => (string) $mod['len'],
            'Patterns' => (string) $mod['pat'],
            'Instruments' => (string) $mod['ins'],
            'Samples' => (string) $mod['smp'],
            'Initial speed / BPM' => $mod['spd'] . ' / ' . $mod['bpm'],
            'Duration' => Layout::formatDuration($durationMs),
            'Sequences' => (string) $info['num_sequences'],
        ];
        echo '<dl class="facts">', "\n";
        foreach ($facts as $label => $value) {
            echo '<dt>', Http::h($label), '</dt><dd data-fact="', Http::h(strtolower(strtok($label, ' '))), '">', Http::h($value), "</dd>\n";
        }
        echo "</dl>\n";
    }

    private static function player(ModuleRef $module, ModulePlayer $player, PreviewConfig $config): void
    {
        $longest = max(array_column($player->sequences(), 'duration'));
        $limitNote = $longest > $config->maxSeconds * 1000
            ? ' Only the first ' . $config->maxSeconds . ' seconds of a sub-song are rendered.'
            : '';
        echo '<section class="player" id="player"',
            ' data-query="', Http::h($module->query()), '"',
            ' data-max-ms="', $config->maxSeconds * 1000, '">', "\n",
            '<h2>Play</h2>', "\n",
            '<form class="controls" id="controls">', "\n";
        self::subsongChooser($player->sequences());
        echo '<label>Start at <input type="number" id="start" min="0" step="0.1" value="0"> s</label>', "\n",
            '<fieldset class="mute"><legend>Mute channels</legend>', "\n";
        for ($c = 0; $c < $player->channels(); $c++) {
            echo '<label><input type="checkbox" class="mute-channel" value="', $c, '"> ', $c, '</label>', "\n";
        }
        echo "</fieldset>\n",
            '<button type="submit" id="play">Play</button>', "\n",
            "</form>\n",
            '<audio id="audio" controls preload="none" src="/render?', Http::h($module->query()), '"></audio>', "\n",
            '<p class="note">Audio is rendered by libxmp on request, 44.1 kHz 16-bit stereo.', Http::h($limitNote), '</p>', "\n",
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
    private static function subsongChooser(array $sequences): void
    {
        // Numbered from 0, as the API, info.php and the page's sequence= parameter number them.
        echo '<label>Sub-song (from 0) <select id="subsong"', count($sequences) === 1 ? ' disabled' : '', '>', "\n";
        foreach ($sequences as $n => $sequence) {
            echo '<option value="', $n, '" data-duration="', $sequence['duration'], '"',
                ' data-entry="', $sequence['entry_point'], '">',
                $n, ' — ', Layout::formatDuration($sequence['duration']), ', from order ', $sequence['entry_point'],
                "</option>\n";
        }
        echo "</select></label>\n";
    }

    /**
     * The pattern that plays, filled in and followed row by row by preview.js and pattern-view.js, in
     * the notation of the module's own tracker. Past 8 channels the cells start compact (one field
     * each) so that every channel fits the screen; full cells scroll sideways with the playing notes.
     */
    private static function patternView(array $mod): void
    {
        $compact = $mod['chn'] > 8;
        echo '<section class="patterns">', "\n",
            '<h2>Pattern <span id="pattern-number">—</span></h2>', "\n",
            '<p class="note">The pattern at the playing position as ', Http::h(\Orvo\Tracker::fromType($mod['type'])->value),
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

    private static function instruments(array $instruments): void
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
                '<td class="name">', Http::h($instrument['name']), '</td>',
                '<td>', $sub === null ? '—' : $sub['vol'], '</td>',
                '<td>', $instrument['nsm'], '</td>',
                '<td>', $sampleNumbers === [] ? '—' : implode(', ', $sampleNumbers), '</td>',
                '<td>', Http::h($envelopes === [] ? '—' : implode(', ', $envelopes)), "</td></tr>\n";
        }
        echo "</tbody>\n</table>\n";
        $blank = count($instruments) - count($used);
        if ($blank > 0) {
            echo '<p class="note">', $blank, ' empty instrument slot', $blank === 1 ? '' : 's', ' not shown.</p>', "\n";
        }
    }

    /**
     * Every sample, from the record without sample data (the page copies no sample bytes), each
     * by its name as the file holds it.
     */
    private static function samples(array $samples, array $names): void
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
                '<td class="name">', trim($names[$i]) === '' ? '—' : Http::h($names[$i]), '</td>',
                '<td>', $sample['len'], '</td>',
                '<td>', $sample['flg'] & ORVO_SAMPLE_16BIT ? 16 : 8, '</td>',
                '<td>', Http::h($loop), "</td></tr>\n";
        }
        echo "</tbody>\n</table>\n";
        $blank = $count - count($used);
        if ($blank > 0) {
            echo '<p class="note">', $blank, ' empty sample slot', $blank === 1 ? '' : 's', ' not shown.</p>', "\n";
        }
    }

    private static function message(string $comment): void
    {
        echo '<h2>Song message</h2>', "\n";
        echo trim($comment) === ''
            ? "<p>No song message.</p>\n"
            : '<pre class="message" id="message">' . Http::h($comment) . "</pre>\n";
    }

    /**
     * In place of the pattern view and the sample list, when the module's complete record does
     * not fit: what is left out and why. The module still plays, and its instruments are listed.
     */
    public static function tooLarge(array $mod, int $sequences): void
    {
        $left = ['its ' . $mod['pat'] . ' pattern' . ($mod['pat'] === 1 ? ' is' : 's are') . ' not shown'];
        if ($mod['smp'] > 0) {
            $left[] = 'its ' . $mod['smp'] . ' sample' . ($mod['smp'] === 1 ? ' is' : 's are') . ' not listed';
        }
        if ($sequences > 1) {
            $left[] = 'only the first of its ' . $sequences . ' sub-songs can be chosen';
        }
        echo '<section class="patterns" id="too-large">', "\n",
            '<h2>Patterns and samples</h2>', "\n",
            '<p class="note" role="status">', Http::h(ucfirst(ModuleOutline::PATTERN_DATA_TOO_LARGE)), ': ',
            Http::h(implode('; ', $left)), '. The module still plays.</p>', "\n",
            "</section>\n";
    }
}
