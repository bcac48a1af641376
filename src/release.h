/* The libxmp release the extension runs on, which may be newer or older than the headers it was
 * built with: the guards follow what the running release does. */
#ifndef ORVO_RELEASE_H
#define ORVO_RELEASE_H

#include "php_orvo.h"

namespace orvo_release {

/* Releases whose behaviour differs where the guards care, as xmp_vercode gives them. Where the
 * change was read only in a later release, the boundary is that release. Beside each, what hangs
 * on it: the guards that ask for it, the handlers that call them, and the tests of each side
 * (tests/NAME_before_BOUNDARY.phpt and NAME_from_BOUNDARY.phpt, whose rows are in
 * tests/guard_release_rows.inc). Once every supported release is past a boundary, its list is
 * what to drop. The tests read these names and values from this file. */

/* loader_fixes (4.6.0): faults a file reaches in the loaders and mixer of 4.5.
 * Guards: check_module_file and check_module_image (the XM orders, Coconizer, The Player,
 * Archimedes and MED synth table checks), check_test_image's short images, spared_allocations
 * (the bzip2 and xz unpackers' states by path, before 4.6.0 in a temporary file, from it in
 * memory), repair_loaded_module (ping-pong sustain, instruments without samples, Asylum effects
 * and the song scanned again after them, Lxx without an instrument, AMOS track rows, row delays
 * on loops from row 0), check_loaded_module's packed MED synth programs (load_guards.cpp);
 * nna_without_virtual by way
 * of check_inject_event and drop_nna_without_virtual, fixloop_reads_past by way of
 * check_start_player and check_set_player (player_guards.cpp); check_smix_instrument_sample
 * (smix_guards.cpp).
 * Handlers: orvo_load_module, orvo_load_module_from_memory, orvo_test_module_from_memory,
 * orvo_start_player, orvo_set_player, orvo_inject_event, orvo_smix_play_instrument.
 * Tests: guard_load_{before,from}_loader_fixes.phpt (load_repair_rows, nna_rows,
 * stray_mixer_sample_rows);
 * guard_load_bytes.phpt; module_records_match_reference.phpt (as_guarded). */
constexpr unsigned int loader_fixes = 0x040600;

/* checked_invert_loop (4.6.2; 4.6.0 and 4.6.1 unread): the funk repeat effect checks sample data.
 * Guards: check_start_player's looped sample without data (player_guards.cpp).
 * Handlers: orvo_start_player.
 * Tests: guard_player_{before,from}_checked_invert_loop.phpt (skipped_sample_rows). */
constexpr unsigned int checked_invert_loop = 0x040602;

/* checked_memory_handle (4.6.2; 4.6.0 and 4.6.1 unread): an image loaded or tested from memory
 * takes its handle in two blocks, and the second one is checked before use.
 * Guards: spared_allocations (load_guards.cpp), which keeps orvo.memory_limit from refusing
 * those two blocks before.
 * Handlers: orvo_load_module_from_memory, orvo_test_module_from_memory.
 * Tests: failed_allocations.phpt. */
constexpr unsigned int checked_memory_handle = 0x040602;

/* checked_ogg_samples (4.6.2; 4.6.1 unread): Ogg Vorbis samples of corrupt streams are refused.
 * Guards: ogg_unsafe by way of check_test_file, check_module_file and check_module_image
 * (load_guards.cpp).
 * Handlers: orvo_test_module, orvo_load_module, orvo_load_module_from_memory.
 * Tests: guard_load_bytes.phpt (the OXM refusal rows). */
constexpr unsigned int checked_ogg_samples = 0x040602;

/* fixed_dbm_med4 (4.6.2; 4.6.1 unread): DigiBooster effects and MED4 samples no longer fault the
 * player or the release of the module.
 * Guards: dbm_med4_unsafe by way of check_module_file and check_module_image (load_guards.cpp).
 * Handlers: orvo_load_module, orvo_load_module_from_memory.
 * Tests: guard_load_bytes.phpt (the DigiBooster and MED4 refusal rows). */
constexpr unsigned int fixed_dbm_med4 = 0x040602;

/* checked_tempo (4.6.2; libxmp's changelog dates the fix 4.6.1, whose code is unread; 4.6.0 still
 * overruns): the row and tempo-factor calls check the player's state and pattern, and the mixer
 * bounds its tick whatever the tempo factor, a module's own too. (A negative row is checked only
 * from 4.6.3: refused on every release.)
 * Guards: check_set_row's bytes before the order table, check_set_tempo_factor (player_guards.cpp);
 * med_tick_past_buffer by way of check_module_file and check_module_image (load_guards.cpp);
 * check_started_tempo (player_guards.cpp).
 * Handlers: orvo_set_row, orvo_set_tempo_factor, orvo_load_module, orvo_load_module_from_memory,
 * orvo_start_player.
 * Tests: guard_tempo_{before,from}_checked_tempo.phpt (tempo_factor_rows); guard_load_bytes.phpt
 * (the MED BPM mode rows, packed too). */
constexpr unsigned int checked_tempo = 0x040602;

/* checked_positions (4.6.3): position calls check their argument and stop over markers.
 * Guards: prev_position_hangs (player_guards.cpp).
 * Handlers: orvo_prev_position.
 * Tests: guard_positions_{before,from}_checked_positions.phpt (marker_position_rows). */
constexpr unsigned int checked_positions = 0x040603;

/* checked_sequences (4.7.1): orders that only a scan of no length reached are given the sequence
 * before them, and positions check the sequence.
 * Guards: check_position_sequence (player_guards.cpp).
 * Handlers: orvo_set_position.
 * Tests: guard_positions_{before,from}_checked_sequences.phpt (unscanned_order_rows). */
constexpr unsigned int checked_sequences = 0x040701;

/* smix_slots (4.7.1): the second mixer ends, releases and replaces its slots itself.
 * Guards: smix_keeps_slots by way of check_start_smix, check_end_smix and check_smix_load_sample
 * (smix_guards.cpp).
 * Handlers: orvo_start_smix, orvo_end_smix, orvo_smix_load_sample.
 * Tests: guard_smix_{before,from}_smix_slots.phpt (smix_slot_rows). */
constexpr unsigned int smix_slots = 0x040701;

/* checked_samples (4.7.1; 4.6.2 does not yet): every player checks a sample's number first.
 * Guards: check_set_player's stray sample index (player_guards.cpp).
 * Handlers: orvo_set_player.
 * Tests: guard_modes_{before,from}_checked_samples.phpt (stray_sample_rows). */
constexpr unsigned int checked_samples = 0x040701;

inline bool at_least(unsigned int vercode)
{
	return xmp_vercode >= vercode;
}

} // namespace orvo_release

#endif
