/* The loaded module's description and structure as nested arrays. */
#include "arrays.h"
#include "call.h"
#include "event.h"
#include "guards.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

/* Key-map entries repeat across the 121 keys of an instrument and across instruments: one value
 * per distinct (instrument, transpose) pair within a result. */
class key_map_entries {
  public:
	// Gives up the map's own reference to each array. An array that the result holds lives on with
	// the result's references, and one that nothing else holds is destroyed here.
	~key_map_entries()
	{
		for (auto &entry : entries_) {
			if (GC_DELREF(entry.second) == 0) {
				zend_array_destroy(entry.second);
			}
		}
	}

	// Looks the pair up and builds its record only on the first request. Later requests put the
	// same array in out, so a caller must not write to it in place.
	void get(uint8_t ins, int8_t xpo, zval *out)
	{
		// The instrument is the high byte and the transpose the low one. The cast to uint8_t keeps
		// the sign bits of a negative transpose out of the high byte: ins 2 with xpo -1 gives
		// 0x02FF, not 0xFFFF.
		uint16_t id = static_cast<uint16_t>(ins << 8 | static_cast<uint8_t>(xpo));
		auto found = entries_.find(id);
		zend_array *ht;
		if (found == entries_.end()) {
			ht = orvo_long_record({{orvo_key::ins, ins}, {orvo_key::xpo, xpo}});
			entries_.emplace(id, ht);
		} else {
			ht = found->second;
		}
		// The reference the record was made with stays with the map, and each use adds its own. A
		// pair used by three keys stands at 4 until the destructor takes it back to 3.
		GC_ADDREF(ht);
		ZVAL_ARR(out, ht);
	}

  private:
	std::unordered_map<uint16_t, zend_array *> entries_;
};

/* A module without channels has patterns allocated without room for a first track index. */
zend_array *pattern_array(const xmp_pattern *xxp, int chn)
{
	// A missing pattern keeps the shape of a present one, so readers find both keys either way.
	if (xxp == nullptr) {
		return orvo_long_record({{orvo_key::rows, 0}, {orvo_key::index, 0}});
	}
	return orvo_long_record({{orvo_key::rows, xxp->rows}, {orvo_key::index, chn > 0 ? xxp->index[0] : 0}});
}

/* "rows", then the first event under the integer key 0. */
zend_array *track_array(const xmp_track *xxt)
{
	zend_array *ht = zend_new_array(2);
	zval z;
	ZVAL_LONG(&z, xxt ? xxt->rows : 0);
	zend_hash_add_new(ht, orvo_key_str(orvo_key::rows), &z);
	static constexpr xmp_event no_event{};
	// The first event is read only when the track has rows. A missing or empty track exports the
	// all-zero event instead, so key 0 is there in every track array.
	orvo_event_export(xxt && xxt->rows > 0 ? xxt->event[0] : no_event, &z);
	zend_hash_index_add_new(ht, 0, &z);
	return ht;
}

/* The whole point array, 32 points of two 16-bit values, in memory byte order. */
zend_array *envelope_array(const xmp_envelope &env)
{
	zend_array *ht = orvo_assoc(8);
	orvo_put_long(ht, orvo_key::flg, env.flg);
	orvo_put_long(ht, orvo_key::npt, env.npt);
	orvo_put_long(ht, orvo_key::scl, env.scl);
	orvo_put_long(ht, orvo_key::sus, env.sus);
	orvo_put_long(ht, orvo_key::sue, env.sue);
	orvo_put_long(ht, orvo_key::lps, env.lps);
	orvo_put_long(ht, orvo_key::lpe, env.lpe);
	// The size is that of the whole array, 128 bytes, whatever npt says, so points past npt are
	// included.
	orvo_put_bytes(ht, orvo_key::data, env.data, sizeof env.data);
	return ht;
}

