# Cross compiler for the Windows x64 build: MinGW-w64 with the posix thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAVRI_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${KAVRI_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVRI_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${KAVRI_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KAVRI_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing the compiler brings (libstdc++, libgcc, winpthread) may be needed as a DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(ZLIB_USE_STATIC_LIBS ON)

# ctest runs the test executables under Wine.
find_program(KAVRI_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVRI_WINE})
