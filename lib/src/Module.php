<?php

declare(strict_types=1);

namespace Orvo;

/**
 * A loaded module in a libxmp context of its own, which the object owns: it is freed with the
 * object, or at once by close(). Every failure throws a subclass of Orvo\Exception.
 *
 * Each render starts the player afresh (a sub-song from its entry point), so renders of one
 * module, one sub-song after another, each give the whole of what they ask for.
 */
final class Module
{
    /** Bytes orvo_play_buffer() renders at a time: 16 KiB, 93 ms of 16-bit stereo at 44.1 kHz. */
    public const CHUNK = 16384;

    private ?ModuleInfo $info = null;

    /** @param resource $context */
    private function __construct(private $context, public readonly string $label)
    {
    }

    public function __destruct()
    {
        $this->close();
    }

    /**
     * Loads the module file at $path. Loading by path runs libxmp's depackers; for files from
     * others, use fromUntrustedFile().
     * @throws Exception
     */
    public static function open(string $path): self
    {
        return self::load(static fn ($h): int => orvo_load_module($h, $path), $path);
    }

    /**
     * Loads a module from the bytes of its file; no depacker or outside program runs.
     * @throws Exception
     */
    public static function fromString(string $bytes, string $label = 'the module'): self
    {
        self::refuseEmpty($bytes, $label);
        return self::load(static fn ($h): int => orvo_load_module_from_memory($h, $bytes), $label);
    }

    /**
     * Loads a file from others (an upload) from memory, read with a cap: a file larger than
     * $maxBytes is refused as too large, never cut and then reported as damaged.
     * @throws TooLargeException|Exception
     */
    public static function fromUntrustedFile(string $path, int $maxBytes, ?string $label = null): self
    {
        return self::fromString(self::readCapped($path, $maxBytes), $label ?? $path);
    }

    /**
     * Tests the file at $path for a module without loading it: its title and format.
     * @throws Exception
     */
    public static function test(string $path): TestResult
    {
        return self::tested(Warnings::capture(static fn (): array|int => orvo_test_module($path)), $path);
    }

    /**
     * Tests the bytes of a file for a module, as test() does a file; no depacker runs.
     * @throws Exception
     */
    public static function testString(string $bytes, string $label = 'the module'): TestResult
    {
        self::refuseEmpty($bytes, $label);
        return self::tested(Warnings::capture(static fn (): array|int => orvo_test_module_from_memory($bytes)), $label);
    }

    /**
     * The bytes of the file at $path, at most $maxBytes of them.
     * @throws TooLargeException when the file holds more
     * @throws SystemException when it cannot be read
     */
    public static function readCapped(string $path, int $maxBytes): string
    {
        [$bytes, $warning] = Warnings::capture(static fn (): string|false => file_get_contents($path, false, null, 0, $maxBytes + 1));
        if ($bytes === false) {
            throw SystemException::withErrno($path, 0, 0, $warning ?? 'cannot be read');
        }
        if (strlen($bytes) > $maxBytes) {
            throw new TooLargeException($path, $maxBytes);
        }
        return $bytes;
    }

    /** What the module says of itself: title, format, tracker, counts, names, message, sub-songs. */
    public function info(): ModuleInfo
    {
        return $this->info ??= ModuleInfo::fromRecord($this->record(false));
    }

    /** @return list<Subsong> */
    public function subsongs(): array
    {
        return $this->info()->subsongs;
    }

    /**
     * The complete module record, orvo_get_module_data()'s, with the samples' data or without.
     * @return array<string, mixed>
     * @throws MemoryLimitException when memory_limit has no room for it
     */
    public function record(bool $sampleData = false): array
    {
        [$record, $warning] = Warnings::capture(fn (): array|false => orvo_get_module_data($this->context(), $sampleData));
        if ($record === false) {
            throw new MemoryLimitException($this->label . ': ' . ($warning ?? 'its record cannot be built'));
        }
        return $record;
    }

    /**
     * Pattern $pattern as the module's tracker shows it (Pattern::text()), channels $first to $last.
     * @throws \OutOfRangeException when the module has no such pattern
     */
    public function pattern(int $pattern, int $first = 0, int $last = PHP_INT_MAX): string
    {
        $mod = $this->record(false)['mod'];
        if ($pattern < 0 || $pattern >= $mod['pat']) {
            throw new \OutOfRangeException("no pattern $pattern: the module has " . $mod['pat']);
        }
        return Pattern::text($mod, $pattern, $first, $last);
    }

    /**
     * Renders to $to (a path, a stream resource, "php://output") as $options asks; $progress is
     * called after each chunk with the milliseconds rendered and those expected in all.
     * @param string|resource $to
     * @param null|callable(int, int): void $progress
     * @return int the bytes of audio written (a WAV's data chunk)
     * @throws Exception
     */
    public function render(mixed $to, RenderOptions $options = new RenderOptions(), ?callable $progress = null): int
    {
        $chunks = $this->chunks($options, $progress);
        $chunks->current();
        if ($options->format === AudioFormat::Wav) {
            $wav = new WavWriter($to, $options->rate, $options->channels, $options->bits);
            foreach ($chunks as $chunk) {
                $wav->write($chunk);
            }
            $wav->close();
            return $wav->bytes();
        }
        [$out, $owned] = Output::open($to);
        $bytes = 0;
        foreach ($chunks as $chunk) {
            Output::write($out, WavWriter::littleEndian($chunk, $options->bits));
            $bytes += strlen($chunk);
        }
        $owned ? fclose($out) : fflush($out);
        return $bytes;
    }

