/* Sizes from module headers: the sample lengths and the pattern and track counts that libxmp's
 * loaders allocate for, read where each format keeps them. Fields past the end read as 0, so a
 * truncated header declares less, and libxmp's measured module decides. */
#include "declared_size.h"

#include <algorithm>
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

namespace {

/* One track of rows events, as libxmp allocates it. */
std::size_t track(std::size_t rows)
{
	return sizeof(xmp_track) + sizeof(xmp_event) * (rows > 1 ? rows - 1 : 0);
}

/* ProTracker: 31 sample lengths in 16-bit words, 64-row patterns of as many channels as the magic
 * at 1080 names, as many patterns as the highest order. */
std::size_t mod_size(orvo_module_bytes &b)
{
	unsigned chn = 0;
	if (b.has(1080, "M.K.", 4) || b.has(1080, "M!K!", 4) || b.has(1080, "FLT4", 4) || b.has(1080, "4CHN", 4)) {
		chn = 4;
	} else if (b.has(1080, "FLT8", 4) || b.has(1080, "CD81", 4) || b.has(1080, "OKTA", 4)) {
		chn = 8;
	} else if (b.has(1081, "CHN", 3)) {
		chn = b.le(1080, 1) - '0';
	} else if (b.has(1082, "CH", 2) || b.has(1082, "CN", 2)) {
		chn = (b.le(1080, 1) - '0') * 10 + (b.le(1081, 1) - '0');
	}
	if (chn == 0 || chn > XMP_MAX_CHANNELS) {
		return 0;
	}
	std::size_t n = 0;
	for (int i = 0; i < 31; i++) {
		n += 2 * std::size_t{b.be(20 + 30 * i + 22, 2)};
	}
	uint32_t pat = 0;
	for (int i = 0; i < 128; i++) {
		pat = std::max(pat, b.le(952 + i, 1));
	}
	return n + (pat + 1) * chn * track(64);
}

/* FastTracker II 1.04: each pattern header gives its rows (every channel gets a track of them),
 * each instrument header its sample headers, which give each sample's length in bytes. */
std::size_t xm_size(orvo_module_bytes &b)
{
	if (b.le(58, 2) != 0x0104) {
		return 0;
	}
	std::size_t chn = std::min<uint32_t>(b.le(68, 2), XMP_MAX_CHANNELS);
	uint32_t pat = std::min<uint32_t>(b.le(70, 2), 256);
	uint32_t ins = std::min<uint32_t>(b.le(72, 2), 255);
	std::size_t at = 60 + std::size_t{b.le(60, 4)};
	std::size_t n = 0;
	for (uint32_t p = 0; p < pat && at < b.size(); p++) {
		uint32_t rows = b.le(at + 5, 2);
		n += chn * track(rows ? rows : 64);
		at += b.le(at, 4) + b.le(at + 7, 2);
	}
	for (uint32_t i = 0; i < ins && at < b.size(); i++) {
		uint32_t samples = b.le(at + 27, 2);
		uint32_t header = b.le(at + 29, 4);
		at += b.le(at, 4);
		std::size_t data = 0;
		for (uint32_t s = 0; s < samples && s < 16 && samples <= 16; s++) {
			data += b.le(at, 4);
			at += header ? header : 40;
		}
		n += data;
		at += data;
	}
	return n;
}

/* Scream Tracker 3: sample headers at the paragraphs the instrument pointers give, with the
 * length in samples and the 16-bit and stereo flags. */
std::size_t s3m_size(orvo_module_bytes &b)
{
	uint32_t ord = b.le(32, 2);
	uint32_t ins = std::min<uint32_t>(b.le(34, 2), 255);
	std::size_t n = 0;
	for (uint32_t i = 0; i < ins; i++) {
		std::size_t at = std::size_t{b.le(96 + ord + 2 * i, 2)} * 16;
		if (b.le(at, 1) != 1) {
			continue;
		}
		uint32_t flags = b.le(at + 31, 1);
		n += std::size_t{b.le(at + 16, 4)} << ((flags & 4) ? 1 : 0) << ((flags & 2) ? 1 : 0);
	}
	return n;
}

/* Impulse Tracker: the sample headers at the offsets after the order list and the instrument
 * offsets, each with its length in samples and its 16-bit, stereo and compressed flags. libxmp
 * unpacks a compressed sample into a buffer of its own and copies it: at the peak of the load
 * the largest such sample is held twice. */
std::size_t it_size(orvo_module_bytes &b)
{
	uint32_t ord = b.le(32, 2);
	uint32_t ins = b.le(34, 2);
	uint32_t smp = std::min<uint32_t>(b.le(36, 2), 255);
	std::size_t n = 0;
	std::size_t unpacked = 0;
	for (uint32_t i = 0; i < smp; i++) {
		std::size_t at = b.le(192 + ord + 4 * ins + 4 * i, 4);
		uint32_t flags = b.le(at + 18, 1);
		if (!b.has(at, "IMPS", 4) || (flags & 1) == 0) {
			continue;
		}
		std::size_t bytes = std::size_t{b.le(at + 48, 4)} << ((flags & 2) ? 1 : 0) << ((flags & 4) ? 1 : 0);
		n += bytes;
		if (flags & 8) {
			unpacked = std::max(unpacked, bytes);
		}
	}
	return n + unpacked;
}

} // namespace

std::size_t orvo_declared_size(orvo_module_bytes &b)
{
	if (b.has(0, "Extended Module: ", 17)) {
		return xm_size(b);
	}
	if (b.has(0, "IMPM", 4)) {
		return it_size(b);
	}
	if (b.has(44, "SCRM", 4)) {
		return s3m_size(b);
	}
	return mod_size(b);
}
