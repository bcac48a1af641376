/* Contexts, loading and playback: each function calls the libxmp function of its name, with the
 * guards' checks before it and their notes and named repairs after it. */
#include "playback.h"

#include "arrays.h"
#include "call.h"
#include "declared_size.h"
#include "guards.h"
#include "libxmp_memory.h"

#include <cstring>

namespace {

zend_array *format_list;

} // namespace

/* libxmp fills its format list on the first call, unlocked: two threads making that call together
 * could read it half written. Read once at start-up, before any thread runs a request. */
void orvo_format_list_startup()
{
	format_list = orvo_immutable_string_list(xmp_get_format_list());
}

void orvo_format_list_shutdown()
{
	orvo_immutable_free(format_list);
}

ORVO_FUNCTION(orvo_get_format_list)
{
	ZEND_PARSE_PARAMETERS_NONE();
	orvo_zval_immutable(return_value, format_list);
}

ORVO_FUNCTION(orvo_create_context)
{
	ZEND_PARSE_PARAMETERS_NONE();
	orvo_context_create(return_value);
}

ORVO_FUNCTION(orvo_free_context)
{
	zval *handle;
	// The zval is fetched too because closing works on the script's handle, not on the player
	// behind it.
	if (orvo_parse_handle(execute_data, &handle) == nullptr) {
		RETURN_THROWS();
	}
	orvo_context_close(handle);
}

/* Both module tests: run the test into the guards' marked record, with its first spared libxmp
 * allocations never refused, then give libxmp's code, or the name it wrote and the format it found. */
template <typename Test>
void return_test_result(zval *return_value, unsigned spared, bool song_missing, Test test)
{
	xmp_test_info info = orvo_guard::test_record();
	orvo_libxmp_memory::call c("module");
	c.spare(spared);
	int rc = c.result(test(&info));
	orvo_guard::test_result(rc, info, return_value, song_missing);
}

ORVO_FUNCTION(orvo_test_module)
{
	char *path;
	size_t path_len;
	if (zend_parse_parameters(ZEND_NUM_ARGS(), "p", &path, &path_len) == FAILURE) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_test_file(path)) {
		RETURN_LONG(rc);
	}
	unsigned spared = orvo_guard::spared_allocations(orvo_guard::file_head(path), false);
	return_test_result(return_value, spared, orvo_guard::test_song_missing(path),
		[path](xmp_test_info *info) { return xmp_test_module(path, info); });
}

/* A load the guards refuse ends as one libxmp's loader refuses: the previous module is released. */
static void refuse_load(orvo_player &p)
{
	orvo_libxmp_memory::call release("module");
	xmp_release_module(p.xmp);
	orvo_libxmp_memory::note_released(p);
	orvo_guard::note_player_stopped(p);
}

ORVO_FUNCTION(orvo_load_module)
{
	char *path;
	size_t path_len;
	orvo_player *p = orvo_parse(execute_data, "rp", &path, &path_len);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_module_path(path)) {
		RETURN_LONG(rc);
	}
	if (int rc = orvo_guard::check_module_file(path)) {
		refuse_load(*p);
		RETURN_LONG(rc);
	}
	orvo_guard::module_head head = orvo_guard::file_head(path);
	if (int rc = orvo_libxmp_memory::before_load(*p, orvo_declared_file_size(path))) {
		orvo_guard::note_player_stopped(*p);
		RETURN_LONG(rc);
	}
	int rc;
	{
		orvo_libxmp_memory::call load("module");
		load.spare(orvo_guard::spared_allocations(head, false));
		load.spare_request(orvo_guard::spared_request(head));
		rc = orvo_libxmp_memory::after_load(*p, load, xmp_load_module(p->xmp, path));
		orvo_guard::note_player_stopped(*p);
		orvo_guard::note_load(*p, rc, head);
		if (rc == 0) {
			orvo_guard::repair_loaded_module(*p);
		}
	}
	/* The refusal releases the module in a call of its own, after the load's has ended. */
	if (rc == 0) {
		if (int refused = orvo_guard::check_loaded_module(*p, head)) {
			refuse_load(*p);
			RETURN_LONG(refused);
		}
	}
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_load_module_from_memory)
{
	char *mem;
	size_t mem_len;
	orvo_player *p = orvo_parse(execute_data, "rs", &mem, &mem_len);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (mem_len > static_cast<size_t>(LONG_MAX)) {
		zend_argument_value_error(2, "is too long");
		RETURN_THROWS();
	}
	orvo_guard::module_head head = orvo_guard::image_head(mem, mem_len);
	if (int rc = orvo_guard::check_module_image(head, mem, mem_len)) {
		refuse_load(*p);
		RETURN_LONG(rc);
	}
	if (int rc = orvo_libxmp_memory::before_load(*p, orvo_declared_size(orvo_image_bytes(mem, mem_len)))) {
		orvo_guard::note_player_stopped(*p);
		RETURN_LONG(rc);
	}
	orvo_libxmp_memory::call load("module");
	load.spare(orvo_guard::spared_allocations(head, true));
	load.spare_request(orvo_guard::spared_request(head));
	int rc =
		orvo_libxmp_memory::after_load(*p, load, xmp_load_module_from_memory(p->xmp, mem, static_cast<long>(mem_len)));
	orvo_guard::note_player_stopped(*p);
	orvo_guard::note_load(*p, rc, head);
	if (rc == 0) {
		orvo_guard::repair_loaded_module(*p);
	}
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_release_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	orvo_libxmp_memory::call release("module");
	xmp_release_module(p->xmp);
	orvo_libxmp_memory::note_released(*p);
	orvo_guard::note_player_stopped(*p);
}

