/* The call pattern every function follows: parse its arguments, resolve the handle, narrow its
 * integers to C ints, then call. The handle is the first argument, so a bad handle is reported
 * before a bad integer after it, as the engine reports arguments in order. */
#ifndef ORVO_CALL_H
#define ORVO_CALL_H

#include "args.h"
#include "context.h"

#include <array>
#include <utility>

/* Parses a handle followed by the given destinations with the parser format type_spec and
 * resolves the handle. Gives null after the engine has thrown (parser or resolution). */
template <typename... Dest>
orvo_player *orvo_parse(zend_execute_data *execute_data, const char *type_spec, Dest... dest)
{
	zval *handle;
	if (zend_parse_parameters(ZEND_NUM_ARGS(), type_spec, &handle, dest...) == FAILURE) {
		return nullptr;
	}
	return orvo_context_fetch(handle);
}

/* Parses a handle alone ("r") and resolves it; handle_out, when given, receives the argument
 * (to close it). */
inline orvo_player *orvo_parse_handle(zend_execute_data *execute_data, zval **handle_out = nullptr)
{
	zval *handle;
	ZEND_PARSE_PARAMETERS_START(1, 1)
		Z_PARAM_RESOURCE(handle)
	ZEND_PARSE_PARAMETERS_END_EX(return nullptr);
	if (handle_out != nullptr) {
		*handle_out = handle;
	}
	return orvo_context_fetch(handle);
}

namespace orvo_detail {

template <std::size_t N, std::size_t... I>
orvo_player *parse_ints(zend_execute_data *execute_data, std::array<int, N> &out, std::index_sequence<I...>)
{
	static constexpr char type_spec[] = {'r', ((void)I, 'l')..., '\0'};
	zval *handle;
	std::array<zend_long, N> raw{};
	if (zend_parse_parameters(ZEND_NUM_ARGS(), type_spec, &handle, &raw[I]...) == FAILURE) {
		return nullptr;
	}
	orvo_player *p = orvo_context_fetch(handle);
	return p != nullptr && orvo_int_args(raw, 2, out) ? p : nullptr;
}

} // namespace orvo_detail

/* Parses a handle and N integers ("r" then N times "l"), resolves the handle, then narrows each
 * integer to a C int. A handler whose integers sit among other arguments parses with orvo_parse
 * and narrows with orvo_int_arg after it, in the same order. */
template <std::size_t N>
orvo_player *orvo_parse_ints(zend_execute_data *execute_data, std::array<int, N> &out)
{
	return orvo_detail::parse_ints(execute_data, out, std::make_index_sequence<N>());
}

#endif
