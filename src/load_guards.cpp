/* Loading: what the running libxmp makes of a module image that the guards must know or repair. */
#include "guards.h"

#include "args.h"
#include "module_bytes.h"
#include "release.h"
#include "track_rows.h"

#include <climits>
#include <cstdio>
#include <cstring>
#ifdef HAVE_MALLOC_H
#include <malloc.h>
#endif

namespace orvo_guard {

namespace {

/* Impulse Tracker header: "IMPM", then fields at fixed offsets of a 192-byte block. */
constexpr size_t it_header_size = 192;
constexpr size_t it_special_at = 0x2e;        /* bit 0: a song message is attached */
constexpr size_t it_message_length_at = 0x36; /* 16 bits */

/* Fast Tracker II header: "Extended Module: ", then at 60 the size of the rest of the header
 * (counted from 60, 20 bytes before the order table), and at 64 the song length. */
constexpr size_t xm_header_size_at = 60;
constexpr size_t xm_song_length_at = 64;
constexpr size_t xm_orders_from_header_size = 20;

/* MED and OctaMED header: "MMD0" to "MMD3" or "MMDC", at 32 the offset of the extension block,
 * which holds at 44 the offset of the song name and at 48 its length (big-endian). */
constexpr long med_expdata_at = 32;
constexpr uint32_t med_songname_in_expdata = 44;

/* Epic MegaGames MASI (PSM) header: "PSM ", three bytes and a zero, "FILE", four bytes, then at 16
 * the size of a chunk to skip, after which a "TITL" chunk gives the title's length (little-endian). */
constexpr long psm_skip_size_at = 16;

/* Coconizer header: 0x84 or 0x88 (the channels), a 20-byte title holding a carriage return, the
 * instrument count, then at 24 the offset of the order list, which 0xff ends. */
constexpr size_t coco_instruments_at = 21;
constexpr size_t coco_orders_at = 24;
constexpr uint32_t coco_offset_min = 64;
constexpr uint32_t coco_offset_max = 0x100000;

/* The Player 5.0A and 6.0A (packed Protracker modules without a signature): the offset of the
 * sample data (big-endian), the pattern count, the sample count (low 6 bits), then per sample
 * 6 bytes: size, finetune, volume, loop start. */
constexpr size_t theplayer_patterns_at = 2;
constexpr size_t theplayer_samples_at = 3;
constexpr size_t theplayer_sample_size = 6;
/* Before 4.6.0 the depacker keeps 64 patterns' worth of tracks: later patterns write past it. */
constexpr int theplayer_patterns_kept = 64;

/* A 32-bit field at pos, read as libxmp's file reader reads it: all bits set when the module ends
 * before its last byte. */
uint32_t read_field(const orvo_image_bytes &src, long pos, bool big_endian)
{
	unsigned char b[4];
	if (pos < 0 || src.read(static_cast<size_t>(pos), b, 4) != 4) {
		return 0xffffffff;
	}
	return big_endian ? read_be(b, 4) : read_le(b, 4);
}

/* The title length the MED and OctaMED format tests read; their offsets wrap at 32 bits. */
int32_t med_title_length(const orvo_image_bytes &f)
{
	uint32_t expdata = read_field(f, med_expdata_at, true);
	if (expdata == 0) {
		return 0;
	}
	uint32_t name_at = expdata + med_songname_in_expdata;
	return static_cast<int32_t>(read_field(f, long{name_at} + 4, true));
}

/* The title length the MASI format test reads: its skip is signed, and a seek before the start
 * leaves the position where it was. */
int32_t psm_title_length(const orvo_image_bytes &f)
{
	long at = psm_skip_size_at + 4 + static_cast<int32_t>(read_field(f, psm_skip_size_at, false));
	if (at < 0) {
		at = psm_skip_size_at + 4;
	}
	if (read_field(f, at, true) != 0x5449544c) { /* "TITL" */
		return 0;
	}
	return static_cast<int32_t>(read_field(f, at + 4, false));
}

bool has_magic(const module_head &head, const char *magic)
{
	size_t n = std::strlen(magic);
	return head.len >= n && std::memcmp(head.bytes, magic, n) == 0;
}

/* The AMOS Music Bank test writes a title only from the bank's song, and none before 4.6.0: the
 * name is otherwise the uninitialised buffer of libxmp's test. */
bool untitled_test(const xmp_test_info &info, bool amos_song_missing)
{
	return (amos_song_missing || !orvo_release::at_least(orvo_release::loader_fixes))
		   && std::strncmp(info.type, "AMOS Music Bank", sizeof info.type) == 0;
}

bool is_xm(const module_head &head)
{
	return has_magic(head, "Extended Module: ") && head.len >= xm_song_length_at + 2;
}

/* Before 4.6.0 the XM loader copies the song length's worth of orders from a stack table that the
 * file filled only as far as its header reached, and scans the rest as orders. */
bool xm_orders_past_header(const module_head &head)
{
	if (!is_xm(head)) {
		return false;
	}
	uint32_t header_size = read_le(head.bytes + xm_header_size_at, 4);
	uint32_t song_length = read_le(head.bytes + xm_song_length_at, 2);
	return header_size >= xm_orders_from_header_size && header_size - xm_orders_from_header_size < song_length;
}

/* Before 4.6.0 the Coconizer loader stores orders until a 0xff, which a missing end (reads past the
 * file give 0) lets run past the 256 of the module record. */
bool coco_orders_unended(const module_head &head, const orvo_image_bytes &image)
{
	if (head.len < coco_orders_at + 4 || (head.bytes[0] != 0x84 && head.bytes[0] != 0x88)
		|| std::memchr(head.bytes + 1, 0x0d, 20) == nullptr || head.bytes[coco_instruments_at] == 0
		|| head.bytes[coco_instruments_at] > 100) {
		return false;
	}
	uint32_t orders_at = read_le(head.bytes + coco_orders_at, 4);
	if (orders_at < coco_offset_min || orders_at > coco_offset_max) {
		return false;
	}
	unsigned char orders[256];
	size_t n = image.read(orders_at, orders, sizeof orders);
	return std::memchr(orders, 0xff, n) == nullptr;
}

/* Before 4.6.0 The Player's depacker writes patterns past the 64 it keeps: a header its format
 * test takes (counts, volumes, finetunes, sample sizes and the sample data's offset) with more. */
bool theplayer_patterns_past_kept(const module_head &head)
{
	if (head.len < theplayer_samples_at + 1) {
		return false;
	}
	int patterns = head.bytes[theplayer_patterns_at];
	int samples = head.bytes[theplayer_samples_at] & 0x3f;
	size_t headers = theplayer_samples_at + 1 + samples * theplayer_sample_size;
	if (patterns < theplayer_patterns_kept || patterns > 0x7f || samples == 0 || samples > 0x1f || head.len < headers) {
		return false;
	}
	for (int i = 0; i < samples; i++) {
		const unsigned char *s = head.bytes + theplayer_samples_at + 1 + i * theplayer_sample_size;
		uint32_t size = read_be(s, 2);
		uint32_t loop_start = read_be(s + 4, 2);
		if (s[2] > 0x0f || s[3] > 0x40 || size == 0 || (size > 0x8000 && size <= 0xffdf)
			|| (loop_start != 0xffff && loop_start >= size)
			|| (size > 0xffdf && 0xffff - size > static_cast<uint32_t>(samples))) {
			return false;
		}
	}
	return read_be(head.bytes, 2) >= headers + patterns * 8u;
}

uint32_t image_le(const orvo_image_bytes &image, size_t pos, int bytes)
{
	unsigned char b[4] = {0, 0, 0, 0};
	image.read(pos, b, static_cast<size_t>(bytes));
	return read_le(b, bytes);
}

/* Whether an XM holds an Ogg Vorbis sample (an OXM): walked as libxmp's OXM test walks it, from the
 * patterns' sizes to each instrument's sample headers, then the start of each sample's data. */
bool xm_holds_ogg(const module_head &head, const orvo_image_bytes &image)
{
	constexpr size_t patterns_at = 70;
	constexpr size_t instruments_at = 72;
	constexpr size_t sample_header_size = 40;
	if (!is_xm(head) || head.len < instruments_at + 2) {
		return false;
	}
	uint32_t patterns = read_le(head.bytes + patterns_at, 2);
	uint32_t instruments = read_le(head.bytes + instruments_at, 2);
	if (patterns > 256 || instruments > 128) {
		return false;
	}
	uint64_t at = xm_header_size_at + uint64_t{read_le(head.bytes + xm_header_size_at, 4)};
	for (uint32_t i = 0; i < patterns && at < image.size(); i++) {
		at += image_le(image, at, 4) + image_le(image, at + 7, 2);
	}
	for (uint32_t i = 0; i < instruments && at < image.size(); i++) {
		uint32_t size = image_le(image, at, 4);
		uint32_t samples = image_le(image, at + 27, 2);
		if (size > 263 || samples > 255) {
			return false;
		}
		at += size;
		uint64_t data = at + uint64_t{samples} * sample_header_size;
		for (uint32_t j = 0; j < samples && data < image.size(); j++) {
			unsigned char id[4];
			if (image.read(data + 4, id, 4) == 4 && std::memcmp(id, "OggS", 4) == 0) {
				return true;
			}
			data += image_le(image, at + j * sample_header_size, 4);
		}
		at = data;
	}
	return false;
}

/* Ogg Vorbis samples: before 4.6.0 their decoder runs on a test or a load by path (an unpacker),
 * then on every load until 4.6.2; a corrupt stream faults it. */
bool ogg_unsafe(const module_head &head, const orvo_image_bytes &image, bool by_path)
{
	if (orvo_release::at_least(orvo_release::checked_ogg_samples)
		|| (!by_path && !orvo_release::at_least(orvo_release::loader_fixes))) {
		return false;
	}
	return xm_holds_ogg(head, image);
}

/* Archimedes Tracker: "MUSX", its size, then chunks of a 4-byte name and a little-endian size. Before
 * 4.6.0 the loader takes a second channel count (MVOX) or pattern count (PNUM) before refusing it,
 * so that the patterns it already made no longer match the counts it frees them by; later releases
 * refuse such files. */
bool arch_counts_repeated(const module_head &head, const orvo_image_bytes &image)
{
	constexpr size_t chunks_at = 8;
	constexpr int chunks_max = 4096;
	if (!has_magic(head, "MUSX")) {
		return false;
	}
	int channels = 0;
	int patterns = 0;
	uint64_t at = chunks_at;
	for (int n = 0; n < chunks_max && at + 8 <= image.size(); n++) {
		unsigned char chunk[8];
		image.read(at, chunk, sizeof chunk);
		channels += std::memcmp(chunk, "MVOX", 4) == 0;
		patterns += std::memcmp(chunk, "PNUM", 4) == 0;
		if (channels > 1 || patterns > 1) {
			return true;
		}
		at += sizeof chunk + uint64_t{read_le(chunk + 4, 4)};
	}
	return false;
}

/* DigiBooster Pro ("DBM0") and MED4 ("MED" 4) modules: before 4.6.2 effects the DigiBooster loader
 * converts divide by zero in play, and a MED4 instrument list its loader counts differently on its
 * two passes writes samples past the sample table. Neither is told from the bytes cheaply: the
 * formats are refused on those releases. */
bool dbm_med4_unsafe(const module_head &head)
{
	return !orvo_release::at_least(orvo_release::fixed_dbm_med4)
		   && (has_magic(head, "DBM0") || (head.len >= 4 && std::memcmp(head.bytes, "MED\x04", 4) == 0));
}

/* MED and OctaMED songs (MMD0 to MMD3, and MMDC, which 4.6.0 loads): at 8 the offset of the
 * song, which holds its flags at 767 and 768 (bit 6 of the first: 5 to 8 channel mode; of the
 * second, bit 5: BPM mode, bits 0-4: the beat length in lines, less one). In BPM mode the loaders
 * set a tempo factor of 4 / beat length (the 5 to 8 channel mode keeps the usual one), and before
 * 4.6.2 the mixer clears a tick of any length: with a beat of one line the tick at the lowest tempo
 * the song may set (20 BPM, 22,050 frames at 44.1 kHz) runs past the mix buffer. Such songs are
 * refused. The offset is signed: a seek before the start fails and leaves the song to be read
 * after the 52-byte header. */
bool med_tick_past_buffer(const module_head &head, const orvo_image_bytes &image)
{
	constexpr long song_at = 8;
	constexpr uint64_t header_size = 52;
	constexpr uint32_t flags_in_song = 767;
	constexpr unsigned char eight_channels = 0x40;
	constexpr unsigned char bpm_mode = 0x20;
	constexpr unsigned char beat_mask = 0x1f;
	if (!has_magic(head, "MMD0") && !has_magic(head, "MMD1") && !has_magic(head, "MMD2") && !has_magic(head, "MMD3")
		&& !has_magic(head, "MMDC")) {
		return false;
	}
	unsigned char flags[2];
	int32_t song = static_cast<int32_t>(read_field(image, song_at, true));
	uint64_t at = (song < 0 ? header_size : static_cast<uint64_t>(song)) + flags_in_song;
	if (image.read(at, flags, sizeof flags) != sizeof flags) {
		return false;
	}
	return (flags[0] & eight_channels) == 0 && (flags[1] & bpm_mode) != 0 && (flags[1] & beat_mask) == 0;
}

/* The programs of a MED synth or hybrid instrument: its volume and waveform tables as the file
 * holds them, and its waveforms (the sub-instruments an envelope command names). */
struct med_synth_tables {
	unsigned char volume[128];
	unsigned char waveform[128];
	int volume_length;
	int waveform_length;
	int waveforms;
};

/* Table positions a channel's programs may stand at: [0] of the volume table, [1] of the waveform
 * table; the highest waveform an envelope command named; whether an arpeggio started. */
struct med_reach {
	static constexpr int positions = 256 + 2;
	bool at[2][positions] = {};
	int envelope = -1;
	bool arpeggio = false;
};

/* Whether the player of releases before 4.6.0 reads both tables within their lengths, from the
 * positions reach holds on: it reads an entry, then its argument, with no bound, follows jumps to
 * any position an argument gives (within the table, or into the other through JWS and JVS), and,
 * after an arpeggio (ARP), scans for its end (ARE) without one. A jump that lands on another
 * breaks off there, before that one's argument, which the next tick reads as an entry; an END or
 * HLT is read again each tick. The envelope commands (EN1, EN2) must name a waveform the
 * instrument has. Every position a program may reach is walked once and added to reach. */
bool med_tables_bounded(const med_synth_tables &t, med_reach &reach)
{
	constexpr int positions = med_reach::positions;
	bool seen[2][positions] = {};
	int queue[2 * positions];
	int queued = 0;
	auto visit = [&](int table, int pos) {
		if (!seen[table][pos]) {
			seen[table][pos] = true;
			reach.at[table][pos] = true;
			queue[queued++] = table * positions + pos;
		}
	};
	for (int table = 0; table < 2; table++) {
		for (int pos = 0; pos < positions; pos++) {
			if (reach.at[table][pos]) {
				visit(table, pos);
			}
		}
	}
	if (reach.envelope >= t.waveforms) {
		return false;
	}
	while (queued > 0) {
		int table = queue[--queued] / positions;
		int pos = queue[queued] % positions;
		const unsigned char *program = table == 0 ? t.volume : t.waveform;
		int length = table == 0 ? t.volume_length : t.waveform_length;
		if (pos >= length) {
			return false;
		}
		int b = program[pos];
		if (b == 0xff || b == 0xfb || (table == 1 && b == 0xfd)) { /* END, HLT; ARE */
			if (b == 0xfd) {
				visit(table, pos + 1);
			}
			continue;
		}
		bool takes_argument = b >= 0xf0 && (b <= 0xf5 || b == 0xfa || b == 0xfe || (table == 1 && b == 0xf7));
		if (b == 0xfc && table == 1) { /* ARP: the arpeggio from pos + 1, its end searched from pos + 2 */
			int end = pos + 2;
			while (end < length && program[end] != 0xfd) {
				end++;
			}
			if (end >= length) {
				return false;
			}
			reach.arpeggio = true;
			visit(table, end + 1);
			continue;
		}
		if (!takes_argument) {
			visit(table, pos + 1);
			continue;
		}
		if (pos + 1 >= length) {
			return false;
		}
		int argument = program[pos + 1];
		if (b == 0xfe) { /* JMP (a waveform JMP to 0xff stays on its argument) */
			if (table == 1 && argument == 0xff) {
				visit(table, pos + 1);
			} else {
				visit(table, argument);
				if (argument < length && program[argument] == 0xfe) {
					visit(table, argument + 1);
				}
			}
			continue;
		}
		if (table == 0 && (b == 0xf4 || b == 0xf5)) { /* EN1, EN2 */
			if (argument >= t.waveforms) {
				return false;
			}
			reach.envelope = std::max(reach.envelope, argument);
		}
		if (b == 0xfa && argument != 0) { /* JWS, JVS */
			visit(1 - table, argument);
		}
		visit(table, pos + 2);
	}
	return true;
}

/* Whether a MED song's blocks hold a delayed note (1Fxy with x set, or 0F F2) that names an
 * instrument: the player then reads it past the row's first tick, and the instrument it names
 * takes over the programs' positions (and envelope) of the channel's instrument before it. The
 * block table's offset is at 16, the song's block count at 504 of the song; a block of MMD0 gives
 * its track and line counts (less one) in a byte each, then events of 3 bytes (the note in the
 * low 6 bits of the first, the instrument in its 2 high bits and the high nibble of the second,
 * whose low nibble is the command, the third its argument); a block of the later formats gives
 * both counts in 16 bits, 4 bytes more, then events of 4 bytes (note, instrument, command,
 * argument, in the low 7, 6, 8 and 8 bits). */
bool med_delays_instrument(const module_head &head, const orvo_image_bytes &image, uint64_t song)
{
	constexpr long blocks_at = 16;
	constexpr uint64_t block_count_in_song = 504;
	bool mmd0 = has_magic(head, "MMD0");
	int32_t blocks = static_cast<int32_t>(read_field(image, blocks_at, true));
	unsigned char count[2] = {0, 0};
	image.read(song + block_count_in_song, count, sizeof count);
	for (uint32_t b = 0; b < read_be(count, 2) && b < 256 && blocks >= 0; b++) {
		int32_t at = static_cast<int32_t>(read_field(image, blocks + 4L * b, true));
		if (at <= 0) {
			continue;
		}
		unsigned char counts[4] = {0, 0, 0, 0};
		image.read(static_cast<uint64_t>(at), counts, sizeof counts);
		uint64_t tracks = mmd0 ? counts[0] : read_be(counts, 2);
		uint64_t lines = (mmd0 ? counts[1] : read_be(counts + 2, 2)) + 1;
		size_t size = mmd0 ? 3 : 4;
		uint64_t from = static_cast<uint64_t>(at) + (mmd0 ? 2 : 8);
		uint64_t end = std::min<uint64_t>(from + tracks * lines * size, image.size());
		unsigned char chunk[4096 - 4096 % 12];
		for (uint64_t pos = from; pos + size <= end; pos += sizeof chunk) {
			size_t n = image.read(pos, chunk, static_cast<size_t>(std::min<uint64_t>(sizeof chunk, end - pos)));
			for (size_t e = 0; e + size <= n; e += size) {
				const unsigned char *ev = chunk + e;
				int note = mmd0 ? ev[0] & 0x3f : ev[0] & 0x7f;
				int instrument = mmd0 ? (ev[1] >> 4) | (ev[0] & 0x80) >> 3 | (ev[0] & 0x40) >> 1 : ev[1] & 0x3f;
				int command = mmd0 ? ev[1] & 0x0f : ev[2];
				int argument = mmd0 ? ev[2] : ev[3];
				if (note != 0 && instrument != 0
					&& ((command == 0x1f && argument >= 0x10) || (command == 0x0f && argument == 0xf2))) {
					return true;
				}
			}
		}
	}
	return false;
}

/* MED and OctaMED songs (MMD0 to MMD3): the instrument table's offset at 24, the song's instrument
 * count at 787 of the song; each instrument gives its type at 4 (-1 synth, -2 hybrid), then for
 * those two: at 14 the lengths of the volume and waveform tables (up to 128, or the loader refuses
 * them), at 20 the count of waveforms (a synth's: 0xffff is none, over 64 refused; a hybrid has
 * one), at 22 the two tables of 128 bytes. Offsets are signed: one before the start fails the
 * load; a 16-bit field the file ends before reads as 0xffff. Before 4.6.0 the player reads the
 * tables without bounds: an instrument whose programs may read past them, or whose tables the
 * file does not hold (the loader copies bytes it never read), makes the song refused; so does a
 * song with a delayed note of an instrument where one instrument's programs may read past
 * another's tables from the positions that one's leave. */
bool med_synth_unbounded(const module_head &head, const orvo_image_bytes &image)
{
	constexpr long song_at = 8;
	constexpr long instruments_at = 24;
	constexpr uint64_t header_size = 52;
	constexpr uint64_t count_in_song = 787;
	constexpr uint64_t type_at = 4;
	constexpr uint64_t lengths_at = 14;
	constexpr uint64_t waveforms_at = 20;
	constexpr uint64_t tables_at = 22;
	if (!has_magic(head, "MMD0") && !has_magic(head, "MMD1") && !has_magic(head, "MMD2") && !has_magic(head, "MMD3")) {
		return false;
	}
	auto field16 = [&image](uint64_t pos) {
		unsigned char b[2];
		return image.read(pos, b, 2) == 2 ? read_be(b, 2) : 0xffff;
	};
	int32_t song_offset = static_cast<int32_t>(read_field(image, song_at, true));
	uint64_t song = song_offset < 0 ? header_size : static_cast<uint64_t>(song_offset);
	unsigned char count = 0;
	image.read(song + count_in_song, &count, 1);
	int32_t table = static_cast<int32_t>(read_field(image, instruments_at, true));
	/* The tables of instrument i, when it has tables the loader keeps; false otherwise. */
	auto tables = [&](int i, med_synth_tables &t, bool &held) {
		int32_t at = static_cast<int32_t>(read_field(image, table + 4L * i, true));
		uint64_t instrument = static_cast<uint64_t>(at);
		int type = at > 0 ? static_cast<int16_t>(field16(instrument + type_at)) : 0;
		if (type != -1 && type != -2) {
			return false;
		}
		t.volume_length = static_cast<int>(field16(instrument + lengths_at));
		t.waveform_length = static_cast<int>(field16(instrument + lengths_at + 2));
		uint32_t waveforms = field16(instrument + waveforms_at);
		if (t.volume_length > 128 || t.waveform_length > 128
			|| (type == -1 && (waveforms == 0xffff || waveforms > 64))) {
			return false;
		}
		t.waveforms = type == -2 ? 1 : static_cast<int>(waveforms);
		held = image.read(instrument + tables_at, t.volume, sizeof t.volume) >= static_cast<size_t>(t.volume_length)
			   && image.read(instrument + tables_at + sizeof t.volume, t.waveform, sizeof t.waveform)
					  >= static_cast<size_t>(t.waveform_length);
		return true;
	};
	if (table < 0) {
		return false;
	}
	int programs = 0;
	for (int i = 0; i < count; i++) {
		if (static_cast<int32_t>(read_field(image, table + 4L * i, true)) < 0) {
			return false;
		}
		med_synth_tables t;
		bool held = false;
		med_reach reach;
		reach.at[0][0] = reach.at[1][0] = true;
		if (tables(i, t, held)) {
			programs++;
			if (!held || !med_tables_bounded(t, reach)) {
				return true;
			}
		}
	}
	if (programs < 2 || !med_delays_instrument(head, image, song)) {
		return false;
	}
	/* The positions any instrument's programs may leave, walked by every instrument until they
	 * grow no more. An arpeggio the next instrument takes over reads its table from where the last
	 * one's stood, to an end it may not have: any is refused. */
	med_reach all;
	all.at[0][0] = all.at[1][0] = true;
	for (bool grew = true; grew;) {
		med_reach before = all;
		for (int i = 0; i < count; i++) {
			med_synth_tables t;
			bool held = false;
			if (tables(i, t, held) && !med_tables_bounded(t, all)) {
				return true;
			}
		}
		grew = std::memcmp(&before, &all, sizeof all) != 0;
	}
	return all.arpeggio;
}

/* libxmp 4.5's Poly Tracker loader reads the header's orders and pattern offsets unchecked: in a
 * file that ends before them (608 bytes), the order table keeps what libxmp's stack held. Later
 * releases refuse such a file themselves, with the same code. */
constexpr std::size_t ptm_magic_at = 44;
constexpr std::size_t ptm_header_size = 608;

bool ptm_header_cut(const orvo_image_bytes &image)
{
	return image.size() < ptm_header_size && image.has(ptm_magic_at, "PTMF", 4);
}

/* What the running release cannot load safely from these bytes. */
int check_image_bytes(const module_head &head, const orvo_image_bytes &image, bool by_path)
{
	if (ptm_header_cut(image)) {
		return -XMP_ERROR_LOAD;
	}
	if (ogg_unsafe(head, image, by_path) || dbm_med4_unsafe(head)
		|| (!orvo_release::at_least(orvo_release::checked_tempo) && med_tick_past_buffer(head, image))) {
		return -XMP_ERROR_FORMAT;
	}
	if (orvo_release::at_least(orvo_release::loader_fixes)) {
		return 0;
	}
	if (xm_orders_past_header(head) || coco_orders_unended(head, image) || theplayer_patterns_past_kept(head)
		|| arch_counts_repeated(head, image) || med_synth_unbounded(head, image)) {
		return -XMP_ERROR_FORMAT;
	}
	return 0;
}

/* The byte checks of a module file. */
int check_file_bytes(const char *path, bool load)
{
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return 0;
	}
	module_head head;
	head.len = std::fread(head.bytes, 1, sizeof head.bytes, f);
	orvo_image_bytes image(f);
	int rc = load ? check_image_bytes(head, image, true) : (ogg_unsafe(head, image, true) ? -XMP_ERROR_FORMAT : 0);
	std::fclose(f);
	return rc;
}

/* Before 4.6.0 the IT sample mixer plays a ping-pong sustain loop over the main sample's data,
 * extended as if that data held the loop's mirrored copy: it reads up to a sample's length past
 * the buffer. Without the sustain loop the sample plays its own loop, as after a key release. */
void drop_pingpong_sustain(xmp_module &mod)
{
	constexpr int pingpong_sustain = XMP_SAMPLE_SLOOP | XMP_SAMPLE_SLOOP_BIDIR;
	for (int i = 0; mod.xxs != nullptr && i < mod.smp; i++) {
		if ((mod.xxs[i].flg & pingpong_sustain) == pingpong_sustain) {
			mod.xxs[i].flg &= ~pingpong_sustain;
		}
	}
}

/* Whether an event sets its channel's instrument before the player applies its effects: the
 * number of an instrument with samples, not with a key fade or a tone portamento, which keep the channel's own. */
bool sets_instrument(const xmp_module &mod, const xmp_event &e)
{
	auto porta = [](uint8_t fxt) { return fxt == 0x03 || fxt == 0x05; };
	return e.ins >= 1 && e.ins <= mod.ins && mod.xxi != nullptr && mod.xxi[e.ins - 1].nsm > 0 && e.note != XMP_KEY_FADE
		   && !porta(e.fxt) && !porta(e.f2t);
}

/* Before 4.6.0 the envelope-position effect (0x15, XM's Lxx) looks up the channel's instrument
 * with the index -1 it holds until an instrument plays there: it reads before the instrument
 * table, and through a null pointer in a module without instruments. The effect stays only where
 * its own row sets the channel's instrument. */
void drop_envelope_position_without_instrument(xmp_module &mod)
{
	for (int t = 0; mod.xxt != nullptr && t < mod.trk; t++) {
		xmp_track *track = mod.xxt[t];
		int rows = track != nullptr ? orvo_track_rows(*track) : 0;
		for (int r = 0; r < rows; r++) {
			xmp_event &e = track->event[r];
			if (sets_instrument(mod, e)) {
				continue;
			}
			if (e.fxt == 0x15) {
				e.fxt = e.fxp = 0;
			}
			if (e.f2t == 0x15) {
				e.f2t = e.f2p = 0;
			}
		}
	}
}

/* The track a pattern plays on a channel, where the module holds it. */
xmp_track *pattern_track(const xmp_module &mod, const xmp_pattern &pattern, int channel)
{
	int t = pattern.index[channel];
	return t >= 0 && t < mod.trk && mod.xxt[t] != nullptr ? mod.xxt[t] : nullptr;
}

/* Before 4.6.0 the AMOS Music Bank loader marks a break in the row before a pattern's first when
 * its tracks end at once, writing the effect into the track's row count: the count then runs past
 * the 64 rows it allocated for each track of the pattern. Each track of a pattern gets the
 * pattern's rows back, so that no reader takes the bytes after them for events. */
void bound_amos_track_rows(xmp_module &mod)
{
	if (std::strncmp(mod.type, "AMOS Music Bank", sizeof mod.type) != 0) {
		return;
	}
	for (int n = 0; mod.xxp != nullptr && mod.xxt != nullptr && n < mod.pat; n++) {
		const xmp_pattern *pattern = mod.xxp[n];
		for (int c = 0; pattern != nullptr && c < mod.chn; c++) {
			xmp_track *t = pattern_track(mod, *pattern, c);
			if (t != nullptr && t->rows > pattern->rows) {
				t->rows = pattern->rows;
			}
		}
	}
}

/* Before 4.6.0 a pattern loop that jumps back (E6x, IT's SBx) on a row that also delays itself
 * (IT's SEx, effect 0x88) moves to the row before the loop's start before the delay keeps the
 * player there: for a loop from row 0 it then reads the row before the track's events, 4 bytes
 * before their block. Later releases move only once the delay is over. The delay is dropped from
 * such rows where the loop may start at row 0: unless the looping track marks a start (E60) at a
 * row after 0 and before this one (a start of an earlier pattern carries over). */
void drop_row_delay_on_loop_from_row_0(xmp_module &mod)
{
	constexpr int extended = 0x0e;
	constexpr int row_delay = 0x88;
	auto loop_end = [](int fxt, int fxp) { return fxt == extended && (fxp >> 4) == 0x6 && (fxp & 0x0f) != 0; };
	auto loop_start = [](int fxt, int fxp) { return fxt == extended && fxp == 0x60; };
	for (int n = 0; mod.xxp != nullptr && mod.xxt != nullptr && n < mod.pat; n++) {
		const xmp_pattern *pattern = mod.xxp[n];
		for (int r = 0; pattern != nullptr && r < pattern->rows; r++) {
			bool from_row_0 = false;
			for (int c = 0; c < mod.chn && !from_row_0; c++) {
				xmp_track *t = pattern_track(mod, *pattern, c);
				if (t == nullptr || r >= orvo_track_rows(*t)) {
					continue;
				}
				const xmp_event &e = t->event[r];
				if (!loop_end(e.fxt, e.fxp) && !loop_end(e.f2t, e.f2p)) {
					continue;
				}
				int start = 0;
				for (int before = 0; before < r; before++) {
					const xmp_event &b = t->event[before];
					if (loop_start(b.fxt, b.fxp) || loop_start(b.f2t, b.f2p)) {
						start = before;
					}
				}
				from_row_0 = start == 0;
			}
			for (int c = 0; c < mod.chn && from_row_0; c++) {
				xmp_track *t = pattern_track(mod, *pattern, c);
				if (t == nullptr || r >= orvo_track_rows(*t)) {
					continue;
				}
				xmp_event &e = t->event[r];
				if (e.fxt == row_delay) {
					e.fxt = e.fxp = 0;
				}
				if (e.f2t == row_delay) {
					e.f2t = e.f2p = 0;
				}
			}
		}
	}
}

/* Before 4.6.0 the players read the length of an instrument's sample before they check its number:
 * in a module without samples (a DigiBooster or Digitrakker file may have none) that is a read
 * through a null sample table. Such instruments have nothing to play: they keep no sub-instrument. */
void drop_instruments_without_samples(xmp_module &mod)
{
	if (mod.smp > 0 && mod.xxs != nullptr) {
		return;
	}
	for (int i = 0; mod.xxi != nullptr && i < mod.ins; i++) {
		mod.xxi[i].nsm = 0;
	}
}

/* Asylum modules, known by the type libxmp gives them (a packed file hides the header). */
bool is_asylum(const xmp_module &mod)
{
	return std::strncmp(mod.type, "Asylum Music Format v1.0", sizeof mod.type) == 0;
}

/* Clears the effects of every event of the module's tracks for which clear(fxt) holds; gives
 * whether any was cleared. */
template <typename Clear>
bool clear_effects(xmp_module &mod, Clear clear)
{
	bool cleared = false;
	for (int t = 0; mod.xxt != nullptr && t < mod.trk; t++) {
		xmp_track *track = mod.xxt[t];
		int rows = track != nullptr ? orvo_track_rows(*track) : 0;
		for (int r = 0; r < rows; r++) {
			xmp_event &e = track->event[r];
			if (clear(e.fxt)) {
				e.fxt = e.fxp = 0;
				cleared = true;
			}
		}
	}
	return cleared;
}

/* Before 4.6.0 the Asylum loader passes the file's effects on as they are; its effects past 0x0f
 * reach effects of other formats that read past their tables. Later releases clear them, but for
 * the multi-retrig some modules use. The load's scan of the song has already read them, though,
 * and stored what they set in each order's entry state, which a change of position restores: the
 * alternating speed of the ICE speed effect (0xa2) with a zero nibble brings a speed of 0, which
 * the player divides by. So the song is scanned again once the ICE speeds are cleared, its flow
 * (the orders it reaches) as before, which overwrites every entry state the first scan stored;
 * then once more with the other effects cleared, which leaves the entry states of the module as
 * later releases load it. */
void clear_asylum_effects(orvo_player &p, xmp_module &mod)
{
	constexpr int ice_speed = 0xa2;
	constexpr int multi_retrig = 0x1b;
	if (!is_asylum(mod)) {
		return;
	}
	if (clear_effects(mod, [](int fxt) { return fxt == ice_speed; })) {
		xmp_scan_module(p.xmp);
	}
	if (clear_effects(mod, [](int fxt) { return fxt >= 0x10 && fxt != multi_retrig; })) {
		xmp_scan_module(p.xmp);
	}
}

/* Bytes the comment's allocation holds, where the C library can tell. */
bool comment_fits_allocation(const char *comment)
{
#ifdef HAVE_MALLOC_USABLE_SIZE
	size_t usable = malloc_usable_size(const_cast<char *>(comment));
	return strnlen(comment, usable) < usable;
#else
	(void)comment;
	return false;
#endif
}

/* The MED, OctaMED and MASI format tests read a title length from the module and pass it on as a
 * signed length. A negative one makes libxmp before 4.6.0 write past its title buffers; later
 * releases skip the title and copy their uninitialised buffer as the module's name. Such a module
 * is not tested, as one whose format is not recognised. (A packed file hides its header.) */
int check_title_length(const module_head &head, const orvo_image_bytes &src)
{
	bool med = has_magic(head, "MMD0") || has_magic(head, "MMD1") || has_magic(head, "MMD2") || has_magic(head, "MMD3")
			   || has_magic(head, "MMDC");
	bool psm =
		has_magic(head, "PSM ") && head.len >= 12 && head.bytes[7] == 0 && std::memcmp(head.bytes + 8, "FILE", 4) == 0;
	if (!med && !psm) {
		return 0;
	}
	int32_t length = med ? med_title_length(src) : psm_title_length(src);
	return length < 0 ? -XMP_ERROR_FORMAT : 0;
}

} // namespace