ORVO_FUNCTION(orvo_start_player)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_start_player(*p)) {
		RETURN_LONG(rc);
	}
	orvo_libxmp_memory::call start("player");
	int rc = start.result(xmp_start_player(p->xmp, a[0], a[1]));
	orvo_guard::note_start_player(*p, rc, a[0]);
	if (rc != 0) {
		RETURN_LONG(rc);
	}
	orvo_guard::drop_pending_events(*p);
	orvo_guard::clear_flow(*p);
	orvo_guard::probe_started_mixing(*p);
	orvo_guard::drop_nna_without_virtual(*p);
	int refused = orvo_guard::check_started_flags(*p);
	if (refused == 0) {
		refused = orvo_guard::check_started_tempo(*p);
	}
	if (refused != 0) {
		xmp_end_player(p->xmp);
		orvo_guard::note_player_stopped(*p);
		RETURN_LONG(refused);
	}
	RETURN_LONG(0);
}

ORVO_FUNCTION(orvo_play_frame)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	int rc = xmp_play_frame(p->xmp);
	// Only a result of 0 marks a frame as ready, and it also clears the pending events, which that
	// frame has used up.
	orvo_guard::note_play_frame(*p, rc);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_end_player)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_end_player(p->xmp);
	orvo_guard::note_player_stopped(*p);
}

ORVO_FUNCTION(orvo_next_position)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(xmp_next_position(p->xmp));
}

ORVO_FUNCTION(orvo_prev_position)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	int position;
	// position is set only when this returns true. With entry order 0, orders 0 and 1 both 0xfe
	// and the player at order 2, the script gets 2 and libxmp is not called.
	if (orvo_guard::prev_position_hangs(*p, position)) {
		RETURN_LONG(position);
	}
	RETURN_LONG(xmp_prev_position(p->xmp));
}

ORVO_FUNCTION(orvo_set_position)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_set_position(a[0])) {
		RETURN_LONG(rc);
	}
	if (int rc = orvo_guard::check_position_sequence(*p, a[0])) {
		RETURN_LONG(rc);
	}
	RETURN_LONG(xmp_set_position(p->xmp, a[0]));
}

ORVO_FUNCTION(orvo_stop_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	// Unlike orvo_end_player, this leaves the ready-frame mark as it is.
	xmp_stop_module(p->xmp);
}

ORVO_FUNCTION(orvo_restart_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_restart_module(p->xmp);
}

ORVO_FUNCTION(orvo_seek_time)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(xmp_seek_time(p->xmp, a[0]));
}

ORVO_FUNCTION(orvo_channel_mute)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(xmp_channel_mute(p->xmp, a[0], a[1]));
}

ORVO_FUNCTION(orvo_channel_vol)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(xmp_channel_vol(p->xmp, a[0], a[1]));
}

ORVO_FUNCTION(orvo_set_instrument_path)
{
	char *path;
	size_t path_len;
	orvo_player *p = orvo_parse(execute_data, "rp", &path, &path_len);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_check_path(path, false)) {
		RETURN_LONG(rc);
	}
	RETURN_LONG(xmp_set_instrument_path(p->xmp, path));
}

ORVO_FUNCTION(orvo_get_player)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	RETURN_LONG(xmp_get_player(p->xmp, a[0]));
}

