/* The rules that keep libxmp 4.5 from being called with values or in states it does not check.
 *
 * Each check gives 0 when the call may go ahead, or the negative libxmp code the function returns
 * instead (the code libxmp itself uses for that kind of refusal). Each note records, after a call,
 * the state libxmp does not report. */
#ifndef ORVO_GUARDS_H
#define ORVO_GUARDS_H

#include "context.h"

namespace orvo_guard {

/* Module files: a regular file inside open_basedir. */
int check_module_path(const char *path);

/* Loading: notes what libxmp will make of the module's song message. head holds the first bytes of
 * the module image (fewer when it is shorter). */
void note_load(orvo_player &p, int result, const unsigned char *head, size_t len);
void note_load_file(orvo_player &p, int result, const char *path);
/* The loaded module's song message, as a C string that is safe to read. */
const char *module_comment(const orvo_player &p, const xmp_module_info &info);

/* Player. */
int check_start_player(orvo_player &p);
void note_start_player(orvo_player &p, int result);
void note_play_frame(orvo_player &p, int result);
void note_player_stopped(orvo_player &p);
int check_set_position(int pos);
/* Gives true when xmp_prev_position would never return; position then holds what to return. */
bool prev_position_hangs(orvo_player &p, int &position);
/* Gives false when no event may be injected; otherwise neutralises the effects that crash the
 * player and notes the event as pending until a frame is rendered. */
bool check_inject_event(orvo_player &p, int chn, xmp_event &e);
int check_set_player(orvo_player &p, int param, int val);

/* Second mixer. */
int check_start_smix(orvo_player &p, int nch, int nsmp);
void note_start_smix(orvo_player &p, int result, int nch, int nsmp);
bool may_end_smix(orvo_player &p);
/* Repair after xmp_end_smix on releases that keep the mixer's counts: calls libxmp. */
void reset_smix_counts(orvo_player &p);
void note_end_smix(orvo_player &p);
int check_smix_play_instrument(orvo_player &p, int ins, int note, int chn);
int check_smix_play_sample(orvo_player &p, int ins, int chn);
void note_smix_play(orvo_player &p, int result, int chn, bool sample);
int check_smix_channel_pan(orvo_player &p, int chn, int pan);
int check_smix_load_sample(orvo_player &p, int num, const char *path);
void note_smix_load_sample(orvo_player &p, int result, int num);
int check_smix_release_sample(orvo_player &p, int num);
void note_smix_release_sample(orvo_player &p, int result, int num);

} // namespace orvo_guard

#endif
