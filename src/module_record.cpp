/* The module record: the module-level information around the module array, and the module's
 * patterns, tracks, channel settings and orders. */
#include "module_record.h"

#include "arrays.h"
#include "event.h"
#include "module_parts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

/* The event array of e: the shared zero event, or the one array of the result with these bytes. */
void event_value(const xmp_event &e, orvo_shared_arrays &events, zval *out)
{
	static constexpr xmp_event zero{};
	if (std::memcmp(&e, &zero, sizeof e) == 0) {
		orvo_zval_immutable(out, orvo_event_zero());
		return;
	}
	events.get(&e, sizeof e, out, [&] {
		zval z;
		orvo_event_export(e, &z);
		return Z_ARR(z);
	});
}

/* A missing pattern reads as one of 0 rows whose channels all start at track 0. A module without
 * channels has patterns allocated without room for a track index. */
zend_array *pattern_array(const xmp_pattern *xxp, int chn, orvo_record_form form)
{
	zend_array *ht = orvo_assoc(2);
	orvo_put_long(ht, orvo_key::rows, xxp ? xxp->rows : 0);
	if (form == orvo_record_form::first) {
		orvo_put_long(ht, orvo_key::index, xxp && chn > 0 ? xxp->index[0] : 0);
		return ht;
	}
	orvo_put_array(ht, orvo_key::index,
		orvo_list(orvo_count(chn), [&](uint32_t c, zval *out) { ZVAL_LONG(out, xxp ? xxp->index[c] : 0); }));
	return ht;
}

/* "rows", then the first event under the integer key 0, or all of them under "events". A missing
 * track, like one of 0 rows, has no event: its first one reads as all zero. Only the events within
 * the track's allocation are given. */
zend_array *track_array(const xmp_track *xxt, orvo_record_form form, orvo_shared_arrays &events)
{
	uint32_t rows = xxt ? orvo_track_events(*xxt) : 0;
	zend_array *ht = orvo_assoc(2);
	orvo_put_long(ht, orvo_key::rows, xxt ? xxt->rows : 0);
	zval z;
	if (form == orvo_record_form::first) {
		event_value(rows > 0 ? xxt->event[0] : xmp_event{}, events, &z);
		zend_hash_index_add_new(ht, 0, &z);
		return ht;
	}
	ZVAL_ARR(&z, orvo_list(rows, [&](uint32_t r, zval *out) { event_value(xxt->event[r], events, out); }));
	orvo_put(ht, orvo_key::events, &z);
	return ht;
}

/* "xxt". Modules repeat whole tracks (the unused channels of every pattern, a part played again):
 * in the complete form each distinct track is one array, shared like its events. */
zend_array *track_list(const xmp_module &mod, orvo_record_form form)
{
	orvo_shared_arrays events;
	orvo_shared_arrays tracks;
	return orvo_list(mod.xxt ? orvo_count(mod.trk) : 0, [&](uint32_t i, zval *out) {
		const xmp_track *xxt = mod.xxt[i];
		if (orvo_memory_exhausted()) {
			ZVAL_EMPTY_ARRAY(out);
			return;
		}
		if (form == orvo_record_form::first || xxt == nullptr) {
			ZVAL_ARR(out, track_array(xxt, form, events));
			return;
		}
		tracks.get(xxt, orvo_track_bytes(*xxt), out, [&] { return track_array(xxt, form, events); });
	});
}

zend_array *channel_list(const xmp_module &mod)
{
	return orvo_list(XMP_MAX_CHANNELS, [&](uint32_t i, zval *out) {
		const xmp_channel &c = mod.xxc[i];
		ZVAL_ARR(out, orvo_long_record({{orvo_key::pan, c.pan}, {orvo_key::vol, c.vol}, {orvo_key::flg, c.flg}}));
	});
}

zend_array *sequence_array(const xmp_sequence &s)
{
	return orvo_long_record({{orvo_key::entry_point, s.entry_point}, {orvo_key::duration, s.duration}});
}

zend_array *sequences(const xmp_module_info &info, orvo_record_form form)
{
	uint32_t n = info.seq_data ? orvo_count(info.num_sequences) : 0;
	return orvo_first_or_all(form, n, [&](uint32_t i) { return sequence_array(info.seq_data[i]); });
}

zend_array *module_array(const xmp_module &mod, orvo_record_form form, bool sample_data)
{
	zend_array *ht = orvo_assoc(18);
	orvo_put_text(ht, orvo_key::name, mod.name, sizeof mod.name);
	orvo_put_text(ht, orvo_key::type, mod.type, sizeof mod.type);
	orvo_put_long(ht, orvo_key::pat, mod.pat);
	orvo_put_long(ht, orvo_key::trk, mod.trk);
	orvo_put_long(ht, orvo_key::chn, mod.chn);
	orvo_put_long(ht, orvo_key::ins, mod.ins);
	orvo_put_long(ht, orvo_key::smp, mod.smp);
	orvo_put_long(ht, orvo_key::spd, mod.spd);
	orvo_put_long(ht, orvo_key::bpm, mod.bpm);
	orvo_put_long(ht, orvo_key::len, mod.len);
	orvo_put_long(ht, orvo_key::rst, mod.rst);
	orvo_put_long(ht, orvo_key::gvl, mod.gvl);
	orvo_put_array(ht, orvo_key::xxp, orvo_list(mod.xxp ? orvo_count(mod.pat) : 0, [&](uint32_t i, zval *out) {
		ZVAL_ARR(out, pattern_array(mod.xxp[i], mod.chn, form));
	}));
	orvo_put_array(ht, orvo_key::xxt, track_list(mod, form));
	orvo_put_array(ht, orvo_key::xxi, orvo_instrument_list(mod, form));
	orvo_put_array(ht, orvo_key::xxs, orvo_sample_part(mod, form, sample_data));
	orvo_put_array(ht, orvo_key::xxc, channel_list(mod));
	size_t orders = std::min<size_t>(orvo_count(mod.len), sizeof mod.xxo);
	orvo_put_bytes(ht, orvo_key::xxo, mod.xxo, orders);
	return ht;
}

} // namespace

zend_array *orvo_module_record(
	const xmp_module_info &info, const char *comment, orvo_record_form form, bool sample_data)
{
	zend_array *ht = orvo_assoc(6);
	orvo_put_bytes(ht, orvo_key::md5, info.md5, sizeof info.md5);
	orvo_put_long(ht, orvo_key::vol_base, info.vol_base);
	orvo_put_array(ht, orvo_key::mod, module_array(*info.mod, form, sample_data));
	orvo_put_bytes(ht, orvo_key::comment, comment, strlen(comment));
	orvo_put_long(ht, orvo_key::num_sequences, info.num_sequences);
	orvo_put_array(ht, orvo_key::seq_data, sequences(info, form));
	return ht;
}