ORVO_FUNCTION(orvo_set_player)
{
	std::array<int, 2> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_set_player(*p, a[0], a[1])) {
		RETURN_LONG(rc);
	}
	int rc = xmp_set_player(p->xmp, a[0], a[1]);
	// Flags are remembered only if libxmp accepted them; orvo_start_player's guard later reads the
	// module flags from there.
	orvo_guard::note_set_player(*p, rc, a[0], a[1]);
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_test_module_from_memory)
{
	char *mem;
	size_t mem_len;
	if (zend_parse_parameters(ZEND_NUM_ARGS(), "s", &mem, &mem_len) == FAILURE) {
		RETURN_THROWS();
	}
	if (mem_len > static_cast<size_t>(LONG_MAX)) {
		zend_argument_value_error(1, "is too long");
		RETURN_THROWS();
	}
	if (int rc = orvo_guard::check_test_image(mem, mem_len)) {
		RETURN_LONG(rc);
	}
	unsigned spared = orvo_guard::spared_allocations(orvo_guard::image_head(mem, mem_len), true);
	return_test_result(
		return_value, spared, orvo_guard::test_song_missing(mem, mem_len), [mem, mem_len](xmp_test_info *info) {
			return xmp_test_module_from_memory(mem, static_cast<long>(mem_len), info);
		});
}

/* The render loop of streaming scripts: parsed without the variadic parser, since it runs once a
 * chunk. The string is filled in place and given to the script, or freed for libxmp's code. */
ORVO_FUNCTION(orvo_play_buffer)
{
	zval *handle;
	zend_long size_arg;
	zend_long loop_arg = 0;
	ZEND_PARSE_PARAMETERS_START(2, 3)
		Z_PARAM_RESOURCE(handle)
		Z_PARAM_LONG(size_arg)
		Z_PARAM_OPTIONAL
		Z_PARAM_LONG(loop_arg)
	ZEND_PARSE_PARAMETERS_END();
	orvo_player *p = orvo_context_fetch(handle);
	int size;
	int loop;
	// The tests run left to right, so a bad context is reported before a bad number; 2 and 3 are
	// the argument positions for the error message.
	if (p == nullptr || !orvo_int_arg(size_arg, 2, size) || !orvo_int_arg(loop_arg, 3, loop)) {
		RETURN_THROWS();
	}
	// Keeps size between 0 and play_buffer_max, so the cast to size_t below cannot turn a negative
	// number into a huge one. Size 0 passes and can give an empty string.
	if (int rc = orvo_guard::check_play_buffer(size)) {
		RETURN_LONG(rc);
	}
	zend_string *out = zend_string_alloc(static_cast<size_t>(size), 0);
	int rc = xmp_play_buffer(p->xmp, ZSTR_VAL(out), size, loop);
	orvo_guard::note_play_buffer(*p, rc, size);
	if (rc < 0) {
		zend_string_efree(out);
		RETURN_LONG(rc);
	}
	// zend_string_alloc reserves the byte after the content but does not write it, and PHP strings
	// must end in NUL.
	ZSTR_VAL(out)[size] = '\0';
	RETURN_NEW_STR(out);
}

ORVO_FUNCTION(orvo_set_row)
{
	std::array<int, 1> a;
	orvo_player *p = orvo_parse_ints(execute_data, a);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	// Needs a running player, and the row must lie in the current order's pattern: 0 to 63 for one
	// of 64 rows.
	if (int rc = orvo_guard::check_set_row(*p, a[0])) {
		RETURN_LONG(rc);
	}
	RETURN_LONG(xmp_set_row(p->xmp, a[0]));
}

ORVO_FUNCTION(orvo_set_tempo_factor)
{
	double factor;
	orvo_player *p = orvo_parse(execute_data, "rd", &factor);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	// On releases before 4.6.2 a factor of 0 or NaN fails the guard's factor > 0 test and returns
	// -1 once a player is running.
	if (int rc = orvo_guard::check_set_tempo_factor(*p, factor)) {
		RETURN_LONG(rc);
	}
	RETURN_LONG(xmp_set_tempo_factor(p->xmp, factor));
}

ORVO_FUNCTION(orvo_scan_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_scan_module(p->xmp);
}

ORVO_FUNCTION(orvo_syserrno)
{
	ZEND_PARSE_PARAMETERS_NONE();
	RETURN_LONG(xmp_syserrno());
}
