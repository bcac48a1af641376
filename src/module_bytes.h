/* A module image's bytes read at offsets, from memory or from an open file alike: the reader of
 * the checks that look past the first header bytes. */
#ifndef ORVO_MODULE_BYTES_H
#define ORVO_MODULE_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

class orvo_image_bytes {
  public:
	orvo_image_bytes(const char *mem, std::size_t len) : mem_(reinterpret_cast<const unsigned char *>(mem)), size_(len)
	{}
	/* The file stays the caller's. */
	explicit orvo_image_bytes(FILE *f);

	std::size_t size() const
	{
		return size_;
	}
	/* n bytes at pos, or fewer where the image ends: gives how many. */
	std::size_t read(std::size_t pos, unsigned char *out, std::size_t n) const;

	/* The little- or big-endian field of size bytes (up to 4) at pos; 0 unless all of it is there. */
	uint32_t le(std::size_t pos, int size) const;
	uint32_t be(std::size_t pos, int size) const;
	/* Whether the len bytes at pos are magic's. */
	bool has(std::size_t pos, const char *magic, std::size_t len) const;

  private:
	const unsigned char *mem_ = nullptr;
	FILE *file_ = nullptr;
	std::size_t size_ = 0;
};

#endif
