/* How many of a track's events libxmp allocated: what every reader of a track stays within. */
#ifndef ORVO_TRACK_ROWS_H
#define ORVO_TRACK_ROWS_H

#include "php_orvo.h"

#include <algorithm>
#include <cstddef>
#ifdef HAVE_MALLOC_H
#include <malloc.h>
#endif

/* The events of a track that lie within its allocation, where the C library can tell its size:
 * a loader may give a track more rows than it allocated (4.5's AMOS loader does). */
inline int orvo_track_rows(const xmp_track &track)
{
	std::size_t rows = track.rows > 0 ? static_cast<std::size_t>(track.rows) : 0;
#ifdef HAVE_MALLOC_USABLE_SIZE
	std::size_t usable = malloc_usable_size(const_cast<xmp_track *>(&track));
	std::size_t head = offsetof(xmp_track, event);
	rows = std::min(rows, usable > head ? (usable - head) / sizeof(xmp_event) : 0);
#endif
	return static_cast<int>(rows);
}

#endif