int check_module_path(const char *path)
{
	return orvo_check_path(path, true);
}

int check_test_file(const char *path)
{
	if (int rc = check_module_path(path)) {
		return rc;
	}
	module_head head = file_head(path);
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return 0;
	}
	int rc = check_title_length(head, orvo_image_bytes(f));
	std::fclose(f);
	return rc != 0 ? rc : check_file_bytes(path, false);
}

/* Before 4.6.0 testing by path refuses a file under 256 bytes before any format test, and the
 * tests read a title past the end of a shorter image from memory, giving uninitialised bytes as
 * its name: such an image is refused as by path. (An empty one is libxmp's to refuse.) */
int check_test_image(const char *mem, size_t len)
{
	constexpr size_t smallest_tested = 256;
	if (len > 0 && len < smallest_tested && !orvo_release::at_least(orvo_release::loader_fixes)) {
		return -XMP_ERROR_FORMAT;
	}
	return check_title_length(image_head(mem, len), orvo_image_bytes(mem, len));
}

/* libxmp's allocations that a refusal would turn into a read through NULL:
 * - before 4.6.2, the handle of an image in memory is a block and the reader it points to, whose
 *   allocation is not checked: the first two of a load or test from memory;
 * - the bzip2 unpacker frees its state's buffers through the state it failed to allocate: the
 *   fourth allocation by path before 4.6.0 (the file's handle, the temporary file's name, the
 *   output buffer), the second from 4.6.0, where it unpacks into memory;
 * - before 4.6.0 the xz unpacker runs with the state it failed to allocate, in three blocks after
 *   the bzip2 unpacker's first three;
 * - the AMOS Music Bank loader fills its instrument and playlist tables unchecked. */
