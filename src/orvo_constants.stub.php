<?php

/** @generate-class-entries */

/* libxmp's constants under the extension's prefix, each registered with the value of its macro in
 * the headers orvo was built against; a constant whose macro the headers lack (one only newer
 * libxmp releases have) is not registered. The values written here are the ones every libxmp from
 * 4.5 on gives, for IDEs and analysers (debug builds assert that the headers agree); the two that
 * differ between releases are left UNKNOWN. */

/* Error codes: a failing function returns the negative of one (-ORVO_ERROR_FORMAT).
 * ORVO_END is what orvo_play_frame() returns, negated, once the module has stopped. */

/**
 * @var int
 * @cvalue XMP_END
 */
const ORVO_END = 1;

/**
 * @var int
 * @cvalue XMP_ERROR_INTERNAL
 */
const ORVO_ERROR_INTERNAL = 2;

/**
 * @var int
 * @cvalue XMP_ERROR_FORMAT
 */
const ORVO_ERROR_FORMAT = 3;

/**
 * @var int
 * @cvalue XMP_ERROR_LOAD
 */
const ORVO_ERROR_LOAD = 4;

/**
 * @var int
 * @cvalue XMP_ERROR_DEPACK
 */
const ORVO_ERROR_DEPACK = 5;

/**
 * @var int
 * @cvalue XMP_ERROR_SYSTEM
 */
const ORVO_ERROR_SYSTEM = 6;

/**
 * @var int
 * @cvalue XMP_ERROR_INVALID
 */
const ORVO_ERROR_INVALID = 7;

/**
 * @var int
 * @cvalue XMP_ERROR_STATE
 */
const ORVO_ERROR_STATE = 8;


/* Player parameters of orvo_get_player() and orvo_set_player(). */

/**
 * @var int
 * @cvalue XMP_PLAYER_AMP
 */
const ORVO_PLAYER_AMP = 0;

/**
 * @var int
 * @cvalue XMP_PLAYER_MIX
 */
const ORVO_PLAYER_MIX = 1;

/**
 * @var int
 * @cvalue XMP_PLAYER_INTERP
 */
const ORVO_PLAYER_INTERP = 2;

/**
 * @var int
 * @cvalue XMP_PLAYER_DSP
 */
const ORVO_PLAYER_DSP = 3;

/**
 * @var int
 * @cvalue XMP_PLAYER_FLAGS
 */
const ORVO_PLAYER_FLAGS = 4;

/**
 * @var int
 * @cvalue XMP_PLAYER_CFLAGS
 */
const ORVO_PLAYER_CFLAGS = 5;

/**
 * @var int
 * @cvalue XMP_PLAYER_SMPCTL
 */
const ORVO_PLAYER_SMPCTL = 6;

/**
 * @var int
 * @cvalue XMP_PLAYER_VOLUME
 */
const ORVO_PLAYER_VOLUME = 7;

/**
 * @var int
 * @cvalue XMP_PLAYER_STATE
 */
const ORVO_PLAYER_STATE = 8;

/**
 * @var int
 * @cvalue XMP_PLAYER_SMIX_VOLUME
 */
const ORVO_PLAYER_SMIX_VOLUME = 9;

/**
 * @var int
 * @cvalue XMP_PLAYER_DEFPAN
 */
const ORVO_PLAYER_DEFPAN = 10;

/**
 * @var int
 * @cvalue XMP_PLAYER_MODE
 */
const ORVO_PLAYER_MODE = 11;

/**
 * @var int
 * @cvalue XMP_PLAYER_MIXER_TYPE
 */
const ORVO_PLAYER_MIXER_TYPE = 12;

/**
 * @var int
 * @cvalue XMP_PLAYER_VOICES
 */
const ORVO_PLAYER_VOICES = 13;


/* Values of ORVO_PLAYER_INTERP. */

/**
 * @var int
 * @cvalue XMP_INTERP_NEAREST
 */
const ORVO_INTERP_NEAREST = 0;

/**
 * @var int
 * @cvalue XMP_INTERP_LINEAR
 */
const ORVO_INTERP_LINEAR = 1;

/**
 * @var int
 * @cvalue XMP_INTERP_SPLINE
 */
const ORVO_INTERP_SPLINE = 2;


/* Flags of ORVO_PLAYER_DSP. */

/**
 * @var int
 * @cvalue XMP_DSP_LOWPASS
 */
const ORVO_DSP_LOWPASS = 1;

/**
 * @var int
 * @cvalue XMP_DSP_ALL
 */
const ORVO_DSP_ALL = 1;


/* Values ORVO_PLAYER_STATE reads. */

/**
 * @var int
 * @cvalue XMP_STATE_UNLOADED
 */
const ORVO_STATE_UNLOADED = 0;

/**
 * @var int
 * @cvalue XMP_STATE_LOADED
 */
const ORVO_STATE_LOADED = 1;

/**
 * @var int
 * @cvalue XMP_STATE_PLAYING
 */
const ORVO_STATE_PLAYING = 2;


/* Flags of ORVO_PLAYER_FLAGS and ORVO_PLAYER_CFLAGS. */

