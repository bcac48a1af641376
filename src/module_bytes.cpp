/* Reading a module image's fields wherever its bytes are. */
#include "module_bytes.h"

#include <algorithm>
#include <cstring>

// Serves reads at offsets from one of two sources, a memory block or an open file, with the size
// settled at construction. The field readers and the magic test all go through read, which cuts a
// request off at the image's end, so a short count is how they learn that a field is incomplete.
// Reads from a file move its position.
orvo_image_bytes::orvo_image_bytes(FILE *f) : file_(f)
{
	if (std::fseek(f, 0, SEEK_END) == 0) {
		long end = std::ftell(f);
		size_ = end > 0 ? static_cast<std::size_t>(end) : 0;
	}
}

std::size_t orvo_image_bytes::read(std::size_t pos, unsigned char *out, std::size_t n) const
{
	if (pos >= size_) {
		return 0;
	}
	// The subtraction cannot wrap, since pos is below size_ here. With a size of 10, pos 8 and n
	// 4, this leaves 2.
	n = std::min(n, size_ - pos);
	if (mem_ != nullptr) {
		std::memcpy(out, mem_ + pos, n);
		return n;
	}
	if (std::fseek(file_, static_cast<long>(pos), SEEK_SET) != 0) {
		return 0;
	}
	return std::fread(out, 1, n, file_);
}

uint32_t orvo_image_bytes::le(std::size_t pos, int size) const
{
	unsigned char b[4];
	uint32_t v = 0;
	if (read(pos, b, static_cast<std::size_t>(size)) == static_cast<std::size_t>(size)) {
		for (int i = size - 1; i >= 0; i--) {
			v = v << 8 | b[i];
		}
	}
	return v;
}

uint32_t orvo_image_bytes::be(std::size_t pos, int size) const
{
	unsigned char b[4];
	uint32_t v = 0;
	if (read(pos, b, static_cast<std::size_t>(size)) == static_cast<std::size_t>(size)) {
		for (int i = 0; i < size; i++) {
			v = v << 8 | b[i];
		}
	}
	return v;
}

bool orvo_image_bytes::has(std::size_t pos, const char *magic, std::size_t len) const
{
	unsigned char b[32];
	return len <= sizeof b && read(pos, b, len) == len && std::memcmp(b, magic, len) == 0;
}
