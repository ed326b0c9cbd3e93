# The Debian package of the installed tree, made by CPack (scripts/package
# configures a Release build for /usr and runs it). Its dependencies are what
# dpkg-shlibdeps finds the programs linked against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KORV_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korv-Software")
set(KORV_PACKAGE_MAINTAINER "Korv-Software <pakete@korv-software.example>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT ${KORV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KORV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Revision 1 of the product's version: a package of our own, not Debian's
# native one, so its change log is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF, the print-out and the window name the face DejaVu Sans Mono, so
# their pages are the same on every machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# KorvZeit prints through lp.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KORV2D macro compiler and KorvZeit working-time viewer")
# The summary comes first by itself; CPack indents the rest as Debian wants it
# (the closing line end keeps the last line's own indentation).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tools for users of the KORV2D CAD system:

 * dravomac compiles KORV2D macro sources (.M2S, a line-oriented language
   with German keywords) into compiled macros (.M2E, .MBE) and writes a
   listing; its messages are in German.
 * KorvZeit shows working-time logs (.kvz) as a report that can be copied
   and printed; KorvZeit --report prints it on a terminal without a display.
 * m2edump shows a compiled macro without its source.
 * korvbef makes and shows definition files (KORV2D.BEF), kvzgen writes
   working-time logs from a readable list.
")

include(CPack)