unsigned spared_allocations(const module_head &head, bool from_memory)
{
	auto starts = [&head](const char *magic, size_t len) {
		return head.len >= len && std::memcmp(head.bytes, magic, len) == 0;
	};
	bool unpacks_into_memory = orvo_release::at_least(orvo_release::loader_fixes);
	if (starts("AmBk", 4)) {
		return UINT_MAX;
	}
	if (from_memory) {
		return orvo_release::at_least(orvo_release::checked_memory_handle) ? 0 : 2;
	}
	if (starts("BZh", 3)) {
		return unpacks_into_memory ? 2 : 4;
	}
	if (starts("\xfd"
			   "7zXZ",
			6)) {
		return unpacks_into_memory ? 0 : 6;
	}
	return 0;
}

std::size_t spared_request(const module_head &head)
{
	/* "MGT", a version byte and "\xbdMCS": the loader then allocates its empty track of 64 rows
	 * unchecked and writes its row count. */
	if (head.len >= 8 && std::memcmp(head.bytes, "MGT", 3) == 0
		&& std::memcmp(head.bytes + 4,
			   "\xbd"
			   "MCS",
			   4)
			   == 0) {
		return sizeof(xmp_track) + sizeof(xmp_event) * 64 - 1;
	}
	return 0;
}

