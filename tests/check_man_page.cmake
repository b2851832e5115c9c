# groff -ww -man -z must say nothing about the page, and the rendered page
# must carry every section.
execute_process(COMMAND ${GROFF} -ww -man -z ${PAGE} RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE}: ${warnings}")
endif()
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-c -P-b -P-u ${PAGE} OUTPUT_VARIABLE text RESULT_VARIABLE status)
foreach(section NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES)
  string(FIND "${text}" "${section}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page has no ${section}")
  endif()
endforeach()
