/* The libxmp memory a module file declares in its headers, read before libxmp allocates it. */
#ifndef ORVO_DECLARED_SIZE_H
#define ORVO_DECLARED_SIZE_H

#include "php_orvo.h"

#include <cstddef>
#include <cstdio>

/* A module's bytes as the header reader sees them: a memory image, or a file read at offsets. */
class orvo_module_bytes {
  public:
	orvo_module_bytes(const char *mem, std::size_t len) : mem_(mem), len_(len)
	{}
	explicit orvo_module_bytes(const char *path);
	~orvo_module_bytes();
	orvo_module_bytes(const orvo_module_bytes &) = delete;
	orvo_module_bytes &operator=(const orvo_module_bytes &) = delete;

	/* The little- or big-endian field of size bytes at pos; 0 past the end. */
	uint32_t le(std::size_t pos, int size);
	uint32_t be(std::size_t pos, int size);
	bool has(std::size_t pos, const char *magic, std::size_t len);
	std::size_t size() const
	{
		return len_;
	}

  private:
	bool read(std::size_t pos, unsigned char *out, std::size_t n);

	const char *mem_ = nullptr;
	std::size_t len_ = 0;
	FILE *file_ = nullptr;
};

/* The bytes libxmp allocates for the patterns, tracks and samples that the headers of a MOD, XM,
 * S3M or IT file declare (at the peak of the load: a compressed IT sample is unpacked beside its
 * copy); 0 for other formats, which are measured once loaded. */
std::size_t orvo_declared_size(orvo_module_bytes &bytes);

#endif
