# Runs the compiler on outside_caller.cpp for each case. Case 0 (Press) must compile, so that a
# broken command line cannot pass for a refusal; every other case must be refused for reaching
# a private member.
foreach(case RANGE 0 3)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -DOUTSIDE_CASE=${case} ${FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(case EQUAL 0)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "pressing through Press does not compile:\n${output}")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "case ${case} compiles: a key handler is reachable outside the engine")
  elseif(NOT output MATCHES "private")
    message(FATAL_ERROR "case ${case} is refused, but not for privacy:\n${output}")
  endif()
endforeach()
