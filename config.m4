dnl orvo: libxmp's module player for PHP

PHP_ARG_ENABLE([orvo],
  [whether to enable orvo support],
  [AS_HELP_STRING([--enable-orvo], [Enable orvo support (needs libxmp 4.5 or later)])],
  [no])

PHP_ARG_WITH([libxmp-dir],
  [for the libxmp installation prefix],
  [AS_HELP_STRING([[--with-libxmp-dir[=DIR]]],
    [orvo: prefix of a libxmp installation whose lib/pkgconfig to search first])],
  [no],
  [no])

PHP_ARG_ENABLE([orvo-dev],
  [whether to build orvo with warnings as errors],
  [AS_HELP_STRING([--enable-orvo-dev], [orvo: developer build, -Wall -Wextra -Werror])],
  [no],
  [no])

if test "$PHP_ORVO" != "no"; then
  if test "$PHP_LIBXMP_DIR" != "no" && test "$PHP_LIBXMP_DIR" != "yes"; then
    export PKG_CONFIG_PATH="$PHP_LIBXMP_DIR/lib/pkgconfig:$PHP_LIBXMP_DIR/lib64/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
  fi

  PKG_CHECK_MODULES([LIBXMP], [libxmp >= 4.5])
  PHP_EVAL_INCLINE($LIBXMP_CFLAGS)
  PHP_EVAL_LIBLINE($LIBXMP_LIBS, ORVO_SHARED_LIBADD)
  PHP_SUBST(ORVO_SHARED_LIBADD)

  dnl glibc and musl tell an allocation's size; elsewhere the code does without.
  AC_CHECK_HEADERS([malloc.h])
  AC_CHECK_FUNCS([malloc_usable_size])

  PHP_REQUIRE_CXX()
  PHP_CXX_COMPILE_STDCXX(17, mandatory, PHP_ORVO_STDCXX)

  dnl Nothing here throws or asks for a type at run time: an exception could not unwind through
  dnl the engine's C frames anyway.
  ORVO_CXXFLAGS="$PHP_ORVO_STDCXX -DZEND_ENABLE_STATIC_TSRMLS_CACHE=1 -fno-exceptions -fno-rtti"
  if test "$PHP_ORVO_DEV" != "no"; then
    dnl Handlers and module hooks take the engine's full parameter lists whether they use them or not.
    ORVO_CXXFLAGS="$ORVO_CXXFLAGS -Wall -Wextra -Werror -Wno-unused-parameter"
  fi

  PHP_NEW_EXTENSION(orvo, m4_normalize([
      src/orvo.cpp
      src/args.cpp
      src/arrays.cpp
      src/context.cpp
      src/guards.cpp
      src/load_guards.cpp
      src/smix_guards.cpp
      src/keys.cpp
      src/event.cpp
      src/playback.cpp
      src/inject.cpp
      src/smix.cpp
      src/frame_info.cpp
      src/module_info.cpp
    ]), $ext_shared, , $ORVO_CXXFLAGS, cxx)
  PHP_ADD_BUILD_DIR([$ext_builddir/src])
  PHP_ADD_MAKEFILE_FRAGMENT([$ext_srcdir/src/handlers_linked.mk])
fi
