# Builds and installs rix into a fresh prefix (static or shared), checks the
# installed layout (and a shared library's exported symbols), then builds
# and runs a C and a C++ consumer through find_package, through pkg-config
# (the README's own line and example) and through add_subdirectory.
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
foreach(file include/rix.h ${library} share/doc/rix/LICENSE lib/cmake/rix/rixConfig.cmake lib/cmake/rix/rixConfigVersion.cmake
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

# The shared library exports the ten functions of rix.h and nothing else.
if(SHARED)
  execute_process(COMMAND nm -D --defined-only ${prefix}/${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm -D could not read ${library}")
  endif()
  string(REGEX MATCHALL "[^\n]+" symbols "${symbols}")
  list(TRANSFORM symbols REPLACE "^.* " "")
  list(SORT symbols)
  set(want_symbols rix_atod rix_atoq rix_atos rix_atox rix_atoz rix_dtoa rix_qtoa rix_stoa rix_xtoa rix_ztoa)
  if(NOT symbols STREQUAL want_symbols)
    message(FATAL_ERROR "${library} exports ${symbols}, want ${want_symbols}")
  endif()
endif()

# pkg-config: the README's command line as it stands, on the README's
# example program, which must print what the README shows; then the C++
# consumer with the same flags.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
if(SHARED)
  # A shared library in a prefix the loader does not search, as the README
  # says to run it.
  set(ENV{LD_LIBRARY_PATH} ${prefix}/lib)
endif()
file(READ ${SOURCE}/README.md readme)
string(REGEX MATCH "\n(cc app\.c [^\n]*)\n" line "${readme}")
set(line "${CMAKE_MATCH_1}")
if(NOT line MATCHES "pkg-config")
  message(FATAL_ERROR "README.md has no line \"cc app.c $(pkg-config ...) -o app\"")
endif()
string(REGEX MATCH "```c\n(.*)\n```\n+[^`]*```\n\\$ \\./app\n([^`]*)```" example "${readme}")
if(NOT example)
  message(FATAL_ERROR "README.md has no C example followed by what ./app prints")
endif()
file(WRITE ${WORK}/pc/app.c "${CMAKE_MATCH_1}\n")
set(printed "${CMAKE_MATCH_2}")
execute_process(COMMAND sh -c "${line}" WORKING_DIRECTORY ${WORK}/pc RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's line failed: ${line}\n${out}")
endif()
execute_process(COMMAND ${WORK}/pc/app WORKING_DIRECTORY ${WORK}/pc RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL printed)
  message(FATAL_ERROR "the README's example: status ${status}, printed\n${out}\nthe README shows\n${printed}")
endif()
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs rix OUTPUT_VARIABLE flags RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know rix")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(cc -std=c99 ${SOURCE}/tests/consumer/consumer.c ${flags} -o ${WORK}/pc_consumer_c)
run(c++ -std=c++17 ${SOURCE}/tests/consumer/consumer.cpp ${flags} -o ${WORK}/pc_consumer_cpp)
expect_output(${WORK}/pc_consumer_c)
expect_output(${WORK}/pc_consumer_cpp)
unset(ENV{LD_LIBRARY_PATH})

# add_subdirectory, without installing
run(${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${WORK}/sub -G Ninja -DRIX_SOURCE_DIR=${SOURCE}
    -DBUILD_SHARED_LIBS=${SHARED})
run(${CMAKE_COMMAND} --build ${WORK}/sub)
expect_output(${WORK}/sub/consumer_c)
expect_output(${WORK}/sub/consumer_cpp)
message(STATUS "consumers built and run against the ${library} install")
