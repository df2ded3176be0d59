# Every private message (WMU_) and timer id (IDT_) is numbered in LixBase/Messages/LixMessages.h,
# whose table refuses a number used twice on one window when it compiles. This check refuses, when
# the tree is configured, a WMU_ or IDT_ number defined anywhere else in the product (a message
# registered by name is the system's to number), and a number
# of the header that its table leaves out (the table would not see it clash).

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
endfunction()
