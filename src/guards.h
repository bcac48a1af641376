/* The rules that keep libxmp from being called with values or in states it does not check.
 *
 * Each check gives 0 when the call may go ahead, or the negative libxmp code the function returns
 * instead (the code libxmp itself uses for that kind of refusal). Each note records, after a call,
 * the state libxmp does not report, without calling libxmp to change anything. The repairs are the
 * steps that do call libxmp to put its state right; the handlers call them by name. Where libxmp
 * releases differ, the running one decides (release.h). */
#ifndef ORVO_GUARDS_H
#define ORVO_GUARDS_H

#include "context.h"
#include "module_head.h"

namespace orvo_guard {

/* Module files: a regular file inside open_basedir. */
int check_module_path(const char *path);
/* Testing a module file: a path check_module_path takes, holding no title length libxmp's format
 * tests would read as negative, and no file the running release's tests would unpack unsafely. */
int check_test_file(const char *path);
/* Loading a module file check_module_path takes: bytes the running release would load by writing
 * or reading past its buffers. */
int check_module_file(const char *path);

/* A test record for xmp_test_module or its from-memory form, marked so that the result shows
 * whether libxmp wrote the name. */
xmp_test_info test_record();
/* The result of a test: libxmp's error code, or "name" and "type". The ProWizard family's tests
 * copy a title buffer most of them never fill, so their name is "". */
/* Whether the file or image is an AMOS Music Bank whose song the test cannot read, so that it
 * writes no title. */
bool test_song_missing(const char *path);
bool test_song_missing(const char *mem, size_t len);
void test_result(int rc, const xmp_test_info &info, zval *return_value, bool song_missing);
/* Testing a module image: the same title-length refusal, from bytes, and on releases whose test
 * by path refuses short files, the same refusal of short images. */
int check_test_image(const char *mem, size_t len);
/* The first libxmp allocations of a load or test of the file or image whose head is given that
 * orvo.memory_limit may not refuse, as libxmp uses them unchecked: an image's handle from memory
 * before 4.6.2; the state of the bzip2 unpacker (every release) and of the xz one (before 4.6.0)
 * by path; all of an AMOS Music Bank's load, whose size the headers bound (declared_size.h). */
unsigned spared_allocations(const module_head &head, bool from_memory);
/* The size of a request of libxmp's load that a refusal would turn into a write through NULL:
 * the Megatracker loader's extra track, in every release (0: none). */
std::size_t spared_request(const module_head &head);

/* Loading from memory: an image of len bytes the running release would load with bytes it never
 * had, or by writing or reading past its buffers. */
int check_module_image(const module_head &head, const char *mem, size_t len);
/* Loading: notes what libxmp will make of the module's song message. */
void note_load(orvo_player &p, int result, const module_head &head);
/* Repair after a load on releases that leave the module unsafe to play or holding bytes the image
 * never had: reads libxmp's module record and changes it in place. */
void repair_loaded_module(orvo_player &p);
/* After a load and its repairs, on releases that play them unsafely: a module whose bytes were
 * hidden from the checks above (a packed file) and which holds what they would have refused. The
 * handler releases the module again. */
int check_loaded_module(orvo_player &p, const module_head &head);
/* The loaded module's song message, as a C string that is safe to read. */
const char *module_comment(const orvo_player &p, const xmp_module_info &info);

/* Player. */
int check_start_player(orvo_player &p);
void note_start_player(orvo_player &p, int result, int rate);
/* Repairs after a start libxmp accepted, in this order: events injected for a frame never rendered
 * are replaced by empty ones, the last session's row flow is cleared, and what the player was set
 * up for is probed. Each calls libxmp. */
void drop_pending_events(orvo_player &p);
void clear_flow(orvo_player &p);
void probe_started_mixing(orvo_player &p);
/* After the probe: on releases that need virtual channels for them, new-note actions are cleared
 * from a module the player started without any. Changes libxmp's module record. */
void drop_nna_without_virtual(orvo_player &p);
/* Last, a start whose flags would make the mixer read past samples (known only once started)
 * is refused: the handler ends the player again. */
int check_started_flags(orvo_player &p);
/* Then, on releases whose mixer does not bound its tick, a start whose module's tempo factor makes
 * the tick at 20 BPM longer than the mix buffer is refused the same way. */
int check_started_tempo(orvo_player &p);
void note_play_frame(orvo_player &p, int result);
void note_player_stopped(orvo_player &p);
int check_set_position(int pos);
/* A position whose order may lie in no sequence, on releases that then read past the player's
 * scan data. */
int check_position_sequence(orvo_player &p, int pos);
/* Rendering into a buffer of size bytes: a size the returned string can hold (0 to
 * play_buffer_max). */
constexpr int play_buffer_max = 1 << 24;
int check_play_buffer(int size);
/* After a buffer was filled, the frame record's buffer holds the last frame the player rendered:
 * the buffer takes what is left of a frame only after that frame was rendered. */
void note_play_buffer(orvo_player &p, int result, int size);
/* Moving to a row: one the current pattern has, on a playing player. */
int check_set_row(orvo_player &p, int row);
/* A tempo factor: on a playing player, a number the mixer's tick can hold at every rate and tempo
 * the player may reach. */
int check_set_tempo_factor(orvo_player &p, double factor);
/* Gives true when xmp_prev_position would never return; position then holds what to return. */
bool prev_position_hangs(orvo_player &p, int &position);
/* Refuses an event no channel may take; otherwise neutralises the effects that crash the player
 * and notes the event as pending until a frame is rendered. */
int check_inject_event(orvo_player &p, int chn, xmp_event &e);
int check_set_player(orvo_player &p, int param, int val);
void note_set_player(orvo_player &p, int result, int param, int val);

/* Second mixer. */
int check_start_smix(orvo_player &p, int nch, int nsmp);
void note_start_smix(orvo_player &p, int result, int nch, int nsmp);
int check_end_smix(orvo_player &p);
/* Repair after xmp_end_smix on releases that keep the mixer's counts: calls libxmp. */
void reset_smix_counts(orvo_player &p);
void note_end_smix(orvo_player &p);
int check_smix_play_instrument(orvo_player &p, int ins, int note, int chn);
/* A module instrument whose key gives a sample number the module does not have, on releases whose
 * mixer reads that sample before checking its number. */
int check_smix_instrument_sample(orvo_player &p, int ins, int note);
int check_smix_play_sample(orvo_player &p, int ins, int chn);
void note_smix_play(orvo_player &p, int result, int chn, bool sample);
int check_smix_channel_pan(orvo_player &p, int chn, int pan);
int check_smix_load_sample(orvo_player &p, int num, const char *path);
void note_smix_load_sample(orvo_player &p, int result, int num);
int check_smix_release_sample(orvo_player &p, int num);
void note_smix_release_sample(orvo_player &p, int result, int num);

} // namespace orvo_guard

#endif
