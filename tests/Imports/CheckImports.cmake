# Lists the DLL imports of every .exe, .dll and .lix under BUILD_DIR and fails on any that only a
# compiler or a library package brings (MinGW's libstdc++, libgcc and libwinpthread, zlib1,
# minizip, the Visual C++ runtimes), and on a hook library that imports more than the kernel, the
# window manager and the C runtime: those are loaded into every process of the desktop. Every
# binary must also be marked for Windows 7 (6.1) and later.
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE binaries ${BUILD_DIR}/*.exe ${BUILD_DIR}/*.dll ${BUILD_DIR}/*.lix)
# app/ is the application folder of earlier versions, left for run.sh to move out once: not this
# build's output.
list(FILTER binaries EXCLUDE REGEX "/CMakeFiles/|/wine-prefixes/|^${BUILD_DIR}/app/")
if(NOT binaries)
  message(FATAL_ERROR "no program or library under ${BUILD_DIR}")
endif()

set(hook_libraries quorvin.dll rusteng.dll)
set(hook_imports kernel32.dll user32.dll msvcrt.dll)

# The imported DLL names of a binary, in lower case; a binary not marked for Windows 7 (subsystem
# version 6.1) is noted in foreign.
function(dll_imports binary result)
  execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${binary}")
  endif()
  if(NOT dump MATCHES "MajorSubsystemVersion[ \t]+6[\r\n]" OR NOT dump MATCHES "MinorSubsystemVersion[ \t]+1[\r\n]")
    set(foreign ${foreign} "${binary}: not marked for Windows 7 (subsystem 6.1)" PARENT_SCOPE)
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  list(TRANSFORM imports REPLACE "DLL Name: " "")
  list(TRANSFORM imports TOLOWER)
  set(${result} ${imports} PARENT_SCOPE)
endfunction()

set(foreign "")
set(hooks_found "")
foreach(binary ${binaries})
  dll_imports(${binary} imports)
  get_filename_component(name "${binary}" NAME)
  string(TOLOWER "${name}" name)
  set(hook FALSE)
  if(name IN_LIST hook_libraries)
    set(hook TRUE)
    list(APPEND hooks_found ${name})
  endif()
  foreach(dll ${imports})
    if(dll MATCHES "^(lib|zlib|minizip|msvcp|vcruntime|ucrtbase|api-ms-win-crt)")
      list(APPEND foreign "${binary}: ${dll}")
    elseif(hook AND NOT dll IN_LIST hook_imports)
      list(APPEND foreign "${binary}: ${dll} (a hook library imports only ${hook_imports})")
    endif()
  endforeach()
endforeach()

foreach(hook ${hook_libraries})
  if(NOT hook IN_LIST hooks_found)
    list(APPEND foreign "${hook}: missing from the build")
  endif()
endforeach()

if(foreign)
  list(JOIN foreign "\n  " lines)
  message(FATAL_ERROR "DLLs that Windows does not ship, more than a hook library may import, or an older Windows:\n  ${lines}")
endif()
list(LENGTH binaries count)
message(STATUS "${count} programs and libraries import only system DLLs")
