dnl orvo: libxmp's module player for PHP

PHP_ARG_ENABLE([orvo],
  [whether to enable orvo support],
  [AS_HELP_STRING([--enable-orvo], [Enable orvo support (needs libxmp 4.5 or later)])],
  [no])

PHP_ARG_WITH([libxmp-dir],
  [for the libxmp installation prefix],
  [AS_HELP_STRING([[--with-libxmp-dir[=DIR]]],
    [orvo: build against the libxmp installed under the prefix DIR (its lib/pkgconfig, or
    DIR/include and DIR/lib) instead of the one pkg-config finds])],
  [no],
  [no])

dnl ORVO_LIBXMP_IN_DIR(DIR): sets LIBXMP_CFLAGS and LIBXMP_LIBS to the libxmp under the prefix
dnl DIR, or stops with an error. A libxmp.pc there is used when, with its prefix moved to DIR, it
dnl points at headers and a library inside DIR (a package unpacked elsewhere than its prefix, or
dnl a .pc with absolute paths, does not); otherwise DIR/include and DIR/lib* are taken directly.
AC_DEFUN([ORVO_LIBXMP_IN_DIR], [
  orvo_dir=`cd "$1" 2>/dev/null && pwd`
  test -n "$orvo_dir" || AC_MSG_ERROR([--with-libxmp-dir=$1: no such folder])
  AC_MSG_CHECKING([for libxmp under $orvo_dir])
  orvo_incdir=
  orvo_libdir=
  for orvo_pcdir in "$orvo_dir"/lib/pkgconfig "$orvo_dir"/lib64/pkgconfig "$orvo_dir"/lib/*/pkgconfig; do
    test -n "$PKG_CONFIG" && test -f "$orvo_pcdir/libxmp.pc" || continue
    orvo_pc="env PKG_CONFIG_LIBDIR=$orvo_pcdir PKG_CONFIG_PATH= $PKG_CONFIG --define-variable=prefix=$orvo_dir"
    orvo_incdir=`$orvo_pc --variable=includedir libxmp`
    orvo_libdir=`$orvo_pc --variable=libdir libxmp`
    case "$orvo_incdir:$orvo_libdir" in
    "$orvo_dir"/*:"$orvo_dir"/*)
      if test -f "$orvo_incdir/xmp.h" && test -f "$orvo_libdir/libxmp.so"; then
        LIBXMP_CFLAGS=`$orvo_pc --cflags libxmp`
        LIBXMP_LIBS=`$orvo_pc --libs libxmp`
        break
      fi
      ;;
    esac
    orvo_incdir=
    orvo_libdir=
  done
  if test -z "$orvo_libdir"; then
    for orvo_candidate in "$orvo_dir"/lib "$orvo_dir"/lib64 "$orvo_dir"/lib/*; do
      if test -f "$orvo_candidate/libxmp.so" && test -f "$orvo_dir/include/xmp.h"; then
        orvo_incdir=$orvo_dir/include
        orvo_libdir=$orvo_candidate
        LIBXMP_CFLAGS="-I$orvo_incdir"
        LIBXMP_LIBS="-L$orvo_libdir -lxmp"
        break
      fi
    done
  fi
  if test -z "$orvo_libdir"; then
    AC_MSG_RESULT([no])
    AC_MSG_ERROR([no libxmp under $orvo_dir: expected include/xmp.h and libxmp.so in lib, lib64 or lib/<arch> (with or without lib/pkgconfig/libxmp.pc)])
  fi
  AC_MSG_RESULT([headers in $orvo_incdir, library in $orvo_libdir])
])

dnl ORVO_LIBXMP_USABLE: checks that LIBXMP_CFLAGS and LIBXMP_LIBS give libxmp 4.5 or later, whose
dnl headers compile and whose library links.
AC_DEFUN([ORVO_LIBXMP_USABLE], [
  orvo_saved_CPPFLAGS=$CPPFLAGS
  orvo_saved_LIBS=$LIBS
  CPPFLAGS="$CPPFLAGS $LIBXMP_CFLAGS"
  LIBS="$LIBXMP_LIBS $LIBS"
  AC_MSG_CHECKING([for libxmp 4.5 or later])
  AC_LINK_IFELSE([AC_LANG_PROGRAM([[#include <xmp.h>
#if XMP_VERCODE < 0x040500
#error libxmp older than 4.5
#endif]], [[return *xmp_version == 0;]])],
    [AC_MSG_RESULT([yes])],
    [AC_MSG_RESULT([no])
     AC_MSG_ERROR([libxmp ($LIBXMP_CFLAGS $LIBXMP_LIBS) is older than 4.5, or its headers or library do not build; see config.log])])
  CPPFLAGS=$orvo_saved_CPPFLAGS
  LIBS=$orvo_saved_LIBS
])

PHP_ARG_ENABLE([orvo-dev],
  [whether to build orvo with warnings as errors],
  [AS_HELP_STRING([--enable-orvo-dev], [orvo: developer build, -Wall -Wextra -Werror])],
  [no],
  [no])

if test "$PHP_ORVO" != "no"; then
  dnl "autodetect" is what PECL passes when asked for no folder.
  case "$PHP_LIBXMP_DIR" in
  no | yes | autodetect | "")
    PKG_CHECK_MODULES([LIBXMP], [libxmp >= 4.5])
    ;;
  *)
    PKG_PROG_PKG_CONFIG
    ORVO_LIBXMP_IN_DIR([$PHP_LIBXMP_DIR])
    ;;
  esac
  ORVO_LIBXMP_USABLE
  PHP_EVAL_INCLINE($LIBXMP_CFLAGS)
  PHP_EVAL_LIBLINE($LIBXMP_LIBS, ORVO_SHARED_LIBADD)
  PHP_SUBST(ORVO_SHARED_LIBADD)

  dnl glibc and musl tell an allocation's size, and glibc hands free pages back on request;
  dnl elsewhere the code does without.
  AC_CHECK_HEADERS([malloc.h])
  AC_CHECK_FUNCS([malloc_usable_size malloc_trim])

  PHP_REQUIRE_CXX()
  PHP_CXX_COMPILE_STDCXX(17, mandatory, PHP_ORVO_STDCXX)

  dnl Nothing here throws or asks for a type at run time: an exception could not unwind through
  dnl the engine's C frames anyway.
  ORVO_CXXFLAGS="$PHP_ORVO_STDCXX -DZEND_ENABLE_STATIC_TSRMLS_CACHE=1 -fno-exceptions -fno-rtti"
  if test "$PHP_ORVO_DEV" != "no"; then
    dnl Handlers and module hooks take the engine's full parameter lists whether they use them or not.
    dnl ORVO_DEV adds orvo.fail_allocation, which fails the n-th libxmp allocation of a call.
    ORVO_CXXFLAGS="$ORVO_CXXFLAGS -Wall -Wextra -Werror -Wno-unused-parameter -DORVO_DEV"
  fi

  PHP_NEW_EXTENSION(orvo, m4_normalize([
      src/orvo.cpp
      src/args.cpp
      src/arrays.cpp
      src/context.cpp
      src/libxmp_memory.cpp
      src/rebind.cpp
      src/module_bytes.cpp
      src/declared_size.cpp
      src/player_guards.cpp
      src/load_guards.cpp
      src/smix_guards.cpp
      src/keys.cpp
      src/event.cpp
      src/playback.cpp
      src/inject.cpp
      src/smix.cpp
      src/frame_record.cpp
      src/exports.cpp
      src/module_record.cpp
      src/record_size.cpp
      src/module_instruments_samples.cpp
      src/newer_functions.cpp
    ]), $ext_shared, , $ORVO_CXXFLAGS, cxx)
  PHP_ADD_BUILD_DIR([$ext_builddir/src])
  PHP_ADD_MAKEFILE_FRAGMENT([$ext_srcdir/src/handlers_linked.mk])
fi
