/* Start-up and shutdown of the frame export's shared records. */
#ifndef ORVO_FRAME_INFO_H
#define ORVO_FRAME_INFO_H

void orvo_frame_info_startup();
void orvo_frame_info_shutdown();

#endif
