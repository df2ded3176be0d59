# The boundaries between widget kinds. A kind builds on LixBase, the project's other libraries and
# the system, never on another kind: its folder then shows all of its code, and what two kinds
# share has to become a LixBase part. A target of a kind is one made in <Kind>/ or tests/<Kind>/
# (its lix, its libraries, its tests); kavri_check_kind_boundaries() fails the configuration when
# such a target links, depends on or compiles something of another kind, or reaches another kind's
# folder for headers, or when a file of a kind includes a header by a path into another kind's.
# KAVRI_WIDGET_KINDS names the kinds.

# kavri_kind_of_path(<path> <out>): the kind whose folder (<Kind>/ or tests/<Kind>/) holds the path;
# empty outside every kind.
function(kavri_kind_of_path path out)
  set(kind "")
  foreach(candidate ${KAVRI_WIDGET_KINDS})
    if(path MATCHES "^${CMAKE_SOURCE_DIR}/(tests/)?${candidate}(/|$)")
      set(kind ${candidate})
    endif()
  endforeach()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# kavri_kind_of_target(<target> <out>): the kind of the folder the target is made in.
function(kavri_kind_of_target target out)
  get_property(folder TARGET ${target} PROPERTY SOURCE_DIR)
  kavri_kind_of_path("${folder}" kind)
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# kavri_targets_under(<folder> <out>): every target made in the folder or below it.
function(kavri_targets_under folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    kavri_targets_under(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kavri_linked_targets(<target> <out>): the targets that the target links, directly or through the
# targets it links.
function(kavri_linked_targets target out)
  set(reached "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_property(direct TARGET ${current} PROPERTY LINK_LIBRARIES)
    get_property(passed TARGET ${current} PROPERTY INTERFACE_LINK_LIBRARIES)
    foreach(item ${direct} ${passed})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT TARGET "${item}")
        continue()  # a system library, a linker flag or a directory marker
      endif()
      get_property(aliased TARGET ${item} PROPERTY ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      if(NOT item IN_LIST reached AND NOT item STREQUAL target)
        list(APPEND reached ${item})
        list(APPEND pending ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# kavri_note_foreign_paths(<list> <kind> <what> <paths...>): appends "<what> <path>" to the list
# for every path (an include folder, a source, a header) that lies in another kind's folder.
function(kavri_note_foreign_paths list kind what)
  set(notes ${${list}})
  foreach(path ${ARGN})
    string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" path "${path}")
    kavri_kind_of_path("${path}" owner)
    if(owner AND NOT owner STREQUAL kind)
      list(APPEND notes "${what} ${path}")
    endif()
  endforeach()
  set(${list} ${notes} PARENT_SCOPE)
endfunction()

# kavri_note_foreign_targets(<list> <kind> <what> <targets...>): appends "<what> <target> (<its
# kind>)" to the list for every target of another kind.
function(kavri_note_foreign_targets list kind what)
  set(notes ${${list}})
  foreach(other ${ARGN})
    kavri_kind_of_target(${other} owner)
    if(owner AND NOT owner STREQUAL kind)
      list(APPEND notes "${what} ${other} (${owner})")
    endif()
  endforeach()
  set(${list} ${notes} PARENT_SCOPE)
endfunction()

# kavri_note_target_crossings(<list> <target> <kind>): appends to the list how a target of the
# kind reaches other kinds.
function(kavri_note_target_crossings list target kind)
  set(crossings ${${list}})
  set(subject "${target} (${kind})")
  kavri_linked_targets(${target} linked)
  kavri_note_foreign_targets(crossings ${kind} "${subject} links" ${linked})
  foreach(other ${linked})
    get_property(headers TARGET ${other} PROPERTY INTERFACE_INCLUDE_DIRECTORIES)
    kavri_note_foreign_paths(crossings ${kind} "${subject} gets from ${other} the include folder" ${headers})
  endforeach()
  get_property(dependencies TARGET ${target} PROPERTY MANUALLY_ADDED_DEPENDENCIES)
  kavri_note_foreign_targets(crossings ${kind} "${subject} depends on" ${dependencies})

  get_property(headers TARGET ${target} PROPERTY INCLUDE_DIRECTORIES)
  get_property(passed TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES)
  kavri_note_foreign_paths(crossings ${kind} "${subject} includes from" ${headers} ${passed})

  get_property(folder TARGET ${target} PROPERTY SOURCE_DIR)
  get_property(sources TARGET ${target} PROPERTY SOURCES)
  set(paths "")
  foreach(source ${sources})
    if(NOT source MATCHES "^\\$<")
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${folder}")
      list(APPEND paths "${source}")
    endif()
  endforeach()
  kavri_note_foreign_paths(crossings ${kind} "${subject} compiles" ${paths})
  set(${list} ${crossings} PARENT_SCOPE)
endfunction()

# kavri_note_include_crossings(<list> <kind>): appends to the list the files of a kind that include
# a header by a path into another kind's folder.
function(kavri_note_include_crossings list kind)
  set(crossings ${${list}})
  file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${kind}/* ${CMAKE_SOURCE_DIR}/tests/${kind}/*)
  list(FILTER files INCLUDE REGEX "\\.(c|cpp|h|rc)$")
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*[/\\\\]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      string(REPLACE "\\" "/" header "${header}")
      get_filename_component(header "${header}" ABSOLUTE BASE_DIR ${folder})
      kavri_note_foreign_paths(crossings ${kind} "${file} (${kind}) includes" "${header}")
    endforeach()
  endforeach()
  set(${list} ${crossings} PARENT_SCOPE)
endfunction()

# kavri_check_kind_boundaries(): called once, after every target is made.
function(kavri_check_kind_boundaries)
  set(crossings "")
  kavri_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    kavri_kind_of_target(${target} kind)
    if(kind)
      kavri_note_target_crossings(crossings ${target} ${kind})
    endif()
  endforeach()
  foreach(kind ${KAVRI_WIDGET_KINDS})
    kavri_note_include_crossings(crossings ${kind})
  endforeach()
  if(crossings)
    list(JOIN crossings "\n  " lines)
    message(FATAL_ERROR "A widget kind builds on another kind:\n  ${lines}\n"
      "A kind builds on LixBase and the project's other libraries, never on another kind; what "
      "two kinds share becomes a LixBase part (LixBase/README.md).")
  endif()
endfunction()
