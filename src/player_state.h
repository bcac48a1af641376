/* What the guards read of the player's state: libxmp's state, and the loaded module's record. */
#ifndef ORVO_PLAYER_STATE_H
#define ORVO_PLAYER_STATE_H

#include "context.h"

#include <cstring>

namespace orvo_guard {

inline int player_state(const orvo_player &p)
{
	return xmp_get_player(p.xmp, XMP_PLAYER_STATE);
}

inline bool playing(const orvo_player &p)
{
	return player_state(p) == XMP_STATE_PLAYING;
}

/* The loaded module's record, or null when none is loaded. */
inline const xmp_module *loaded_module(const orvo_player &p, xmp_module_info &info)
{
	std::memset(&info, 0, sizeof info);
	if (player_state(p) < XMP_STATE_LOADED) {
		return nullptr;
	}
	xmp_get_module_info(p.xmp, &info);
	return info.mod;
}

inline int module_channels(const orvo_player &p)
{
	xmp_module_info info;
	const xmp_module *mod = loaded_module(p, info);
	return mod ? mod->chn : 0;
}

} // namespace orvo_guard

#endif
