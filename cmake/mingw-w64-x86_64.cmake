# Cross-building for 64-bit Windows with Debian's mingw-w64, in its POSIX threads flavour
# (g++-mingw-w64-x86-64-posix): std::thread and the like come from winpthread, linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRANE_MINGW_TRIPLET}-windres)

# Libraries and headers from the cross root only; programs (zip, groff) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRANE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