int check_module_file(const char *path)
{
	return check_file_bytes(path, true);
}

/* The last byte of the name is set: libxmp's tests end every name they write with a zero there,
 * while the ProWizard family's copy only the first 21 bytes. */
xmp_test_info test_record()
{
	xmp_test_info info;
	std::memset(&info, 0, sizeof info);
	info.name[sizeof info.name - 1] = 1;
	return info;
}

/* Where the test reads an AMOS bank's song: after the main header, a song count of 1 at the
 * songs' offset, then the song's own offset from there; its four playlist offsets, tempo and a
 * word before its name. */
constexpr std::size_t amos_main_header = 0x14;
constexpr std::size_t amos_name_end = 4 * 2 + 2 + 2 + 16;

bool amos_song_missing(const orvo_image_bytes &image)
{
	if (!image.has(0, "AmBk", 4)) {
		return false;
	}
	std::size_t songs = amos_main_header + image.be(amos_main_header + 4, 4);
	if (image.be(songs, 2) != 1) {
		return true;
	}
	return songs + image.be(songs + 2, 4) + amos_name_end > image.size();
}

bool test_song_missing(const char *path)
{
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return false;
	}
	bool missing = amos_song_missing(orvo_image_bytes(f));
	std::fclose(f);
	return missing;
}

