/* Array keys, made once at module start-up as interned strings with their hashes. */
#ifndef ORVO_KEYS_H
#define ORVO_KEYS_H

#include "php_orvo.h"

#include <cstddef>
#include <iterator>

/* Every key the exports write and the event reader looks up, in one table. */
// clang-format off
#define ORVO_KEY_LIST(X) \
	X(note) X(ins) X(vol) X(fxt) X(fxp) X(f2t) X(f2p) X(_flag) X(pos) X(pattern) X(row) X(num_rows) \
	X(frame) X(speed) X(bpm) X(time) X(total_time) X(frame_time) X(buffer) X(buffer_size) \
	X(total_size) X(volume) X(loop_count) X(virt_channels) X(virt_used) X(sequence) X(channel_info) \
	X(period) X(position) X(pitchbend) X(instrument) X(sample) X(pan) X(reserved) X(event) X(md5) \
	X(vol_base) X(mod) X(comment) X(num_sequences) X(seq_data) X(entry_point) X(duration) X(name) \
	X(type) X(pat) X(trk) X(chn) X(smp) X(spd) X(rst) X(gvl) X(xxp) X(xxt) X(xxi) X(xxs) X(xxc) \
	X(xxo) X(rows) X(index) X(events) X(nsm) X(rls) X(aei) X(pei) X(fei) X(map) X(sub) X(flg) \
	X(npt) X(scl) X(sus) X(sue) X(lps) X(lpe) X(data) X(xpo) X(fin) X(vwf) X(vde) X(vra) X(vsw) \
	X(rvv) X(sid) X(nna) X(dct) X(dca) X(ifc) X(ifr) X(len)
// clang-format on

enum class orvo_key : int {
#define ORVO_KEY_ENUM(k) k,
	ORVO_KEY_LIST(ORVO_KEY_ENUM)
#undef ORVO_KEY_ENUM
		count_
};

void orvo_keys_init();

extern zend_string *orvo_key_strings[static_cast<int>(orvo_key::count_)];

inline zend_string *orvo_key_str(orvo_key k)
{
	return orvo_key_strings[static_cast<int>(k)];
}

/* Position of k in a key list, or the list's length when it is not there. */
template <typename Keys>
constexpr std::size_t orvo_key_index(const Keys &keys, orvo_key k)
{
	std::size_t i = 0;
	while (i < std::size(keys) && keys[i] != k) {
		i++;
	}
	return i;
}

/* No key appears twice in the list: an array may hold each key once. */
template <typename Keys>
constexpr bool orvo_keys_distinct(const Keys &keys)
{
	for (std::size_t i = 0; i < std::size(keys); i++) {
		if (orvo_key_index(keys, keys[i]) != i) {
			return false;
		}
	}
	return true;
}

#endif
