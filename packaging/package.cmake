# The Debian package, built by CPack from the install rules:
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)
# (scripts/package.sh). The package installs under the configured prefix,
# which the man pages name; a package's is /usr.
set(SUITE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
set(SUITE_MAINTAINER "Printing suite maintainers <printsuite@example.org>")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${SUITE_DOC_DIR})

# A native package's changelog, gzipped as Debian wants it.
string(TIMESTAMP SUITE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${SUITE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SUITE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SUITE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode printing programs for dot-matrix printers")
# The extended description; CPack puts the summary in front of it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Seven programs: six made for a PC with an 80-column text screen and a
dot-matrix printer, with their screens and printer output unchanged, and a
preview of their printouts. vemtal prints a sorted directory listing,
quopel the headings of a Pascal source, sandik a text file with its title
lines, holbur envelopes and tiskan labels; huelock sets the screen colours;
prnview shows a printout as PDF, PNG pictures or text.

The printer ports LPT1 and LPT2 lead to a printer device, a file or a
command such as a raw CUPS queue. prnview shows what the printer would
print, as PDF, PNG or text; with its CUPS filter, a queue on an ordinary
printer prints the programs' output as those pages.")
# The faces prnview draws with, so that a page never changes its face
# for want of one (FontSet's faces).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-freefont-ttf")
# The filter is of use with the CUPS scheduler.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
# Files and directories as Debian wants them, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
