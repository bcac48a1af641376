/* The loaded module's record as nested arrays, in its two forms. */
#ifndef ORVO_MODULE_RECORD_H
#define ORVO_MODULE_RECORD_H

#include "php_orvo.h"

/* first: a pattern's first track index, a track's first event, an instrument's first
 * sub-instrument, the first sample and the first sequence. complete: all of each. */
enum class orvo_record_form { first, complete };

/* The record of info, whose module pointer is set, with comment as its song message (the one the
 * load guards found safe to read). With sample_data false every sample's "data" is "" and no
 * sample bytes are copied. */
zend_array *orvo_module_record(
	const xmp_module_info &info, const char *comment, orvo_record_form form, bool sample_data);

#endif
