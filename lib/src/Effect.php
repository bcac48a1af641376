<?php

declare(strict_types=1);

namespace Orvo;

/**
 * libxmp's own effect numbers, as its loaders write them into an event's "fxt" and "f2t" (the
 * FX_ names of libxmp's effects.h), and the sub-commands of its extended effect FX_EXTENDED, in
 * the parameter's high nibble (EX_): the ones the notations translate back.
 */
final class Effect
{
    public const FX_ARPEGGIO = 0x00;
    public const FX_PORTA_UP = 0x01;
    public const FX_PORTA_DN = 0x02;
    public const FX_TONEPORTA = 0x03;
    public const FX_VIBRATO = 0x04;
    public const FX_TONE_VSLIDE = 0x05;
    public const FX_VIBRA_VSLIDE = 0x06;
    public const FX_TREMOLO = 0x07;
    public const FX_SETPAN = 0x08;
    public const FX_OFFSET = 0x09;
    public const FX_VOLSLIDE = 0x0a;
    public const FX_JUMP = 0x0b;
    public const FX_BREAK = 0x0d;
    public const FX_EXTENDED = 0x0e;
    public const FX_GLOBALVOL = 0x10;
    public const FX_GVOL_SLIDE = 0x11;
    public const FX_MULTI_RETRIG = 0x1b;
    public const FX_TREMOR = 0x1d;
    public const FX_TRK_VOL = 0x80;
    public const FX_TRK_VSLIDE = 0x81;
    public const FX_IT_INSTFUNC = 0x83;
    public const FX_FLT_CUTOFF = 0x84;
    public const FX_FLT_RESN = 0x85;
    public const FX_IT_BPM = 0x87;
    public const FX_IT_ROWDELAY = 0x88;
    public const FX_IT_PANSLIDE = 0x89;
    public const FX_PANBRELLO = 0x8a;
    public const FX_PANBRELLO_WF = 0x8b;
    public const FX_HIOFFSET = 0x8c;
    public const FX_SURROUND = 0x8d;
    public const FX_IT_BREAK = 0x8e;
    public const FX_REVERSE = 0x8f;
    public const FX_S3M_SPEED = 0xa3;
    public const FX_VOLSLIDE_2 = 0xa4;
    public const FX_S3M_BPM = 0xab;
    public const FX_FINE_VIBRATO = 0xac;
    public const FX_S3M_ARPEGGIO = 0xb4;
    public const FX_PANSL_NOMEM = 0xb5;
    public const FX_MACRO_SET = 0xbd;
    public const FX_MACRO = 0xbe;
    public const FX_MACROSMOOTH = 0xbf;
    public const FX_VSLIDE_UP_2 = 0xc0;
    public const FX_VSLIDE_DN_2 = 0xc1;
    public const FX_F_VSLIDE_UP_2 = 0xc2;
    public const FX_F_VSLIDE_DN_2 = 0xc3;

    public const EX_FILTER = 0x0;
    public const EX_GLISS = 0x3;
    public const EX_VIBRATO_WF = 0x4;
    public const EX_FINETUNE = 0x5;
    public const EX_PATTERN_LOOP = 0x6;
    public const EX_TREMOLO_WF = 0x7;
    public const EX_RETRIG = 0x9;
    public const EX_F_VSLIDE_UP = 0xa;
    public const EX_F_VSLIDE_DN = 0xb;
    public const EX_CUT = 0xc;
    public const EX_DELAY = 0xd;
    public const EX_PATT_DELAY = 0xe;
    public const EX_INVLOOP = 0xf;
}
