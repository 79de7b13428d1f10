# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` lays out,
# under /usr. The Qt, PC/SC and ODBC libraries the programs link come from dpkg-shlibdeps; the
# services and files they only use at run time are named here.
set(CPACK_PACKAGE_NAME kesora)
set(CPACK_PACKAGE_VENDOR "Halvex")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Kesora (ケソラ) reads the travel history of a FeliCa transit IC card (Suica, PASMO, ICOCA
and the cards of the same family) through a PC/SC reader, names the stations from a
station database over ODBC and builds a travel-expense claim that is saved, exported
as CSV and printed on a form designed in its layout editor. It never writes to the card.
The package holds the desktop program kesora, the command line kesora-cli and a small
sample station database.")
set(CPACK_PACKAGE_CONTACT "Halvex <support@halvex.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME kesora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Halvex <support@halvex.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The reader service, the ODBC driver manager and the SQLite driver are reached through
# sockets and the driver registry, not linked; the Japanese font draws the forms.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "pcscd, unixodbc, libsqliteodbc, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pcsc-tools")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