bool test_song_missing(const char *mem, size_t len)
{
	return amos_song_missing(orvo_image_bytes(mem, len));
}

void test_result(int rc, const xmp_test_info &info, zval *return_value, bool song_missing)
{
	if (rc != 0) {
		RETURN_LONG(rc);
	}
	bool named = info.name[sizeof info.name - 1] == 0 && !untitled_test(info, song_missing);
	array_init_size(return_value, 2);
	add_assoc_stringl(return_value, "name", info.name, named ? strnlen(info.name, sizeof info.name) : 0);
	add_assoc_stringl(return_value, "type", info.type, strnlen(info.type, sizeof info.type));
}

module_head image_head(const char *mem, size_t len)
{
	module_head head;
	head.len = std::min(len, sizeof head.bytes);
	std::memcpy(head.bytes, mem, head.len);
	return head;
}

module_head file_head(const char *path)
{
	module_head head;
	if (FILE *f = std::fopen(path, "rb")) {
		head.len = std::fread(head.bytes, 1, sizeof head.bytes, f);
		std::fclose(f);
	}
	return head;
}

/* Before 4.6.0 an IT image shorter than its header loads from memory with the missing channel
 * pans and volumes taken from the stack; later releases refuse it as libxmp's load error. (By
 * path, files under 256 bytes are refused before any loader.) */
