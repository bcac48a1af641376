/* The record exports: the frame record, and the module record with first-only shapes and
 * complete. */
#include "arrays.h"
#include "call.h"
#include "frame_record.h"
#include "guards.h"
#include "module_record.h"
#include "record_size.h"

#include <cstring>

namespace {

/* Fills return_value with the loaded module's record, or false when no module is loaded or the
 * record would not fit in memory_limit. */
void export_module(const orvo_player &p, orvo_record_form form, bool sample_data, zval *return_value)
{
	xmp_module_info info;
	std::memset(&info, 0, sizeof info);
	xmp_get_module_info(p.xmp, &info);
	if (info.mod == nullptr) {
		RETURN_FALSE;
	}
	const char *comment = orvo_guard::module_comment(p, info);
	if (!orvo_record_fits(info, comment, form, sample_data)) {
		RETURN_FALSE;
	}
	zend_array *record = orvo_module_record(info, comment, form, sample_data);
	if (orvo_memory_exhausted()) {
		/* The engine raises memory_limit's fatal error as the call returns. */
		zend_array_destroy(record);
		return;
	}
	RETURN_ARR(record);
}

} // namespace

ORVO_FUNCTION(orvo_get_frame_info)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_frame_info fi;
	std::memset(&fi, 0, sizeof fi);
	xmp_get_frame_info(p->xmp, &fi);
	RETURN_ARR(orvo_frame_record(*p, fi));
}

ORVO_FUNCTION(orvo_get_module_info)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	export_module(*p, orvo_record_form::first, true, return_value);
}

ORVO_FUNCTION(orvo_get_module_data)
{
	bool sample_data = true;
	orvo_player *p = orvo_parse(execute_data, "r|b", &sample_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	export_module(*p, orvo_record_form::complete, sample_data, return_value);
}
