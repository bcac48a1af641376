/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: e10207122471916b8364d94b04a4fbfd4fe286de */

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_get_format_list, 0, 0, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_orvo_create_context, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_free_context, 0, 1, IS_VOID, 0)
	ZEND_ARG_INFO(0, context)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_orvo_test_module, 0, 1, MAY_BE_ARRAY|MAY_BE_LONG)
	ZEND_ARG_TYPE_INFO(0, path, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_load_module, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, path, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_load_module_from_memory, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, mem, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_release_module arginfo_orvo_free_context

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_orvo_get_module_info, 0, 1, MAY_BE_ARRAY|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, context)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_start_player, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, rate, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, format, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_play_frame, 0, 1, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_get_frame_info, 0, 1, IS_ARRAY, 0)
	ZEND_ARG_INFO(0, context)
ZEND_END_ARG_INFO()

#define arginfo_orvo_end_player arginfo_orvo_free_context

#define arginfo_orvo_next_position arginfo_orvo_play_frame

#define arginfo_orvo_prev_position arginfo_orvo_play_frame

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_set_position, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, pos, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_stop_module arginfo_orvo_free_context

#define arginfo_orvo_restart_module arginfo_orvo_free_context

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_seek_time, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, time, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_channel_mute, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, chn, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, status, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_channel_vol, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, chn, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, vol, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_inject_event, 0, 3, IS_VOID, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, chn, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, event, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_set_instrument_path arginfo_orvo_load_module

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_get_player, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, param, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_set_player, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, param, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, val, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_start_smix, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, nch, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, nsmp, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_smix_play_instrument, 0, 5, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, ins, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, note, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, vol, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, chn, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_smix_play_sample arginfo_orvo_smix_play_instrument

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_smix_channel_pan, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, chn, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, pan, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_smix_load_sample, 0, 3, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, num, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, path, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_smix_release_sample, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, num, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_end_smix arginfo_orvo_free_context

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_orvo_get_module_data, 0, 1, MAY_BE_ARRAY|MAY_BE_FALSE)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, sample_data, _IS_BOOL, 0, "true")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_orvo_test_module_from_memory, 0, 1, MAY_BE_ARRAY|MAY_BE_LONG)
	ZEND_ARG_TYPE_INFO(0, data, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_MASK_EX(arginfo_orvo_play_buffer, 0, 2, MAY_BE_STRING|MAY_BE_LONG)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, size, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, loop, IS_LONG, 0, "0")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_set_row, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, row, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_set_tempo_factor, 0, 2, IS_LONG, 0)
	ZEND_ARG_INFO(0, context)
	ZEND_ARG_TYPE_INFO(0, factor, IS_DOUBLE, 0)
ZEND_END_ARG_INFO()

#define arginfo_orvo_scan_module arginfo_orvo_free_context

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_syserrno, 0, 0, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_orvo_get_tempo_factor, 0, 1, IS_DOUBLE, 0)
	ZEND_ARG_INFO(0, context)
ZEND_END_ARG_INFO()

#define arginfo_orvo_set_tempo_factor_relative arginfo_orvo_set_tempo_factor

#define arginfo_orvo_get_tempo_factor_relative arginfo_orvo_get_tempo_factor

#define arginfo_orvo_seek_time_frame arginfo_orvo_seek_time


ZEND_FUNCTION(orvo_get_format_list);
/* Each ZEND_FUNCTION line declares the C++ function behind a script function, with the prefix zif_
   before its name. orvo.cpp includes this header inside extern "C", so these names get C linkage
   and match the definitions made with ORVO_FUNCTION. With C++ linkage on one side only, the table
   below would refer to symbols that nothing defines. */
ZEND_FUNCTION(orvo_create_context);
/* The argument information gives no return type because PHP has no type declaration for a
   resource, which is what the other functions take as their context. */
ZEND_FUNCTION(orvo_free_context);
/* The context parameter is untyped for the same reason, so a wrong argument is caught by the
   handler's own parsing and not by the declared type. Release, end, stop, restart, scan and
   end_smix share this argument information: one required context and a void result, so none of
   them can give a script an error code. */
