/* All-zero records: the shapes the exports fill in, and the immutable ones they share. */
#include "arrays.h"

#include <cstring>

namespace {

// Appends without looking keys up, so ht must hold none of them yet, and neither list may repeat
// one.
void fill_zero_record(zend_array *ht, const orvo_key *keys, std::size_t count, orvo_children children)
{
	for (std::size_t i = 0; i < count; i++) {
		orvo_put_long(ht, keys[i], 0);
	}
	// Children are stored without counting a reference, so each must outlive every array that
	// points to it.
	for (const auto &c : children) {
		zval z;
		orvo_zval_immutable(&z, c.second);
		orvo_put(ht, c.first, &z);
	}
}

} // namespace

zend_array *orvo_zero_record(const orvo_key *keys, std::size_t count, orvo_children children)
{
	zend_array *ht = orvo_assoc(static_cast<uint32_t>(count + children.size()));
	fill_zero_record(ht, keys, count, children);
	return ht;
}

zend_array *orvo_immutable_zero_record(const orvo_key *keys, std::size_t count, orvo_children children)
{
	// Persistent memory, because the array outlives the request that first uses it.
	auto *ht = static_cast<zend_array *>(pemalloc(sizeof(zend_array), 1));
	zend_hash_init(ht, static_cast<uint32_t>(count + children.size()), nullptr, nullptr, 1);
	// orvo_put writes straight into the next bucket, so the buckets must exist before the first
	// append.
	zend_hash_real_init_mixed(ht);
	fill_zero_record(ht, keys, count, children);
	// Marked only once filled, since the engine's hash functions expect to write to an unshared
	// array.
	GC_ADD_FLAGS(ht, IS_ARRAY_IMMUTABLE);
	// A count of 2 makes code that looks only at the count treat the array as shared and copy it
	// before writing.
	GC_SET_REFCOUNT(ht, 2);
	return ht;
}

zend_array *orvo_immutable_string_list(const char *const *names)
{
	uint32_t n = 0;
	while (names[n] != nullptr) {
		n++;
	}
	auto *ht = static_cast<zend_array *>(pemalloc(sizeof(zend_array), 1));
	zend_hash_init(ht, n, nullptr, nullptr, 1);
	zend_hash_real_init_packed(ht);
	for (uint32_t i = 0; i < n; i++) {
		zval z;
		ZVAL_INTERNED_STR(&z, zend_string_init_interned(names[i], std::strlen(names[i]), 1));
		zend_hash_next_index_insert_new(ht, &z);
	}
	GC_ADD_FLAGS(ht, IS_ARRAY_IMMUTABLE);
	GC_SET_REFCOUNT(ht, 2);
	return ht;
}

void orvo_immutable_free(zend_array *ht)
{
	// Back to a single owner, as zend_hash_destroy expects. The array has no value destructor, so
	// children stay for their own owners to free.
	GC_SET_REFCOUNT(ht, 1);
	GC_DEL_FLAGS(ht, IS_ARRAY_IMMUTABLE);
	zend_hash_destroy(ht);
	pefree(ht, 1);
}
