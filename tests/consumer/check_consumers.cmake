# Builds and installs rix into a fresh prefix (static or shared), checks the
# installed layout, then builds and runs a C and a C++ consumer through
# find_package, through pkg-config and through add_subdirectory.
#   cmake -DSOURCE=<rix> -DWORK=<scratch dir> -DSHARED=ON|OFF -P check_consumers.cmake
cmake_minimum_required(VERSION 3.25)

set(want " 1.00000000000000006E-001|                  42|0x0p+0")

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGV}\n${out}")
  endif()
endfunction()

function(expect_output program)
  execute_process(COMMAND ${program} RESULT_VARIABLE status OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT out STREQUAL want)
    message(FATAL_ERROR "${program}: status ${status}, printed \"${out}\", want \"${want}\"")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=${SHARED} -DCMAKE_INSTALL_LIBDIR=lib)
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${prefix})

if(SHARED)
  set(library lib/librix.so)
else()
  set(library lib/librix.a)
endif()
foreach(file include/rix.h ${library} lib/cmake/rix/rixConfig.cmake lib/cmake/rix/rixConfigVersion.cmake
             lib/cmake/rix/rixTargets.cmake lib/pkgconfig/rix.pc bin/rixhex share/man/man1/rixhex.1)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(SHARED)
  file(GLOB sonames ${prefix}/lib/librix.so.*)
  if(NOT sonames)
    message(FATAL_ERROR "no versioned shared library")
  endif()
endif()
execute_process(COMMAND ${prefix}/bin/rixhex D INPUT_FILE ${SOURCE}/tests/consumer/input.txt
                OUTPUT_VARIABLE hex RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT hex STREQUAL " 0x1.999999999999ap-4\n")
  message(FATAL_ERROR "installed rixhex printed \"${hex}\" (status ${status})")
endif()

# find_package
run(${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${WORK}/found -G Ninja -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/found)
expect_output(${WORK}/found/consumer_c)
expect_output(${WORK}/found/consumer_cpp)

# pkg-config, with the compilers called directly
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
set(static_flag "")
if(NOT SHARED)
  set(static_flag --static)
endif()
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ${static_flag} rix OUTPUT_VARIABLE flags
                RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know rix")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
set(rpath "")
if(SHARED)
  set(rpath -Wl,-rpath,${prefix}/lib)
endif()
run(cc -std=c99 ${SOURCE}/tests/consumer/consumer.c ${flags} ${rpath} -o ${WORK}/pc_consumer_c)
run(c++ -std=c++17 ${SOURCE}/tests/consumer/consumer.cpp ${flags} ${rpath} -o ${WORK}/pc_consumer_cpp)
expect_output(${WORK}/pc_consumer_c)
expect_output(${WORK}/pc_consumer_cpp)

# add_subdirectory, without installing
run(${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${WORK}/sub -G Ninja -DRIX_SOURCE_DIR=${SOURCE}
    -DBUILD_SHARED_LIBS=${SHARED})
run(${CMAKE_COMMAND} --build ${WORK}/sub)
expect_output(${WORK}/sub/consumer_c)
expect_output(${WORK}/sub/consumer_cpp)
message(STATUS "consumers built and run against the ${library} install")
