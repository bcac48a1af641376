/* Persistent immutable arrays for the all-zero records the exports share. */
#include "arrays.h"

zend_array *orvo_immutable_zero_record(
	const orvo_key *keys, std::size_t count, std::initializer_list<std::pair<orvo_key, zend_array *>> children)
{
	auto *ht = static_cast<zend_array *>(pemalloc(sizeof(zend_array), 1));
	zend_hash_init(ht, static_cast<uint32_t>(count + children.size()), nullptr, nullptr, 1);
	zend_hash_real_init_mixed(ht);
	for (std::size_t i = 0; i < count; i++) {
		orvo_put_long(ht, keys[i], 0);
	}
	for (const auto &c : children) {
		zval z;
		orvo_zval_immutable(&z, c.second);
		orvo_put(ht, c.first, &z);
	}
	GC_ADD_FLAGS(ht, IS_ARRAY_IMMUTABLE);
	GC_SET_REFCOUNT(ht, 2);
	return ht;
}

void orvo_immutable_free(zend_array *ht)
{
	GC_SET_REFCOUNT(ht, 1);
	GC_DEL_FLAGS(ht, IS_ARRAY_IMMUTABLE);
	zend_hash_destroy(ht);
	pefree(ht, 1);
}