zend_array *subinstrument_array(const xmp_subinstrument &s)
{
	return orvo_long_record({
		{orvo_key::vol, s.vol},
		{orvo_key::gvl, s.gvl},
		{orvo_key::pan, s.pan},
		{orvo_key::xpo, s.xpo},
		{orvo_key::fin, s.fin},
		{orvo_key::vwf, s.vwf},
		{orvo_key::vde, s.vde},
		{orvo_key::vra, s.vra},
		{orvo_key::vsw, s.vsw},
		{orvo_key::rvv, s.rvv},
		{orvo_key::sid, s.sid},
		{orvo_key::nna, s.nna},
		{orvo_key::dct, s.dct},
		{orvo_key::dca, s.dca},
		{orvo_key::ifc, s.ifc},
		{orvo_key::ifr, s.ifr},
	});
}

// The entries come from the caller, so equal key-map pairs are shared between instruments and not
// only between the keys of one.
zend_array *instrument_array(const xmp_instrument &xxi, key_map_entries &entries)
{
	zend_array *ht = orvo_assoc(9);
	orvo_put_text(ht, orvo_key::name, xxi.name, sizeof xxi.name);
	orvo_put_long(ht, orvo_key::vol, xxi.vol);
	orvo_put_long(ht, orvo_key::nsm, xxi.nsm);
	orvo_put_long(ht, orvo_key::rls, xxi.rls);
	orvo_put_array(ht, orvo_key::aei, envelope_array(xxi.aei));
	orvo_put_array(ht, orvo_key::pei, envelope_array(xxi.pei));
	orvo_put_array(ht, orvo_key::fei, envelope_array(xxi.fei));
	orvo_put_array(ht, orvo_key::map, orvo_list(XMP_MAX_KEYS, [&](uint32_t k, zval *out) {
		entries.get(xxi.map[k].ins, static_cast<int8_t>(xxi.map[k].xpo), out);
	}));
	// Only the first sub-instrument is given, while "nsm" still reports the full number. Both
	// tests are needed before sub[0] is read; otherwise "sub" is an empty array.
	bool has_sub = xxi.nsm > 0 && xxi.sub != nullptr;
	orvo_put_array(ht, orvo_key::sub, has_sub ? subinstrument_array(xxi.sub[0]) : zend_new_array(0));
	return ht;
}

/* Bytes of sample data: len counts samples, of two bytes each when 16-bit, twice that in stereo. */
size_t sample_bytes(const xmp_sample &xxs)
{
	// A negative len must stop here, because the cast to size_t below would turn it into a huge
	// length.
	if (xxs.data == nullptr || xxs.len <= 0) {
		return 0;
	}
	size_t bytes = static_cast<size_t>(xxs.len);
	// Each flag doubles the length on its own: 1000 samples take 2000 bytes in 16-bit mono and
	// 4000 in 16-bit stereo.
	if (xxs.flg & XMP_SAMPLE_16BIT) {
		bytes *= 2;
	}
#ifdef XMP_SAMPLE_STEREO
	// Built only where the libxmp header defines the stereo flag.
	if (xxs.flg & XMP_SAMPLE_STEREO) {
		bytes *= 2;
	}
#endif
	return bytes;
}

zend_array *sample_array(const xmp_sample &xxs)
{
	zend_array *ht = orvo_assoc(6);
	orvo_put_text(ht, orvo_key::name, xxs.name, sizeof xxs.name);
	orvo_put_long(ht, orvo_key::len, xxs.len);
	orvo_put_long(ht, orvo_key::lps, xxs.lps);
	orvo_put_long(ht, orvo_key::lpe, xxs.lpe);
	orvo_put_long(ht, orvo_key::flg, xxs.flg);
	orvo_put_bytes(ht, orvo_key::data, xxs.data, sample_bytes(xxs));
	return ht;
}

// Library counts are signed. Without the test, -1 would become 4294967295 entries.
uint32_t count(int n)
{
	return n > 0 ? static_cast<uint32_t>(n) : 0;
}

