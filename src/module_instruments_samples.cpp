/* The module's instruments, with their envelopes, key maps and sub-instruments, and its samples. */
#include "module_parts.h"

namespace {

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
	// All 128 bytes go out whatever npt is, so a reader takes npt to know how many points are in
	// use.
	orvo_put_bytes(ht, orvo_key::data, env.data, sizeof env.data);
	return ht;
}

/* Key-map entries repeat across the 121 keys of an instrument and across instruments: one array
 * per distinct (instrument, transpose) pair within a result. */
void key_map_entry(const xmp_instrument &xxi, uint32_t key, orvo_shared_arrays &entries, zval *out)
{
	uint8_t ins = xxi.map[key].ins;
	int8_t xpo = xxi.map[key].xpo;
	// The pair is its own lookup key, as two plain bytes with no padding, so equal pairs always
	// compare equal. Instrument 3 with transpose -12 gives the bytes 3 and 244.
	const uint8_t id[2] = {ins, static_cast<uint8_t>(xpo)};
	entries.get(id, sizeof id, out, [&] { return orvo_long_record({{orvo_key::ins, ins}, {orvo_key::xpo, xpo}}); });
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

zend_array *subinstruments(const xmp_instrument &xxi, orvo_record_form form)
{
	// A null table counts as no records, so sub is not indexed even when nsm is above 0.
	uint32_t n = xxi.sub ? orvo_count(xxi.nsm) : 0;
	return orvo_first_or_all(form, n, [&](uint32_t i) { return subinstrument_array(xxi.sub[i]); });
}

// The form changes only "sub": the first sub-instrument's array, or the list of all of them. The
// name, envelopes and key map are the same in both forms, and "nsm" is the library's count either
// way.
zend_array *instrument_array(const xmp_instrument &xxi, orvo_record_form form, orvo_shared_arrays &entries)
{
	zend_array *ht = orvo_assoc(9);
	orvo_put_text(ht, orvo_key::name, xxi.name, sizeof xxi.name);
	orvo_put_long(ht, orvo_key::vol, xxi.vol);
	orvo_put_long(ht, orvo_key::nsm, xxi.nsm);
	orvo_put_long(ht, orvo_key::rls, xxi.rls);
	orvo_put_array(ht, orvo_key::aei, envelope_array(xxi.aei));
	orvo_put_array(ht, orvo_key::pei, envelope_array(xxi.pei));
	orvo_put_array(ht, orvo_key::fei, envelope_array(xxi.fei));
	orvo_put_array(ht, orvo_key::map,
		orvo_list(XMP_MAX_KEYS, [&](uint32_t k, zval *out) { key_map_entry(xxi, k, entries, out); }));
	orvo_put_array(ht, orvo_key::sub, subinstruments(xxi, form));
	return ht;
}

} // namespace

size_t orvo_sample_bytes(const xmp_sample &xxs)
{
	// Missing data and a len of 0 or below both count as no bytes. A negative len would otherwise
	// become a huge size in the cast.
	if (xxs.data == nullptr || xxs.len <= 0) {
		return 0;
	}
	size_t bytes = static_cast<size_t>(xxs.len);
	// The two doublings are independent: a len of 500 is 500 bytes in 8-bit mono, 1000 with one of
	// the flags and 2000 with both.
	if (xxs.flg & XMP_SAMPLE_16BIT) {
		bytes *= 2;
	}
#ifdef XMP_SAMPLE_STEREO
	if (xxs.flg & XMP_SAMPLE_STEREO) {
		bytes *= 2;
	}
#endif
	return bytes;
}

namespace {

zend_array *sample_array(const xmp_sample &xxs, bool sample_data)
{
	zend_array *ht = orvo_assoc(6);
	orvo_put_text(ht, orvo_key::name, xxs.name, sizeof xxs.name);
	orvo_put_long(ht, orvo_key::len, xxs.len);
	orvo_put_long(ht, orvo_key::lps, xxs.lps);
	orvo_put_long(ht, orvo_key::lpe, xxs.lpe);
	orvo_put_long(ht, orvo_key::flg, xxs.flg);
	// Without sample_data the length passed is 0, so no sample bytes are taken, while "len" and
	// the other fields still describe the sample.
	orvo_put_bytes(ht, orvo_key::data, xxs.data, sample_data ? orvo_sample_bytes(xxs) : 0);
	return ht;
}

} // namespace

zend_array *orvo_instrument_list(const xmp_module &mod, orvo_record_form form)
{
	// Made once for the whole list, so that instruments share their key-map arrays. It has to
	// outlive the building of the list, whose callback uses it by reference; another call starts
	// with a new one.
	orvo_shared_arrays entries;
	return orvo_list(mod.xxi ? orvo_count(mod.ins) : 0,
		[&](uint32_t i, zval *out) { ZVAL_ARR(out, instrument_array(mod.xxi[i], form, entries)); });
}

zend_array *orvo_sample_part(const xmp_module &mod, orvo_record_form form, bool sample_data)
{
	// A null table gives n = 0, so the callback is never run: the result is an empty array in the
	// first form and an empty list in the complete one.
	uint32_t n = mod.xxs ? orvo_count(mod.smp) : 0;
	return orvo_first_or_all(form, n, [&](uint32_t i) { return sample_array(mod.xxs[i], sample_data); });
}
