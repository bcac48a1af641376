/* The rules that keep libxmp from being called with values or in states the running release does
 * not check: the player, positions, events and player parameters. */
#include "guards.h"

#include "player_state.h"
#include "release.h"
#include "track_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace orvo_guard {

namespace {

/* Effects whose parameters the player trusts: tempo 0 divides by zero (0xa2), a row delay after
 * a pattern loop at row 0 reads before the track (0x88), an IT tempo can outgrow the mix buffers
 * (0x87), 0xb2 indexes a 16x16 table with any parameter, and 0x15 looks up the channel's
 * instrument even when it has none yet (index -1). */
bool dangerous_effect(uint8_t fxt)
{
	return fxt == 0xa2 || fxt == 0x88 || fxt == 0x87 || fxt == 0xb2 || fxt == 0x15;
}

/* 0x83 4..6 set a new-note action that makes the next note move the old one to a free virtual
 * channel. Before 4.6.0 that channel is searched for past the end of the table when the player
 * started without any. */
bool nna_effect(uint8_t fxt, uint8_t fxp)
{
	return fxt == 0x83 && fxp >= 4 && fxp <= 6;
}

bool nna_without_virtual(const orvo_player &p, uint8_t fxt, uint8_t fxp)
{
	return nna_effect(fxt, fxp) && !p.started_virtual && !orvo_release::at_least(orvo_release::loader_fixes);
}

/* A pattern-loop end (0x0e 0x6x, x > 0). */
bool loop_end(uint8_t fxt, uint8_t fxp)
{
	return fxt == 0x0e && (fxp & 0xf0) == 0x60 && (fxp & 0x0f) != 0;
}

/* Whether any track of the module holds an IT row delay (0x88): a loop back to row 0 that ends on
 * a row with a row delay holds the player on row -1. */
bool module_has_row_delay(const xmp_module &mod)
{
	for (int t = 0; mod.xxt != nullptr && t < mod.trk; t++) {
		const xmp_track *track = mod.xxt[t];
		int rows = track != nullptr ? orvo_track_rows(*track) : 0;
		for (int r = 0; r < rows; r++) {
			if (track->event[r].fxt == 0x88 || track->event[r].f2t == 0x88) {
				return true;
			}
		}
	}
	return false;
}

/* Whether an effect (type and parameter) must arrive as no effect. */
bool neutralise(const orvo_player &p, const xmp_module &mod, uint8_t fxt, uint8_t fxp)
{
	return dangerous_effect(fxt) || nna_without_virtual(p, fxt, fxp)
		   || (loop_end(fxt, fxp) && module_has_row_delay(mod));
}

/* Modes whose mixing is the Amiga one (a Paula simulator per voice is set up at start for it). */
bool amiga_mode(int mode)
{
	return mode == XMP_MODE_NOISETRACKER || mode == XMP_MODE_PROTRACKER;
}

/* Whether the running player mixes the Amiga way: the A500 mixer is reported only for Amiga
 * mixing, so it is asked for once with that flag set, then the flags are put back. */
bool mixing_amiga(const orvo_player &p)
{
	int cflags = xmp_get_player(p.xmp, XMP_PLAYER_CFLAGS);
	xmp_set_player(p.xmp, XMP_PLAYER_CFLAGS, cflags | XMP_FLAGS_A500);
	bool amiga = xmp_get_player(p.xmp, XMP_PLAYER_MIXER_TYPE) != XMP_MIXER_STANDARD;
	xmp_set_player(p.xmp, XMP_PLAYER_CFLAGS, cflags);
	return amiga;
}

/* The Amiga (A500) mixer simulates Paula: within one output sample it reads every input sample
 * the step passes over, while a sample keeps only 4 guard samples past its end. So it stays
 * inside the buffer while the step (input samples per output sample, 428 * C4 rate / output rate
 * / period) is at most 4. On an Amiga-mixed module the period is clamped to that of the highest
 * note at the highest finetune (113.4 / 2^(1/12) = 107.0), vibrato takes at most 30 periods off
 * it (depth 15 of 255), an arpeggio then raises it by up to 15 semitones (31 with His Master's
 * Noise's mega-arpeggios), and the C4 rate is at most the NTSC one (8363). */
int a500_lowest_rate(const xmp_module &mod)
{
	constexpr double guard_samples = 4;
	constexpr double c4_period = 428;
	constexpr double c4_rate = 8363;
	constexpr double top_period = 107.0;
	constexpr double vibrato = 32;
	double semitones = std::strncmp(mod.type, "His Master's Noise", 18) == 0 ? 31 : 15;
	double period = (top_period - vibrato) / std::pow(2.0, semitones / 12);
	return static_cast<int>(std::ceil(c4_period * c4_rate / (guard_samples * period)));
}

/* Whether the A500 mixer would read past samples: flags asking for it on an Amiga-mixed player
 * whose rate is too low for the module. */
bool a500_reads_past(const orvo_player &p, const xmp_module &mod, int flags)
{
	return (flags & XMP_FLAGS_A500) != 0 && p.started_amiga && p.rate < a500_lowest_rate(mod);
}

/* Whether a sub-instrument names a sample past the module's: the IT player skips it, the others
 * read the sample's length before they check its index. */
bool stray_sample_index(const xmp_module &mod)
{
	for (int i = 0; mod.xxi != nullptr && i < mod.ins; i++) {
		const xmp_instrument &xxi = mod.xxi[i];
		for (int j = 0; xxi.sub != nullptr && j < xxi.nsm; j++) {
			if (xxi.sub[j].sid >= mod.smp) {
				return true;
			}
		}
	}
	return false;
}

/* Before 4.6.0 XMP_FLAGS_FIXLOOP halves the loop start where the mixer extends a ping-pong loop's
 * end over its mirrored copy: the end then lies past the copy. */
bool fixloop_reads_past(const xmp_module &mod, int flags)
{
	if (orvo_release::at_least(orvo_release::loader_fixes) || (flags & XMP_FLAGS_FIXLOOP) == 0) {
		return false;
	}
	for (int i = 0; mod.xxs != nullptr && i < mod.smp; i++) {
		if ((mod.xxs[i].flg & XMP_SAMPLE_LOOP_BIDIR) != 0) {
			return true;
		}
	}
	return false;
}

/* Whether a looped sample has no data (XMP_SMPCTL_SKIP was set at load): before 4.6.2 the
 * ProTracker "funk repeat" effect (E Fx) flips bytes in its loop through a null pointer. */
bool looped_sample_without_data(const xmp_module &mod)
{
	for (int i = 0; mod.xxs != nullptr && i < mod.smp; i++) {
		const xmp_sample &s = mod.xxs[i];
		if (s.data == nullptr && s.len > 0 && (s.flg & XMP_SAMPLE_LOOP) != 0) {
			return true;
		}
	}
	return false;
}

} // namespace

