# Cross-compiles 64-bit Windows programs with Debian's MinGW-w64 compilers
# (package g++-mingw-w64-x86-64-posix). The posix-threads variants are used
# because JUCE needs std::thread and friends.
#
# Everything built with this file is linked statically, so a program imports
# only Windows system DLLs and runs without libstdc++-6.dll, libgcc_s_seh-1.dll
# or libwinpthread-1.dll next to it.
#
# Libraries that Debian does not ship for MinGW (libjpeg, libpng) are built by
# scripts/build-windows; pass their install prefix as
# -DFLUXWRIGHT_WINDOWS_DEPS=<prefix> so find_package/find_library see them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FLUXWRIGHT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${FLUXWRIGHT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FLUXWRIGHT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${FLUXWRIGHT_MINGW_TRIPLE}-windres)

# Headers and libraries come only from the MinGW sysroot (and the
# cross-built libraries); build tools still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${FLUXWRIGHT_MINGW_TRIPLE})
if(FLUXWRIGHT_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH "${FLUXWRIGHT_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE's CMake package is the host's: its Linux juceaide is the build tool
# that generates binary data and resource scripts for the Windows targets.
# Naming the folder directly bypasses the root-path restriction above.
if(NOT DEFINED JUCE_DIR)
    set(JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "JUCE's CMake package (the host's)")
endif()

# Static programs: the C/C++ runtimes and winpthread go into the .exe, and
# FindZLIB picks libz.a rather than the import library of zlib1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

# A release program goes without its symbol table, which would almost double
# its size; the unoptimised builds keep theirs for debugging.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
