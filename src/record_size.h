/* What a module record takes in the request heap, worked out before it is built. */
#ifndef ORVO_RECORD_SIZE_H
#define ORVO_RECORD_SIZE_H

#include "module_record.h"

/* Whether the record of info, with comment as its song message, fits in this form in what
 * memory_limit leaves. When it does not, raises one E_WARNING naming the bytes it needs and the
 * bytes left. */
bool orvo_record_fits(const xmp_module_info &info, const char *comment, orvo_record_form form, bool sample_data);

#endif
