/* Event arrays in both directions. */
#include "event.h"

#include "arrays.h"

#include <cstring>

namespace {

// One persistent array stands for every all-zero event, and the all-zero channel record holds it
// too.
zend_array *zero_event;

const unsigned char *event_bytes(const xmp_event &e)
{
	return reinterpret_cast<const unsigned char *>(&e);
}

// A byte comparison is exact here: the struct's eight bytes are its eight fields, with no padding
// between them.
bool all_zero(const xmp_event &e)
{
	static constexpr xmp_event zero{};
	return std::memcmp(&e, &zero, sizeof e) == 0;
}

} // namespace

// Must run before orvo_frame_info_startup, which stores this array's pointer in its own shared
// record.
void orvo_event_startup()
{
	zero_event = orvo_immutable_zero_record(orvo_event_keys.data(), orvo_event_keys.size());
}

void orvo_event_shutdown()
{
	orvo_immutable_free(zero_event);
}

zend_array *orvo_event_zero()
{
	return zero_event;
}

void orvo_event_export(const xmp_event &e, zval *out)
{
	if (all_zero(e)) {
		orvo_zval_immutable(out, zero_event);
		return;
	}
	zend_array *ht = orvo_assoc(orvo_event_keys.size());
	const unsigned char *bytes = event_bytes(e);
	// Key i names byte i, so the order of orvo_event_keys is what ties names to fields.
	for (std::size_t i = 0; i < orvo_event_keys.size(); i++) {
		orvo_put_long(ht, orvo_event_keys[i], bytes[i]);
	}
	ZVAL_ARR(out, ht);
}

void orvo_event_import(const zend_array *arr, xmp_event &e)
{
	auto *bytes = reinterpret_cast<unsigned char *>(&e);
	for (std::size_t i = 0; i < orvo_event_keys.size(); i++) {
		zval *v = zend_hash_find(arr, orvo_key_str(orvo_event_keys[i]));
		// Masking wraps instead of clamping: 300 is stored as 44 and -1 as 255. An absent key
		// writes 0, so nothing of e's former content remains.
		bytes[i] = v ? static_cast<unsigned char>(zval_get_long(v) & 0xff) : 0;
	}
}
