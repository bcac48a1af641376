/* The player's state after the last rendered frame, with that frame's audio.
 *
 * This runs once per rendered frame, so the result is built once per handle and then updated in
 * place: a cached array (or any array or string inside it) whose only holder is the cache is
 * overwritten, anything the script still holds is replaced instead. PHP arrays are values, so a
 * script never sees the difference. */
#include "frame_record.h"

#include "arrays.h"
#include "event.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

/* Shared by every channel whose state is all zero, which most of the 64 are. */
zend_array *zero_channel;

/* The frame record's keys in order, each with the libxmp field it holds. The three without one
 * are filled apart: the audio, the bytes of it exported, and the channel list. */
struct frame_field {
	orvo_key key;
	int xmp_frame_info::*value;
};

constexpr frame_field frame_fields[] = {
	{orvo_key::pos, &xmp_frame_info::pos},
	{orvo_key::pattern, &xmp_frame_info::pattern},
	{orvo_key::row, &xmp_frame_info::row},
	{orvo_key::num_rows, &xmp_frame_info::num_rows},
	{orvo_key::frame, &xmp_frame_info::frame},
	{orvo_key::speed, &xmp_frame_info::speed},
	{orvo_key::bpm, &xmp_frame_info::bpm},
	{orvo_key::time, &xmp_frame_info::time},
	{orvo_key::total_time, &xmp_frame_info::total_time},
	{orvo_key::frame_time, &xmp_frame_info::frame_time},
	{orvo_key::buffer, nullptr},
	{orvo_key::buffer_size, nullptr},
	{orvo_key::total_size, &xmp_frame_info::total_size},
	{orvo_key::volume, &xmp_frame_info::volume},
	{orvo_key::loop_count, &xmp_frame_info::loop_count},
	{orvo_key::virt_channels, &xmp_frame_info::virt_channels},
	{orvo_key::virt_used, &xmp_frame_info::virt_used},
	{orvo_key::sequence, &xmp_frame_info::sequence},
	{orvo_key::channel_info, nullptr},
};

constexpr std::array<orvo_key, std::size(frame_fields)> top_keys = [] {
	std::array<orvo_key, std::size(frame_fields)> keys{};
	for (std::size_t i = 0; i < keys.size(); i++) {
		keys[i] = frame_fields[i].key;
	}
	return keys;
}();
constexpr uint32_t buffer_index = orvo_key_index(top_keys, orvo_key::buffer);
constexpr uint32_t buffer_size_index = orvo_key_index(top_keys, orvo_key::buffer_size);
constexpr uint32_t channel_info_index = orvo_key_index(top_keys, orvo_key::channel_info);

/* Exactly the keys filled apart have no field, so every other key gets its value each frame. */
constexpr bool filled_apart(orvo_key k)
{
	return k == orvo_key::buffer || k == orvo_key::buffer_size || k == orvo_key::channel_info;
}
constexpr bool fields_complete()
{
	for (const frame_field &f : frame_fields) {
		if ((f.value == nullptr) != filled_apart(f.key)) {
			return false;
		}
	}
	return true;
}
static_assert(orvo_keys_distinct(top_keys), "frame_fields lists a key twice");
static_assert(
	buffer_index < top_keys.size() && buffer_size_index < top_keys.size() && channel_info_index < top_keys.size(),
	"frame_fields must list buffer, buffer_size and channel_info, each with no field");
static_assert(fields_complete(), "each key of frame_fields but buffer, buffer_size and channel_info needs the "
								 "xmp_frame_info field it holds");

/* The channel record: its integers in this order, then its event. */
constexpr orvo_key channel_long_keys[] = {
	orvo_key::period,
	orvo_key::position,
	orvo_key::pitchbend,
	orvo_key::note,
	orvo_key::instrument,
	orvo_key::sample,
	orvo_key::volume,
	orvo_key::pan,
	orvo_key::reserved,
};
constexpr uint32_t event_index = std::size(channel_long_keys);
static_assert(
	orvo_keys_distinct(channel_long_keys) && orvo_key_index(channel_long_keys, orvo_key::event) == event_index,
	"channel_long_keys lists a key twice, or lists event, which follows the integers");

/* Value i of an array built here with string keys. */
zval *field(zend_array *ht, uint32_t i)
{
	return &ht->arData[i].val;
}

/* Entry i of a list built here. */
zval *entry(zend_array *ht, uint32_t i)
{
#if PHP_VERSION_ID >= 80200
	return &ht->arPacked[i];
#else
	return &ht->arData[i].val;
#endif
}

/* Only the cache holds the value, so it may be changed in place. */
bool ours_alone(const zval *z)
{
	return Z_REFCOUNTED_P(z) && Z_REFCOUNT_P(z) == 1;
}

/* Puts a new value in slot and only then lets go of what slot held. The new value is made first:
 * a request that memory_limit ends while it is made leaves slot holding its own reference still,
 * which the handle's teardown at the end of the request lets go of once. */
void replace(zval *slot, zval *fresh)
{
	zval old;
	ZVAL_COPY_VALUE(&old, slot);
	ZVAL_COPY_VALUE(slot, fresh);
	zval_ptr_dtor(&old);
}

