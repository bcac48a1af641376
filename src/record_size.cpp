/* The bytes of a module record as the engine's allocator hands them out: each array's struct and
 * its bucket or zval table, each string, all rounded to the allocator's sizes; every array that the
 * builders share (distinct events, tracks and key-map entries) counted once, with the lookup tables
 * the builders keep while they work. */
#include "record_size.h"

#include "event.h"
#include "keys.h"
#include "module_parts.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
#include "Zend/zend_alloc_sizes.h"
}

namespace {

/* A run of pages inside one of the allocator's chunks. A chunk's usable pages hold whole runs only:
 * what is left past them takes no run of that size (a list of 65536 events, 257 pages, gets a
 * chunk to itself), so a run counts as its share of a chunk. Where smaller blocks fill that rest
 * this counts more than the allocator takes, never less. */
std::size_t large_run(std::size_t pages)
{
	constexpr std::size_t usable = ZEND_MM_PAGES - ZEND_MM_FIRST_PAGE;
	return ZEND_MM_CHUNK_SIZE / (usable / pages);
}

/* The allocator's block for a request of n bytes: a small bin, a run of pages, or (huge) whole
 * pages of their own. */
std::size_t block(std::size_t n)
{
#define ORVO_BIN(num, size, count, pages, x, y) size,
	static constexpr std::size_t bins[] = {ZEND_MM_BINS_INFO(ORVO_BIN, 0, 0)};
#undef ORVO_BIN
	if (n <= ZEND_MM_MAX_SMALL_SIZE) {
		return *std::lower_bound(std::begin(bins), std::end(bins), n);
	}
	std::size_t pages = (n + ZEND_MM_PAGE_SIZE - 1) / ZEND_MM_PAGE_SIZE;
	return n <= ZEND_MM_MAX_LARGE_SIZE ? large_run(pages) : pages * ZEND_MM_PAGE_SIZE;
}

/* A hash's table size for n entries: a power of two, at least 8. */
uint32_t table_size(uint32_t n)
{
	uint32_t size = HT_MIN_SIZE;
	while (size < n) {
		size <<= 1;
	}
	return size;
}

constexpr std::size_t array_struct = sizeof(zend_array);

/* A hash with string or scattered integer keys, made for n entries. */
std::size_t assoc(uint32_t n)
{
	uint32_t size = table_size(n);
	return block(array_struct) + block(HT_SIZE_EX(size, HT_SIZE_TO_MASK(size)));
}

/* A list of n entries. */
std::size_t list(uint32_t n)
{
	if (n == 0) {
		return block(array_struct);
	}
#ifdef HT_PACKED_SIZE_EX
	std::size_t data = HT_PACKED_SIZE_EX(table_size(n), HT_MIN_MASK);
#else
	std::size_t data = HT_SIZE_EX(table_size(n), HT_MIN_MASK);
#endif
	return block(array_struct) + block(data);
}

/* A string of len bytes; those of 0 and 1 bytes are the engine's interned ones. */
std::size_t string(std::size_t len)
{
	return len <= 1 ? 0 : block(ZEND_MM_ALIGNED_SIZE(_ZSTR_STRUCT_SIZE(len)));
}

std::size_t text(const char *field, std::size_t width)
{
	return string(strnlen(field, width));
}

/* A lookup table of the builders holding n entries, at its largest: while it grows to its final
 * size the previous table is still allocated. */
std::size_t lookup_table(uint32_t n)
{
	if (n == 0) {
		return 0;
	}
	uint32_t size = table_size(n);
	return block(HT_SIZE_EX(size, HT_SIZE_TO_MASK(size))) + block(HT_SIZE_EX(size / 2, HT_SIZE_TO_MASK(size / 2)));
}

bool zero_event(const xmp_event &e)
{
	static constexpr xmp_event zero{};
	return std::memcmp(&e, &zero, sizeof e) == 0;
}

bool track_less(const xmp_track *a, const xmp_track *b)
{
	std::size_t la = orvo_track_bytes(*a);
	std::size_t lb = orvo_track_bytes(*b);
	return la != lb ? la < lb : std::memcmp(a, b, la) < 0;
}

bool track_same(const xmp_track *a, const xmp_track *b)
{
	std::size_t la = orvo_track_bytes(*a);
	return la == orvo_track_bytes(*b) && std::memcmp(a, b, la) == 0;
}

/* Sorts n values in place and counts the distinct ones. */
template <typename T, typename Less, typename Same>
uint32_t distinct(T *values, uint32_t n, Less less, Same same)
{
	std::sort(values, values + n, less);
	return static_cast<uint32_t>(std::unique(values, values + n, same) - values);
}

/* The tracks the record builds an array for: in the complete form each distinct track once. */
struct track_set {
	const xmp_track **tracks = nullptr;
	uint32_t count = 0;
	uint32_t missing = 0;

