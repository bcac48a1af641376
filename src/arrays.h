/* Building result arrays with interned keys, appended without lookups into arrays made at their final size. */
#ifndef ORVO_ARRAYS_H
#define ORVO_ARRAYS_H

#include "keys.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

/* A new request array with room for n string keys. */
inline zend_array *orvo_assoc(uint32_t n)
{
	zend_array *ht = zend_new_array(n);
	zend_hash_real_init_mixed(ht);
	return ht;
}

/* Appends a key that is not yet in the array. Appending writes straight into the next bucket,
 * so an array sized too small for its keys grows instead. */
inline void orvo_put(zend_array *ht, orvo_key k, zval *v)
{
	if (EXPECTED(ht->nNumUsed < ht->nTableSize)) {
		_zend_hash_append(ht, orvo_key_str(k), v);
	} else {
		zend_hash_add_new(ht, orvo_key_str(k), v);
	}
}

inline void orvo_put_long(zend_array *ht, orvo_key k, zend_long v)
{
	zval z;
	ZVAL_LONG(&z, v);
	orvo_put(ht, k, &z);
}

/* Stores a copy of exactly len bytes. */
inline void orvo_put_bytes(zend_array *ht, orvo_key k, const void *bytes, size_t len)
{
	zval z;
	ZVAL_STRINGL_FAST(&z, static_cast<const char *>(bytes), len);
	orvo_put(ht, k, &z);
}

/* Stores a copy of a fixed-width text field, up to its first zero byte. */
inline void orvo_put_text(zend_array *ht, orvo_key k, const char *field, size_t width)
{
	orvo_put_bytes(ht, k, field, strnlen(field, width));
}

inline void orvo_put_array(zend_array *ht, orvo_key k, zend_array *child)
{
	zval z;
	ZVAL_ARR(&z, child);
	orvo_put(ht, k, &z);
}

/* An array of integers under the given keys, in order. */
inline zend_array *orvo_long_record(std::initializer_list<std::pair<orvo_key, zend_long>> fields)
{
	zend_array *ht = orvo_assoc(static_cast<uint32_t>(fields.size()));
	for (const auto &f : fields) {
		orvo_put_long(ht, f.first, f.second);
	}
	return ht;
}

/* A list of n entries, entry i made by make(i, zval *out). */
template <typename Make>
zend_array *orvo_list(uint32_t n, Make &&make)
{
	zend_array *ht = zend_new_array(n);
	if (n == 0) {
		return ht;
	}
	zend_hash_real_init_packed(ht);
	ZEND_HASH_FILL_PACKED(ht)
	{
		for (uint32_t i = 0; i < n; i++) {
			zval z;
			make(i, &z);
			ZEND_HASH_FILL_ADD(&z);
		}
	}
	ZEND_HASH_FILL_END();
	return ht;
}

/* Whether the request has passed memory_limit while the engine holds back the fatal error until
 * control returns to it (releases with a hard limit above memory_limit do). A builder then stops
 * filling a result that is about to be thrown away, rather than allocating on to the hard limit,
 * which ends the process. Other releases end the request at memory_limit themselves. */
inline bool orvo_memory_exhausted()
{
#ifdef ZEND_HAS_OOM
	return ZEND_HAS_OOM();
#else
	return false;
#endif
}

/* Immutable arrays stored after a record's integers, under their keys. */
using orvo_children = std::initializer_list<std::pair<orvo_key, zend_array *>>;

/* A request array holding 0 under each key, then the children. */
zend_array *orvo_zero_record(const orvo_key *keys, std::size_t count, orvo_children children = {});

/* The same as a persistent, immutable array, shared by every result that holds that all-zero
 * record. Scripts see ordinary values: writing to one separates a private copy first. */
zend_array *orvo_immutable_zero_record(const orvo_key *keys, std::size_t count, orvo_children children = {});
void orvo_immutable_free(zend_array *ht);

/* A persistent, immutable list of the strings of names, up to its null entry, interned. */
zend_array *orvo_immutable_string_list(const char *const *names);

/* Makes z hold an immutable array without touching its reference count. */
inline void orvo_zval_immutable(zval *z, zend_array *ht)
{
	ZVAL_ARR(z, ht);
	Z_TYPE_INFO_P(z) = IS_ARRAY;
}

#endif