/**
 * @var int
 * @cvalue XMP_FLAGS_VBLANK
 */
const ORVO_FLAGS_VBLANK = 1;

/**
 * @var int
 * @cvalue XMP_FLAGS_FX9BUG
 */
const ORVO_FLAGS_FX9BUG = 2;

/**
 * @var int
 * @cvalue XMP_FLAGS_FIXLOOP
 */
const ORVO_FLAGS_FIXLOOP = 4;

/**
 * @var int
 * @cvalue XMP_FLAGS_A500
 */
const ORVO_FLAGS_A500 = 8;


/* Values of ORVO_PLAYER_MODE. */

/**
 * @var int
 * @cvalue XMP_MODE_AUTO
 */
const ORVO_MODE_AUTO = 0;

/**
 * @var int
 * @cvalue XMP_MODE_MOD
 */
const ORVO_MODE_MOD = 1;

/**
 * @var int
 * @cvalue XMP_MODE_NOISETRACKER
 */
const ORVO_MODE_NOISETRACKER = 2;

/**
 * @var int
 * @cvalue XMP_MODE_PROTRACKER
 */
const ORVO_MODE_PROTRACKER = 3;

/**
 * @var int
 * @cvalue XMP_MODE_S3M
 */
const ORVO_MODE_S3M = 4;

/**
 * @var int
 * @cvalue XMP_MODE_ST3
 */
const ORVO_MODE_ST3 = 5;

/**
 * @var int
 * @cvalue XMP_MODE_ST3GUS
 */
const ORVO_MODE_ST3GUS = 6;

/**
 * @var int
 * @cvalue XMP_MODE_XM
 */
const ORVO_MODE_XM = 7;

/**
 * @var int
 * @cvalue XMP_MODE_FT2
 */
const ORVO_MODE_FT2 = 8;

/**
 * @var int
 * @cvalue XMP_MODE_IT
 */
const ORVO_MODE_IT = 9;

/**
 * @var int
 * @cvalue XMP_MODE_ITSMP
 */
const ORVO_MODE_ITSMP = 10;


/* Values ORVO_PLAYER_MIXER_TYPE reads. */

/**
 * @var int
 * @cvalue XMP_MIXER_STANDARD
 */
const ORVO_MIXER_STANDARD = 0;

/**
 * @var int
 * @cvalue XMP_MIXER_A500
 */
const ORVO_MIXER_A500 = 1;

/**
 * @var int
 * @cvalue XMP_MIXER_A500F
 */
const ORVO_MIXER_A500F = 2;


/* Flags of ORVO_PLAYER_SMPCTL. */

/**
 * @var int
 * @cvalue XMP_SMPCTL_SKIP
 */
const ORVO_SMPCTL_SKIP = 1;


/* Output format flags of orvo_start_player(), OR-ed; 0 is 16-bit signed stereo. */

/**
 * @var int
 * @cvalue XMP_FORMAT_8BIT
 */
const ORVO_FORMAT_8BIT = 1;

/**
 * @var int
 * @cvalue XMP_FORMAT_UNSIGNED
 */
const ORVO_FORMAT_UNSIGNED = 2;

/**
 * @var int
 * @cvalue XMP_FORMAT_MONO
 */
const ORVO_FORMAT_MONO = 4;

#ifdef XMP_FORMAT_32BIT
/**
 * @var int
 * @cvalue XMP_FORMAT_32BIT
 */
const ORVO_FORMAT_32BIT = 8;
#endif


/* Flags of a sample's "flg". */

/**
 * @var int
 * @cvalue XMP_SAMPLE_16BIT
 */
const ORVO_SAMPLE_16BIT = 1;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP
 */
const ORVO_SAMPLE_LOOP = 2;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_BIDIR
 */
const ORVO_SAMPLE_LOOP_BIDIR = 4;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_REVERSE
 */
const ORVO_SAMPLE_LOOP_REVERSE = 8;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_FULL
 */
const ORVO_SAMPLE_LOOP_FULL = 16;

/**
 * @var int
 * @cvalue XMP_SAMPLE_SLOOP
 */
const ORVO_SAMPLE_SLOOP = 32;

/**
 * @var int
 * @cvalue XMP_SAMPLE_SLOOP_BIDIR
 */
const ORVO_SAMPLE_SLOOP_BIDIR = 64;

#ifdef XMP_SAMPLE_STEREO
/**
 * @var int
 * @cvalue XMP_SAMPLE_STEREO
 */
const ORVO_SAMPLE_STEREO = 128;
#endif

/**
 * @var int
 * @cvalue XMP_SAMPLE_SYNTH
 */
const ORVO_SAMPLE_SYNTH = 32768;


/* Flags of a channel setting's "flg". */

/**
 * @var int
 * @cvalue XMP_CHANNEL_SYNTH
 */
const ORVO_CHANNEL_SYNTH = 1;

/**
 * @var int
 * @cvalue XMP_CHANNEL_MUTE
 */
const ORVO_CHANNEL_MUTE = 2;

/**
 * @var int
 * @cvalue XMP_CHANNEL_SPLIT
 */
const ORVO_CHANNEL_SPLIT = 4;

