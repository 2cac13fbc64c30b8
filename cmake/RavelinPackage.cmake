# The installation (cmake --install) and the Debian package (cpack -G DEB):
# the layout of RavelinInstallDirs.cmake, with the desktop's launcher, icon
# and project file type.

# Shared libraries are not executable in a Debian package.
set(library_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(TARGETS ravelin ravelin-calc planix-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS planix LIBRARY DESTINATION ${RAVELIN_INSTALL_PRIVATE_LIBDIR} PERMISSIONS ${library_permissions})
install(TARGETS kestrel LIBRARY DESTINATION ${RAVELIN_INSTALL_PLUGINDIR} PERMISSIONS ${library_permissions})
# The engine library is found from the program's folder wherever the tree
# is installed; the plug-in finds it one folder up.
set_target_properties(ravelin planix-convert PROPERTIES INSTALL_RPATH "$ORIGIN/${RAVELIN_LIBDIR_FROM_BINDIR}")
set_target_properties(kestrel PROPERTIES INSTALL_RPATH "$ORIGIN/..")

install(FILES $<TARGET_FILE_DIR:ravelin>/helpfileRavelin.pdf DESTINATION ${RAVELIN_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${RAVELIN_INSTALL_DATADIR}/examples
        FILES_MATCHING PATTERN "*.rvl")

# The launcher opens a project given to it, the file type makes *.rvl a
# Ravelin project, and the emblem stands for both.
set(desktop_files ${CMAKE_SOURCE_DIR}/src/app/desktop)
install(FILES ${desktop_files}/ravelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_files}/ravelin-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${desktop_files}/ravelin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop_files}/ravelin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-ravelin-project.svg)

set(RAVELIN_PACKAGE_MAINTAINER "Ravelin maintainers <maintainers@ravelin.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME ravelin)
set(CPACK_PACKAGE_VENDOR Ravelin)
set(CPACK_PACKAGE_CONTACT ${RAVELIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "evacuation calculation for fire-safety engineers
Ravelin draws a building storey by storey over imported floor plans (areas,
stair parts, doors and corridors, exits) and computes in 30-second steps
whether everybody present can leave in time, without fire and with a fire in
each area, judged against the Dutch rule sets. Results are browsed on the
drawing, issues are listed and a PDF report documents it all. The user
interface is Dutch. Includes the command-line calculation ravelin-calc and
the drawing engine's DXF converter planix-convert.")
# The libraries the programs link come from dpkg-shlibdeps; what is loaded
# at run time is named here: Qt's SVG icon engine draws the tool bar's
# pictures, and the report's font widths are those of Liberation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation2")
# The report, the manual and the web pages open in the desktop's programs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# Manual pages and the change log are installed gzipped, as Debian has them.
set(gzipped_folder ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
file(MAKE_DIRECTORY ${gzipped_folder})
function(install_gzipped file destination)
    get_filename_component(name ${file} NAME)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(ARCHIVE_CREATE OUTPUT ${gzipped_folder}/${name}.gz PATHS ${file}
         FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
    install(FILES ${gzipped_folder}/${name}.gz DESTINATION ${destination})
endfunction()
foreach(program ravelin ravelin-calc planix-convert)
    install_gzipped(${CMAKE_SOURCE_DIR}/docs/man/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
string(TIMESTAMP package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${gzipped_folder}/changelog.Debian @ONLY)
install_gzipped(${gzipped_folder}/changelog.Debian ${CMAKE_INSTALL_DATADIR}/doc/ravelin)
include(CPack)
