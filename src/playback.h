/* What the playback handlers share across requests: made at module start-up, freed at shutdown. */
#ifndef ORVO_PLAYBACK_H
#define ORVO_PLAYBACK_H

/* The list orvo_get_format_list gives, read from libxmp once. */
void orvo_format_list_startup();
void orvo_format_list_shutdown();

#endif
