# cmake -DLIST=<file naming one source per line> [-DSTAMP=<file>] -P check_no_qt_includes.cmake
# Fails when one of the files includes a Qt header (<QString>, <QtCore/...>):
# the logic is compiled and tested without Qt.
file(STRINGS "${LIST}" files)
set(offenders)
foreach(f IN LISTS files)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9]*[/>\"]|Q[A-Z][A-Za-z0-9]*\\.h)")
  foreach(line IN LISTS lines)
    list(APPEND offenders "${f}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Logic includes Qt (only *_view and qt_* files may):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
