# Checks one language's catalogue and compiles it (cmake -P):
#   PO             the language's .po
#   POT            the template of the texts the code uses
#   COMMITTED_POT  optional: po/tandorix.pot, which must list the same texts
#   MO             the .mo to write
#   MSGFMT, MSGCMP the gettext tools
# Fails when a text of the template has no translation, or only a fuzzy one,
# or when the .po holds an untranslated or fuzzy entry of its own.
if(DEFINED COMMITTED_POT)
  foreach(pair IN ITEMS "${COMMITTED_POT}|${POT}" "${POT}|${COMMITTED_POT}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 have)
    list(GET pair 1 want)
    execute_process(COMMAND ${MSGCMP} --use-untranslated ${have} ${want}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${COMMITTED_POT} does not list the texts of the code; "
                          "run scripts/update_catalogue.sh:\n${out}")
    endif()
  endforeach()
endif()

execute_process(COMMAND ${MSGCMP} ${PO} ${POT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "translation missing or unfinished in ${PO}:\n${out}")
endif()

get_filename_component(folder ${MO} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${MSGFMT} --check --statistics -o ${MO}.new ${PO}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "fuzzy|untranslated")
  file(REMOVE ${MO}.new)
  message(FATAL_ERROR "translation missing or unfinished in ${PO}:\n${out}")
endif()
file(RENAME ${MO}.new ${MO})