ZEND_FUNCTION(orvo_test_module);
/* Takes no context, so path is argument 1 in error messages. The result is an array for a
   recognised module or an integer code, and a script has to test the type before using it. */
ZEND_FUNCTION(orvo_load_module);
/* The declared type is a plain string, but the handler parses it with "p", which also rejects a
   path containing a NUL byte. orvo_set_instrument_path uses the same argument information and the
   same parsing. */
ZEND_FUNCTION(orvo_load_module_from_memory);
/* mem is the module's content and not a path: the handler parses it with "s", so NUL bytes are
   accepted and the length comes from the string, not from a terminator. */
ZEND_FUNCTION(orvo_release_module);
ZEND_FUNCTION(orvo_get_module_info);
ZEND_FUNCTION(orvo_start_player);
/* Shared with orvo_next_position and orvo_prev_position: one context in, one integer out. */
ZEND_FUNCTION(orvo_play_frame);
ZEND_FUNCTION(orvo_get_frame_info);
ZEND_FUNCTION(orvo_end_player);
ZEND_FUNCTION(orvo_next_position);
ZEND_FUNCTION(orvo_prev_position);
ZEND_FUNCTION(orvo_set_position);
ZEND_FUNCTION(orvo_stop_module);
ZEND_FUNCTION(orvo_restart_module);
/* orvo_seek_time_frame shares this argument information, so with named arguments its second
   parameter is called time as well. Changing the name here changes both functions for scripts. */
ZEND_FUNCTION(orvo_seek_time);
ZEND_FUNCTION(orvo_channel_mute);
ZEND_FUNCTION(orvo_channel_vol);
/* The event array is passed by value, so the script's own array stays as it was. The void result
   means that a script gets no return code from this call. */
ZEND_FUNCTION(orvo_inject_event);
ZEND_FUNCTION(orvo_set_instrument_path);
ZEND_FUNCTION(orvo_get_player);
ZEND_FUNCTION(orvo_set_player);
ZEND_FUNCTION(orvo_start_smix);
/* orvo_smix_play_sample shares this argument information, so its second parameter is also named
   ins, although there it goes with a sample. */
ZEND_FUNCTION(orvo_smix_play_instrument);
ZEND_FUNCTION(orvo_smix_play_sample);
ZEND_FUNCTION(orvo_smix_channel_pan);
ZEND_FUNCTION(orvo_smix_load_sample);
ZEND_FUNCTION(orvo_smix_release_sample);
ZEND_FUNCTION(orvo_end_smix);
/* sample_data is the only optional parameter here. The "true" in the argument information serves
   reflection and calls that skip the parameter by name; when the argument is simply left out, the
   handler's own initial value counts, so the two have to agree. */
ZEND_FUNCTION(orvo_get_module_data);
ZEND_FUNCTION(orvo_test_module_from_memory);
/* The default "0" of loop has to match the initial value of loop_arg in the handler, which is what
   a call with two arguments uses. On success the result is the rendered bytes as a string,
   otherwise an integer code. */
ZEND_FUNCTION(orvo_play_buffer);
ZEND_FUNCTION(orvo_set_row);
/* The factor is a double but the result is an integer code. orvo_set_tempo_factor_relative shares
   this declaration, while the two getters return the double itself. */
ZEND_FUNCTION(orvo_set_tempo_factor);
ZEND_FUNCTION(orvo_scan_module);
ZEND_FUNCTION(orvo_syserrno);
/* This handler and the next three are compiled in whatever libxmp is installed, because they call
   through pointers filled at start-up and need no libxmp symbol when linking. */
ZEND_FUNCTION(orvo_get_tempo_factor);
ZEND_FUNCTION(orvo_set_tempo_factor_relative);
ZEND_FUNCTION(orvo_get_tempo_factor_relative);
/* The last four names are repeated as strings in orvo_newer_functions_startup, which deletes a
   function by that name when its libxmp address is null. A name changed in one place only would
   leave the script function callable through a null pointer. */
ZEND_FUNCTION(orvo_seek_time_frame);


