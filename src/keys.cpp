/* Interned array keys. */
#include "keys.h"

// Fills a table in the key list's enum order, so orvo_key_str can index it directly once
// orvo_keys_init has run.
zend_string *orvo_key_strings[static_cast<int>(orvo_key::count_)];

void orvo_keys_init()
{
	static constexpr const char *names[] = {
#define ORVO_KEY_NAME(k) #k,
		ORVO_KEY_LIST(ORVO_KEY_NAME)
#undef ORVO_KEY_NAME
	};
	static_assert(sizeof(names) / sizeof(names[0]) == static_cast<std::size_t>(orvo_key::count_));
	for (std::size_t i = 0; i < sizeof(names) / sizeof(names[0]); i++) {
		// The final 1 allocates persistently, so the strings outlive each request.
		zend_string *s = zend_string_init_interned(names[i], strlen(names[i]), 1);
		zend_string_hash_val(s);
		orvo_key_strings[i] = s;
	}
}
