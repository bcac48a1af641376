/* Contexts, loading and playback: each function calls the libxmp function of its name, with the
 * guards' checks before it and their notes and named repairs after it. */
#include "call.h"
#include "guards.h"

#include <cstring>

ORVO_FUNCTION(orvo_get_format_list)
{
	ZEND_PARSE_PARAMETERS_NONE();
	const char *const *names = xmp_get_format_list();
	uint32_t n = 0;
	while (names[n] != nullptr) {
		n++;
	}
	array_init_size(return_value, n);
	for (uint32_t i = 0; i < n; i++) {
		add_next_index_string(return_value, names[i]);
	}
}

ORVO_FUNCTION(orvo_create_context)
{
	ZEND_PARSE_PARAMETERS_NONE();
	orvo_context_create(return_value);
}

ORVO_FUNCTION(orvo_free_context)
{
	zval *handle;
	if (orvo_parse_handle(execute_data, &handle) == nullptr) {
		RETURN_THROWS();
	}
	orvo_context_close(handle);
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
	xmp_test_info info;
	std::memset(&info, 0, sizeof info);
	int rc = xmp_test_module(path, &info);
	if (rc != 0) {
		RETURN_LONG(rc);
	}
	array_init_size(return_value, 2);
	add_assoc_stringl(return_value, "name", info.name, strnlen(info.name, sizeof info.name));
	add_assoc_stringl(return_value, "type", info.type, strnlen(info.type, sizeof info.type));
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
	orvo_guard::module_head head = orvo_guard::file_head(path);
	int rc = xmp_load_module(p->xmp, path);
	orvo_guard::note_player_stopped(*p);
	orvo_guard::note_load(*p, rc, head);
	if (rc == 0) {
		orvo_guard::repair_loaded_module(*p, head);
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
	if (int rc = orvo_guard::check_module_image(head, mem_len)) {
		/* As a load libxmp refuses: the previous module is released all the same. */
		xmp_release_module(p->xmp);
		orvo_guard::note_player_stopped(*p);
		RETURN_LONG(rc);
	}
	int rc = xmp_load_module_from_memory(p->xmp, mem, static_cast<long>(mem_len));
	orvo_guard::note_player_stopped(*p);
	orvo_guard::note_load(*p, rc, head);
	if (rc == 0) {
		orvo_guard::repair_loaded_module(*p, head);
	}
	RETURN_LONG(rc);
}

ORVO_FUNCTION(orvo_release_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
	xmp_release_module(p->xmp);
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
	int rc = xmp_start_player(p->xmp, a[0], a[1]);
	orvo_guard::note_start_player(*p, rc, a[0]);
	if (rc != 0) {
		RETURN_LONG(rc);
	}
	orvo_guard::drop_pending_events(*p);
	orvo_guard::clear_flow(*p);
	orvo_guard::probe_started_mixing(*p);
	orvo_guard::drop_nna_without_virtual(*p);
	if (int refused = orvo_guard::check_started_flags(*p)) {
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
	RETURN_LONG(xmp_set_position(p->xmp, a[0]));
}

ORVO_FUNCTION(orvo_stop_module)
{
	orvo_player *p = orvo_parse_handle(execute_data);
	if (p == nullptr) {
		RETURN_THROWS();
	}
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
	orvo_guard::note_set_player(*p, rc, a[0], a[1]);
	RETURN_LONG(rc);
}
