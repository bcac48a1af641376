/* Loading: what the running libxmp makes of a module image that the guards must know or repair. */
#include "guards.h"

#include "args.h"
#include "release.h"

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

/* A 32-bit field at pos, read as libxmp's file reader reads it: all bits set when the file ends
 * before its last byte. */
uint32_t read_field(FILE *f, long pos, bool big_endian)
{
	unsigned char b[4];
	if (pos < 0 || std::fseek(f, pos, SEEK_SET) != 0 || std::fread(b, 1, 4, f) != 4) {
		return 0xffffffff;
	}
	return big_endian ? read_be(b, 4) : read_le(b, 4);
}

/* The title length the MED and OctaMED format tests read; their offsets wrap at 32 bits. */
int32_t med_title_length(FILE *f)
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
int32_t psm_title_length(FILE *f)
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
		for (int r = 0; track != nullptr && r < track->rows; r++) {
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

/* Before 4.6.0 the XM loader copies the song length's worth of orders from a stack table that the
 * file filled only as far as its header reached: the rest is stack memory. Later releases clear
 * the table first, so those orders play pattern 0. */
void clear_orders_past_header(xmp_module &mod, const module_head &head)
{
	if (!has_magic(head, "Extended Module: ") || head.len < xm_song_length_at + 2) {
		return;
	}
	uint32_t header_size = read_le(head.bytes + xm_header_size_at, 4);
	if (header_size < xm_orders_from_header_size || header_size - xm_orders_from_header_size > sizeof mod.xxo) {
		return;
	}
	int in_file = static_cast<int>(header_size - xm_orders_from_header_size);
	for (int i = in_file; i < mod.len && i < static_cast<int>(sizeof mod.xxo); i++) {
		mod.xxo[i] = 0;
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

} // namespace

int check_module_path(const char *path)
{
	return orvo_check_path(path, true);
}

/* The MED, OctaMED and MASI format tests read a title length from the file and pass it on as a
 * signed length. A negative one makes libxmp before 4.6.0 write past its title buffers; later
 * releases skip the title and copy their uninitialised buffer as the module's name. Such a file
 * is not tested, as one whose format is not recognised. (A packed file hides its header.) */
int check_test_file(const char *path)
{
	if (int rc = check_module_path(path)) {
		return rc;
	}
	module_head head = file_head(path);
	bool med = has_magic(head, "MMD0") || has_magic(head, "MMD1") || has_magic(head, "MMD2") || has_magic(head, "MMD3")
			   || has_magic(head, "MMDC");
	bool psm =
		has_magic(head, "PSM ") && head.len >= 12 && head.bytes[7] == 0 && std::memcmp(head.bytes + 8, "FILE", 4) == 0;
	if (!med && !psm) {
		return 0;
	}
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return 0;
	}
	int32_t length = med ? med_title_length(f) : psm_title_length(f);
	std::fclose(f);
	return length < 0 ? -XMP_ERROR_FORMAT : 0;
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
int check_module_image(const module_head &head, size_t len)
{
	if (!orvo_release::at_least(orvo_release::loader_fixes) && len < it_header_size && has_magic(head, "IMPM")) {
		return -XMP_ERROR_LOAD;
	}
	return 0;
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

void repair_loaded_module(orvo_player &p, const module_head &head)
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
	drop_pingpong_sustain(*info.mod);
	clear_orders_past_header(*info.mod, head);
	drop_envelope_position_without_instrument(*info.mod);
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