/* The module's channels and the second mixer's share 64-entry tables inside the player. */
int check_start_player(orvo_player &p)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod != nullptr && !orvo_release::at_least(orvo_release::checked_invert_loop)
		&& looped_sample_without_data(*mod)) {
		return -XMP_ERROR_STATE;
	}
	if (mod != nullptr && fixloop_reads_past(*mod, p.module_flags)) {
		return -XMP_ERROR_INVALID;
	}
	if (p.smix_started && module_channels(p) + p.smix_channels > XMP_MAX_CHANNELS) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

void note_start_player(orvo_player &p, int result, int rate)
{
	p.frame_ready = false;
	/* A start libxmp refuses leaves a running player as it was. */
	if (result == 0) {
		p.smix_played_sample.reset();
		p.rate = rate;
	}
}

/* Whether a player just started may keep its flags: Amiga mixing is known only once started. */
int check_started_flags(orvo_player &p)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	int flags = xmp_get_player(p.xmp, XMP_PLAYER_CFLAGS);
	return mod != nullptr && flags > 0 && a500_reads_past(p, *mod, flags) ? -XMP_ERROR_INVALID : 0;
}

/* Before 4.6.2 the mixer clears a tick of any length, and a module's own tempo factor (a MED song
 * in BPM mode with a beat of one line: the check of the bytes misses a packed file) can make the
 * tick at the slowest tempo the song may set (20 BPM) longer than the mix buffer. The frame time
 * libxmp gives for the start's tempo holds the factor: the tick at 20 BPM is the start's tick
 * scaled by its tempo over 20. A player whose tick would not fit is refused. */
