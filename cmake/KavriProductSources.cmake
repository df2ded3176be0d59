# The checks made when the tree is configured, over the product's own sources (what ships, not the
# tests, the benchmarks or the scripts).

# kavri_product_sources(<out>): every C++ source and header of the product.
function(kavri_product_sources out)
  set(sources "")
  foreach(folder Afx LixBase Kavri KavriPerf Quorvin Rusteng ${KAVRI_WIDGET_KINDS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# kavri_refuse_in_product(<regex> <allowed file> <what> <why> [<excused regex>]): fails the
# configuration at the first line of a product source but the allowed one that matches the regex
# (and not the excused one), naming the file, what it does, its line and why that is refused.
function(kavri_refuse_in_product regex allowed what why)
  kavri_product_sources(sources)
  list(REMOVE_ITEM sources ${allowed})
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "${regex}")
    if(ARGC GREATER 4 AND lines)
      list(FILTER lines EXCLUDE REGEX "${ARGV4}")
    endif()
    if(lines)
      list(GET lines 0 line)
      string(STRIP "${line}" line)
      message(FATAL_ERROR "${source} ${what} (${line}): ${why}")
    endif()
  endforeach()
endfunction()
