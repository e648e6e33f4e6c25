# Checks shared by every folder's build file.

# Finds a package a part of the build cannot do without; stops the configure with the Debian
# package to install when it is missing. Extra arguments go to find_package (COMPONENTS ...).
macro(abacor_require package debian_package)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} not found: install the Debian package ${debian_package} "
                        "(scripts/setup installs what the program needs, scripts/setup --tests what the "
                        "tests and benchmarks need too)")
  endif()
endmacro()

# Stops the configure when a library of a lower folder is not defined yet: a folder added out
# of order, or left out, must not drop a part of the program in silence.
function(abacor_require_targets)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${target} is not defined before ${CMAKE_CURRENT_SOURCE_DIR}: "
                          "the folders are added in the order voice, engine, mainwin, expr, app")
    endif()
  endforeach()
endfunction()