int check_started_tempo(orvo_player &p)
{
	constexpr double slowest_tempo = 20;
	if (orvo_release::at_least(orvo_release::checked_tempo)) {
		return 0;
	}
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p.xmp, &fi);
	double tick = std::floor(p.rate * (fi.frame_time / 1e6) * std::max(1, fi.bpm) / slowest_tempo);
	return tick > XMP_MAX_FRAMESIZE / 2 ? -XMP_ERROR_INVALID : 0;
}

/* libxmp keeps an event injected for a frame that was never rendered, and plays it at the next
 * start, against whatever module is loaded by then: the checks it passed no longer hold. It is
 * replaced by an empty event. */
void drop_pending_events(orvo_player &p)
{
	for (int i = 0; i < XMP_MAX_CHANNELS; i++) {
		if (p.events_pending[i]) {
			xmp_event none{};
			xmp_inject_event(p.xmp, i, &none);
		}
	}
}

/* xmp_start_player leaves the last session's row flow as it was: a pattern loop due at the end of
 * the row (and a row delay) carry over, so the new module may be sent back to row "loop start - 1"
 * = -1 and held there, reading before every track. Setting the position to the start clears it
 * and plays exactly as the start would. */
void clear_flow(orvo_player &p)
{
	xmp_module_info info;
	if (loaded_module(p, info) != nullptr && info.seq_data != nullptr && info.num_sequences > 0) {
		xmp_set_position(p.xmp, info.seq_data[0].entry_point);
	}
}

/* Before 4.6.0 a voice given a new-note action other than a cut, by its sub-instrument, a
 * duplicate check or an effect, is moved to a free virtual channel searched for past the end of
 * the table when the player started without any. Those actions are cleared from the module. */
void drop_nna_without_virtual(orvo_player &p)
{
	if (p.started_virtual || orvo_release::at_least(orvo_release::loader_fixes)) {
		return;
	}
	xmp_module_info info;
	xmp_module *mod = loaded_module(p, info) != nullptr ? info.mod : nullptr;
	if (mod == nullptr) {
		return;
	}
	for (int i = 0; mod->xxi != nullptr && i < mod->ins; i++) {
		for (int j = 0; mod->xxi[i].sub != nullptr && j < mod->xxi[i].nsm; j++) {
			mod->xxi[i].sub[j].nna = XMP_INST_NNA_CUT;
			mod->xxi[i].sub[j].dct = XMP_INST_DCT_OFF;
		}
	}
	for (int t = 0; mod->xxt != nullptr && t < mod->trk; t++) {
		xmp_track *track = mod->xxt[t];
		int rows = track != nullptr ? orvo_track_rows(*track) : 0;
		for (int r = 0; r < rows; r++) {
			xmp_event &e = track->event[r];
			if (nna_effect(e.fxt, e.fxp)) {
				e.fxt = e.fxp = 0;
			}
			if (nna_effect(e.f2t, e.f2p)) {
				e.f2t = e.f2p = 0;
			}
		}
	}
}

/* What the started player was set up for: virtual channels beyond the module's and the mixer's,
 * and Amiga mixing (asked for with the A500 flag set for a moment). */
void probe_started_mixing(orvo_player &p)
{
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p.xmp, &fi);
	p.started_virtual = fi.virt_channels > module_channels(p) + p.smix_channels;
	p.started_amiga = mixing_amiga(p);
}

void note_play_frame(orvo_player &p, int result)
{
	p.frame_ready = result == 0;
	if (result == 0) {
		p.events_pending.reset();
	}
}

void note_player_stopped(orvo_player &p)
{
	p.frame_ready = false;
}

/* Before 4.6.3 libxmp checks only the upper bound, and a negative position reads before the order
 * table; later releases refuse it with the same code. */
