<?php

declare(strict_types=1);

namespace Orvo;

/** One of a module's sub-songs (libxmp's sequences): where it starts, and libxmp's estimate of its length. */
final class Subsong
{
    public function __construct(
        public readonly int $index,
        /** The position in the order list it starts at. */
        public readonly int $entryPoint,
        /** libxmp's estimate of its playing time, in milliseconds; not where to stop. */
        public readonly int $durationMs,
    ) {
    }

    /**
     * The sub-songs of a record of either export: orvo_get_module_data()'s "seq_data" is a list
     * of sequences, orvo_get_module_info()'s the first sequence alone ([] when there is none).
     * @param array{seq_data: array<mixed>} $record
     * @return list<self>
     */
    public static function listOf(array $record): array
    {
        $sequences = $record['seq_data'];
        if (isset($sequences['entry_point'])) {
            $sequences = [$sequences];
        }
        $list = [];
        foreach (array_values($sequences) as $i => $seq) {
            $list[] = new self($i, $seq['entry_point'], $seq['duration']);
        }
        return $list;
    }
}
