/* Reading a module's header fields wherever its bytes are. */
#include "module_bytes.h"

#include <cstring>

orvo_module_bytes::orvo_module_bytes(const char *path)
{
	file_ = std::fopen(path, "rb");
	if (file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0) {
		long end = std::ftell(file_);
		len_ = end > 0 ? static_cast<std::size_t>(end) : 0;
	}
}

orvo_module_bytes::~orvo_module_bytes()
{
	if (file_ != nullptr) {
		std::fclose(file_);
	}
}

bool orvo_module_bytes::read(std::size_t pos, unsigned char *out, std::size_t n)
{
	if (pos > len_ || n > len_ - pos) {
		return false;
	}
	if (mem_ != nullptr) {
		std::memcpy(out, mem_ + pos, n);
		return true;
	}
	return file_ != nullptr && std::fseek(file_, static_cast<long>(pos), SEEK_SET) == 0
		   && std::fread(out, 1, n, file_) == n;
}

uint32_t orvo_module_bytes::le(std::size_t pos, int size)
{
	unsigned char b[4];
	uint32_t v = 0;
	if (read(pos, b, static_cast<std::size_t>(size))) {
		for (int i = size - 1; i >= 0; i--) {
			v = v << 8 | b[i];
		}
	}
	return v;
}

uint32_t orvo_module_bytes::be(std::size_t pos, int size)
{
	unsigned char b[4];
	uint32_t v = 0;
	if (read(pos, b, static_cast<std::size_t>(size))) {
		for (int i = 0; i < size; i++) {
			v = v << 8 | b[i];
		}
	}
	return v;
}

bool orvo_module_bytes::has(std::size_t pos, const char *magic, std::size_t len)
{
	unsigned char b[32];
	return len <= sizeof b && read(pos, b, len) && std::memcmp(b, magic, len) == 0;
}
