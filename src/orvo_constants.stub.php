<?php

/** @generate-class-entries */

/* libxmp's constants under the extension's prefix: ORVO_FOO holds XMP_FOO as the headers orvo was
 * built against define it. A constant the headers lack (one only newer libxmp releases have) is
 * not registered. */

/* Error codes: a failing function returns the negative of one (-ORVO_ERROR_FORMAT).
 * ORVO_END is what orvo_play_frame() returns, negated, once the module has stopped. */

/**
 * @var int
 * @cvalue XMP_END
 */
const ORVO_END = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_INTERNAL
 */
const ORVO_ERROR_INTERNAL = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_FORMAT
 */
const ORVO_ERROR_FORMAT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_LOAD
 */
const ORVO_ERROR_LOAD = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_DEPACK
 */
const ORVO_ERROR_DEPACK = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_SYSTEM
 */
const ORVO_ERROR_SYSTEM = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_INVALID
 */
const ORVO_ERROR_INVALID = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ERROR_STATE
 */
const ORVO_ERROR_STATE = UNKNOWN;


/* Player parameters of orvo_get_player() and orvo_set_player(). */

/**
 * @var int
 * @cvalue XMP_PLAYER_AMP
 */
const ORVO_PLAYER_AMP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_MIX
 */
const ORVO_PLAYER_MIX = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_INTERP
 */
const ORVO_PLAYER_INTERP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_DSP
 */
const ORVO_PLAYER_DSP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_FLAGS
 */
const ORVO_PLAYER_FLAGS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_CFLAGS
 */
const ORVO_PLAYER_CFLAGS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_SMPCTL
 */
const ORVO_PLAYER_SMPCTL = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_VOLUME
 */
const ORVO_PLAYER_VOLUME = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_STATE
 */
const ORVO_PLAYER_STATE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_SMIX_VOLUME
 */
const ORVO_PLAYER_SMIX_VOLUME = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_DEFPAN
 */
const ORVO_PLAYER_DEFPAN = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_MODE
 */
const ORVO_PLAYER_MODE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_MIXER_TYPE
 */
const ORVO_PLAYER_MIXER_TYPE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_PLAYER_VOICES
 */
const ORVO_PLAYER_VOICES = UNKNOWN;


/* Values of ORVO_PLAYER_INTERP. */

/**
 * @var int
 * @cvalue XMP_INTERP_NEAREST
 */
const ORVO_INTERP_NEAREST = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INTERP_LINEAR
 */
const ORVO_INTERP_LINEAR = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INTERP_SPLINE
 */
const ORVO_INTERP_SPLINE = UNKNOWN;


/* Flags of ORVO_PLAYER_DSP. */

/**
 * @var int
 * @cvalue XMP_DSP_LOWPASS
 */
const ORVO_DSP_LOWPASS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_DSP_ALL
 */
const ORVO_DSP_ALL = UNKNOWN;


/* Values ORVO_PLAYER_STATE reads. */

/**
 * @var int
 * @cvalue XMP_STATE_UNLOADED
 */
const ORVO_STATE_UNLOADED = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_STATE_LOADED
 */
const ORVO_STATE_LOADED = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_STATE_PLAYING
 */
const ORVO_STATE_PLAYING = UNKNOWN;


/* Flags of ORVO_PLAYER_FLAGS and ORVO_PLAYER_CFLAGS. */

/**
 * @var int
 * @cvalue XMP_FLAGS_VBLANK
 */
const ORVO_FLAGS_VBLANK = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_FLAGS_FX9BUG
 */
const ORVO_FLAGS_FX9BUG = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_FLAGS_FIXLOOP
 */
const ORVO_FLAGS_FIXLOOP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_FLAGS_A500
 */
const ORVO_FLAGS_A500 = UNKNOWN;


/* Values of ORVO_PLAYER_MODE. */

/**
 * @var int
 * @cvalue XMP_MODE_AUTO
 */
const ORVO_MODE_AUTO = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_MOD
 */
const ORVO_MODE_MOD = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_NOISETRACKER
 */
const ORVO_MODE_NOISETRACKER = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_PROTRACKER
 */
const ORVO_MODE_PROTRACKER = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_S3M
 */
const ORVO_MODE_S3M = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_ST3
 */
const ORVO_MODE_ST3 = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_ST3GUS
 */
const ORVO_MODE_ST3GUS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_XM
 */
const ORVO_MODE_XM = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_FT2
 */
const ORVO_MODE_FT2 = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_IT
 */
const ORVO_MODE_IT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MODE_ITSMP
 */
const ORVO_MODE_ITSMP = UNKNOWN;


/* Values ORVO_PLAYER_MIXER_TYPE reads. */

/**
 * @var int
 * @cvalue XMP_MIXER_STANDARD
 */
const ORVO_MIXER_STANDARD = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MIXER_A500
 */
const ORVO_MIXER_A500 = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MIXER_A500F
 */
const ORVO_MIXER_A500F = UNKNOWN;


/* Flags of ORVO_PLAYER_SMPCTL. */

/**
 * @var int
 * @cvalue XMP_SMPCTL_SKIP
 */
const ORVO_SMPCTL_SKIP = UNKNOWN;


/* Output format flags of orvo_start_player(), OR-ed; 0 is 16-bit signed stereo. */

/**
 * @var int
 * @cvalue XMP_FORMAT_8BIT
 */
