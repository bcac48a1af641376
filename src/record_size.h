/* What a module record takes in the request heap, worked out before it is built. */
#ifndef ORVO_RECORD_SIZE_H
#define ORVO_RECORD_SIZE_H

#include "module_record.h"

/* Whether the record of p's module info in this form fits in what memory_limit leaves. When it does not,
 * raises one E_WARNING naming the bytes it needs and the bytes left. */
bool orvo_record_fits(const orvo_player &p, const xmp_module_info &info, orvo_record_form form, bool sample_data);

#endif
