/* The second mixer's rules: started once, channels and slots in range, a WAV header it can take,
 * and no slot change while voices may play it. */
#include "guards.h"

#include "args.h"
#include "player_state.h"
#include "release.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace orvo_guard {

namespace {

/* From 4.7.1 a second-mixer start ends the previous mixer, an end resets the counts, a load
 * releases the slot first, and a release resets every voice whose sample pointer equals the
 * slot's. Some of those voices are free (for an empty slot, every free voice), and the reset of a
 * free voice writes before the virtual-channel table: no release or load while playing. */
bool smix_keeps_slots()
{
	return orvo_release::at_least(orvo_release::smix_slots);
}

/* Whether a module instrument played with this note makes the channel play one of the module's
 * samples. */
bool instrument_yields_sample(const xmp_module &mod, int ins, int note)
{
	int key = note == 0 ? 60 : note;
	if (key < 0 || key >= XMP_MAX_KEYS - 1) {
		return false;
	}
	const xmp_instrument &xxi = mod.xxi[ins];
	int sub = xxi.map[key].ins;
	if (xxi.sub == nullptr || sub >= xxi.nsm) {
		return false;
	}
	int sid = xxi.sub[sub].sid;
	return sid >= 0 && sid < mod.smp && mod.xxs[sid].len > 0;
}

/* The canonical WAV header: "RIFF", size, "WAVE", a 16-byte "fmt " chunk, then "data" and its size;
 * 44 bytes in all. */
constexpr size_t wav_header_size = 44;
constexpr size_t wav_wave_at = 8;
constexpr size_t wav_fmt_at = 12;
constexpr size_t wav_fmt_size_at = 16;
constexpr size_t wav_data_at = 36;
constexpr size_t wav_channels_at = 22;
constexpr size_t wav_rate_at = 24;
constexpr size_t wav_bits_at = 34;
constexpr size_t wav_data_size_at = 40;

/* The canonical header's fields; false for a file that has none. */
struct wav_header {
	uint32_t channels, rate, bits, size;
	uint64_t file_size;
};

bool read_wav_header(const char *path, wav_header &w)
{
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return false;
	}
	unsigned char h[wav_header_size];
	bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
	struct stat st;
	bool sized = fstat(fileno(f), &st) == 0;
	std::fclose(f);
	if (!read || !sized || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + wav_wave_at, "WAVE", 4) != 0
		|| std::memcmp(h + wav_fmt_at, "fmt ", 4) != 0 || read_le(h + wav_fmt_size_at, 4) != 16
		|| std::memcmp(h + wav_data_at, "data", 4) != 0) {
		return false;
	}
	w.channels = read_le(h + wav_channels_at, 2);
	w.rate = read_le(h + wav_rate_at, 4);
	w.bits = read_le(h + wav_bits_at, 2);
	w.size = read_le(h + wav_data_size_at, 4);
	w.file_size = static_cast<uint64_t>(st.st_size);
	return true;
}

/* Before 4.7.1 the second mixer reads a WAV through those fixed offsets and trusts every field:
 * accept mono 8- or 16-bit PCM whose data size fits in the file, laid out as the canonical header.
 * Later releases walk the chunks instead; with that layout they find the same data chunk, so the
 * header tells whether a load leaves the slot with data. */
bool wav_header_sane(const char *path)
{
	wav_header w;
	return read_wav_header(path, w) && w.channels == 1 && (w.bits == 8 || w.bits == 16) && w.rate >= 1000
		   && w.rate <= 192000 && w.size > 0 && w.size <= w.file_size - wav_header_size && w.size <= INT_MAX / 8;
}

} // namespace

/* Before 4.7.1 libxmp checks nothing here, and a second start would leak the first one's arrays;
 * later releases end the first mixer themselves. */
