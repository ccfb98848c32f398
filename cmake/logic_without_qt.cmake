# The logic (tz_logic) is compiled and tested without Qt. Two checks keep it so:
# - no logic file includes a Qt header: checked at configure time and again
#   before tz_logic is compiled, whenever a logic file changes;
# - no Qt target is in tz_logic's link interface, directly or through another
#   target: checked once every target of the project is defined.
set(_tz_logic_list ${PROJECT_BINARY_DIR}/logic_files.txt)
list(JOIN TZ_LOGIC_FILES "\n" _tz_text)
file(CONFIGURE OUTPUT ${_tz_logic_list} CONTENT "${_tz_text}\n")
set(_tz_check ${PROJECT_SOURCE_DIR}/cmake/check_no_qt_includes.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIST=${_tz_logic_list} -P ${_tz_check}
                RESULT_VARIABLE _tz_result)
if(NOT _tz_result EQUAL 0)
  message(FATAL_ERROR "tz_logic must not include Qt")
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/logic_without_qt.stamp
  COMMAND ${CMAKE_COMMAND} -DLIST=${_tz_logic_list} -DSTAMP=${PROJECT_BINARY_DIR}/logic_without_qt.stamp
          -P ${_tz_check}
  DEPENDS ${TZ_LOGIC_FILES} ${_tz_logic_list} ${_tz_check}
  COMMENT "Checking that the logic includes no Qt header" VERBATIM)
add_custom_target(tz_logic_without_qt DEPENDS ${PROJECT_BINARY_DIR}/logic_without_qt.stamp)
add_dependencies(tz_logic tz_logic_without_qt)

# Fails when target's link interface holds a Qt target or library.
function(tz_check_no_qt_link target)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    set(libs)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(found ${t} ${property})
      if(found)
        list(APPEND libs ${found})
      endif()
    endforeach()
    foreach(lib IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib MATCHES "(^|::|/|lib)Qt[0-9]?([A-Z:]|$)")
        message(FATAL_ERROR "${target} must not link Qt, but ${t} links ${lib}")
      endif()
      if(TARGET ${lib})
        list(APPEND todo ${lib})
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tz_check_no_qt_link tz_logic)
