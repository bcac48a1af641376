/* The libxmp release the extension runs on, which may be newer or older than the headers it was
 * built with: the guards follow what the running release does. */
#ifndef ORVO_RELEASE_H
#define ORVO_RELEASE_H

#include "php_orvo.h"

namespace orvo_release {

/* Releases whose behaviour differs where the guards care, as xmp_vercode gives them. */
constexpr unsigned int loader_fixes = 0x040600;    /* 4.6.0: loader and mixer faults a file reaches */
constexpr unsigned int checked_invert_loop = 0x040602; /* 4.6.2 (4.6.1 and before unread): funk repeat checks sample data */
constexpr unsigned int checked_positions = 0x040603; /* 4.6.3: position calls check and end by themselves */
constexpr unsigned int smix_slots = 0x040701;      /* 4.7.1: the second mixer keeps its slots itself */
constexpr unsigned int checked_samples = 0x040701; /* 4.7.1 (4.6.2 not yet): every player checks sample numbers */

inline bool at_least(unsigned int vercode)
{
	return xmp_vercode >= vercode;
}

} // namespace orvo_release

#endif