int check_set_position(int pos)
{
	return pos < 0 ? -XMP_ERROR_INVALID : 0;
}

/* Before 4.7.1, orders of no pattern that only a scan of no length reaches (after the last
 * sequence's) keep that scan's number, one past the sequences: a position set there reads the
 * player's scan data past its end, in the call and in every frame after it. The orders sure to
 * belong to a sequence are those of patterns, and those of no pattern from a sequence's entry
 * point up to its first pattern, which the sequence's scan takes before anything can jump. */
int check_position_sequence(orvo_player &p, int pos)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	int len = mod == nullptr ? 0 : std::min(mod->len, static_cast<int>(sizeof mod->xxo));
	if (orvo_release::at_least(orvo_release::checked_sequences) || !playing(p) || pos < 0 || pos >= len
		|| mod->xxo[pos] < mod->pat) {
		return 0;
	}
	for (int s = 0; info.seq_data != nullptr && s < info.num_sequences; s++) {
		int order = info.seq_data[s].entry_point;
		for (; order >= 0 && order < len && order <= pos && mod->xxo[order] >= mod->pat; order++) {
			if (order == pos) {
				return 0;
			}
		}
	}
	return -XMP_ERROR_INVALID;
}

int check_play_buffer(int size)
{
	return size < 0 || size > play_buffer_max ? -XMP_ERROR_INVALID : 0;
}

void note_play_buffer(orvo_player &p, int result, int size)
{
	if (result == 0 && size > 0) {
		p.frame_ready = true;
	}
}

/* libxmp plays the row in the pattern of the current order, which the frame record gives (0 while
 * the player stands before the order list, after a restart or stop). Before 4.6.2 it checks
 * neither a negative row nor a pattern past the module's, and there, before the order list, it
 * bounds the row by the pattern named by one of the two bytes before the order table: those must
 * name patterns too. */
int check_set_row(orvo_player &p, int row)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod == nullptr || !playing(p)) {
		return -XMP_ERROR_STATE;
	}
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p.xmp, &fi);
	if (fi.pos < 0 || fi.pos >= static_cast<int>(sizeof mod->xxo) || mod->xxp == nullptr) {
		return -XMP_ERROR_STATE;
	}
	int pattern = mod->xxo[fi.pos];
	if (pattern >= mod->pat || mod->xxp[pattern] == nullptr) {
		return -XMP_ERROR_INVALID;
	}
	if (fi.pos == 0 && !orvo_release::at_least(orvo_release::checked_tempo)) {
		const unsigned char *orders = reinterpret_cast<const unsigned char *>(mod) + offsetof(xmp_module, xxo);
		if (orders[-1] >= mod->pat || orders[-2] >= mod->pat) {
			return -XMP_ERROR_INVALID;
		}
	}
	return row < 0 || row >= mod->xxp[pattern]->rows ? -XMP_ERROR_INVALID : 0;
}

namespace {

/* The tick libxmp mixes, in output samples: rate * 10 * factor * 250 / bpm / 1000. */
double tick_samples(double rate, double factor, double bpm)
{
	return rate * factor * 2.5 / bpm;
}

} // namespace

/* Before 4.6.2 libxmp checks the factor's tick only at the current rate and tempo, keeps the
 * factor for later starts, and lets the mixer fill a tick of any size: a factor that is not a
 * number, or whose tick overflows an int, passes its check and makes the mixer clear a negative
 * length of its buffer. Later tempo changes (down to 20 BPM, or the module's own lower tempo) and a
 * start at the highest rate must still fit the mix buffer, and the shortest tick (255 BPM at the
 * lowest rate) must hold a sample: a tick of none never fills a buffer. Releases from 4.6.2 check
 * the state and the number, and bound the tick in the mixer. The code is libxmp's for a factor it
 * refuses. */
