/* The player's second mixer: reserved channels playing instruments and samples of their own. */
#include "call.h"
#include "guards.h"
#include "libxmp_memory.h"

ORVO_FUNCTION(orvo_start_smix)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_start_smix(*p, a[0], a[1])) {
		RETURN_LONG(rc);
	}
	orvo_libxmp_memory::call start("second mixer");
	int rc = start.result(xmp_start_smix(p->xmp, a[0], a[1]));
	orvo_guard::note_start_smix(*p, rc, a[0], a[1]);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_smix_play_instrument)
{
	std::array<int, 4> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	auto [ins, note, vol, chn] = a;
	if (int rc = orvo_guard::check_smix_play_instrument(*p, ins, note, chn)) {
		RETURN_LONG(rc);
	}
	if (int rc = orvo_guard::check_smix_instrument_sample(*p, ins, note)) {
		RETURN_LONG(rc);
	}
	int rc = xmp_smix_play_instrument(p->xmp, ins, note, vol, chn);
	orvo_guard::note_smix_play(*p, rc, chn, false);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_smix_play_sample)
{
	std::array<int, 4> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	auto [ins, note, vol, chn] = a;
	// Unlike the instrument check, this one is not given the note.
	if (int rc = orvo_guard::check_smix_play_sample(*p, ins, chn)) {
		RETURN_LONG(rc);
	}
	int rc = xmp_smix_play_sample(p->xmp, ins, note, vol, chn);
	orvo_guard::note_smix_play(*p, rc, chn, true);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_smix_channel_pan)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_smix_channel_pan(*p, a[0], a[1])) {
		RETURN_LONG(rc);
	}
	// Panning has no note step, so libxmp's result is returned directly.
	RETURN_LONG(xmp_smix_channel_pan(p->xmp, a[0], a[1]));
}

ORVO_FUNCTION(orvo_smix_load_sample)
{
	zend_long num_arg;
	char *path;
	size_t path_len;
	orvo_player *p = orvo_parse(execute_data, "rlp", &num_arg, &path, &path_len);
	int num;
	if (p == nullptr || !orvo_int_arg(num_arg, 2, num)) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_smix_load_sample(*p, num, path)) {
		RETURN_LONG(rc);
	}
	orvo_libxmp_memory::call load("second mixer");
	int rc = load.result(xmp_smix_load_sample(p->xmp, num, path));
	orvo_guard::note_smix_load_sample(*p, rc, num);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_smix_release_sample)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_smix_release_sample(*p, a[0])) {
		RETURN_LONG(rc);
	}
	int rc = xmp_smix_release_sample(p->xmp, a[0]);
	orvo_guard::note_smix_release_sample(*p, rc, a[0]);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_end_smix)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	// This handler returns no value, so a refusal is silent to the script and leaves both the
	// mixer and the guards' counts as they were.
	if (orvo_guard::check_end_smix(*p) == 0) {
		xmp_end_smix(p->xmp);
		orvo_guard::reset_smix_counts(*p);
		orvo_guard::note_end_smix(*p);
	}
}
