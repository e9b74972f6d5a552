# What `cmake --install` puts where (the folders: BrvInstallDirs.cmake). The desktop entry, the
# metainfo, the MIME type of NMEA logs and the icon are named by the application id.

# The program is built as bin/Brenvolt and installed as brenvolt, the name the desktop entry
# and the manual page give; its run path finds the libraries in both places.
set_target_properties(Brenvolt PROPERTIES BUILD_RPATH "${BRV_PROGRAM_RPATH}")
install(PROGRAMS $<TARGET_FILE:Brenvolt> DESTINATION ${BRV_INSTALL_BINDIR} RENAME brenvolt)
install(TARGETS BrenvoltUpdater RUNTIME DESTINATION ${BRV_INSTALL_BINDIR})
get_property(brv_shared_libraries GLOBAL PROPERTY BRV_SHARED_LIBRARIES)
install(TARGETS ${brv_shared_libraries} LIBRARY DESTINATION ${BRV_INSTALL_LIBDIR})

set(brv_data ${PROJECT_SOURCE_DIR}/data)
install(DIRECTORY ${brv_data}/Palettes ${brv_data}/Maps ${brv_data}/Res ${brv_data}/Doc
  DESTINATION ${BRV_INSTALL_DATADIR})
install(FILES ${brv_data}/License.rtf DESTINATION ${BRV_INSTALL_DATADIR})

set(brv_desktop ${PROJECT_SOURCE_DIR}/desktop)
set(brv_made ${PROJECT_BINARY_DIR}/desktop)
configure_file(${brv_desktop}/brenvolt.desktop.in ${brv_made}/${BRV_APP_ID}.desktop @ONLY)
configure_file(${brv_desktop}/metainfo.xml.in ${brv_made}/${BRV_APP_ID}.metainfo.xml @ONLY)
configure_file(${brv_desktop}/brenvolt.1.in ${brv_made}/brenvolt.1 @ONLY)
install(FILES ${brv_made}/${BRV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${brv_made}/${BRV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${brv_desktop}/mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${BRV_APP_ID}.xml)
install(FILES ${brv_made}/brenvolt.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(brv_icons ${brv_data}/Res/Program)
set(brv_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${brv_icons}/brenvolt.svg DESTINATION ${brv_hicolor}/scalable/apps
  RENAME ${BRV_APP_ID}.svg)
foreach(size 48 256)
  install(FILES ${brv_icons}/brenvolt-${size}.png DESTINATION ${brv_hicolor}/${size}x${size}/apps
    RENAME ${BRV_APP_ID}.png)
endforeach()
