# Copies the installed data beside the executable; an existing options.ini is the
# user's and is never overwritten.
file(MAKE_DIRECTORY "${DST}/Datenbank")
if(NOT EXISTS "${DST}/options.ini")
  file(COPY "${SRC}/options.ini" DESTINATION "${DST}")
endif()
file(COPY "${SRC}/Datenbank/default.tdd" DESTINATION "${DST}/Datenbank")
