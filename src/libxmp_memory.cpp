/* orvo.memory_limit, and the counting allocator libxmp allocates through.
 *
 * At start-up libxmp's own imports of malloc, calloc, realloc, strdup and free (its relocation
 * slots, nothing else in the process) are pointed at the functions here. Each passes the call on
 * to the allocator libxmp would have called and records the block in a table keyed by its
 * address, with its cost: the chunk the C library's allocator lays out for the request. The
 * process-wide count is the sum of those costs and of the table's own size, so it is what libxmp
 * holds, the same figure for the same module on every load.
 *
 * Why this is safe:
 * - The slots are written once in MINIT, while the process is still single-threaded and before
 *   anything has called libxmp, and put back in MSHUTDOWN, after every request has ended and freed
 *   its contexts.
 * - The blocks are the C library's own, with no header: a pointer libxmp frees that the table does
 *   not hold (allocated before the rebinding, by another user of libxmp, or by the C library on
 *   libxmp's behalf) goes to the C library's free uncounted, and a block still live when the slots
 *   are put back is freed correctly by the C library's free. Had only some imports been rebound,
 *   the worst is a count too high (a block freed past it stays counted), never a fault.
 * - One mutex guards the table and the count, so that checking the limit and adding a block are
 *   one step for every thread of a thread-safe build: threads loading at once cannot together pass
 *   the limit. A block is taken out of the table before it is freed, so its address cannot be
 *   handed to another thread and recorded while the old record is still there.
 * - The limit and the call's figures are the calling thread's (thread_local), set by the call
 *   around libxmp's call: libxmp runs in the thread that calls it.
 * libxmp does not allocate while it renders frames, so the rendering path never reaches here. */
#include "libxmp_memory.h"

#include "rebind.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

#ifdef HAVE_MALLOC_H
#include <malloc.h>
#endif

