# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix,
# binutils-mingw-w64-x86-64). Programs are linked statically, so they need no DLL beyond the
# system's own, and the tests run under Wine (wine64) as CTest's emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VERTLAN_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: its libstdc++ has std::thread and std::mutex (GCC 12's win32 model has
# neither), and with -static its winpthread is linked in, importing only from KERNEL32.
set(CMAKE_C_COMPILER ${VERTLAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VERTLAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VERTLAN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VERTLAN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own printf family rather than msvcrt's, whose "%f" and "%g" of large values differ
# from glibc's exact digits: number texts must read the same on both systems.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
# No time stamp in the PE header, so that a program built again from the same source has the
# same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# Tests run under Wine through a wrapper that quiets it and uses the prefix in WINEPREFIX (or one
# in the build folder). They are listed when CTest runs, not after each build, so building
# needs no Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
