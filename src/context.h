/* The context handle: a resource holding a libxmp context and the player state libxmp does not report. */
#ifndef ORVO_CONTEXT_H
#define ORVO_CONTEXT_H

#include "php_orvo.h"

#include <bitset>
#include <cstddef>

/* Most samples the second mixer may reserve. */
constexpr int ORVO_SMIX_MAX_SAMPLES = 256;

struct orvo_player {
	xmp_context xmp;

	/* The last xmp_play_frame rendered a frame, so the frame record's buffer holds it. */
	bool frame_ready = false;

	/* Second mixer: started, its reserved channels and sample slots, which slots hold a
	 * sample, and which channels last played one of them. */
	bool smix_started = false;
	int smix_channels = 0;
	int smix_samples = 0;
	std::bitset<ORVO_SMIX_MAX_SAMPLES> smix_filled;
	std::bitset<XMP_MAX_CHANNELS> smix_played_sample;

	/* Places of the player's event table given an event since the last rendered frame. */
	std::bitset<XMP_MAX_CHANNELS> events_pending;

	/* The loaded module's comment is a 0-byte allocation without a terminating zero; its image
	 * began with an IT header, so that was decided from the header. */
	bool comment_unterminated = false;
	bool it_header_seen = false;

	/* Player flags as libxmp holds them, which it gives only while playing: those set for the
	 * next load (XMP_PLAYER_FLAGS), and those the loaded module plays with (XMP_PLAYER_CFLAGS),
	 * taken from the first at each load. */
	int player_flags = 0;
	int module_flags = 0;

	/* The libxmp memory the loaded module holds: what its load allocated and kept. */
	std::size_t module_bytes = 0;

	/* What the running player started with: its output rate, Amiga mixing, virtual channels. */
	int rate = 0;
	bool started_amiga = false;
	bool started_virtual = false;

	/* The last two frame exports, updated in place once the script no longer holds one. Two,
	 * because a script's variable still holds the previous frame's array during the call. */
	zval frame_cache[2];
	unsigned frame_cache_next = 0;
};

/* Registers the resource type; called once at module start-up. */
void orvo_context_register(int module_number);

/* Wraps a new libxmp context in a handle stored in return_value; false when libxmp gives none. */
void orvo_context_create(zval *return_value);

/* Resolves a handle to its player, or throws the TypeError naming "orvo_context" and gives null. */
orvo_player *orvo_context_fetch(zval *handle);

/* Closes a handle at once: its player is torn down and later calls with it throw. */
void orvo_context_close(zval *handle);

#endif