int check_start_smix(orvo_player &p, int nch, int nsmp)
{
	if (p.smix_started && !smix_keeps_slots()) {
		return -XMP_ERROR_STATE;
	}
	if (nch < 0 || nch > XMP_MAX_CHANNELS || nsmp < 0 || nsmp > ORVO_SMIX_MAX_SAMPLES) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

void note_start_smix(orvo_player &p, int result, int nch, int nsmp)
{
	if (result == 0) {
		p.smix_started = true;
		p.smix_channels = nch;
		p.smix_samples = nsmp;
		p.smix_filled.reset();
		p.smix_played_sample.reset();
	}
}

/* Ending the mixer while the player runs frees what its voices play. */
int check_end_smix(orvo_player &p)
{
	return p.smix_started && !playing(p) ? 0 : -XMP_ERROR_STATE;
}

/* Before 4.7.1 xmp_end_smix keeps its counts, so they are reset by an empty start, whose empty
 * arrays are released again. */
void reset_smix_counts(orvo_player &p)
{
	if (!smix_keeps_slots()) {
		xmp_start_smix(p.xmp, 0, 0);
		xmp_end_smix(p.xmp);
	}
}

void note_end_smix(orvo_player &p)
{
	p.smix_started = false;
	p.smix_channels = p.smix_samples = 0;
	p.smix_filled.reset();
	p.smix_played_sample.reset();
}

/* libxmp checks only upper bounds: a negative channel or index writes before its tables. */
int check_smix_play_instrument(orvo_player &p, int ins, int note, int chn)
{
	if (!playing(p) || !p.smix_started) {
		return -XMP_ERROR_STATE;
	}
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod == nullptr || chn < 0 || chn >= p.smix_channels || ins < 0 || ins >= mod->ins) {
		return -XMP_ERROR_INVALID;
	}
	/* A channel that last played a mixer sample looks its next sample up past the module's
	 * samples unless the instrument gives one of its own. */
	if (p.smix_played_sample[chn] && !instrument_yields_sample(*mod, ins, note)) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

/* Before 4.6.0 the mixer's event reader takes the sample a module instrument's key gives and reads
 * its length before it checks the number against the module's samples; an IT keyboard may name
 * samples the file does not have. Follows the reader: the key is the event's note byte less 1
 * (note 0 is middle C), and the instrument's key map picks the sub-instrument. */
int check_smix_instrument_sample(orvo_player &p, int ins, int note)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (orvo_release::at_least(orvo_release::loader_fixes) || mod == nullptr || ins < 0 || ins >= mod->ins) {
		return 0;
	}
	int event_note = ((note == 0 ? 60 : note) + 1) & 0xff;
	int key = event_note - 1;
	if (event_note == XMP_KEY_OFF || key < 0 || key >= XMP_MAX_KEYS) {
		return 0;
	}
	const xmp_instrument &xxi = mod->xxi[ins];
	int sub = xxi.map[key].ins;
	if (xxi.nsm <= 0 || xxi.sub == nullptr || sub == 0xff || sub >= xxi.nsm) {
		return 0;
	}
	int sid = xxi.sub[sub].sid;
	return sid < 0 || sid >= mod->smp ? -XMP_ERROR_INVALID : 0;
}

int check_smix_play_sample(orvo_player &p, int ins, int chn)
{
	if (!playing(p) || !p.smix_started) {
		return -XMP_ERROR_STATE;
	}
	if (chn < 0 || chn >= p.smix_channels || ins < 0 || ins >= p.smix_samples) {
		return -XMP_ERROR_INVALID;
	}
	/* The event names the sample by one byte, the module's instruments plus the index plus 1:
	 * past 255 it wraps round to one of the module's instruments. */
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	if (mod == nullptr || mod->ins + ins >= 255) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

void note_smix_play(orvo_player &p, int result, int chn, bool sample)
{
	if (result == 0) {
		p.smix_played_sample[chn] = sample;
		p.events_pending[module_channels(p) + chn] = true;
	}
}

/* The channel table exists only while playing, and libxmp checks only the upper bound. */
int check_smix_channel_pan(orvo_player &p, int chn, int pan)
{
	if (!playing(p) || !p.smix_started) {
		return -XMP_ERROR_STATE;
	}
	if (chn < 0 || chn >= p.smix_channels || pan < 0 || pan > 255) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

/* Slots exist only while the mixer is started. Before 4.7.1 loading into a filled slot leaks it;
 * from 4.7.1 the load first releases the slot, which must not happen while playing. The header
 * is checked on every release. */
int check_smix_load_sample(orvo_player &p, int num, const char *path)
{
	if (!p.smix_started) {
		return -XMP_ERROR_STATE;
	}
	if (num < 0 || num >= p.smix_samples) {
		return -XMP_ERROR_INVALID;
	}
	if (smix_keeps_slots() ? playing(p) : p.smix_filled[num]) {
		return -XMP_ERROR_STATE;
	}
	if (int rc = orvo_check_path(path, true)) {
		return rc;
	}
	return wav_header_sane(path) ? 0 : -XMP_ERROR_FORMAT;
}

void note_smix_load_sample(orvo_player &p, int result, int num)
{
	if (result == 0) {
		p.smix_filled[num] = true;
	}
}

/* A negative slot frees a stray pointer. While playing, before 4.7.1 a voice may still read the
 * sample; from 4.7.1 the release resets free voices too. */
int check_smix_release_sample(orvo_player &p, int num)
{
	if (!p.smix_started || playing(p)) {
		return -XMP_ERROR_STATE;
	}
	if (num < 0 || num >= p.smix_samples) {
		return -XMP_ERROR_INVALID;
	}
	return 0;
}

void note_smix_release_sample(orvo_player &p, int result, int num)
{
	if (result == 0) {
		p.smix_filled[num] = false;
	}
}

} // namespace orvo_guard
