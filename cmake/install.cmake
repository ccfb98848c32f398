# Installs the program like a Linux desktop program and packages it for Debian.
# Installed, the program lives in bin/ and its read-only data in
# share/tandorix-zorezorire/; the program finds that folder relative to itself,
# so any prefix works (a package, /usr/local, a test's temporary prefix).
include(GNUInstallDirs)

set(TZ_APP_ID "tandorix-zorezorire")
# Names the desktop entry, the AppStream component and the icon alike.
set(TZ_DESKTOP_ID "de.tandorix.Zorezorire")
set(TZ_DATA_DIR "${CMAKE_INSTALL_DATADIR}/${TZ_APP_ID}")
# Placeholder until the project names its real maintainer address.
set(TZ_MAINTAINER "Tandorix-Zorezorire Entwickler <entwickler@tandorix.de>" CACHE STRING
    "Maintainer of the Debian package (name <address>)")

file(RELATIVE_PATH _tz_data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/${TZ_APP_ID}")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/data_folder.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "TZ_DATA_FROM_BIN=\"${_tz_data_from_bin}/\"")

install(TARGETS tandorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/options.ini DESTINATION ${TZ_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/Datenbank/default.tdd DESTINATION ${TZ_DATA_DIR}/Datenbank)
foreach(language IN LISTS TZ_LANGUAGES)
  install(FILES ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES/tandorix.mo
          DESTINATION ${TZ_DATA_DIR}/locale/${language}/LC_MESSAGES)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TZ_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TZ_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TZ_DESKTOP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${TZ_DESKTOP_ID}.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TZ_DESKTOP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-tandorix-mix.svg)

# Debian wants a copyright file and a changelog, compressed with gzip -9n (no
# name or time in the header, so the package is reproducible).
set(TZ_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/${TZ_APP_ID}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/changelog VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/tandorix.1.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/tandorix.1 > ${PROJECT_BINARY_DIR}/tandorix.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/tandorix.1 VERBATIM)
# The English manual page goes where man looks for an English-speaking user;
# the German one stays the default, as the program's language does.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man-en)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man-en/tandorix.1.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/tandorix.en.1 > ${PROJECT_BINARY_DIR}/man-en/tandorix.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/tandorix.en.1 VERBATIM)
add_custom_target(tz_package_docs ALL
  DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/tandorix.1.gz
          ${PROJECT_BINARY_DIR}/man-en/tandorix.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${TZ_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${TZ_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/tandorix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man-en/tandorix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)

# ---- Debian package --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TZ_APP_ID})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TZ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Boilie-Mix-Rechner für Karpfenangler")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Tandorix-Zorezorire stellt Boilie-Mixe aus einer Zutatendatenbank zusammen,
berechnet Preis, Eier und Nährwerte, druckt das Ergebnis und speichert Mixe
als Datei.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries are found from the program file; German dialogs and the layout's font
# are data the program loads at run time, which no library scan can see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
# Desktop menus, icon caches and the file type database are refreshed by
# Debian's triggers of desktop-file-utils, hicolor-icon-theme and shared-mime-info.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, hicolor-icon-theme")
include(CPack)

# Installed into a temporary prefix and started as a user who cannot write it;
# the package built and its contents checked.
add_test(NAME install_test COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh
         ${PROJECT_BINARY_DIR} $<TARGET_FILE:view_tests>)
add_test(NAME package_test COMMAND ${PROJECT_SOURCE_DIR}/tests/install/package_test.sh ${PROJECT_BINARY_DIR})
set_tests_properties(install_test package_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=de_DE.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=")
# The two longest tests start first, so a fresh build's run does not end on them
# with the other core idle (later runs order by the times ctest measured).
set_tests_properties(package_test PROPERTIES COST 1000)
set_tests_properties(install_test PROPERTIES COST 500)