int check_set_tempo_factor(orvo_player &p, double factor)
{
	if (orvo_release::at_least(orvo_release::checked_tempo)) {
		return 0;
	}
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod == nullptr || !playing(p)) {
		return -XMP_ERROR_STATE;
	}
	if (!(factor > 0)) {
		return -1;
	}
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p.xmp, &fi);
	constexpr double lowest_tempo = 20;
	constexpr double highest_tempo = 255;
	double slowest = std::min({lowest_tempo, static_cast<double>(fi.bpm), static_cast<double>(mod->bpm)});
	if (slowest < 1) {
		return -1;
	}
	bool fits = tick_samples(XMP_MAX_SRATE, factor, slowest) <= XMP_MAX_FRAMESIZE / 2;
	bool holds_sample = tick_samples(XMP_MIN_SRATE, factor, highest_tempo) >= 1;
	return fits && holds_sample ? 0 : -1;
}

/* Before 4.6.3, going back over 0xfe marker orders never ends when only markers lie between the
 * current order and the sequence's entry order. */
bool prev_position_hangs(orvo_player &p, int &position)
{
	if (orvo_release::at_least(orvo_release::checked_positions) || !playing(p)) {
		return false;
	}
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p.xmp, &fi);
	if (mod == nullptr || info.seq_data == nullptr || fi.sequence < 0 || fi.sequence >= info.num_sequences) {
		return false;
	}
	int entry = info.seq_data[fi.sequence].entry_point;
	if (fi.pos <= entry || fi.pos > mod->len || entry < 0) {
		return false;
	}
	for (int ord = fi.pos - 1; ord >= entry; ord--) {
		if (mod->xxo[ord] != 0xfe) {
			return false;
		}
	}
	position = fi.pos;
	return true;
}

/* libxmp writes the event at any channel offset: only the module's channels of a playing player
 * take one. */
int check_inject_event(orvo_player &p, int chn, xmp_event &e)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod == nullptr || !playing(p)) {
		return -XMP_ERROR_STATE;
	}
	if (chn < 0 || chn >= mod->chn) {
		return -XMP_ERROR_INVALID;
	}
	if (neutralise(p, *mod, e.fxt, e.fxp)) {
		e.fxt = e.fxp = 0;
	}
	if (neutralise(p, *mod, e.f2t, e.f2p)) {
		e.f2t = e.f2p = 0;
	}
	p.events_pending[chn] = true;
	return 0;
}

void note_set_player(orvo_player &p, int result, int param, int val)
{
	if (result != 0) {
		return;
	}
	if (param == XMP_PLAYER_FLAGS) {
		p.player_flags = val;
	} else if (param == XMP_PLAYER_CFLAGS) {
		p.module_flags = val;
	}
}

int check_set_player(orvo_player &p, int param, int val)
{
	switch (param) {
	case XMP_PLAYER_VOICES:
		/* Unchecked by libxmp: a negative count breaks the start, a huge one exhausts memory. */
		return val >= 0 && val <= 1024 ? 0 : -XMP_ERROR_INVALID;
	case XMP_PLAYER_MODE: {
		if (!playing(p) || val == XMP_MODE_AUTO) {
			return 0;
		}
		/* The voices were set up at start for one kind of mixing. Before 4.7.1 only the IT
		 * player checks sample numbers before it reads a sample. (A player started without
		 * virtual channels plays IT mode as it is: what would need them is cleared at start.) */
		bool it_mode = val == XMP_MODE_IT || val == XMP_MODE_ITSMP;
		if (amiga_mode(val) != p.started_amiga) {
			return -XMP_ERROR_STATE;
		}
		xmp_module_info info;
		const xmp_module *mod = loaded_module(p, info);
		if (!it_mode && mod != nullptr && !orvo_release::at_least(orvo_release::checked_samples)
			&& stray_sample_index(*mod)) {
			return -XMP_ERROR_STATE;
		}
		return 0;
	}
	case XMP_PLAYER_CFLAGS: {
		xmp_module_info info;
		const xmp_module *mod = loaded_module(p, info);
		bool reads_past =
			mod != nullptr && playing(p) && (fixloop_reads_past(*mod, val) || a500_reads_past(p, *mod, val));
		return reads_past ? -XMP_ERROR_INVALID : 0;
	}
	default:
		return 0;
	}
}

} // namespace orvo_guard
