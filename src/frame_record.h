/* The frame record: the player's state after the last rendered frame, with that frame's audio, and
 * the start-up and shutdown of the records it shares. */
#ifndef ORVO_FRAME_RECORD_H
#define ORVO_FRAME_RECORD_H

#include "context.h"

void orvo_frame_info_startup();
void orvo_frame_info_shutdown();

/* The record of fi, libxmp's frame information for p: the handle's cached array, updated in place
 * where the script holds none of it, with a reference added for the caller. */
zend_array *orvo_frame_record(orvo_player &p, const xmp_frame_info &fi);

#endif