const ORVO_FORMAT_8BIT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_FORMAT_UNSIGNED
 */
const ORVO_FORMAT_UNSIGNED = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_FORMAT_MONO
 */
const ORVO_FORMAT_MONO = UNKNOWN;

#ifdef XMP_FORMAT_32BIT
/**
 * @var int
 * @cvalue XMP_FORMAT_32BIT
 */
const ORVO_FORMAT_32BIT = UNKNOWN;
#endif


/* Flags of a sample's "flg". */

/**
 * @var int
 * @cvalue XMP_SAMPLE_16BIT
 */
const ORVO_SAMPLE_16BIT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP
 */
const ORVO_SAMPLE_LOOP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_BIDIR
 */
const ORVO_SAMPLE_LOOP_BIDIR = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_REVERSE
 */
const ORVO_SAMPLE_LOOP_REVERSE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_LOOP_FULL
 */
const ORVO_SAMPLE_LOOP_FULL = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_SLOOP
 */
const ORVO_SAMPLE_SLOOP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_SAMPLE_SLOOP_BIDIR
 */
const ORVO_SAMPLE_SLOOP_BIDIR = UNKNOWN;

#ifdef XMP_SAMPLE_STEREO
/**
 * @var int
 * @cvalue XMP_SAMPLE_STEREO
 */
const ORVO_SAMPLE_STEREO = UNKNOWN;
#endif

/**
 * @var int
 * @cvalue XMP_SAMPLE_SYNTH
 */
const ORVO_SAMPLE_SYNTH = UNKNOWN;


/* Flags of a channel setting's "flg". */

/**
 * @var int
 * @cvalue XMP_CHANNEL_SYNTH
 */
const ORVO_CHANNEL_SYNTH = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_CHANNEL_MUTE
 */
const ORVO_CHANNEL_MUTE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_CHANNEL_SPLIT
 */
const ORVO_CHANNEL_SPLIT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_CHANNEL_SURROUND
 */
const ORVO_CHANNEL_SURROUND = UNKNOWN;


/* Flags of an envelope's "flg". */

/**
 * @var int
 * @cvalue XMP_ENVELOPE_ON
 */
const ORVO_ENVELOPE_ON = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_SUS
 */
const ORVO_ENVELOPE_SUS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_LOOP
 */
const ORVO_ENVELOPE_LOOP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_FLT
 */
const ORVO_ENVELOPE_FLT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_SLOOP
 */
const ORVO_ENVELOPE_SLOOP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_ENVELOPE_CARRY
 */
const ORVO_ENVELOPE_CARRY = UNKNOWN;


/* A sub-instrument's new note action ("nna"), duplicate check type ("dct") and action ("dca"),
 * and the "pan" of an instrument without a default pan. */

/**
 * @var int
 * @cvalue XMP_INST_NNA_CUT
 */
const ORVO_INST_NNA_CUT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_NNA_CONT
 */
const ORVO_INST_NNA_CONT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_NNA_OFF
 */
const ORVO_INST_NNA_OFF = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_NNA_FADE
 */
const ORVO_INST_NNA_FADE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCT_OFF
 */
const ORVO_INST_DCT_OFF = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCT_NOTE
 */
const ORVO_INST_DCT_NOTE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCT_SMP
 */
const ORVO_INST_DCT_SMP = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCT_INST
 */
const ORVO_INST_DCT_INST = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCA_CUT
 */
const ORVO_INST_DCA_CUT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCA_OFF
 */
const ORVO_INST_DCA_OFF = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_INST_DCA_FADE
 */
const ORVO_INST_DCA_FADE = UNKNOWN;

#ifdef XMP_INST_NO_DEFAULT_PAN
/**
 * @var int
 * @cvalue XMP_INST_NO_DEFAULT_PAN
 */
const ORVO_INST_NO_DEFAULT_PAN = UNKNOWN;
#endif


/* Note values of an event besides notes: key off, cut and fade. */

/**
 * @var int
 * @cvalue XMP_KEY_OFF
 */
const ORVO_KEY_OFF = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_KEY_CUT
 */
const ORVO_KEY_CUT = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_KEY_FADE
 */
const ORVO_KEY_FADE = UNKNOWN;


/* Order list entries that mark a skipped position and the end of the song. */

#ifdef XMP_MARK_SKIP
/**
 * @var int
 * @cvalue XMP_MARK_SKIP
 */
const ORVO_MARK_SKIP = UNKNOWN;
#endif

#ifdef XMP_MARK_END
/**
 * @var int
 * @cvalue XMP_MARK_END
 */
const ORVO_MARK_END = UNKNOWN;
#endif


/* Limits. */

/**
 * @var int
 * @cvalue XMP_NAME_SIZE
 */
const ORVO_NAME_SIZE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_KEYS
 */
const ORVO_MAX_KEYS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_ENV_POINTS
 */
const ORVO_MAX_ENV_POINTS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_MOD_LENGTH
 */
const ORVO_MAX_MOD_LENGTH = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_CHANNELS
 */
const ORVO_MAX_CHANNELS = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MIN_SRATE
 */
const ORVO_MIN_SRATE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_SRATE
 */
const ORVO_MAX_SRATE = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MIN_BPM
 */
const ORVO_MIN_BPM = UNKNOWN;

/**
 * @var int
 * @cvalue XMP_MAX_FRAMESIZE
 */
const ORVO_MAX_FRAMESIZE = UNKNOWN;