int check_module_image(const module_head &head, const char *mem, size_t len)
{
	if (!orvo_release::at_least(orvo_release::loader_fixes) && len < it_header_size && has_magic(head, "IMPM")) {
		return -XMP_ERROR_LOAD;
	}
	return check_image_bytes(head, orvo_image_bytes(mem, len), false);
}

/* libxmp's IT loader gives a song message of length 0 (flag set, length field 0) a 0-byte comment
 * without its terminating zero. */
void note_load(orvo_player &p, int result, const module_head &head)
{
	p.comment_unterminated = result == 0 && head.len >= it_message_length_at + 2 && has_magic(head, "IMPM")
							 && (head.bytes[it_special_at] & 1) != 0
							 && read_le(head.bytes + it_message_length_at, 2) == 0;
	p.it_header_seen = has_magic(head, "IMPM");
	if (result == 0) {
		p.module_flags = p.player_flags;
	}
}

void repair_loaded_module(orvo_player &p)
{
	if (orvo_release::at_least(orvo_release::loader_fixes)
		|| xmp_get_player(p.xmp, XMP_PLAYER_STATE) < XMP_STATE_LOADED) {
		return;
	}
	xmp_module_info info;
	std::memset(&info, 0, sizeof info);
	xmp_get_module_info(p.xmp, &info);
	if (info.mod == nullptr) {
		return;
	}
	bound_amos_track_rows(*info.mod);
	drop_pingpong_sustain(*info.mod);
	drop_instruments_without_samples(*info.mod);
	clear_asylum_effects(p, *info.mod);
	drop_envelope_position_without_instrument(*info.mod);
	drop_row_delay_on_loop_from_row_0(*info.mod);
}

