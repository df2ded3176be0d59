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
  kavri_install_library(${target} PlugLix/${name})
endfunction()

# kavri_add_kind(<Name> [LIBS <libraries...>]): the widget kind of the current folder, in the one
# shape every kind has. <Name>App.cpp (the library's identity and factory) and the folder's
# resource scripts make the object library <Name>App; every other source of the folder (the
# widget <Name>Object and the pieces it is made of) makes the static library <Name>Parts, which
# links the framework and the LIBS; both together make <Name>.lix. The identity is linked as
# objects, never from an archive: a library that defines its own application object (LixApp())
# must have it linked in place of the framework's. A test of the kind links <Name>App (or
# <Name>Parts alone when it loads the built library or needs no identity).
function(kavri_add_kind name)
  cmake_parse_arguments(K "" "" "LIBS" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.rc)
  list(REMOVE_ITEM sources ${folder}/${name}App.cpp)

  add_library(${name}Parts STATIC ${sources})
  target_include_directories(${name}Parts PUBLIC ${folder})
  target_link_libraries(${name}Parts PUBLIC LixBaseFramework ${K_LIBS})
  kavri_target_defaults(${name}Parts)

  add_library(${name}App OBJECT ${folder}/${name}App.cpp ${scripts})
  target_link_libraries(${name}App PUBLIC ${name}Parts)
  kavri_target_defaults(${name}App)

  kavri_add_lix(${name} ${name})
  target_link_libraries(${name} PRIVATE ${name}App)
endfunction()

# kavri_install_library(<target> <folder>): a library of the application folder, in that folder
# of it. The test tree's libraries and every import library stay out.
function(kavri_install_library target folder)
  if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
    install(TARGETS ${target} RUNTIME DESTINATION ${folder}
            ARCHIVE DESTINATION lib COMPONENT Development EXCLUDE_FROM_ALL)
    kavri_ship(${target})
  endif()
endfunction()

# kavri_ship(<target>): the target is part of the application folder. The target `application`
# builds these and nothing else (no test program): what scripts/run.sh builds before it installs.
function(kavri_ship target)
  if(NOT TARGET application)
    add_custom_target(application)
  endif()
  add_dependencies(application ${target})
endfunction()

# kavri_add_hook_library(<Name> <sources...>): <Name>.dll, a library that window hooks load into
# other processes. It uses nothing of the system's own libraries and may import only the kernel,
# the window manager and the C runtime (checked by tests/Imports); its folder holds its header.
function(kavri_add_hook_library name)
  add_library(${name} SHARED ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILD)
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti)
  target_link_libraries(${name} PRIVATE user32 kernel32)
  set_target_properties(${name} PROPERTIES PREFIX "")
  kavri_target_defaults(${name})
  kavri_install_library(${name} .)  # beside the host
endfunction()