    /**
     * The audio render() writes, as chunks of at most CHUNK bytes in the host's byte order, from
     * a player started for this render alone and ended after it.
     * @param null|callable(int, int): void $progress
     * @return \Generator<int, string>
     * @throws Exception
     */
    public function chunks(RenderOptions $options = new RenderOptions(), ?callable $progress = null): \Generator
    {
        $h = $this->context();
        $entry = $this->startPlayer($options);
        $limit = $options->limitBytes();
        $perSecond = $options->rate * $options->frameBytes();
        $total = $limit !== null ? intdiv($limit * 1000, $perSecond) : $entry->durationMs * max(1, $options->loops);
        if ($limit !== null && $options->loops > 0) {
            $total = min($total, $entry->durationMs * $options->loops);
        }
        $done = 0;
        try {
            while ($limit === null || $done < $limit) {
                $chunk = orvo_play_buffer($h, $limit === null ? self::CHUNK : min(self::CHUNK, $limit - $done), $options->loops);
                if (!is_string($chunk)) {
                    break;
                }
                $done += strlen($chunk);
                yield $chunk;
                if ($progress !== null) {
                    $progress(min($total, intdiv($done * 1000, $perSecond)), $total);
                }
            }
        } finally {
            orvo_end_player($h);
        }
    }

    /**
     * A player for live use of this module: frames, seeking, muting, injected notes, the second
     * mixer. Rendering ends it.
     * @param array<int, string> $smixSamples WAV files for the second mixer's sample slots
     * @throws Exception
     */
    public function player(int $rate = 44100, int $format = 0, int $smixChannels = 0, array $smixSamples = []): Player
    {
        return new Player($this->context(), $this->label, $rate, $format, $smixChannels, $smixSamples);
    }

    /**
     * The context handle, for the orvo_ functions the library does not wrap; it stays the
     * module's, which frees it.
     * @return resource
     */
    public function context()
    {
        if (!is_resource($this->context)) {
            throw new \LogicException($this->label . ' is closed');
        }
        return $this->context;
    }

    /** Frees the context and the module at once; the object is of no use afterwards. */
    public function close(): void
    {
        if (is_resource($this->context)) {
            orvo_free_context($this->context);
        }
    }

    /** Starts the player for one render; returns the sub-song it plays. */
    private function startPlayer(RenderOptions $options): Subsong
    {
        $h = $this->context();
        $subsongs = $this->subsongs();
        $entry = $subsongs[$options->subsong ?? 0] ?? null;
        if ($entry === null) {
            if ($options->subsong !== null) {
                throw new \OutOfRangeException("no sub-song {$options->subsong}: {$this->label} has " . count($subsongs));
            }
            $entry = new Subsong(0, 0, 0);
        }
        orvo_end_player($h);
        $rc = orvo_start_player($h, $options->rate, $options->playerFormat());
        if ($rc === -ORVO_ERROR_INVALID) {
            throw new PlayerException(sprintf('%s: the player takes rates from %d to %d Hz, not %d',
                $this->label, ORVO_MIN_SRATE, ORVO_MAX_SRATE, $options->rate), $rc);
        }
        self::check($rc, $this->label);
        if ($options->interpolation !== null) {
            self::check(orvo_set_player($h, ORVO_PLAYER_INTERP, $options->interpolation->playerValue()), $this->label);
        }
        if ($options->subsong !== null && $entry->entryPoint !== 0) {
            $rc = orvo_set_position($h, $entry->entryPoint);
            if ($rc < 0) {
                orvo_end_player($h);
                self::check($rc, $this->label);
            }
        }
        return $entry;
    }

    /** libxmp refuses "" as an invalid value; it is no module either. */
    private static function refuseEmpty(string $bytes, string $label): void
    {
        if ($bytes === '') {
            throw new NotAModuleException("$label is empty", -ORVO_ERROR_INVALID);
        }
    }

    /** @throws Exception for a negative libxmp code */
    private static function check(int $rc, string $subject): void
    {
        if ($rc < 0) {
            throw Exception::fromCode($rc, $subject);
        }
    }

    /** @param callable(resource): int $load */
    private static function load(callable $load, string $label): self
    {
        [$h, $warning] = Warnings::capture(static fn () => orvo_create_context());
        if ($h === false) {
            // A context takes libxmp memory too: orvo.memory_limit may have no room for one.
            throw $warning !== null
                ? Exception::fromCode(-ORVO_ERROR_SYSTEM, $label, $warning)
                : new PlayerException("no libxmp context for $label", -ORVO_ERROR_INTERNAL);
        }
        [$rc, $warning] = Warnings::capture(static fn (): int => $load($h));
        if ($rc !== 0) {
            $errno = orvo_syserrno();
            orvo_free_context($h);
            throw $rc === -ORVO_ERROR_SYSTEM && $warning === null
                ? SystemException::withErrno($label, $rc, $errno, null)
                : Exception::fromCode($rc, $label, $warning);
        }
        return new self($h, $label);
    }

    /** @param array{0: array{name: string, type: string}|int, 1: ?string} $result */
    private static function tested(array $result, string $label): TestResult
    {
        [$test, $warning] = $result;
        if (is_int($test)) {
            throw Exception::fromCode($test, $label, $warning);
        }
        return TestResult::fromArray($test);
    }
}
