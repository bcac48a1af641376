/* The module entry, its start-up, shutdown and information page, and the function table. */
#include "php_orvo.h"

#include "context.h"
#include "event.h"
#include "frame_record.h"
#include "keys.h"
#include "libxmp_memory.h"
#include "newer_functions.h"
#include "playback.h"

#include <cstdio>
#include <iterator>

extern "C" {
#include "ext/standard/info.h"
#include "orvo_arginfo.h"
#include "orvo_constants_arginfo.h"
}

/* In a thread-safe build the extension's own cache of the thread's globals is filled per
 * thread before the engine's globals are used. */
static void update_thread_cache()
{
#if defined(ZTS) && defined(COMPILE_DL_ORVO)
	ZEND_TSRMLS_CACHE_UPDATE();
#endif
}

static PHP_MINIT_FUNCTION(orvo)
{
	update_thread_cache();
	orvo_libxmp_memory::startup(module_number);
	orvo_keys_init();
	orvo_event_startup();
	orvo_frame_info_startup();
	orvo_format_list_startup();
	orvo_context_register(module_number);
	register_orvo_constants_symbols(module_number);
	return SUCCESS;
}

static PHP_MSHUTDOWN_FUNCTION(orvo)
{
	orvo_format_list_shutdown();
	orvo_frame_info_shutdown();
	orvo_event_shutdown();
	orvo_libxmp_memory::shutdown(module_number);
	return SUCCESS;
}

static PHP_RINIT_FUNCTION(orvo)
{
	update_thread_cache();
	return SUCCESS;
}

static PHP_MINFO_FUNCTION(orvo)
{
	php_info_print_table_start();
	php_info_print_table_header(2, "orvo support", "enabled");
	php_info_print_table_row(2, "Version", PHP_ORVO_VERSION);
	/* The headers fix the records' layout at build time; the library loaded at run time may be
	 * another release with the same soname. */
	php_info_print_table_row(2, "libxmp headers version", XMP_VERSION);
	php_info_print_table_row(2, "libxmp library version", xmp_version);
	char in_use[32];
	std::snprintf(in_use, sizeof in_use, "%zu", orvo_libxmp_memory::in_use());
	php_info_print_table_row(2, "libxmp memory in use (bytes)",
		orvo_libxmp_memory::counted() ? in_use : "not counted (libxmp's allocator could not be rebound)");
	php_info_print_table_end();
	DISPLAY_INI_ENTRIES();
}

/* The functions the running libxmp can serve, chosen when the extension's library is loaded, before
 * the engine reads the module entry and registers them. */
static zend_function_entry available_functions[std::size(ext_functions)];

zend_module_entry orvo_module_entry = {
	STANDARD_MODULE_HEADER,
	"orvo",
	orvo_newer_functions_select(ext_functions, available_functions),
	PHP_MINIT(orvo),
	PHP_MSHUTDOWN(orvo),
	PHP_RINIT(orvo),
	nullptr,
	PHP_MINFO(orvo),
	PHP_ORVO_VERSION,
	STANDARD_MODULE_PROPERTIES,
};

#ifdef COMPILE_DL_ORVO
extern "C" {
#ifdef ZTS
ZEND_TSRMLS_CACHE_DEFINE()
#endif
ZEND_GET_MODULE(orvo)
}
#endif
