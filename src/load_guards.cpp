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

/* Before 4.6.0 the AMOS Music Bank test writes no title: libxmp gives its uninitialised buffer. */
bool untitled_test(const xmp_test_info &info)
{
	return !orvo_release::at_least(orvo_release::loader_fixes)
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

/* What the running release cannot load safely from these bytes. */
int check_image_bytes(const module_head &head, const orvo_image_bytes &image, bool by_path)
{
	if (ogg_unsafe(head, image, by_path) || dbm_med4_unsafe(head)) {
		return -XMP_ERROR_FORMAT;
	}
	if (orvo_release::at_least(orvo_release::loader_fixes)) {
		return 0;
	}
	if (xm_orders_past_header(head) || coco_orders_unended(head, image) || theplayer_patterns_past_kept(head)
		|| arch_counts_repeated(head, image)) {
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

/* Before 4.6.0 the Asylum loader passes the file's effects on as they are; its effects past 0x0f
 * reach effects of other formats that read past their tables. Later releases clear them, but for
 * the multi-retrig some modules use. */
void clear_asylum_effects(xmp_module &mod, const module_head &head)
{
	constexpr int multi_retrig = 0x1b;
	if (!has_magic(head, "ASYLUM Music Format V1.0")) {
		return;
	}
	for (int t = 0; mod.xxt != nullptr && t < mod.trk; t++) {
		xmp_track *track = mod.xxt[t];
		int rows = track != nullptr ? orvo_track_rows(*track) : 0;
		for (int r = 0; r < rows; r++) {
			xmp_event &e = track->event[r];
			if (e.fxt >= 0x10 && e.fxt != multi_retrig) {
				e.fxt = e.fxp = 0;
			}
		}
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
	if (starts("\xfd" "7zXZ", 6)) {
		return unpacks_into_memory ? 0 : 6;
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

void test_result(int rc, const xmp_test_info &info, zval *return_value)
{
	if (rc != 0) {
		RETURN_LONG(rc);
	}
	bool named = info.name[sizeof info.name - 1] == 0 && !untitled_test(info);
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
	drop_instruments_without_samples(*info.mod);
	clear_asylum_effects(*info.mod, head);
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
