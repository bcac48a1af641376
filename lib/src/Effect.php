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
    public const FX_PORTA_UP = 0x01;
    public const FX_PORTA_DN = 0x02;
    public const FX_TONEPORTA = 0x03;
    public const FX_VIBRATO = 0x04;
    public const FX_SETPAN = 0x08;
    public const FX_EXTENDED = 0x0e;
    public const FX_FLT_CUTOFF = 0x84;
    public const FX_FLT_RESN = 0x85;
    public const FX_SURROUND = 0x8d;
    public const FX_REVERSE = 0x8f;
    public const FX_VOLSLIDE_2 = 0xa4;
    public const FX_PANSL_NOMEM = 0xb5;
    public const FX_VSLIDE_UP_2 = 0xc0;
    public const FX_VSLIDE_DN_2 = 0xc1;
    public const FX_F_VSLIDE_UP_2 = 0xc2;
    public const FX_F_VSLIDE_DN_2 = 0xc3;

    public const EX_FINETUNE = 0x5;
    public const EX_F_VSLIDE_UP = 0xa;
    public const EX_F_VSLIDE_DN = 0xb;
}
