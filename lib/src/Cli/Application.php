<?php

declare(strict_types=1);

namespace Orvo\Cli;

use Orvo\AudioFormat;
use Orvo\Interpolation;
use Orvo\Module;
use Orvo\RecordJson;
use Orvo\RenderOptions;

/**
 * The orvo command: info, render, split and patterns of a module file. Output on stdout,
 * messages on stderr, a progress bar on a terminal. Exit status 0 when done, 1 when a module
 * cannot be read, loaded or rendered, 2 for a command line it cannot run.
 */
final class Application
{
    public const USAGE = <<<'TXT'
        usage: orvo info [--json] FILE
               orvo render [-o OUT] [FORMAT OPTIONS] [--subsong N] [--loops N] [--limit SEC] FILE
               orvo split [-d DIR] [FORMAT OPTIONS] FILE
               orvo patterns [--channels FIRST-LAST] FILE [PATTERN...]
        format options: --rate HZ (default 44100), --mono, --8bit, --raw (PCM without a WAV header),
               --interpolation nearest|linear|spline
        TXT;

    private const FORMAT_FLAGS = ['--mono', '--8bit', '--raw'];
    private const FORMAT_VALUES = ['--rate', '--interpolation'];

    /**
     * @param resource $stdout
     * @param resource $stderr
     */
    public function __construct(private $stdout, private $stderr)
    {
    }

    /** @param list<string> $argv the command line, the program's name first */
    public function run(array $argv): int
    {
        $args = array_slice($argv, 1);
        $command = array_shift($args);
        try {
            return match ($command) {
                'info' => $this->info(Arguments::parse($args, ['--json'], [])),
                'render' => $this->render(Arguments::parse($args, self::FORMAT_FLAGS, [...self::FORMAT_VALUES, '-o', '--subsong', '--loops', '--limit'])),
                'split' => $this->split(Arguments::parse($args, self::FORMAT_FLAGS, [...self::FORMAT_VALUES, '-d'])),
                'patterns' => $this->patterns(Arguments::parse($args, [], ['--channels'])),
                '-h', '--help', 'help' => $this->out(self::USAGE . "\n"),
                null => throw new UsageError('give a command'),
                default => throw new UsageError("unknown command $command"),
            };
        } catch (UsageError $e) {
            fwrite($this->stderr, 'orvo: ' . $e->getMessage() . "\n" . self::USAGE . "\n");
            return 2;
        } catch (\Orvo\Exception | \OutOfRangeException $e) {
            fwrite($this->stderr, 'orvo: ' . $e->getMessage() . "\n");
            return 1;
        }
    }

    private function info(Arguments $args): int
    {
        $module = Module::open($args->file());
        if ($args->flag('--json')) {
            return $this->out(RecordJson::encode($module->record(true)) . "\n");
        }
        $info = $module->info();
        $lines = [
            'Title:       ' . ($info->title !== '' ? $info->title : '(untitled)'),
            'Format:      ' . $info->type,
            'Tracker:     ' . $info->tracker->value,
            "Channels:    {$info->channels}",
            "Patterns:    {$info->patterns}",
            'Duration:    ' . Progress::time($info->durationMs) . " (libxmp's estimate)",
            'Sub-songs:   ' . count($info->subsongs),
        ];
        foreach ($info->subsongs as $s) {
            $lines[] = sprintf('  %3d  from order %d, about %s', $s->index, $s->entryPoint, Progress::time($s->durationMs));
        }
        $lines[] = "Instruments: {$info->instruments}";
        array_push($lines, ...self::named($info->instrumentNames));
        $lines[] = "Samples:     {$info->samples}";
        array_push($lines, ...self::named($info->sampleNames));
        if ($info->message !== '') {
            $lines[] = "Message:\n" . $info->message;
        }
        return $this->out(implode("\n", $lines) . "\n");
    }

    private function render(Arguments $args): int
    {
        $file = $args->file();
        $options = $this->options($args, $args->int('--subsong', null), $args->int('--loops', 1), $args->seconds('--limit'));
        $out = $args->value('-o') ?? pathinfo($file, PATHINFO_FILENAME) . '.' . $options->format->value;
        $module = Module::open($file);
        $bytes = $this->write($module, $out === '-' ? 'php://stdout' : $out, $options, basename($file));
        if ($out !== '-') {
            $this->out(sprintf("Wrote %s: %s of audio\n", $out, self::length($bytes, $options)));
        }
        return 0;
    }

