/* The process-wide count of libxmp memory held by loaded modules, and orvo.memory_limit. */
#include "libxmp_memory.h"

#include "guards.h"
#include "module_parts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

/* Shared by every thread of a thread-safe build: the limit bounds the process. */
std::atomic<std::size_t> held{0};

#define ORVO_MEMORY_LIMIT "orvo.memory_limit"
constexpr const char setting[] = ORVO_MEMORY_LIMIT;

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
	ZEND_INI_ENTRY(ORVO_MEMORY_LIMIT, "-1", ZEND_INI_ALL, on_update_limit){
		nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

/* The heap chunk malloc hands out for a request of bytes: the request and a size word, in
 * 16-byte units, at least 32 bytes (glibc's and musl's layout on 64-bit systems). Worked out from
 * the request rather than asked of the allocator, so that a module counts the same on every load. */
std::size_t block(const void *ptr, std::size_t bytes)
{
	if (ptr == nullptr) {
		return 0;
	}
	return std::max<std::size_t>(32, (bytes + sizeof(std::size_t) + 15) & ~std::size_t{15});
}

/* libxmp's allocations for the module: the pattern, track, instrument and sample tables, each
 * pattern, track, sub-instrument list and sample buffer (with the 4 guard bytes before its data),
 * the song message and the sequence scan's row counters, one table and one block an order. */
std::size_t measure(const orvo_player &p, const xmp_module_info &info)
{
	const xmp_module &mod = *info.mod;
	std::size_t n = 0;
	if (mod.xxp != nullptr) {
		n += block(mod.xxp, sizeof(xmp_pattern *) * (mod.pat + 1));
		for (int i = 0; i < mod.pat; i++) {
			n += block(mod.xxp[i], sizeof(xmp_pattern) + sizeof(int) * (mod.chn > 1 ? mod.chn - 1 : 0));
		}
	}
	if (mod.xxt != nullptr) {
		n += block(mod.xxt, sizeof(xmp_track *) * mod.trk);
		for (int i = 0; i < mod.trk; i++) {
			const xmp_track *t = mod.xxt[i];
			n += block(t, t ? sizeof(xmp_track) + sizeof(xmp_event) * (t->rows > 1 ? t->rows - 1 : 0) : 0);
		}
	}
	if (mod.xxi != nullptr) {
		n += block(mod.xxi, sizeof(xmp_instrument) * mod.ins);
		for (int i = 0; i < mod.ins; i++) {
			n += block(mod.xxi[i].sub, sizeof(xmp_subinstrument) * (mod.xxi[i].nsm > 0 ? mod.xxi[i].nsm : 0));
		}
	}
	if (mod.xxs != nullptr) {
		n += block(mod.xxs, sizeof(xmp_sample) * mod.smp);
		for (int i = 0; i < mod.smp; i++) {
			n += block(mod.xxs[i].data, orvo_sample_bytes(mod.xxs[i]) + 4);
		}
	}
	n += block(info.comment, std::strlen(orvo_guard::module_comment(p, info)) + 1);
	int orders = std::min(mod.len, XMP_MAX_MOD_LENGTH);
	n += block(info.mod, sizeof(void *) * std::max(orders, 0));
	for (int i = 0; i < orders; i++) {
		int pat = mod.xxo[i];
		int rows = mod.xxp && pat < mod.pat && mod.xxp[pat] ? mod.xxp[pat]->rows : 0;
		n += block(info.mod, static_cast<std::size_t>(rows > 0 ? rows : 1));
	}
	return n;
}

/* Adds bytes to the count when they fit under the limit; gives what was left either way. */
bool reserve(std::size_t bytes, std::size_t &left)
{
	std::size_t max = orvo_libxmp_memory::limit();
	std::size_t cur = held.load();
	do {
		left = cur < max ? max - cur : 0;
		if (bytes > left) {
			return false;
		}
	} while (!held.compare_exchange_weak(cur, cur + bytes));
	return true;
}

void warn_no_room(std::size_t bytes, std::size_t left)
{
	php_error_docref(nullptr, E_WARNING,
		"The module needs %zu bytes of libxmp memory, but orvo.memory_limit leaves %zu", bytes, left);
}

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
}

void shutdown(int module_number)
{
	zend_unregister_ini_entries(module_number);
}

std::size_t limit()
{
	auto *entry =
		static_cast<zend_ini_entry *>(zend_hash_str_find_ptr(EG(ini_directives), setting, sizeof setting - 1));
	zend_string *text = entry ? entry->value : nullptr;
	zend_long v = -1;
	if (text == nullptr || !parse_quantity(text, v) || v < 0) {
		return SIZE_MAX;
	}
	return static_cast<std::size_t>(v);
}

std::size_t in_use()
{
	return held.load();
}

bool fits(std::size_t bytes)
{
	std::size_t max = limit();
	std::size_t cur = held.load();
	std::size_t left = cur < max ? max - cur : 0;
	if (bytes <= left) {
		return true;
	}
	warn_no_room(bytes, left);
	return false;
}

int before_load(orvo_player &p, std::size_t declared)
{
	give_back(p);
	if (fits(declared)) {
		return 0;
	}
	xmp_release_module(p.xmp);
	return -XMP_ERROR_SYSTEM;
}

void give_back(orvo_player &p)
{
	held.fetch_sub(p.libxmp_bytes);
	p.libxmp_bytes = 0;
}

int take(orvo_player &p)
{
	xmp_module_info info;
	std::memset(&info, 0, sizeof info);
	xmp_get_module_info(p.xmp, &info);
	if (info.mod == nullptr) {
		return 0;
	}
	std::size_t bytes = measure(p, info);
	std::size_t left;
	if (!reserve(bytes, left)) {
		xmp_release_module(p.xmp);
		warn_no_room(bytes, left);
		return -XMP_ERROR_SYSTEM;
	}
	p.libxmp_bytes = bytes;
	return 0;
}

} // namespace orvo_libxmp_memory