zend_array *module_array(const xmp_module &mod)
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
	// A null table gives an empty list even when "pat" is above 0, so mod.xxp is not indexed then.
	// The track and instrument lists below follow the same rule.
	orvo_put_array(ht, orvo_key::xxp, orvo_list(mod.xxp ? count(mod.pat) : 0, [&](uint32_t i, zval *out) {
		ZVAL_ARR(out, pattern_array(mod.xxp[i], mod.chn));
	}));
	orvo_put_array(ht, orvo_key::xxt, orvo_list(mod.xxt ? count(mod.trk) : 0, [&](uint32_t i, zval *out) {
		ZVAL_ARR(out, track_array(mod.xxt[i]));
	}));
	// One map serves every instrument of the module. It is released on return, by which time the
	// finished list holds its own references to the arrays.
	key_map_entries entries;
	orvo_put_array(ht, orvo_key::xxi, orvo_list(mod.xxi ? count(mod.ins) : 0, [&](uint32_t i, zval *out) {
		ZVAL_ARR(out, instrument_array(mod.xxi[i], entries));
	}));
	// As with sub-instruments, the first sample alone is exported and "smp" keeps the full number.
	bool has_sample = mod.smp > 0 && mod.xxs != nullptr;
	orvo_put_array(ht, orvo_key::xxs, has_sample ? sample_array(mod.xxs[0]) : zend_new_array(0));
	// The list has XMP_MAX_CHANNELS entries however many channels the module uses, so its length
	// is not "chn".
	orvo_put_array(ht, orvo_key::xxc, orvo_list(XMP_MAX_CHANNELS, [&](uint32_t i, zval *out) {
		const xmp_channel &c = mod.xxc[i];
		ZVAL_ARR(out, orvo_long_record({{orvo_key::pan, c.pan}, {orvo_key::vol, c.vol}, {orvo_key::flg, c.flg}}));
	}));
	// The order table has a fixed size, so len is limited to it: a len of 300 gives 256 bytes and
	// a negative one gives none.
	size_t orders = std::min<size_t>(count(mod.len), sizeof mod.xxo);
	orvo_put_bytes(ht, orvo_key::xxo, mod.xxo, orders);
	return ht;
}

} // namespace

ORVO_FUNCTION(orvo_get_module_info)
{
	// A null handle has to come with an exception already thrown, which is what RETURN_THROWS
	// expects.
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_module_info info;
	// xmp_get_module_info returns no status and leaves info unfilled when no module is loaded.
	// Zeroing it first is what makes the null test on info.mod below reliable.
	std::memset(&info, 0, sizeof info);
	xmp_get_module_info(p->xmp, &info);
	if (info.mod == nullptr) {
		RETURN_FALSE;
	}

	zend_array *ht = orvo_assoc(6);
	// The digest is raw bytes, which may include zeros, so it is given with its fixed size and not
	// as terminated text.
	orvo_put_bytes(ht, orvo_key::md5, info.md5, sizeof info.md5);
	orvo_put_long(ht, orvo_key::vol_base, info.vol_base);
	orvo_put_array(ht, orvo_key::mod, module_array(*info.mod));
	const char *comment = orvo_guard::module_comment(*p, info);
	// strlen needs a terminated string and cannot take null, so module_comment has to return one
	// whatever info holds.
	orvo_put_bytes(ht, orvo_key::comment, comment, strlen(comment));
	orvo_put_long(ht, orvo_key::num_sequences, info.num_sequences);
	// The first sequence alone is given, under the same two tests as the other first records, and
	// "num_sequences" keeps the full number.
	bool has_sequence = info.num_sequences > 0 && info.seq_data != nullptr;
	orvo_put_array(ht, orvo_key::seq_data,
		has_sequence ? orvo_long_record(
			{{orvo_key::entry_point, info.seq_data[0].entry_point}, {orvo_key::duration, info.seq_data[0].duration}})
					 : zend_new_array(0));
	RETURN_ARR(ht);
}
