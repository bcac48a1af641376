/* Sizes from module headers: the sample lengths and the pattern and track counts that libxmp's
 * loaders allocate for, read where each format keeps them. Fields past the end read as 0, so a
 * truncated header declares less, and libxmp's measured module decides. */
#include "declared_size.h"

#include "release.h"

#include <algorithm>
#include <cstring>

namespace {

/* Stereo samples take twice the bytes from 4.6.0, which loads them; older releases load one channel. */
int stereo_shift(uint32_t flags, uint32_t stereo_flag)
{
	return (flags & stereo_flag) && orvo_release::at_least(orvo_release::loader_fixes) ? 1 : 0;
}

/* One track of rows events, as libxmp allocates it. */
std::size_t track(std::size_t rows)
{
	return sizeof(xmp_track) + sizeof(xmp_event) * (rows > 1 ? rows - 1 : 0);
}

/* ProTracker: 31 sample lengths in 16-bit words, 64-row patterns of as many channels as the magic
 * at 1080 names, as many patterns as the highest order. */
std::size_t mod_size(const orvo_image_bytes &b)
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

/* FastTracker II 1.04: each pattern header gives its rows (every channel gets a track of them, of
 * 256 rows for 0), each instrument header its sample headers (libxmp refuses more than 32), which
 * give each sample's length in bytes. */
constexpr uint32_t xm_max_samples = 32;

std::size_t xm_size(const orvo_image_bytes &b)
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
		n += chn * track(rows ? rows : 256);
		at += b.le(at, 4) + b.le(at + 7, 2);
	}
	for (uint32_t i = 0; i < ins && at < b.size(); i++) {
		uint32_t samples = b.le(at + 27, 2);
		uint32_t header = b.le(at + 29, 4);
		at += b.le(at, 4);
		std::size_t data = 0;
		for (uint32_t s = 0; s < samples && samples <= xm_max_samples; s++) {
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
std::size_t s3m_size(const orvo_image_bytes &b)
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
		n += std::size_t{b.le(at + 16, 4)} << ((flags & 4) ? 1 : 0) << stereo_shift(flags, 2);
	}
	return n;
}

/* Impulse Tracker: the sample headers at the offsets after the order list and the instrument
 * offsets, each with its length in samples and its 16-bit, stereo and compressed flags. libxmp
 * unpacks a compressed sample into a buffer of its own and copies it: at the peak of the load
 * the largest such sample is held twice. */
std::size_t it_size(const orvo_image_bytes &b)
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
		std::size_t bytes = std::size_t{b.le(at + 48, 4)} << ((flags & 2) ? 1 : 0) << stereo_shift(flags, 4);
		n += bytes;
		if (flags & 8) {
			unpacked = std::max(unpacked, bytes);
		}
	}
	return n + unpacked;
}

} // namespace

/* AMOS Music Bank: at most 256 patterns of four 64-row tracks and 255 samples of 16-bit lengths,
 * the counts at the sections the header points to; and a playlist no longer than the file, which
 * grows by doubling. Its loader uses two of its allocations unchecked, so none of them is refused
 * as libxmp makes it (load_guards.cpp): what it may take is bounded here, whatever the lengths. */
std::size_t amos_size(const orvo_image_bytes &b)
{
	constexpr std::size_t header = 0x14;
	std::size_t ins = std::min<uint32_t>(b.be(header + b.be(header, 4), 2), 255);
	std::size_t pat = std::min<uint32_t>(b.be(header + b.be(header + 8, 4), 2), 256);
	std::size_t sample = 2 * 0xffff + 8 + sizeof(xmp_instrument) + sizeof(xmp_sample) + sizeof(xmp_subinstrument);
	return ins * sample + pat * (sizeof(xmp_pattern) + 4 * sizeof(int) + 4 * track(64)) + 3 * b.size() + 0x10000;
}

std::size_t orvo_declared_size(const orvo_image_bytes &b)
{
	if (b.has(0, "AmBk", 4)) {
		return amos_size(b);
	}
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

std::size_t orvo_declared_file_size(const char *path)
{
	FILE *f = std::fopen(path, "rb");
	if (f == nullptr) {
		return 0;
	}
	std::size_t n = orvo_declared_size(orvo_image_bytes(f));
	std::fclose(f);
	return n;
}
