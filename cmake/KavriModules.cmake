# Helpers for the project's own libraries and deliverables.

# kavri_folder_library(<name> [<folder>]): a static library made of every source in a folder (the
# current one by default), whose headers are in reach of what links it: each deliverable links
# its own copy.
function(kavri_folder_library name)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${ARGV1})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${folder})
  kavri_target_defaults(${name})
endfunction()

# The Windows libraries the framework layer and the toolkit call.
set(KAVRI_SYSTEM_LIBS
  gdiplus comctl32 comdlg32 ole32 oleaut32 uuid shell32 shlwapi user32 gdi32 kernel32
  advapi32 msimg32 ws2_32 urlmon version winmm iphlpapi)

# The framework's dialog templates (the empty widget window, the alarm and title dialogs).
# Resources of a static library never reach the module that links it, so every deliverable that
# shows a widget or one of those dialogs compiles the script in itself.
function(kavri_add_lixbase_resources target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/LixBase/Framework/LixBase.rc)
endfunction()

# kavri_add_lix(<target> <Name> <sources...>): one widget kind as <Name>.lix, with the framework,
# its exports (module name "LixBase.lix" in the export table) and the framework's dialog templates.
function(kavri_add_lix target name)
  add_library(${target} SHARED ${ARGN} ${CMAKE_SOURCE_DIR}/LixBase/Framework/LixBase.def)
  target_link_libraries(${target} PRIVATE LixBaseFramework AfxDll)
  kavri_add_lixbase_resources(${target})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} SUFFIX ".lix")
  kavri_target_defaults(${target})
endfunction()

# kavri_add_hook_library(<Name> <sources...>): <Name>.dll, a library that window hooks load into
# other processes. It uses nothing of the system's own libraries and may import only the kernel,
# the window manager and the C runtime (checked by tests/imports); its folder holds its header.
function(kavri_add_hook_library name)
  add_library(${name} SHARED ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILD)
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti)
  target_link_libraries(${name} PRIVATE user32 kernel32)
  set_target_properties(${name} PROPERTIES PREFIX "")
  kavri_target_defaults(${name})
endfunction()
