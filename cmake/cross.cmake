# Linux on another Debian architecture, from Debian's cross compiler for
# RIX_TARGET_TRIPLE (each cross preset sets it). The build's programs run
# under qemu user-mode emulation, with the cross compiler's C library.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT RIX_TARGET_TRIPLE)
  message(FATAL_ERROR "RIX_TARGET_TRIPLE names the target, e.g. powerpc64le-linux-gnu")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RIX_TARGET_TRIPLE)

# The processor, its qemu and its Debian architecture name, and the flags
# that give the target's own ABI.
string(REGEX MATCH "^[^-]+" rix_cpu "${RIX_TARGET_TRIPLE}")
set(rix_flags "")
set(rix_link_flags "")
set(rix_qemu_flags "")
set(RIX_TARGET_MULTIARCH ${RIX_TARGET_TRIPLE})  # Debian's folder name for the target's libraries
if(rix_cpu STREQUAL "powerpc64le")
  set(rix_qemu ppc64le)
  set(RIX_DEBIAN_ARCH ppc64el)
  # Without -mabi=ieeelongdouble this toolchain's long double is IBM
  # double-double; -Wno-psabi silences the note that the ABI changed.
  set(rix_flags "-mabi=ieeelongdouble -Wno-psabi")
elseif(rix_cpu STREQUAL "aarch64")
  set(rix_qemu aarch64)
  set(RIX_DEBIAN_ARCH arm64)
elseif(rix_cpu STREQUAL "s390x")
  set(rix_qemu s390x)
  set(RIX_DEBIAN_ARCH s390x)
elseif(rix_cpu STREQUAL "i686")
  set(rix_qemu i386)
  set(RIX_DEBIAN_ARCH i386)
  set(RIX_TARGET_MULTIARCH i386-linux-gnu)
  # Linked statically: under qemu-i386 7.2, a dynamically linked i386
  # program hangs in its first pthread_create (a static one does not).
  # 64-bit file offsets, as 32-bit programs need on today's file systems
  # (readdir fails on 64-bit inode numbers otherwise).
  set(rix_link_flags "-static")
  set(rix_flags "-D_FILE_OFFSET_BITS=64")
elseif(rix_cpu STREQUAL "riscv64")
  set(rix_qemu riscv64)
  set(RIX_DEBIAN_ARCH riscv64)
elseif(rix_cpu STREQUAL "mips64el")
  set(rix_qemu mips64el)
  set(RIX_DEBIAN_ARCH mips64el)
  # Debian's baseline, MIPS64 release 2: under qemu's default model for
  # these programs the rounding mode stays to-nearest whatever fesetround asks.
  set(rix_qemu_flags -cpu MIPS64R2-generic)
elseif(rix_cpu STREQUAL "sparc64")
  set(rix_qemu sparc64)
  set(RIX_DEBIAN_ARCH sparc64)
elseif(rix_cpu STREQUAL "alpha")
  set(rix_qemu alpha)
  set(RIX_DEBIAN_ARCH alpha)
else()
  message(FATAL_ERROR "no cross build is set up for ${RIX_TARGET_TRIPLE}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${rix_cpu})

set(CMAKE_C_COMPILER ${RIX_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RIX_TARGET_TRIPLE}-g++)
set(CMAKE_C_FLAGS_INIT "${rix_flags}")
set(CMAKE_CXX_FLAGS_INIT "${rix_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${rix_link_flags}")

set(RIX_TARGET_ROOT /usr/${RIX_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${RIX_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(RIX_QEMU qemu-${rix_qemu} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RIX_QEMU} ${rix_qemu_flags} -L ${RIX_TARGET_ROOT})