/**
 * @var int
 * @cvalue XMP_CHANNEL_SURROUND
 */
const ORVO_CHANNEL_SURROUND = 16;


/* Flags of an envelope's "flg". */

/**
 * @var int
 * @cvalue XMP_ENVELOPE_ON
 */
const ORVO_ENVELOPE_ON = 1;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_SUS
 */
const ORVO_ENVELOPE_SUS = 2;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_LOOP
 */
const ORVO_ENVELOPE_LOOP = 4;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_FLT
 */
const ORVO_ENVELOPE_FLT = 8;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_SLOOP
 */
const ORVO_ENVELOPE_SLOOP = 16;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_CARRY
 */
const ORVO_ENVELOPE_CARRY = 32;


/* A sub-instrument's new note action ("nna"), duplicate check type ("dct") and action ("dca"),
 * and the "pan" of an instrument without a default pan. */

/**
 * @var int
 * @cvalue XMP_INST_NNA_CUT
 */
const ORVO_INST_NNA_CUT = 0;

/**
 * @var int
 * @cvalue XMP_INST_NNA_CONT
 */
const ORVO_INST_NNA_CONT = 1;

/**
 * @var int
 * @cvalue XMP_INST_NNA_OFF
 */
const ORVO_INST_NNA_OFF = 2;

/**
 * @var int
 * @cvalue XMP_INST_NNA_FADE
 */
const ORVO_INST_NNA_FADE = 3;

/**
 * @var int
 * @cvalue XMP_INST_DCT_OFF
 */
const ORVO_INST_DCT_OFF = 0;

/**
 * @var int
 * @cvalue XMP_INST_DCT_NOTE
 */
const ORVO_INST_DCT_NOTE = 1;

/**
 * @var int
 * @cvalue XMP_INST_DCT_SMP
 */
const ORVO_INST_DCT_SMP = 2;

/**
 * @var int
 * @cvalue XMP_INST_DCT_INST
 */
const ORVO_INST_DCT_INST = 3;

/**
 * @var int
 * @cvalue XMP_INST_DCA_CUT
 */
const ORVO_INST_DCA_CUT = 0;

/**
 * @var int
 * @cvalue XMP_INST_DCA_OFF
 */
const ORVO_INST_DCA_OFF = 2;

/**
 * @var int
 * @cvalue XMP_INST_DCA_FADE
 */
const ORVO_INST_DCA_FADE = 3;

#ifdef XMP_INST_NO_DEFAULT_PAN
/**
 * @var int
 * @cvalue XMP_INST_NO_DEFAULT_PAN
 */
const ORVO_INST_NO_DEFAULT_PAN = -1;
#endif


/* Note values of an event besides notes: key off, cut and fade. */

/**
 * @var int
 * @cvalue XMP_KEY_OFF
 */
const ORVO_KEY_OFF = 0x81;

/**
 * @var int
 * @cvalue XMP_KEY_CUT
 */
const ORVO_KEY_CUT = 0x82;

/**
 * @var int
 * @cvalue XMP_KEY_FADE
 */
const ORVO_KEY_FADE = 0x83;


/* Order list entries that mark a skipped position and the end of the song. */

#ifdef XMP_MARK_SKIP
/**
 * @var int
 * @cvalue XMP_MARK_SKIP
 */
const ORVO_MARK_SKIP = 0xfe;
#endif

#ifdef XMP_MARK_END
/**
 * @var int
 * @cvalue XMP_MARK_END
 */
const ORVO_MARK_END = 0xff;
#endif


/* Limits. */

/**
 * @var int
 * @cvalue XMP_NAME_SIZE
 */
const ORVO_NAME_SIZE = 64;

/**
 * @var int
 * @cvalue XMP_MAX_KEYS
 */
const ORVO_MAX_KEYS = 121;

/**
 * @var int
 * @cvalue XMP_MAX_ENV_POINTS
 */
const ORVO_MAX_ENV_POINTS = 32;

/**
 * @var int
 * @cvalue XMP_MAX_MOD_LENGTH
 */
const ORVO_MAX_MOD_LENGTH = 256;

/**
 * @var int
 * @cvalue XMP_MAX_CHANNELS
 */
const ORVO_MAX_CHANNELS = 64;

/**
 * @var int
 * @cvalue XMP_MIN_SRATE
 */
const ORVO_MIN_SRATE = 4000;

/**
 * @var int
 * @cvalue XMP_MAX_SRATE
 */
const ORVO_MAX_SRATE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MIN_BPM
 */
const ORVO_MIN_BPM = 20;

/**
 * @var int
 * @cvalue XMP_MAX_FRAMESIZE
 */
const ORVO_MAX_FRAMESIZE = UNKNOWN;

/* The libxmp release the extension runs on, read at start-up from the library loaded (not from the
 * headers, which may be of another release): "4.7.4", and as xmp_vercode gives it, 0x040704. */

/**
 * @var string
 * @cvalue xmp_version
 */
const ORVO_LIBXMP_VERSION = UNKNOWN;

/**
 * @var int
 * @cvalue xmp_vercode
 */
const ORVO_LIBXMP_VERCODE = UNKNOWN;
