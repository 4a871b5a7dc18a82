# Installation: the program, its manual page and its bash completion, under
# the usual GNU directories of whatever prefix is chosen; bash-completion
# loads completions from share/bash-completion/completions.
include(GNUInstallDirs)
install(TARGETS configrw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/completion/configrw DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Debian and most distributions keep manual pages gzipped; -n leaves the
# time stamp out so that the package is the same on every build.
set(manpage ${PROJECT_SOURCE_DIR}/docs/configrw.1)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(manpage_gz ${PROJECT_BINARY_DIR}/configrw.1.gz)
  add_custom_command(OUTPUT ${manpage_gz}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${manpage} > ${manpage_gz}
    DEPENDS ${manpage}
    COMMENT "Compressing the manual page")
  add_custom_target(manpage ALL DEPENDS ${manpage_gz})
  install(FILES ${manpage_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package (cpack -G DEB), holding the same files under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME configrw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "RING-WARD")
set(CPACK_PACKAGE_CONTACT "configrw maintainers <maintainers@users.noreply.c-seed-f9de276f.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for the RING-WARD settings file")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "configrw edits RINGWARD.CFG, the settings file of the RING-WARD add-on of a
dial-up bulletin-board system, on pop-up screens in the style of a DOS text
application: security levels and flag masks, long-distance rules, modem
strings and the add-on's behaviour. It runs in any terminal of at least
80x24, including the Linux console, tmux, screen and BBS terminals that
speak code page 437, and saves the file atomically.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
