# Every private message (WMU_) and timer id (IDT_) is numbered in LixBase/Messages/LixMessages.h,
# whose table refuses a number used twice on one window when it compiles. This check refuses, when
# the tree is configured, a WMU_ or IDT_ number defined anywhere else in the product (a message
# registered by name is the system's to number), a number of the header that its table leaves out
# (the table would not see it clash), and a widget kind of the build without its window's bit in the
# header, or left out of the mask of every widget (its windows would receive none of the framework's
# messages and timers in the table's eyes).

# kavri_kinds_without_bits(<out> <header text> <kinds...>): the kinds that the header's LixWindows
# gives no bit of their own (`<Kind> = 1ull << n`) or that its AnyWidget mask leaves out.
function(kavri_kinds_without_bits out text)
  string(REGEX MATCH "AnyWidget = [^,]*," any "${text}")
  set(missing "")
  foreach(kind ${ARGN})
    if(NOT text MATCHES "[ \t]${kind} = 1ull << [0-9]+," OR NOT any MATCHES "[ =|\n]${kind}[ ,|\n]")
      list(APPEND missing ${kind})
    endif()
  endforeach()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

function(kavri_check_message_numbers)
  set(header ${CMAKE_SOURCE_DIR}/LixBase/Messages/LixMessages.h)
  set(definition "((const|constexpr)[ \t]+[A-Za-z_]+[ \t]+|#define[ \t]+|[ \t,{])(WMU|IDT)_[A-Z0-9_]+[ \t]*(=|[0-9])")
  # A message registered by name has no number of ours.
  kavri_refuse_in_product("${definition}" ${header} "numbers a message or timer of its own"
                          "every WMU_ and IDT_ number goes in ${header}" "RegisterWindowMessage")

  file(READ ${header} text)
  string(REGEX MATCHALL "(WMU|IDT)_[A-Z0-9_]+ = " defined "${text}")
  foreach(name ${defined})
    string(REPLACE " = " "" name "${name}")
    string(REGEX MATCHALL "[^A-Z0-9_]${name}[^A-Z0-9_]" uses "${text}")
    list(LENGTH uses count)
    if(count LESS 2)
      message(FATAL_ERROR "${name} is numbered in ${header} but missing from its check table")
    endif()
  endforeach()

  kavri_kinds_without_bits(missing "${text}" ${KAVRI_WIDGET_KINDS})
  if(missing)
    message(FATAL_ERROR "the widget kinds ${missing} need a bit of their own in LixWindows of ${header}, "
                        "added to AnyWidget")
  endif()
endfunction()