    private function split(Arguments $args): int
    {
        $file = $args->file();
        $dir = $args->value('-d') ?? '.';
        if (!is_dir($dir)) {
            throw new UsageError("-d $dir is not a folder");
        }
        $module = Module::open($file);
        $name = pathinfo($file, PATHINFO_FILENAME);
        foreach ($module->subsongs() as $s) {
            $options = $this->options($args, $s->index, 1, null);
            $out = sprintf('%s/%s-%02d.%s', $dir, $name, $s->index, $options->format->value);
            $bytes = $this->write($module, $out, $options, "sub-song {$s->index}");
            $this->out(sprintf("Wrote %s: %s of audio\n", $out, self::length($bytes, $options)));
        }
        return 0;
    }

    private function patterns(Arguments $args): int
    {
        [$first, $last] = [0, PHP_INT_MAX];
        $channels = $args->value('--channels');
        if ($channels !== null) {
            if (!preg_match('/^(\d+)-(\d+)$/', $channels, $m) || (int) $m[1] > (int) $m[2]) {
                throw new UsageError('--channels takes FIRST-LAST, e.g. 0-7');
            }
            [$first, $last] = [(int) $m[1], (int) $m[2]];
        }
        $operands = $args->operands;
        if ($operands === []) {
            throw new UsageError('give one module file');
        }
        $module = Module::open(array_shift($operands));
        $record = $module->record(false)['mod'];
        if ($first >= $record['chn']) {
            throw new \OutOfRangeException('the module has channels 0 to ' . ($record['chn'] - 1));
        }
        $patterns = $operands !== [] ? $operands : [(string) ord($record['xxo'][0] ?? "\0")];
        foreach ($patterns as $i => $p) {
            if (!preg_match('/^\d+$/', $p)) {
                throw new UsageError("a pattern is a number, not $p");
            }
            $this->out(($i > 0 ? "\n" : '') . $module->pattern((int) $p, $first, $last));
        }
        return 0;
    }

    private function options(Arguments $args, ?int $subsong, int $loops, ?float $seconds): RenderOptions
    {
        $rate = $args->int('--rate', 44100);
        if ($rate < ORVO_MIN_SRATE || $rate > ORVO_MAX_SRATE) {
            throw new UsageError(sprintf('--rate must be between %d and %d', ORVO_MIN_SRATE, ORVO_MAX_SRATE));
        }
        $interpolation = $args->value('--interpolation');
        try {
            return new RenderOptions(
                format: $args->flag('--raw') ? AudioFormat::Raw : AudioFormat::Wav,
                rate: $rate,
                channels: $args->flag('--mono') ? 1 : 2,
                bits: $args->flag('--8bit') ? 8 : 16,
                interpolation: $interpolation === null ? null : (Interpolation::tryFrom($interpolation)
                    ?? throw new UsageError('--interpolation is nearest, linear or spline')),
                subsong: $subsong,
                loops: $loops,
                seconds: $seconds,
            );
        } catch (\ValueError $e) {
            throw new UsageError($e->getMessage());
        }
    }

    private function write(Module $module, string $out, RenderOptions $options, string $label): int
    {
        $progress = Progress::on($this->stderr);
        try {
            return $module->render($out, $options, $progress->callback($label));
        } finally {
            $progress->finish();
        }
    }

    /**
     * The names that are not empty, numbered from 1 as trackers number them.
     * @param list<string> $names
     * @return list<string>
     */
    private static function named(array $names): array
    {
        $lines = [];
        foreach ($names as $i => $name) {
            if ($name !== '') {
                $lines[] = sprintf('  %3d  %s', $i + 1, $name);
            }
        }
        return $lines;
    }

    /** A length as minutes, seconds and hundredths. */
    private static function length(int $bytes, RenderOptions $options): string
    {
        $cs = (int) round($bytes * 100 / ($options->rate * $options->frameBytes()));
        return sprintf('%d:%05.2f', intdiv($cs, 6000), ($cs % 6000) / 100);
    }

    private function out(string $text): int
    {
        fwrite($this->stdout, $text);
        return 0;
    }
}
