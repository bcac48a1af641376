/* The parts of the module array that the module record's sources build for each other. */
#ifndef ORVO_MODULE_PARTS_H
#define ORVO_MODULE_PARTS_H

#include "arrays.h"
#include "module_record.h"
#include "shared_arrays.h"
#include "track_rows.h"

#include <cstddef>
#include <cstdint>

/* A library count as a number of entries: 0 when it is 0 or below. */
inline uint32_t orvo_count(int n)
{
	return n > 0 ? static_cast<uint32_t>(n) : 0;
}

/* The events of a track that the record reads, and that its size is worked out from: those
 * within its allocation, which a loader may make shorter than its row count. */
inline uint32_t orvo_track_events(const xmp_track &xxt)
{
	return orvo_count(orvo_track_rows(xxt));
}

/* The bytes libxmp allocated for a track: its row count, then its events. Equal tracks share
 * one array in the complete record. */
inline std::size_t orvo_track_bytes(const xmp_track &xxt)
{
	return offsetof(xmp_track, event) + orvo_track_events(xxt) * sizeof(xmp_event);
}

/* Of n records, the array of the first, [] when there is none; in the complete form the list of
 * all n. make(i) builds the array of record i. */
template <typename Make>
zend_array *orvo_first_or_all(orvo_record_form form, uint32_t n, Make &&make)
{
	if (form == orvo_record_form::first) {
		return n > 0 ? make(0) : zend_new_array(0);
	}
	return orvo_list(n, [&](uint32_t i, zval *out) { ZVAL_ARR(out, make(i)); });
}

/* "xxi": every instrument, each with its first sub-instrument or all of them. */
zend_array *orvo_instrument_list(const xmp_module &mod, orvo_record_form form);

/* Bytes of a sample's data: len counts samples, of two bytes each when 16-bit, twice that in
 * stereo. */
size_t orvo_sample_bytes(const xmp_sample &xxs);

/* "xxs": the first sample, or the list of all of them. */
zend_array *orvo_sample_part(const xmp_module &mod, orvo_record_form form, bool sample_data);

#endif
