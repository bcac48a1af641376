/* orvo: libxmp's module player for PHP. Private declarations shared by the sources. */
#ifndef PHP_ORVO_H
#define PHP_ORVO_H

#ifdef HAVE_CONFIG_H
#include "config.h"
#endif

extern "C" {
#include "php.h"
}
#include <xmp.h>

#define PHP_ORVO_VERSION "4.2.0"

extern zend_module_entry orvo_module_entry;
#define phpext_orvo_ptr &orvo_module_entry

#if defined(ZTS) && defined(COMPILE_DL_ORVO)
ZEND_TSRMLS_CACHE_EXTERN()
#endif

/* Defines the handler of a function declared in orvo.stub.php. The function table in
 * orvo_arginfo.h refers to each handler by its C name, so handlers have C linkage. */
#define ORVO_FUNCTION(name) extern "C" ZEND_FUNCTION(name)

#endif
