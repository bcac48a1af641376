/* Functions of libxmp releases newer than the oldest supported one, looked up in the running
 * library: the headers the extension was built with may be older or newer than it. */
#ifndef ORVO_NEWER_FUNCTIONS_H
#define ORVO_NEWER_FUNCTIONS_H

#include "php_orvo.h"

/* Looks the functions up in the libxmp the extension runs on, and writes to available the entries
 * of all (up to its end entry) less each orvo function whose libxmp function is missing there,
 * then an end entry; available has room for every entry of all. Returns available. Called once,
 * when the extension's library is loaded: the engine registers only the entries chosen, and its
 * function table is never edited afterwards. */
const zend_function_entry *orvo_newer_functions_select(const zend_function_entry *all, zend_function_entry *available);

#endif
