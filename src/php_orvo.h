/* orvo: libxmp's module player for PHP. Private declarations shared by the sources. */
#ifndef PHP_ORVO_H
#define PHP_ORVO_H

#ifdef HAVE_CONFIG_H
#include "config.h"
#endif

extern "C" {
#include "php.h"
}
#include <xmp.h>

#define PHP_ORVO_VERSION "4.2.0"

extern zend_module_entry orvo_module_entry;
#define phpext_orvo_ptr &orvo_module_entry

#if defined(ZTS) && defined(COMPILE_DL_ORVO)
ZEND_TSRMLS_CACHE_EXTERN()
#endif

/* The handlers of the 32 functions. */
extern "C" {
ZEND_FUNCTION(orvo_get_format_list);
ZEND_FUNCTION(orvo_create_context);
ZEND_FUNCTION(orvo_free_context);
ZEND_FUNCTION(orvo_test_module);
ZEND_FUNCTION(orvo_load_module);
ZEND_FUNCTION(orvo_load_module_from_memory);
ZEND_FUNCTION(orvo_release_module);
ZEND_FUNCTION(orvo_get_module_info);
ZEND_FUNCTION(orvo_start_player);
ZEND_FUNCTION(orvo_play_frame);
ZEND_FUNCTION(orvo_get_frame_info);
ZEND_FUNCTION(orvo_end_player);
ZEND_FUNCTION(orvo_next_position);
ZEND_FUNCTION(orvo_prev_position);
ZEND_FUNCTION(orvo_set_position);
ZEND_FUNCTION(orvo_stop_module);
ZEND_FUNCTION(orvo_restart_module);
ZEND_FUNCTION(orvo_seek_time);
ZEND_FUNCTION(orvo_channel_mute);
ZEND_FUNCTION(orvo_channel_vol);
ZEND_FUNCTION(orvo_inject_event);
ZEND_FUNCTION(orvo_set_instrument_path);
ZEND_FUNCTION(orvo_get_player);
ZEND_FUNCTION(orvo_set_player);
ZEND_FUNCTION(orvo_start_smix);
ZEND_FUNCTION(orvo_smix_play_instrument);
ZEND_FUNCTION(orvo_smix_play_sample);
ZEND_FUNCTION(orvo_smix_channel_pan);
ZEND_FUNCTION(orvo_smix_load_sample);
ZEND_FUNCTION(orvo_smix_release_sample);
ZEND_FUNCTION(orvo_end_smix);
ZEND_FUNCTION(orvo_get_module_data);
}

#endif
