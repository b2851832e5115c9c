# Linux on 64-bit little-endian POWER with IEEE binary128 long double, from
# Debian's cross compilers; programs run under qemu user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)

set(triple powerpc64le-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
# Without -mabi=ieeelongdouble this toolchain's long double is IBM
# double-double; -Wno-psabi silences the note that the ABI changed.
set(CMAKE_C_FLAGS_INIT "-mabi=ieeelongdouble -Wno-psabi")
set(CMAKE_CXX_FLAGS_INIT "-mabi=ieeelongdouble -Wno-psabi")

set(target_root /usr/${triple})
set(CMAKE_FIND_ROOT_PATH ${target_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(RIX_QEMU_PPC64LE qemu-ppc64le REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RIX_QEMU_PPC64LE} -L ${target_root})
