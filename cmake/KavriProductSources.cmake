# kavri_product_sources(<out>): every C++ source and header of the product (what ships, not the
# tests, the benchmarks or the scripts), for the checks made when the tree is configured.
function(kavri_product_sources out)
  set(sources "")
  foreach(folder Afx LixBase Kavri KavriPerf Quorvin Rusteng ${KAVRI_WIDGET_KINDS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
