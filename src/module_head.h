/* What the guards read of a file before libxmp does: little- and big-endian header fields, and
 * the first bytes of a module image, taken from memory or from a file. */
#ifndef ORVO_MODULE_HEAD_H
#define ORVO_MODULE_HEAD_H

#include "php_orvo.h"

namespace orvo_guard {

/* A little-endian field of a file header. */
inline uint32_t read_le(const unsigned char *b, int bytes)
{
	uint32_t v = 0;
	for (int i = bytes - 1; i >= 0; i--) {
		v = (v << 8) | b[i];
	}
	return v;
}

/* A big-endian field of a file header. */
inline uint32_t read_be(const unsigned char *b, int bytes)
{
	uint32_t v = 0;
	for (int i = 0; i < bytes; i++) {
		v = (v << 8) | b[i];
	}
	return v;
}

/* The first bytes of a module image (fewer when it is shorter), where the header checks look. */
struct module_head {
	unsigned char bytes[80];
	size_t len = 0;
};
module_head image_head(const char *mem, size_t len);
/* Read before the load; a file that cannot be read gives an empty head. */
module_head file_head(const char *path);

} // namespace orvo_guard

#endif
