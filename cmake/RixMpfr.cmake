# MPFR and GMP, the exact reference of the oracle tests and the parse fuzz
# target, as the interface target rix_mpfr (RIX_HAVE_MPFR says whether it
# exists). On the host they are the machine's packages; a cross build
# unpacks Debian's packages for its target into the build tree and links
# them statically, so that the programs run under qemu as they are.
if(TARGET rix_mpfr)
  set(RIX_HAVE_MPFR ON)
  return()
endif()

if(CMAKE_CROSSCOMPILING)
  set(rix_target_libraries ${CMAKE_BINARY_DIR}/target-mpfr)
  set(rix_target_root ${rix_target_libraries}/root/usr)
  if(NOT EXISTS ${rix_target_root}/include/mpfr.h)
    message(STATUS "Fetching MPFR and GMP for ${RIX_DEBIAN_ARCH}")
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/fetch-target-mpfr.sh ${RIX_DEBIAN_ARCH}
                            ${rix_target_libraries}
                    RESULT_VARIABLE rix_fetched OUTPUT_QUIET ERROR_VARIABLE rix_fetch_errors)
    if(NOT rix_fetched EQUAL 0)
      # Strict in CI, as with warnings; elsewhere the build goes on without
      # the oracle (Debian 12 has no MPFR for riscv64, a ports architecture).
      set(rix_level WARNING)
      if("$ENV{CI}" STREQUAL "true")
        set(rix_level FATAL_ERROR)
      endif()
      message(${rix_level} "MPFR for ${RIX_DEBIAN_ARCH} could not be fetched from this machine's Debian archive, "
                           "so this build leaves out the oracle tests:\n${rix_fetch_errors}")
    endif()
  endif()
  find_path(MPFR_INCLUDE_DIR mpfr.h PATHS ${rix_target_root}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(GMP_INCLUDE_DIR gmp.h PATHS ${rix_target_root}/include/${RIX_TARGET_MULTIARCH} ${rix_target_root}/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(MPFR_LIBRARY libmpfr.a PATHS ${rix_target_root}/lib/${RIX_TARGET_MULTIARCH} NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
  find_library(GMP_LIBRARY libgmp.a PATHS ${rix_target_root}/lib/${RIX_TARGET_MULTIARCH} NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
else()
  find_path(MPFR_INCLUDE_DIR mpfr.h)
  find_path(GMP_INCLUDE_DIR gmp.h)
  find_library(MPFR_LIBRARY mpfr)
  find_library(GMP_LIBRARY gmp)
endif()

if(MPFR_INCLUDE_DIR AND GMP_INCLUDE_DIR AND MPFR_LIBRARY AND GMP_LIBRARY)
  add_library(rix_mpfr INTERFACE)
  target_include_directories(rix_mpfr INTERFACE ${MPFR_INCLUDE_DIR} ${GMP_INCLUDE_DIR})
  target_link_libraries(rix_mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
  # Debian builds MPFR for POWER with IBM long double, whose objects the
  # linker will not mix with binary128 ones unless told to. The tests pass
  # MPFR no long double there (binary128 values go as their bits).
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^powerpc")
    target_link_options(rix_mpfr INTERFACE -Wl,--no-warn-mismatch)
  endif()
  set(RIX_HAVE_MPFR ON)
else()
  set(RIX_HAVE_MPFR OFF)
endif()
