# Each source folder includes only itself and the folders below it (see
# check_layers.cmake): checked at configure time and again, whenever a source
# changes, before tz_logic is compiled.
set(_tz_layer_list ${PROJECT_BINARY_DIR}/layer_files.txt)
list(JOIN TZ_ALL_FILES "\n" _tz_text)
file(CONFIGURE OUTPUT ${_tz_layer_list} CONTENT "${_tz_text}\n")
set(_tz_layer_check ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIST=${_tz_layer_list} -DROOT=${PROJECT_SOURCE_DIR}
                        -P ${_tz_layer_check}
                RESULT_VARIABLE _tz_result)
if(NOT _tz_result EQUAL 0)
  message(FATAL_ERROR "A folder includes one above it")
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/layers.stamp
  COMMAND ${CMAKE_COMMAND} -DLIST=${_tz_layer_list} -DROOT=${PROJECT_SOURCE_DIR}
          -DSTAMP=${PROJECT_BINARY_DIR}/layers.stamp -P ${_tz_layer_check}
  DEPENDS ${TZ_ALL_FILES} ${_tz_layer_list} ${_tz_layer_check}
  COMMENT "Checking that no folder includes one above it" VERBATIM)
add_custom_target(tz_layers DEPENDS ${PROJECT_BINARY_DIR}/layers.stamp)
add_dependencies(tz_logic tz_layers)