	track_set(const xmp_module &mod, orvo_record_form form)
	{
		uint32_t n = mod.xxt ? orvo_count(mod.trk) : 0;
		tracks = static_cast<const xmp_track **>(safe_emalloc(n ? n : 1, sizeof *tracks, 0));
		for (uint32_t i = 0; i < n; i++) {
			if (mod.xxt[i] == nullptr) {
				missing++;
			} else {
				tracks[count++] = mod.xxt[i];
			}
		}
		if (form == orvo_record_form::complete) {
			count = distinct(tracks, count, track_less, track_same);
		}
	}
	~track_set()
	{
		efree(tracks);
	}
	track_set(const track_set &) = delete;
	track_set &operator=(const track_set &) = delete;
};

/* The tracks' arrays and their lookup table, without the events. */
std::size_t tracks_without_events(const xmp_module &mod, const track_set &set, orvo_record_form form)
{
	std::size_t n = list(mod.xxt ? orvo_count(mod.trk) : 0) + set.missing * (assoc(2) + list(0));
	std::size_t keys = 0;
	for (uint32_t i = 0; i < set.count; i++) {
		const xmp_track &t = *set.tracks[i];
		n += assoc(2) + (form == orvo_record_form::complete ? list(orvo_track_events(t)) : 0);
		std::size_t key = orvo_track_bytes(t);
		keys += key > sizeof(zend_ulong) ? string(key) : 0;
	}
	if (form == orvo_record_form::complete) {
		n += keys + lookup_table(set.count);
	}
	return n;
}

/* The distinct events' arrays and their lookup table: the events of every track built, or the
 * first of each in the first form. The all-zero event is shared by every result already. */
std::size_t events(const track_set &set, orvo_record_form form)
{
	std::size_t rows = 0;
	for (uint32_t i = 0; i < set.count; i++) {
		rows += form == orvo_record_form::complete ? orvo_track_events(*set.tracks[i]) : 1;
	}
	auto *keys = static_cast<uint64_t *>(safe_emalloc(rows ? rows : 1, sizeof(uint64_t), 0));
	uint32_t n = 0;
	for (uint32_t i = 0; i < set.count; i++) {
		const xmp_track &t = *set.tracks[i];
		uint32_t used = form == orvo_record_form::complete ? orvo_track_events(t) : std::min(1u, orvo_track_events(t));
		for (uint32_t r = 0; r < used; r++) {
			if (!zero_event(t.event[r])) {
				static_assert(sizeof(xmp_event) == sizeof(uint64_t), "an event is one integer key");
				std::memcpy(&keys[n++], &t.event[r], sizeof(uint64_t));
			}
		}
	}
	uint32_t count = distinct(
		keys, n, [](uint64_t a, uint64_t b) { return a < b; }, [](uint64_t a, uint64_t b) { return a == b; });
	efree(keys);
	return count * assoc(static_cast<uint32_t>(orvo_event_keys.size())) + lookup_table(count);
}

std::size_t patterns(const xmp_module &mod, orvo_record_form form)
{
	uint32_t n = mod.xxp ? orvo_count(mod.pat) : 0;
	std::size_t each = assoc(2) + (form == orvo_record_form::complete ? list(orvo_count(mod.chn)) : 0);
	return list(n) + n * each;
}

/* Of n records of each bytes, the first alone or the list of all. */
std::size_t first_or_all(orvo_record_form form, uint32_t n, std::size_t each)
{
	if (form == orvo_record_form::first) {
		return n > 0 ? each : block(array_struct);
	}
	return list(n) + n * each;
}

std::size_t instruments(const xmp_module &mod, orvo_record_form form)
{
	uint32_t n = mod.xxi ? orvo_count(mod.ins) : 0;
	std::size_t bytes = list(n);
	std::bitset<65536> entries;
	for (uint32_t i = 0; i < n; i++) {
		const xmp_instrument &xxi = mod.xxi[i];
		bytes += assoc(9) + text(xxi.name, sizeof xxi.name) + 3 * (assoc(8) + string(sizeof xxi.aei.data))
				 + list(XMP_MAX_KEYS);
		for (uint32_t k = 0; k < XMP_MAX_KEYS; k++) {
			entries.set(xxi.map[k].ins << 8 | static_cast<uint8_t>(xxi.map[k].xpo));
		}
		bytes += first_or_all(form, xxi.sub ? orvo_count(xxi.nsm) : 0, assoc(16));
	}
	uint32_t distinct_entries = static_cast<uint32_t>(entries.count());
	return bytes + distinct_entries * assoc(2) + lookup_table(distinct_entries);
}

std::size_t samples(const xmp_module &mod, orvo_record_form form, bool sample_data)
{
	uint32_t n = mod.xxs ? orvo_count(mod.smp) : 0;
	uint32_t built = form == orvo_record_form::complete ? n : std::min(n, 1u);
	std::size_t bytes = form == orvo_record_form::complete ? list(n) : (n ? 0 : block(array_struct));
	for (uint32_t i = 0; i < built; i++) {
		const xmp_sample &s = mod.xxs[i];
		bytes += assoc(6) + text(s.name, sizeof s.name) + (sample_data ? string(orvo_sample_bytes(s)) : 0);
	}
	return bytes;
}

/* The record around the parts: the info and module arrays, their strings, channels, orders and
 * sequences. */
std::size_t frame(const xmp_module_info &info, const char *comment_text, orvo_record_form form)
{
	const xmp_module &mod = *info.mod;
	uint32_t seqs = info.seq_data ? orvo_count(info.num_sequences) : 0;
	std::size_t comment = std::strlen(comment_text);
	return assoc(6) + string(sizeof info.md5) + string(comment) + assoc(18) + text(mod.name, sizeof mod.name)
		   + text(mod.type, sizeof mod.type) + list(XMP_MAX_CHANNELS) + XMP_MAX_CHANNELS * assoc(3)
		   + string(std::min<std::size_t>(orvo_count(mod.len), sizeof mod.xxo)) + first_or_all(form, seqs, assoc(2));
}

void warn(std::size_t needed, std::size_t left, bool at_least)
{
	php_error_docref(nullptr, E_WARNING, "The module's record needs %s%zu bytes, but memory_limit leaves %zu",
		at_least ? "at least " : "", needed, left);
}

} // namespace

