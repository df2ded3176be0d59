# Reading zip archives: minizip's unzip side over zlib's inflate, both linked statically so that
# no program of ours needs a DLL that Windows does not ship.
#
# zlib comes from Debian's MinGW package (the toolchain asks for its static library); minizip has
# no such package, so scripts/setup.sh builds it outside the tree into KAVRI_DEPS.
find_package(ZLIB REQUIRED)

set(KAVRI_MINIZIP_ROOT ${KAVRI_DEPS}/minizip)
if(NOT EXISTS ${KAVRI_MINIZIP_ROOT}/lib/libminizip.a)
  message(FATAL_ERROR "minizip is missing from ${KAVRI_MINIZIP_ROOT}: run scripts/setup.sh")
endif()

add_library(Kavri::minizip STATIC IMPORTED)
set_target_properties(Kavri::minizip PROPERTIES
  IMPORTED_LOCATION ${KAVRI_MINIZIP_ROOT}/lib/libminizip.a
  INTERFACE_INCLUDE_DIRECTORIES ${KAVRI_MINIZIP_ROOT}/include
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
