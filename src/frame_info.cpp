/* The player's state after the last rendered frame, with that frame's audio. */
#include "arrays.h"
#include "call.h"
#include "event.h"
#include "frame_info.h"

#include <algorithm>
#include <cstring>

namespace {

/* Shared by every channel whose state is all zero, which most of the 64 are. */
zend_array *zero_channel;

// Same order as the appends in export_channel, so a script iterating over channels meets the same
// keys whether a record is shared or built.
constexpr orvo_key channel_long_keys[] = {
	orvo_key::period, orvo_key::position, orvo_key::pitchbend, orvo_key::note, orvo_key::instrument,
	orvo_key::sample, orvo_key::volume, orvo_key::pan, orvo_key::reserved,
};

// Compares the whole struct, event included, so a channel with only an event set still gets its
// own record.
bool channel_is_zero(const xmp_channel_info &ci)
{
	static constexpr xmp_channel_info zero{};
	return std::memcmp(&ci, &zero, sizeof ci) == 0;
}

void export_channel(const xmp_channel_info &ci, zval *out)
{
	if (channel_is_zero(ci)) {
		orvo_zval_immutable(out, zero_channel);
		return;
	}
	// Nine integers and the event.
	zend_array *ht = orvo_assoc(10);
	orvo_put_long(ht, orvo_key::period, ci.period);
	orvo_put_long(ht, orvo_key::position, ci.position);
	orvo_put_long(ht, orvo_key::pitchbend, ci.pitchbend);
	orvo_put_long(ht, orvo_key::note, ci.note);
	orvo_put_long(ht, orvo_key::instrument, ci.instrument);
	orvo_put_long(ht, orvo_key::sample, ci.sample);
	orvo_put_long(ht, orvo_key::volume, ci.volume);
	orvo_put_long(ht, orvo_key::pan, ci.pan);
	orvo_put_long(ht, orvo_key::reserved, ci.reserved);
	// May come back as the shared zero event; orvo_put copies the zval with its type flags, so
	// that array stays uncounted.
	zval event;
	orvo_event_export(ci.event, &event);
	orvo_put(ht, orvo_key::event, &event);
	ZVAL_ARR(out, ht);
}

/* Bytes of the last rendered frame: only after a frame was played, never from a null buffer,
 * and never more than the buffer holds. */
size_t frame_audio_size(const orvo_player &p, const xmp_frame_info &fi)
{
	if (!p.frame_ready || fi.buffer == nullptr || fi.buffer_size <= 0 || fi.total_size <= 0) {
		return 0;
	}
	// The smaller size wins: a buffer_size of 4000 with a total_size of 3528 gives 3528 bytes.
	return static_cast<size_t>(std::min(fi.buffer_size, fi.total_size));
}

} // namespace

void orvo_frame_info_startup()
{
	// Needs orvo_event_startup to have run, or the record would hold a null event pointer.
	zero_channel = orvo_immutable_zero_record(channel_long_keys, std::size(channel_long_keys),
		{{orvo_key::event, orvo_event_zero()}});
}

void orvo_frame_info_shutdown()
{
	// Frees the channel record alone; the zero event inside it is released by orvo_event_shutdown.
	orvo_immutable_free(zero_channel);
}

PHP_FUNCTION(orvo_get_frame_info)
{
	orvo_player *p = orvo_parse(execute_data, "r");
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_frame_info fi;
	// Whatever xmp_get_frame_info leaves unwritten then reads as 0 or null, which frame_audio_size
	// turns into no audio and export_channel into shared records.
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p->xmp, &fi);

	// Worked out once for both keys below, so the exported buffer_size always equals the length of
	// the buffer string.
	size_t audio = frame_audio_size(*p, fi);
	// Room for all 19 keys, so no append has to grow the table; a key added below should raise
	// this number.
	zend_array *ht = orvo_assoc(19);
	orvo_put_long(ht, orvo_key::pos, fi.pos);
	orvo_put_long(ht, orvo_key::pattern, fi.pattern);
	orvo_put_long(ht, orvo_key::row, fi.row);
	orvo_put_long(ht, orvo_key::num_rows, fi.num_rows);
	orvo_put_long(ht, orvo_key::frame, fi.frame);
	orvo_put_long(ht, orvo_key::speed, fi.speed);
	orvo_put_long(ht, orvo_key::bpm, fi.bpm);
	orvo_put_long(ht, orvo_key::time, fi.time);
	orvo_put_long(ht, orvo_key::total_time, fi.total_time);
	orvo_put_long(ht, orvo_key::frame_time, fi.frame_time);
	// With audio at 0 the buffer may be null; a zero length gives the empty string without reading
	// it.
	orvo_put_bytes(ht, orvo_key::buffer, fi.buffer, audio);
	orvo_put_long(ht, orvo_key::buffer_size, static_cast<zend_long>(audio));
	// The size libxmp reports, not clamped, so it can be above 0 while the buffer string is empty.
	orvo_put_long(ht, orvo_key::total_size, fi.total_size);
	orvo_put_long(ht, orvo_key::volume, fi.volume);
	orvo_put_long(ht, orvo_key::loop_count, fi.loop_count);
	orvo_put_long(ht, orvo_key::virt_channels, fi.virt_channels);
	orvo_put_long(ht, orvo_key::virt_used, fi.virt_used);
	orvo_put_long(ht, orvo_key::sequence, fi.sequence);
	// The list has XMP_MAX_CHANNELS entries whatever the module uses, so index i is always channel
	// i. orvo_list calls the lambda before it returns, so capturing fi by reference holds.
	orvo_put_array(ht, orvo_key::channel_info, orvo_list(XMP_MAX_CHANNELS, [&](uint32_t i, zval *out) {
		export_channel(fi.channel_info[i], out);
	}));
	RETURN_ARR(ht);
}
