# rix_warnings(<target> [STRICT]): the project's warning set, applied per
# target so that nothing leaks into a parent project. STRICT adds the
# conversion warnings kept for the library and the program.
function(rix_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "")
  set(flags -Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wundef)
  if(arg_STRICT)
    list(APPEND flags -Wconversion -Wsign-conversion -Wcast-qual -Wold-style-cast)
  endif()
  if(RIX_WERROR)
    list(APPEND flags -Werror)
  endif()
  list(TRANSFORM flags PREPEND "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:")
  list(TRANSFORM flags APPEND ">")
  target_compile_options(${target} PRIVATE ${flags})
endfunction()