namespace {

#define ORVO_MEMORY_LIMIT "orvo.memory_limit"
constexpr const char setting[] = ORVO_MEMORY_LIMIT;
#ifdef ORVO_DEV
/* Developer builds: the n-th libxmp allocation of each call fails (0: none), to test the paths
 * libxmp takes when an allocation fails. */
#define ORVO_FAIL_ALLOCATION "orvo.fail_allocation"
constexpr const char fail_setting[] = ORVO_FAIL_ALLOCATION;
#endif

/* A byte quantity as memory_limit takes it ("64M", "-1"); false when the text is not one. */
bool parse_quantity(zend_string *text, zend_long &out)
{
#if PHP_VERSION_ID >= 80200
	zend_string *error = nullptr;
	out = zend_ini_parse_quantity(text, &error);
	if (error != nullptr) {
		zend_string_release(error);
		return false;
	}
	return true;
#else
	out = zend_atol(ZSTR_VAL(text), ZSTR_LEN(text));
	return true;
#endif
}

ZEND_INI_MH(on_update_limit)
{
	zend_long v;
	if (!parse_quantity(new_value, v) || v < -1) {
		return FAILURE;
	}
	return SUCCESS;
}

zend_ini_entry_def ini_entries[] = {
	ZEND_INI_ENTRY(ORVO_MEMORY_LIMIT, "-1", ZEND_INI_ALL, on_update_limit)
#ifdef ORVO_DEV
		ZEND_INI_ENTRY(ORVO_FAIL_ALLOCATION, "0", ZEND_INI_ALL, nullptr)
#endif
			{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

zend_string *ini_value(const char *name, std::size_t len)
{
	auto *entry = static_cast<zend_ini_entry *>(zend_hash_str_find_ptr(EG(ini_directives), name, len));
	return entry ? entry->value : nullptr;
}

/* The chunk glibc's allocator (and musl's, within a word) lays out for a request of bytes: the
 * request and a size word in 16-byte units, at least 32 bytes; from 128 KiB, where it maps the
 * block on its own, whole pages. Worked out from the request, so that a module costs the same on
 * every load. */
constexpr std::size_t mapped_from = 128 << 10;
constexpr std::size_t page = 4096;
/* Requests above this fail at once: their cost must fit the table's 48 bits. */
constexpr std::size_t largest_request = std::size_t{1} << 46;

std::size_t cost_of(std::size_t bytes)
{
	std::size_t chunk = (bytes + sizeof(std::size_t) + 15) & ~std::size_t{15};
	if (bytes >= mapped_from) {
		return (chunk + sizeof(std::size_t) + page - 1) & ~(page - 1);
	}
	return chunk < 32 ? 32 : chunk;
}

/* The table of libxmp's live blocks: open addressing on the block's address, linear probing,
 * at most half full. A record holds the block's cost and the tag of the call that allocated it. */
struct record {
	uintptr_t block;
	uint64_t cost_and_tag;
};
constexpr unsigned tag_bits = 16;
constexpr std::size_t smallest_table = 64;

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
record *table = nullptr;
std::size_t capacity = 0;
std::size_t entries = 0;
/* Written under the lock, read without it by the information page. */
std::atomic<std::size_t> held{0};
bool rebound = false;

std::size_t table_bytes(std::size_t slots)
{
	return slots * sizeof(record);
}

std::size_t home(uintptr_t block, std::size_t slots)
{
	return static_cast<std::size_t>((static_cast<uint64_t>(block >> 4) * 0x9e3779b97f4a7c15ull) >> 32) & (slots - 1);
}

void place(record *into, std::size_t slots, record r)
{
	std::size_t i = home(r.block, slots);
	while (into[i].block != 0) {
		i = (i + 1) & (slots - 1);
	}
	into[i] = r;
}

/* Moves the records into a table of slots (0: none); false when it cannot be allocated. */
bool resize(std::size_t slots)
{
	record *bigger = nullptr;
	if (slots > 0) {
		bigger = static_cast<record *>(std::calloc(slots, sizeof(record)));
		if (bigger == nullptr) {
			return false;
		}
		for (std::size_t i = 0; i < capacity; i++) {
			if (table[i].block != 0) {
				place(bigger, slots, table[i]);
			}
		}
	}
	std::free(table);
	held.store(
		held.load(std::memory_order_relaxed) - table_bytes(capacity) + table_bytes(slots), std::memory_order_relaxed);
	table = bigger;
	capacity = slots;
	return true;
}

/* The slots the table needs to take one record more. */
std::size_t capacity_for_one_more()
{
	std::size_t slots = capacity ? capacity : smallest_table;
	while ((entries + 1) * 2 > slots) {
		slots *= 2;
	}
	return slots;
}

record *find(uintptr_t block)
{
	if (capacity == 0) {
		return nullptr;
	}
	for (std::size_t i = home(block, capacity);; i = (i + 1) & (capacity - 1)) {
		if (table[i].block == block) {
			return &table[i];
		}
		if (table[i].block == 0) {
			return nullptr;
		}
	}
}

/* Takes a record out, moving back the ones after it that its slot kept from their home. */
void remove(record *r)
{
	std::size_t hole = static_cast<std::size_t>(r - table);
	for (std::size_t i = (hole + 1) & (capacity - 1); table[i].block != 0; i = (i + 1) & (capacity - 1)) {
		std::size_t want = home(table[i].block, capacity);
		if (((i - want) & (capacity - 1)) >= ((i - hole) & (capacity - 1))) {
			table[hole] = table[i];
			hole = i;
		}
	}
	table[hole].block = 0;
	entries--;
	if (entries == 0) {
		resize(0);
	} else if (capacity > smallest_table && entries * 8 < capacity) {
		/* Failing to shrink keeps the larger table, which still works. */
		resize(capacity / 2);
	}
}

/* The calling thread's libxmp call. */
struct call_state {
	bool active = false;
	const char *what = nullptr;
	std::size_t limit = SIZE_MAX;
	uint16_t tag = 0;
	/* Bytes allocated during the call and still held; bytes freed during it. */
	std::size_t live = 0;
	std::size_t freed = 0;
	/* The first refusal: what the call would have held with it, and what the limit left. */
	bool refused = false;
	std::size_t needed = 0;
	std::size_t left = 0;
	/* Allocations the call made, and how many of the first ones are never refused. */
	unsigned long allocations = 0;
	unsigned long spared = 0;
	/* The block freed last, when no allocation has followed it. */
	std::size_t just_freed = 0;
	/* A request size never refused (0: none), and whether the allocation under way is one. */
	std::size_t spared_request = 0;
	bool admit_next = false;
	/* The blocks libxmp gave back since the call's first refusal, the most recent of them. */
	uintptr_t freed_after_refusal[256] = {};
	unsigned freed_count = 0;
#ifdef ORVO_DEV
	/* The refusable allocation that fails (0: none), and those made so far. */
	zend_long fail_at = 0;
	zend_long refusable = 0;
#endif
};
thread_local call_state current;
std::atomic<uint16_t> next_tag{0};

/* Under the lock: whether bytes more fit the calling thread's limit; records the refusal. */
bool admit(std::size_t bytes)
{
	call_state &c = current;
	/* Never refused, as they take the process to no count the limit has not let through:
	 * - a block that shrinks (libxmp's loaders shrink their sample tables in two steps and keep the
	 *   old count when the second fails, reading past the first);
	 * - one no larger than the block freed just before it (libxmp 4.5's depackers free a file's
	 *   handle and allocate its successor, which they use unchecked). */
	std::size_t freed = c.just_freed;
	c.just_freed = 0;
	if (c.admit_next) {
		c.admit_next = false;
		return true;
	}
	if (bytes == 0 || bytes <= freed || (c.active && ++c.allocations <= c.spared)) {
		return true;
	}
#ifdef ORVO_DEV
	if (c.active && ++c.refusable == c.fail_at) {
		if (!c.refused) {
			c.refused = true;
			c.needed = c.live + bytes;
			c.left = c.live + bytes - 1;
		}
		return false;
	}
#endif
	std::size_t now = held.load(std::memory_order_relaxed);
	if (now <= c.limit && bytes <= c.limit - now) {
		return true;
	}
	if (!c.refused) {
		c.refused = true;
		c.needed = c.live + bytes;
		std::size_t others = now - c.live;
		c.left = others < c.limit ? c.limit - others : 0;
	}
	return false;
}

/* After a refusal, libxmp's error paths may give a block back twice: the MED loaders free a synth
 * instrument's volume table when its waveform table cannot be had, and free it again as they
 * release the module. libxmp frees only blocks it allocated through the counting allocator, so a
 * block the table no longer holds that the call freed since its refusal is such a second free. */
bool freed_after_refusal(const call_state &c, uintptr_t block)
{
	unsigned kept = std::min<unsigned>(c.freed_count, sizeof c.freed_after_refusal / sizeof c.freed_after_refusal[0]);
	for (unsigned i = 0; i < kept; i++) {
		if (c.freed_after_refusal[i] == block) {
			return true;
		}
	}
	return false;
}

void note_freed_after_refusal(call_state &c, uintptr_t block)
{
	constexpr unsigned slots = sizeof c.freed_after_refusal / sizeof c.freed_after_refusal[0];
	c.freed_after_refusal[c.freed_count++ % slots] = block;
}

/* A block the C library gives again is a live one, whatever was freed at its address before. */
void forget_freed(call_state &c, uintptr_t block)
{
	unsigned kept = std::min<unsigned>(c.freed_count, sizeof c.freed_after_refusal / sizeof c.freed_after_refusal[0]);
	for (unsigned i = 0; i < kept; i++) {
		if (c.freed_after_refusal[i] == block) {
			c.freed_after_refusal[i] = 0;
		}
	}
}

/* Under the lock: records a block the C library gave, as the calling thread's call's. The table
 * has room (capacity_for_one_more was made). */
void add(void *block, std::size_t cost)
{
	call_state &c = current;
	uint16_t tag = c.active ? c.tag : 0;
	place(table, capacity, {reinterpret_cast<uintptr_t>(block), static_cast<uint64_t>(cost) << tag_bits | tag});
	entries++;
	held.store(held.load(std::memory_order_relaxed) + cost, std::memory_order_relaxed);
	if (c.active) {
		c.live += cost;
		forget_freed(c, reinterpret_cast<uintptr_t>(block));
	}
}

/* Under the lock: takes a block's record out; gives its cost, 0 when the table does not hold it. */
std::size_t drop(uintptr_t block)
{
	record *r = find(block);
	if (r == nullptr) {
		return 0;
	}
	std::size_t cost = static_cast<std::size_t>(r->cost_and_tag >> tag_bits);
	uint16_t tag = static_cast<uint16_t>(r->cost_and_tag);
	held.store(held.load(std::memory_order_relaxed) - cost, std::memory_order_relaxed);
	call_state &c = current;
	if (c.active) {
		c.freed += cost;
		if (tag == c.tag && c.live >= cost) {
			c.live -= cost;
		}
	}
	remove(r);
	return cost;
}

/* Under the lock: whether bytes more, with the table grown to slots, fit the limit; grows the
 * table. Sets errno when they do not. */
bool make_room(std::size_t bytes, std::size_t slots)
{
	if (admit(bytes + table_bytes(slots - capacity)) && (slots == capacity || resize(slots))) {
		return true;
	}
	errno = ENOMEM;
	return false;
}

struct locked {
	locked()
	{
		pthread_mutex_lock(&lock);
	}
	~locked()
	{
		pthread_mutex_unlock(&lock);
	}
};

/* Allocates bytes with allocate when they and the table's growth fit, and records the block. */
template <typename Allocate>
void *allocate_counted(std::size_t bytes, Allocate allocate)
{
	if (bytes > largest_request) {
		errno = ENOMEM;
		return nullptr;
	}
	std::size_t cost = cost_of(bytes);
	locked guard;
	current.admit_next = current.spared_request != 0 && bytes == current.spared_request;
	if (!make_room(cost, capacity_for_one_more())) {
		return nullptr;
	}
	void *block = allocate(bytes);
	if (block != nullptr) {
		add(block, cost);
	}
	return block;
}

extern "C" {

void *counted_malloc(std::size_t bytes)
{
	return allocate_counted(bytes, [](std::size_t n) { return std::malloc(n); });
}

void *counted_calloc(std::size_t count, std::size_t size)
{
	std::size_t bytes;
	if (__builtin_mul_overflow(count, size, &bytes)) {
		errno = ENOMEM;
		return nullptr;
	}
	return allocate_counted(bytes, [count, size](std::size_t) { return std::calloc(count, size); });
}

char *counted_strdup(const char *text)
{
	std::size_t bytes = std::strlen(text) + 1;
	auto *copy = static_cast<char *>(counted_malloc(bytes));
	if (copy != nullptr) {
		std::memcpy(copy, text, bytes);
	}
	return copy;
}

void counted_free(void *block)
{
	if (block == nullptr) {
		return;
	}
	{
		locked guard;
		auto address = reinterpret_cast<uintptr_t>(block);
		call_state &c = current;
		/* Only a block given back lets the next one as large through: a moved one is still held. */
		c.just_freed = drop(address);
		if (c.active && c.refused) {
			if (c.just_freed == 0 && freed_after_refusal(c, address)) {
				return;
			}
			note_freed_after_refusal(c, address);
		}
	}
	std::free(block);
}

void *counted_realloc(void *block, std::size_t bytes)
{
	if (block == nullptr) {
		return counted_malloc(bytes);
	}
	if (bytes > largest_request) {
		errno = ENOMEM;
		return nullptr;
	}
	std::size_t cost = cost_of(bytes);
	auto address = reinterpret_cast<uintptr_t>(block);
	locked guard;
	record *r = find(address);
	std::size_t before = r ? static_cast<std::size_t>(r->cost_and_tag >> tag_bits) : 0;
	std::size_t slots = r ? capacity : capacity_for_one_more();
	if (!make_room(cost > before ? cost - before : 0, slots)) {
		return nullptr;
	}
	void *moved = std::realloc(block, bytes);
	if (moved == nullptr) {
		return nullptr;
	}
	/* The block is now the calling call's, at its new cost. The table may have shrunk when the
	 * old record went, but it still has room for one. */
	if (r != nullptr) {
		drop(address);
	}
	if (capacity_for_one_more() != capacity && !resize(capacity_for_one_more())) {
		/* Left uncounted rather than lost: the table could not grow back. */
		return moved;
	}
	add(moved, cost);
	return moved;
}

} // extern "C"

const orvo_rebinding bindings[] = {
	{"malloc", reinterpret_cast<void *>(counted_malloc)},
	{"calloc", reinterpret_cast<void *>(counted_calloc)},
	{"realloc", reinterpret_cast<void *>(counted_realloc)},
	{"strdup", reinterpret_cast<void *>(counted_strdup)},
	{"free", reinterpret_cast<void *>(counted_free)},
};

void warn_no_room(const char *what, std::size_t bytes, std::size_t left, bool at_least)
{
	php_error_docref(nullptr, E_WARNING, "The %s needs %s%zu bytes of libxmp memory, but orvo.memory_limit leaves %zu",
		what, at_least ? "at least " : "", bytes, left);
}

/* Memory libxmp gave back in at least this quantity during a call returns to the system. */
constexpr std::size_t trim_from = 1 << 20;

} // namespace

namespace orvo_libxmp_memory {

void startup(int module_number)
{
	/* memory_limit is registered by the engine before any extension starts. */
	if (const char *ml = zend_ini_string_ex("memory_limit", sizeof "memory_limit" - 1, 0, nullptr)) {
		ini_entries[0].value = ml;
		ini_entries[0].value_length = static_cast<uint32_t>(std::strlen(ml));
	}
	zend_register_ini_entries(ini_entries, module_number);
	rebound =
		orvo_rebind(reinterpret_cast<const void *>(&xmp_create_context), bindings, sizeof bindings / sizeof bindings[0])
		> 0;
}

void shutdown(int module_number)
{
	orvo_unbind();
	rebound = false;
	zend_unregister_ini_entries(module_number);
}

bool counted()
{
	return rebound;
}

std::size_t limit()
{
	zend_string *text = ini_value(setting, sizeof setting - 1);
	zend_long v = -1;
	if (text == nullptr || !parse_quantity(text, v) || v < 0) {
		return SIZE_MAX;
	}
	return static_cast<std::size_t>(v);
}

std::size_t in_use()
{
	return held.load(std::memory_order_relaxed);
}

call::call(const char *what) : what_(what)
{
	call_state c;
	c.active = true;
	c.what = what;
	c.limit = limit();
	c.tag = static_cast<uint16_t>(next_tag.fetch_add(1, std::memory_order_relaxed) + 1);
#ifdef ORVO_DEV
	if (zend_string *n = ini_value(fail_setting, sizeof fail_setting - 1)) {
		c.fail_at = ZEND_STRTOL(ZSTR_VAL(n), nullptr, 10);
	}
#endif
	current = c;
}

call::~call()
{
	bool trim = current.freed >= trim_from;
	current = call_state();
#ifdef HAVE_MALLOC_TRIM
	/* Freed small blocks stay in the allocator's free lists, where the process keeps their pages;
	 * this hands the free pages back. */
	if (trim) {
		malloc_trim(0);
	}
#else
	(void)trim;
#endif
}

void call::spare(unsigned n)
{
	current.spared = n;
}

void call::spare_request(std::size_t bytes)
{
	current.spared_request = bytes;
}

std::size_t call::kept() const
{
	return current.live;
}

bool call::refused() const
{
	return current.refused;
}

int call::result(int rc)
{
	if (!current.refused) {
		return rc;
	}
	if (!warned_) {
		warned_ = true;
		warn_no_room(what_, current.needed, current.left, true);
	}
	return -XMP_ERROR_SYSTEM;
}

int before_load(orvo_player &p, std::size_t declared)
{
	std::size_t max = limit();
	std::size_t now = in_use();
	std::size_t others = now - std::min(now, p.module_bytes);
	std::size_t left = others < max ? max - others : 0;
	if (declared <= left) {
		return 0;
	}
	warn_no_room("module", declared, left, false);
	call release("module");
	xmp_release_module(p.xmp);
	p.module_bytes = 0;
	return -XMP_ERROR_SYSTEM;
}

int after_load(orvo_player &p, call &c, int rc)
{
	if (c.refused() && rc == 0) {
		xmp_release_module(p.xmp);
	}
	rc = c.result(rc);
	if (rc == 0) {
		p.module_bytes = c.kept();
	} else if (xmp_get_player(p.xmp, XMP_PLAYER_STATE) == XMP_STATE_UNLOADED) {
		/* A load refused before libxmp releases the previous module (an empty image) keeps it
		 * and its bytes; any later failure leaves none. */
		p.module_bytes = 0;
	}
	return rc;
}

void note_released(orvo_player &p)
{
	p.module_bytes = 0;
}

} // namespace orvo_libxmp_memory