/* The MED loaders give every instrument extras of their own, headed by a magic number, whose
 * second field is the volume table's speed: the player runs an instrument's programs only while
 * it is above 0. */
struct med_instrument_head {
	uint32_t magic;
	int volume_speed;
};
constexpr uint32_t med_extras_magic = 0x7f20ca5;

/* Before 4.6.0 a MED song whose header the check of the bytes could not read (a packed file) may
 * hold synth programs that read past their tables: a loaded module with an instrument whose
 * programs run is refused. */
int check_loaded_module(orvo_player &p, const module_head &head)
{
	if (orvo_release::at_least(orvo_release::loader_fixes) || has_magic(head, "MMD0") || has_magic(head, "MMD1")
		|| has_magic(head, "MMD2") || has_magic(head, "MMD3")) {
		return 0;
	}
	xmp_module_info info;
	std::memset(&info, 0, sizeof info);
	xmp_get_module_info(p.xmp, &info);
	for (int i = 0; info.mod != nullptr && info.mod->xxi != nullptr && i < info.mod->ins; i++) {
		const auto *extras = static_cast<const med_instrument_head *>(info.mod->xxi[i].extra);
		if (extras != nullptr && extras->magic == med_extras_magic && extras->volume_speed > 0) {
			return -XMP_ERROR_FORMAT;
		}
	}
	return 0;
}

/* The comment is read within its allocation where the C library can tell its size: a packed IT
 * file hides its header from the check above. Where it cannot, only the comment of an IT image
 * whose header was seen is given. */
const char *module_comment(const orvo_player &p, const xmp_module_info &info)
{
	if (info.comment == nullptr || p.comment_unterminated) {
		return "";
	}
	if (!comment_fits_allocation(info.comment) && !p.it_header_seen) {
		return "";
	}
	return info.comment;
}

} // namespace orvo_guard
