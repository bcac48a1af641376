/* A module's bytes read at offsets, from a memory image or a file alike: the header reader. */
#ifndef ORVO_MODULE_BYTES_H
#define ORVO_MODULE_BYTES_H

#include <cstddef>
#include <cstdint>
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

#endif