bool orvo_record_fits(const xmp_module_info &info, const char *comment, orvo_record_form form, bool sample_data)
{
	if (PG(memory_limit) < 0) {
		return true;
	}
	/* What the allocator may still take from the system: room inside its chunks serves only
	 * blocks of the sizes already there. */
	std::size_t limit = static_cast<std::size_t>(PG(memory_limit));
	std::size_t used = zend_memory_usage(true);
	std::size_t left = used < limit ? limit - used : 0;
	const xmp_module &mod = *info.mod;
	uint32_t tracks = mod.xxt ? orvo_count(mod.trk) : 0;
	/* Each step's lookup buffers (8 bytes a track, then 8 a row) are smaller than what the parts
	 * counted before them take (16 bytes a track's entry, then 16 a row's), so they fit once
	 * those do. */
	std::size_t needed = frame(info, comment, form) + patterns(mod, form) + instruments(mod, form)
						 + samples(mod, form, sample_data) + list(tracks);
	if (needed > left) {
		warn(needed, left, true);
		return false;
	}
	track_set set(mod, form);
	needed += tracks_without_events(mod, set, form) - list(tracks);
	if (needed > left) {
		warn(needed, left, true);
		return false;
	}
	needed += events(set, form);
	if (needed > left) {
		warn(needed, left, false);
		return false;
	}
	return true;
}
