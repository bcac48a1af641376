/* The libxmp release the extension runs on, which may be newer or older than the headers it was
 * built with: the guards follow what the running release does. */
#ifndef ORVO_RELEASE_H
#define ORVO_RELEASE_H

#include "php_orvo.h"

namespace orvo_release {

/* Releases whose behaviour differs where the guards care, as xmp_vercode gives them. Where the
 * change was read only in a later release, the boundary is that release.
 *
 * loader_fixes (4.6.0): faults a file reaches in the loaders and mixer of 4.5.
 * checked_invert_loop (4.6.2; 4.6.0 and 4.6.1 unread): the funk repeat effect checks sample data.
 * checked_ogg_samples (4.6.2; 4.6.1 unread): Ogg Vorbis samples of corrupt streams are refused.
 * fixed_dbm_med4 (4.6.2; 4.6.1 unread): DigiBooster effects and MED4 samples no longer fault the
 * player or the release of the module.
 * checked_tempo (4.6.2; libxmp's changelog dates the fix 4.6.1, whose code is unread): the row and
 * tempo-factor calls check the player's state and pattern, and the mixer bounds its tick whatever
 * the tempo factor. (A negative row is checked only from 4.6.3: refused on every release.)
 * checked_positions (4.6.3): position calls check their argument and stop over markers.
 * smix_slots (4.7.1): the second mixer ends, releases and replaces its slots itself.
 * checked_samples (4.7.1; 4.6.2 does not yet): every player checks a sample's number first. */
constexpr unsigned int loader_fixes = 0x040600;
constexpr unsigned int checked_invert_loop = 0x040602;
constexpr unsigned int checked_ogg_samples = 0x040602;
constexpr unsigned int fixed_dbm_med4 = 0x040602;
constexpr unsigned int checked_tempo = 0x040602;
constexpr unsigned int checked_positions = 0x040603;
constexpr unsigned int smix_slots = 0x040701;
constexpr unsigned int checked_samples = 0x040701;

inline bool at_least(unsigned int vercode)
{
	return xmp_vercode >= vercode;
}

} // namespace orvo_release

#endif