void replace_array(zval *slot, zend_array *fresh)
{
	zval z;
	ZVAL_ARR(&z, fresh);
	replace(slot, &z);
}

void store_immutable(zval *slot, zend_array *shared)
{
	if (Z_TYPE_P(slot) != IS_ARRAY || Z_ARR_P(slot) != shared) {
		zval_ptr_dtor(slot);
		orvo_zval_immutable(slot, shared);
	}
}

void store_event(zval *slot, const xmp_event &e)
{
	static constexpr xmp_event zero{};
	if (std::memcmp(&e, &zero, sizeof e) == 0) {
		store_immutable(slot, orvo_event_zero());
		return;
	}
	if (!ours_alone(slot)) {
		replace_array(slot, orvo_zero_record(orvo_event_keys.data(), orvo_event_keys.size()));
	}
	const auto *bytes = reinterpret_cast<const unsigned char *>(&e);
	for (uint32_t i = 0; i < orvo_event_keys.size(); i++) {
		ZVAL_LONG(field(Z_ARR_P(slot), i), bytes[i]);
	}
}

void store_channel(zval *slot, const xmp_channel_info &ci)
{
	static constexpr xmp_channel_info zero{};
	if (std::memcmp(&ci, &zero, sizeof ci) == 0) {
		store_immutable(slot, zero_channel);
		return;
	}
	if (!ours_alone(slot)) {
		replace_array(slot,
			orvo_zero_record(channel_long_keys, std::size(channel_long_keys), {{orvo_key::event, orvo_event_zero()}}));
	}
	zend_array *ht = Z_ARR_P(slot);
	/* One value for each of channel_long_keys, in its order. */
	const zend_long values[] = {
		ci.period,
		ci.position,
		ci.pitchbend,
		ci.note,
		ci.instrument,
		ci.sample,
		ci.volume,
		ci.pan,
		ci.reserved,
	};
	static_assert(std::size(values) == std::size(channel_long_keys),
		"store_channel needs a value for each of channel_long_keys, in its order");
	for (uint32_t i = 0; i < std::size(values); i++) {
		ZVAL_LONG(field(ht, i), values[i]);
	}
	store_event(field(ht, event_index), ci.event);
}

void store_channels(zval *slot, const xmp_channel_info (&channels)[XMP_MAX_CHANNELS])
{
	if (!ours_alone(slot)) {
		replace_array(
			slot, orvo_list(XMP_MAX_CHANNELS, [](uint32_t, zval *out) { orvo_zval_immutable(out, zero_channel); }));
	}
	for (uint32_t i = 0; i < XMP_MAX_CHANNELS; i++) {
		store_channel(entry(Z_ARR_P(slot), i), channels[i]);
	}
}

void store_bytes(zval *slot, const char *bytes, size_t len)
{
	if (Z_TYPE_P(slot) == IS_STRING && ours_alone(slot) && Z_STRLEN_P(slot) == len) {
		std::memcpy(Z_STRVAL_P(slot), bytes, len);
		zend_string_forget_hash_val(Z_STR_P(slot));
		return;
	}
	zval fresh;
	ZVAL_STRINGL_FAST(&fresh, bytes, len);
	replace(slot, &fresh);
}

/* A cached export the script has let go of, or a fresh one in place of the older of the two. */
zend_array *frame_array(orvo_player &p)
{
	for (zval &cached : p.frame_cache) {
		if (Z_TYPE(cached) == IS_ARRAY && ours_alone(&cached)) {
			return Z_ARR(cached);
		}
	}
	zval &slot = p.frame_cache[p.frame_cache_next];
	p.frame_cache_next ^= 1;
	zend_array *ht = orvo_zero_record(top_keys.data(), top_keys.size());
	ZVAL_EMPTY_STRING(field(ht, buffer_index));
	replace_array(&slot, ht);
	return ht;
}

/* Bytes of the last rendered frame: only after a frame was played, never from a null buffer,
 * and never more than the buffer holds. */
size_t frame_audio_size(const orvo_player &p, const xmp_frame_info &fi)
{
	if (!p.frame_ready || fi.buffer == nullptr || fi.buffer_size <= 0 || fi.total_size <= 0) {
		return 0;
	}
	return static_cast<size_t>(std::min(fi.buffer_size, fi.total_size));
}

} // namespace

void orvo_frame_info_startup()
{
	zero_channel = orvo_immutable_zero_record(
		channel_long_keys, std::size(channel_long_keys), {{orvo_key::event, orvo_event_zero()}});
}

void orvo_frame_info_shutdown()
{
	orvo_immutable_free(zero_channel);
}

zend_array *orvo_frame_record(orvo_player &p, const xmp_frame_info &fi)
{
	size_t audio = frame_audio_size(p, fi);
	zend_array *ht = frame_array(p);
	for (uint32_t i = 0; i < std::size(frame_fields); i++) {
		if (frame_fields[i].value != nullptr) {
			ZVAL_LONG(field(ht, i), fi.*frame_fields[i].value);
		}
	}
	ZVAL_LONG(field(ht, buffer_size_index), static_cast<zend_long>(audio));
	store_bytes(field(ht, buffer_index), static_cast<const char *>(fi.buffer), audio);
	store_channels(field(ht, channel_info_index), fi.channel_info);
	GC_ADDREF(ht);
	return ht;
}