/* Ties each script name to its handler and argument information. The engine registers this table
   before it runs the module's start-up function, which is why start-up can already delete entries
   from the function table. The array is static, so each source including this header would get its
   own copy; orvo.cpp puts its copy in the module entry. ZEND_FE_END is the empty entry at which
   registration stops, so it has to stay last. */
static const zend_function_entry ext_functions[] = {
	ZEND_FE(orvo_get_format_list, arginfo_orvo_get_format_list)
	ZEND_FE(orvo_create_context, arginfo_orvo_create_context)
	ZEND_FE(orvo_free_context, arginfo_orvo_free_context)
	ZEND_FE(orvo_test_module, arginfo_orvo_test_module)
	ZEND_FE(orvo_load_module, arginfo_orvo_load_module)
	ZEND_FE(orvo_load_module_from_memory, arginfo_orvo_load_module_from_memory)
	ZEND_FE(orvo_release_module, arginfo_orvo_release_module)
	ZEND_FE(orvo_get_module_info, arginfo_orvo_get_module_info)
	ZEND_FE(orvo_start_player, arginfo_orvo_start_player)
	ZEND_FE(orvo_play_frame, arginfo_orvo_play_frame)
	ZEND_FE(orvo_get_frame_info, arginfo_orvo_get_frame_info)
	ZEND_FE(orvo_end_player, arginfo_orvo_end_player)
	ZEND_FE(orvo_next_position, arginfo_orvo_next_position)
	ZEND_FE(orvo_prev_position, arginfo_orvo_prev_position)
	ZEND_FE(orvo_set_position, arginfo_orvo_set_position)
	ZEND_FE(orvo_stop_module, arginfo_orvo_stop_module)
	ZEND_FE(orvo_restart_module, arginfo_orvo_restart_module)
	ZEND_FE(orvo_seek_time, arginfo_orvo_seek_time)
	ZEND_FE(orvo_channel_mute, arginfo_orvo_channel_mute)
	ZEND_FE(orvo_channel_vol, arginfo_orvo_channel_vol)
	ZEND_FE(orvo_inject_event, arginfo_orvo_inject_event)
	ZEND_FE(orvo_set_instrument_path, arginfo_orvo_set_instrument_path)
	ZEND_FE(orvo_get_player, arginfo_orvo_get_player)
	ZEND_FE(orvo_set_player, arginfo_orvo_set_player)
	ZEND_FE(orvo_start_smix, arginfo_orvo_start_smix)
	ZEND_FE(orvo_smix_play_instrument, arginfo_orvo_smix_play_instrument)
	ZEND_FE(orvo_smix_play_sample, arginfo_orvo_smix_play_sample)
	ZEND_FE(orvo_smix_channel_pan, arginfo_orvo_smix_channel_pan)
	ZEND_FE(orvo_smix_load_sample, arginfo_orvo_smix_load_sample)
	ZEND_FE(orvo_smix_release_sample, arginfo_orvo_smix_release_sample)
	ZEND_FE(orvo_end_smix, arginfo_orvo_end_smix)
	ZEND_FE(orvo_get_module_data, arginfo_orvo_get_module_data)
	ZEND_FE(orvo_test_module_from_memory, arginfo_orvo_test_module_from_memory)
	ZEND_FE(orvo_play_buffer, arginfo_orvo_play_buffer)
	ZEND_FE(orvo_set_row, arginfo_orvo_set_row)
	ZEND_FE(orvo_set_tempo_factor, arginfo_orvo_set_tempo_factor)
	ZEND_FE(orvo_scan_module, arginfo_orvo_scan_module)
	ZEND_FE(orvo_syserrno, arginfo_orvo_syserrno)
	ZEND_FE(orvo_get_tempo_factor, arginfo_orvo_get_tempo_factor)
	ZEND_FE(orvo_set_tempo_factor_relative, arginfo_orvo_set_tempo_factor_relative)
	ZEND_FE(orvo_get_tempo_factor_relative, arginfo_orvo_get_tempo_factor_relative)
	ZEND_FE(orvo_seek_time_frame, arginfo_orvo_seek_time_frame)
	ZEND_FE_END
};
