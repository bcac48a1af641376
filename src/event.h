/* The event array: the eight bytes of struct xmp_event under their field names. */
#ifndef ORVO_EVENT_H
#define ORVO_EVENT_H

#include "keys.h"

#include <array>

/* The keys in byte order: "note" is byte 0, "_flag" byte 7. */
inline constexpr std::array<orvo_key, 8> orvo_event_keys = {
	orvo_key::note,
	orvo_key::ins,
	orvo_key::vol,
	orvo_key::fxt,
	orvo_key::fxp,
	orvo_key::f2t,
	orvo_key::f2p,
	orvo_key::_flag,
};

static_assert(sizeof(xmp_event) == 8, "struct xmp_event is eight bytes");

/* Builds the shared all-zero event; at module start-up and shutdown. */
void orvo_event_startup();
void orvo_event_shutdown();

/* The shared all-zero event array, immutable. */
zend_array *orvo_event_zero();

/* Stores the event array of e in out, each byte widened as unsigned. */
void orvo_event_export(const xmp_event &e, zval *out);

/* Fills e from an event array: each present key converted to an integer without changing the
 * script's value, its lowest 8 bits kept; absent keys give 0, other keys are ignored. */
void orvo_event_import(const zend_array *arr, xmp_event &e);

#endif
