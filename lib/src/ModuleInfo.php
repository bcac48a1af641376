<?php

declare(strict_types=1);

namespace Orvo;

/** What a loaded module says of itself, read once from its record. */
final class ModuleInfo
{
    /**
     * @param list<string> $sampleNames each sample's name as the file holds it (SampleNames::of)
     * @param list<string> $instrumentNames each instrument's name, as libxmp keeps it
     * @param list<Subsong> $subsongs
     */
    public function __construct(
        public readonly string $title,
        /** libxmp's description of the format and its tracker ("Protracker M.K."). */
        public readonly string $type,
        public readonly Tracker $tracker,
        public readonly int $channels,
        public readonly int $patterns,
        public readonly int $instruments,
        public readonly int $samples,
        /** The song message, with line ends as "\n"; "" when there is none. */
        public readonly string $message,
        /** libxmp's estimate of the first sub-song's length, in milliseconds. */
        public readonly int $durationMs,
        public readonly array $sampleNames,
        public readonly array $instrumentNames,
        public readonly array $subsongs,
    ) {
    }

    /**
     * From a record of orvo_get_module_data(), which holds every sample and sequence (that of
     * orvo_get_module_info() keeps only the first of each).
     * @param array{mod: array<string, mixed>, comment: string, seq_data: array<mixed>} $record
     */
    public static function fromRecord(array $record): self
    {
        $mod = $record['mod'];
        $subsongs = Subsong::listOf($record);
        return new self(
            $mod['name'],
            $mod['type'],
            Tracker::fromType($mod['type']),
            $mod['chn'],
            $mod['pat'],
            $mod['ins'],
            $mod['smp'],
            rtrim(str_replace(["\r\n", "\r"], "\n", $record['comment'])),
            $subsongs[0]->durationMs ?? 0,
            SampleNames::of($mod),
            array_values(array_column($mod['xxi'], 'name')),
            $subsongs,
        );
    }
}
