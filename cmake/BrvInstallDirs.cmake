# Where `cmake --install build --prefix P` puts things, and the run path that lets the installed
# programs find their libraries without LD_LIBRARY_PATH:
#   P/bin/brenvolt, P/bin/BrenvoltUpdater   the program and the updater, side by side (the
#                                           update library starts the updater from the
#                                           program's folder)
#   P/lib/brenvolt/                         the program's own shared libraries
#   P/share/brenvolt/                       its data files (Dir::GetDataFilesDir finds them
#                                           as ../share/brenvolt from the program's folder)
#   P/share/applications, metainfo, icons/hicolor, mime/packages, man/man1
include(GNUInstallDirs)
set(BRV_INSTALL_BINDIR bin)
set(BRV_INSTALL_LIBDIR lib/brenvolt)
set(BRV_INSTALL_DATADIR share/brenvolt)
# Both run paths hold in the build tree (libraries beside the programs in bin/) and installed.
set(CMAKE_INSTALL_RPATH "$ORIGIN")
set(BRV_PROGRAM_RPATH "$ORIGIN/../lib/brenvolt")
