/* The libxmp memory a module file declares in its headers, read before libxmp allocates it. */
#ifndef ORVO_DECLARED_SIZE_H
#define ORVO_DECLARED_SIZE_H

#include "module_bytes.h"
#include "php_orvo.h"

#include <cstddef>

/* The bytes libxmp allocates for the patterns, tracks and samples that the headers of a MOD, XM,
 * S3M or IT file declare (at the peak of the load: a compressed IT sample is unpacked beside its
 * copy), and the most an AMOS Music Bank may take; 0 for other formats, whose allocations the limit
 * refuses as libxmp makes them. */
std::size_t orvo_declared_size(const orvo_image_bytes &image);
/* The same of the file at path as it is (a packed file declares nothing); 0 when it cannot be read. */
std::size_t orvo_declared_file_size(const char *path);

#endif
