/* Arrays that repeat within one result, built once and shared by every place that holds them. */
#ifndef ORVO_SHARED_ARRAYS_H
#define ORVO_SHARED_ARRAYS_H

#include "php_orvo.h"

#include <cstdint>
#include <cstring>

/* Each distinct array is found by the bytes it was built from and handed out with one more
 * reference per use, so a script that writes into one separates its own copy first. The table is
 * an engine hash in the request heap: it counts against memory_limit, and a bailout in the middle
 * of a build leaves nothing that the end of the request does not free. */
class orvo_shared_arrays {
  public:
	orvo_shared_arrays()
	{
		zend_hash_init(&table_, 0, nullptr, ZVAL_PTR_DTOR, 0);
	}
	~orvo_shared_arrays()
	{
		zend_hash_destroy(&table_);
	}
	orvo_shared_arrays(const orvo_shared_arrays &) = delete;
	orvo_shared_arrays &operator=(const orvo_shared_arrays &) = delete;

	/* Stores in out the array built from the len bytes at key, made by make() the first time. */
	template <typename Make>
	void get(const void *key, std::size_t len, zval *out, Make &&make)
	{
		zval *found = find(key, len);
		if (found == nullptr) {
			zval made;
			ZVAL_ARR(&made, make());
			found = add(key, len, &made);
		}
		ZVAL_COPY(out, found);
	}

  private:
	/* Keys that fit an integer key use the engine's integer lookup; longer ones a string key. */
	static bool fits(std::size_t len)
	{
		return len <= sizeof(zend_ulong);
	}

	static zend_ulong integer_key(const void *key, std::size_t len)
	{
		zend_ulong k = 0;
		std::memcpy(&k, key, len);
		return k;
	}

	zval *find(const void *key, std::size_t len)
	{
		return fits(len) ? zend_hash_index_find(&table_, integer_key(key, len))
						 : zend_hash_str_find(&table_, static_cast<const char *>(key), len);
	}

	zval *add(const void *key, std::size_t len, zval *v)
	{
		return fits(len) ? zend_hash_index_add_new(&table_, integer_key(key, len), v)
						 : zend_hash_str_add_new(&table_, static_cast<const char *>(key), len, v);
	}

	HashTable table_;
};

#endif
