# `cpack --config build/CPackConfig.cmake` (or `cmake --build build --target package`) makes
# brenvolt_<version>_<arch>.deb of what `cmake --install` installs, under /usr, with the
# dependencies on shared libraries computed by dpkg-shlibdeps. Qt's platform and SVG plug-ins
# are loaded at run time, so no library names them: they are listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenvolt)
set(CPACK_PACKAGE_VENDOR Tarnuvell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPS track editor")
set(CPACK_PACKAGE_DESCRIPTION
  "Opens GPS track files (GPX 1.0 and 1.1, NMEA 0183, $PMGNTRK, FMC, CSV, raw fix logs), shows \
them on a map over web map tiles and in lists, cleans them of bad points, restructures them and \
saves them as GPX 1.1 or exports them as NMEA or CSV.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brenvolt developers <developers@brenvolt.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
