<?php

/** @generate-class-entries */

/** @return list<string> */
function orvo_get_format_list(): array {}

/** @return resource|false */
function orvo_create_context() {}

/** @param resource $context */
function orvo_free_context($context): void {}

/** @return array{name: string, type: string}|int */
function orvo_test_module(string $path): array|int {}

/** @param resource $context */
function orvo_load_module($context, string $path): int {}

/** @param resource $context */
function orvo_load_module_from_memory($context, string $mem): int {}

/** @param resource $context */
function orvo_release_module($context): void {}

/**
 * @param resource $context
 * @return false|array{
 *     md5: string,
 *     vol_base: int,
 *     mod: array{
 *         name: string,
 *         type: string,
 *         pat: int,
 *         trk: int,
 *         chn: int,
 *         ins: int,
 *         smp: int,
 *         spd: int,
 *         bpm: int,
 *         len: int,
 *         rst: int,
 *         gvl: int,
 *         xxp: list<array{rows: int, index: int}>,
 *         xxt: list<array{rows: int, 0: array{note: int, ins: int, vol: int, fxt: int, fxp: int, f2t: int, f2p: int, _flag: int}}>,
 *         xxi: list<array{
 *             name: string,
 *             vol: int,
 *             nsm: int,
 *             rls: int,
 *             aei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             pei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             fei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             map: list<array{ins: int, xpo: int}>,
 *             sub: array{}|array{
 *                 vol: int, gvl: int, pan: int, xpo: int, fin: int, vwf: int, vde: int, vra: int,
 *                 vsw: int, rvv: int, sid: int, nna: int, dct: int, dca: int, ifc: int, ifr: int
 *             }
 *         }>,
 *         xxs: array{}|array{name: string, len: int, lps: int, lpe: int, flg: int, data: string},
 *         xxc: list<array{pan: int, vol: int, flg: int}>,
 *         xxo: string
 *     },
 *     comment: string,
 *     num_sequences: int,
 *     seq_data: array{}|array{entry_point: int, duration: int}
 * }
 */
function orvo_get_module_info($context): array|false {}

/** @param resource $context */
function orvo_start_player($context, int $rate, int $format): int {}

/** @param resource $context */
function orvo_play_frame($context): int {}

/**
 * @param resource $context
 * @return array{
 *     pos: int,
 *     pattern: int,
 *     row: int,
 *     num_rows: int,
 *     frame: int,
 *     speed: int,
 *     bpm: int,
 *     time: int,
 *     total_time: int,
 *     frame_time: int,
 *     buffer: string,
 *     buffer_size: int,
 *     total_size: int,
 *     volume: int,
 *     loop_count: int,
 *     virt_channels: int,
 *     virt_used: int,
 *     sequence: int,
 *     channel_info: list<array{
 *         period: int,
 *         position: int,
 *         pitchbend: int,
 *         note: int,
 *         instrument: int,
 *         sample: int,
 *         volume: int,
 *         pan: int,
 *         reserved: int,
 *         event: array{note: int, ins: int, vol: int, fxt: int, fxp: int, f2t: int, f2p: int, _flag: int}
 *     }>
 * }
 */
function orvo_get_frame_info($context): array {}

/** @param resource $context */
function orvo_end_player($context): void {}

/** @param resource $context */
function orvo_next_position($context): int {}

/** @param resource $context */
function orvo_prev_position($context): int {}

/** @param resource $context */
function orvo_set_position($context, int $pos): int {}

/** @param resource $context */
function orvo_stop_module($context): void {}

/** @param resource $context */
function orvo_restart_module($context): void {}

/** @param resource $context */
function orvo_seek_time($context, int $time): int {}

/** @param resource $context */
function orvo_channel_mute($context, int $chn, int $status): int {}

/** @param resource $context */
function orvo_channel_vol($context, int $chn, int $vol): int {}

/**
 * @param resource $context
 * @psalm-param array{note?: int, ins?: int, vol?: int, fxt?: int, fxp?: int, f2t?: int, f2p?: int, _flag?: int} $event
 */
function orvo_inject_event($context, int $chn, array $event): void {}

/** @param resource $context */
function orvo_set_instrument_path($context, string $path): int {}

/** @param resource $context */
function orvo_get_player($context, int $param): int {}

/** @param resource $context */
function orvo_set_player($context, int $param, int $val): int {}

/** @param resource $context */
function orvo_start_smix($context, int $nch, int $nsmp): int {}

/** @param resource $context */
function orvo_smix_play_instrument($context, int $ins, int $note, int $vol, int $chn): int {}

/** @param resource $context */
function orvo_smix_play_sample($context, int $ins, int $note, int $vol, int $chn): int {}

/** @param resource $context */
function orvo_smix_channel_pan($context, int $chn, int $pan): int {}

/** @param resource $context */
function orvo_smix_load_sample($context, int $num, string $path): int {}

/** @param resource $context */
function orvo_smix_release_sample($context, int $num): int {}

/** @param resource $context */
function orvo_end_smix($context): void {}

/**
 * @param resource $context
 * @return array{
 *     md5: string,
 *     vol_base: int,
 *     mod: array{
 *         name: string, type: string, pat: int, trk: int, chn: int, ins: int, smp: int,
 *         spd: int, bpm: int, len: int, rst: int, gvl: int,
 *         xxp: list<array{rows: int, index: list<int>}>,
 *         xxt: list<array{rows: int, events: list<array{note: int, ins: int, vol: int, fxt: int, fxp: int, f2t: int, f2p: int, _flag: int}>}>,
 *         xxi: list<array{
 *             name: string, vol: int, nsm: int, rls: int,
 *             aei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             pei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             fei: array{flg: int, npt: int, scl: int, sus: int, sue: int, lps: int, lpe: int, data: string},
 *             map: list<array{ins: int, xpo: int}>,
 *             sub: list<array{vol: int, gvl: int, pan: int, xpo: int, fin: int, vwf: int, vde: int, vra: int, vsw: int, rvv: int, sid: int, nna: int, dct: int, dca: int, ifc: int, ifr: int}>
 *         }>,
 *         xxs: list<array{name: string, len: int, lps: int, lpe: int, flg: int, data: string}>,
 *         xxc: list<array{pan: int, vol: int, flg: int}>,
 *         xxo: string
 *     },
 *     comment: string,
 *     num_sequences: int,
 *     seq_data: list<array{entry_point: int, duration: int}>
 * }|false
 */
function orvo_get_module_data($context, bool $sample_data = true): array|false {}

/** @return array{name: string, type: string}|int */
function orvo_test_module_from_memory(string $data): array|int {}

/** @param resource $context */
function orvo_play_buffer($context, int $size, int $loop = 0): string|int {}

/** @param resource $context */
function orvo_set_row($context, int $row): int {}

/** @param resource $context */
function orvo_set_tempo_factor($context, float $factor): int {}

/** @param resource $context */
function orvo_scan_module($context): void {}

function orvo_syserrno(): int {}

/** @param resource $context */
function orvo_get_tempo_factor($context): float {}

/** @param resource $context */
function orvo_set_tempo_factor_relative($context, float $factor): int {}

/** @param resource $context */
function orvo_get_tempo_factor_relative($context): float {}

/** @param resource $context */
function orvo_seek_time_frame($context, int $time): int {}
