/* libxmp 4.7's tempo-factor and frame-seek functions, called through the addresses found in the
 * running library; a script sees only those the library has. */
#include "newer_functions.h"

#include "call.h"

#include <cstring>
#include <dlfcn.h>

namespace {

using get_double_fn = double (*)(xmp_context);
using set_double_fn = int (*)(xmp_context, double);
using set_int_fn = int (*)(xmp_context, int);

/* Written once at start-up, before any request; read only afterwards. */
struct newer_library_functions {
	get_double_fn get_tempo_factor = nullptr;
	set_double_fn set_tempo_factor_relative = nullptr;
	get_double_fn get_tempo_factor_relative = nullptr;
	set_int_fn seek_time_frame = nullptr;
};
newer_library_functions lib;

/* The address of a function in the library that holds xmp_create_context, or null. */
void *library_symbol(void *library, const char *name)
{
	return library != nullptr ? dlsym(library, name) : nullptr;
}

/* Each orvo function and the libxmp function it needs. */
struct newer_function {
	const char *orvo_name;
	const char *xmp_name;
	void **address;
};

template <typename Fn>
void **slot(Fn &fn)
{
	return reinterpret_cast<void **>(&fn);
}

/* Whether name is one of the orvo functions whose libxmp function the running library lacks. */
template <std::size_t N>
bool lacks_library_function(const newer_function (&functions)[N], const char *name)
{
	for (const newer_function &f : functions) {
		if (*f.address == nullptr && std::strcmp(f.orvo_name, name) == 0) {
			return true;
		}
	}
	return false;
}

} // namespace

const zend_function_entry *orvo_newer_functions_select(const zend_function_entry *all, zend_function_entry *available)
{
	const newer_function functions[] = {
		{"orvo_get_tempo_factor", "xmp_get_tempo_factor", slot(lib.get_tempo_factor)},
		{"orvo_set_tempo_factor_relative", "xmp_set_tempo_factor_relative", slot(lib.set_tempo_factor_relative)},
		{"orvo_get_tempo_factor_relative", "xmp_get_tempo_factor_relative", slot(lib.get_tempo_factor_relative)},
		{"orvo_seek_time_frame", "xmp_seek_time_frame", slot(lib.seek_time_frame)},
	};
	/* The library is found from one of its own functions, so that a lookup never reaches another
	 * library loaded into the process. */
	Dl_info where;
	void *library = nullptr;
	if (dladdr(reinterpret_cast<void *>(&xmp_create_context), &where) != 0 && where.dli_fname != nullptr) {
		library = dlopen(where.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
	}
	for (const newer_function &f : functions) {
		*f.address = library_symbol(library, f.xmp_name);
	}
	if (library != nullptr) {
		dlclose(library);
	}
	std::size_t n = 0;
	for (const zend_function_entry *e = all; e->fname != nullptr; e++) {
		if (!lacks_library_function(functions, e->fname)) {
			available[n++] = *e;
		}
	}
	available[n] = zend_function_entry{};
	return available;
}

ORVO_FUNCTION(orvo_get_tempo_factor)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_DOUBLE(lib.get_tempo_factor(p->xmp));
}

ORVO_FUNCTION(orvo_set_tempo_factor_relative)
{
	double factor;
	orvo_player *p = orvo_parse(execute_data, "rd", &factor);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(lib.set_tempo_factor_relative(p->xmp, factor));
}

ORVO_FUNCTION(orvo_get_tempo_factor_relative)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_DOUBLE(lib.get_tempo_factor_relative(p->xmp));
}

ORVO_FUNCTION(orvo_seek_time_frame)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(lib.seek_time_frame(p->xmp, a[0]));
}
