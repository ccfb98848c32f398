# The texts a user reads are German in the code and looked up in a gettext
# catalogue by that German text (platform/text.h). At build time the template
# is extracted from the sources (every tx("...") and txMark("...")), each
# language's .po must translate all of it, and its .mo goes beside the
# executables, where the program finds it as an installed one finds it in its
# data folder: locale/<language>/LC_MESSAGES/tandorix.mo.
find_program(TZ_XGETTEXT xgettext REQUIRED)
find_program(TZ_MSGFMT msgfmt REQUIRED)
find_program(TZ_MSGCMP msgcmp REQUIRED)

set(TZ_LANGUAGES en)
set(TZ_POT ${PROJECT_BINARY_DIR}/po/tandorix.pot)
# Shared by the build and scripts/update_catalogue.sh.
set(TZ_XGETTEXT_OPTIONS --language=C++ --from-code=UTF-8 --keyword= --keyword=tx
    --keyword=txc:1c,2 --keyword=txMark --sort-output --add-location=file --package-name=tandorix)

set(_tz_text_sources ${TZ_ALL_FILES})
list(SORT _tz_text_sources)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/po)
add_custom_command(OUTPUT ${TZ_POT}
  COMMAND ${TZ_XGETTEXT} ${TZ_XGETTEXT_OPTIONS} -o ${TZ_POT} ${_tz_text_sources}
  DEPENDS ${_tz_text_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Collecting the texts of the code"
  VERBATIM)

set(TZ_CATALOGUES)
foreach(language IN LISTS TZ_LANGUAGES)
  set(mo ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES/tandorix.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -DPO=${PROJECT_SOURCE_DIR}/po/${language}.po -DPOT=${TZ_POT}
            -DCOMMITTED_POT=${PROJECT_SOURCE_DIR}/po/tandorix.pot -DMO=${mo}
            -DMSGFMT=${TZ_MSGFMT} -DMSGCMP=${TZ_MSGCMP}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake
    DEPENDS ${TZ_POT} ${PROJECT_SOURCE_DIR}/po/${language}.po ${PROJECT_SOURCE_DIR}/po/tandorix.pot
            ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake
    COMMENT "Checking and compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND TZ_CATALOGUES ${mo})
endforeach()
add_custom_target(tz_catalogues ALL DEPENDS ${TZ_CATALOGUES})

# The check refuses a catalogue with an untranslated, a fuzzy or a missing text.
foreach(fault IN ITEMS untranslated fuzzy missing)
  add_test(NAME catalogue_check_${fault}
           COMMAND ${CMAKE_COMMAND}
                   -DPO=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/${fault}.po
                   -DPOT=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/texts.pot
                   -DMO=${PROJECT_BINARY_DIR}/catalogue_fixture_${fault}.mo
                   -DMSGFMT=${TZ_MSGFMT} -DMSGCMP=${TZ_MSGCMP}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake)
  set_tests_properties(catalogue_check_${fault} PROPERTIES
    PASS_REGULAR_EXPRESSION "translation[ \n]+missing[ \n]+or[ \n]+unfinished[ \n]+in[ \n]+[^ \n]*${fault}\\.po")
endforeach()
# ... and a committed template that no longer lists the texts of the code.
add_test(NAME catalogue_check_stale_template
         COMMAND ${CMAKE_COMMAND}
                 -DPO=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/complete.po
                 -DPOT=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/texts.pot
                 -DCOMMITTED_POT=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/stale.pot
                 -DMO=${PROJECT_BINARY_DIR}/catalogue_fixture_stale.mo
                 -DMSGFMT=${TZ_MSGFMT} -DMSGCMP=${TZ_MSGCMP}
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake)
# CMake wraps an error message at the blanks near its 80th column, which move
# with the clone's path, hence [ \n]+ between the words.
set_tests_properties(catalogue_check_stale_template PROPERTIES
  PASS_REGULAR_EXPRESSION "stale\\.pot[ \n]+does[ \n]+not[ \n]+list[ \n]+the[ \n]+texts[ \n]+of[ \n]+the[ \n]+code")
# The same check passes a complete one, so the tests above fail for the fault alone.
add_test(NAME catalogue_check_complete
         COMMAND ${CMAKE_COMMAND}
                 -DPO=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/complete.po
                 -DPOT=${PROJECT_SOURCE_DIR}/cmake/fixtures/catalogue/texts.pot
                 -DMO=${PROJECT_BINARY_DIR}/catalogue_fixture_complete.mo
                 -DMSGFMT=${TZ_MSGFMT} -DMSGCMP=${TZ_MSGCMP}
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake)
