# Where an installation puts the program's parts, below any prefix (GNU
# layout): the programs in bin/, the engine library with its plug-in folder
# in a private folder of lib/, the manual and the sample projects in
# share/ravelin. The programs find the rest from their own folder, so an
# installed tree runs wherever it is put.
include(GNUInstallDirs)

set(RAVELIN_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ravelin)
# The engine looks for its plug-ins in "plugins" beside itself.
set(RAVELIN_INSTALL_PLUGINDIR ${RAVELIN_INSTALL_PRIVATE_LIBDIR}/plugins)
set(RAVELIN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ravelin)

# The same folders as seen from bin/.
file(RELATIVE_PATH RAVELIN_LIBDIR_FROM_BINDIR
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${RAVELIN_INSTALL_PRIVATE_LIBDIR})
file(RELATIVE_PATH RAVELIN_DATADIR_FROM_BINDIR
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${RAVELIN_INSTALL_DATADIR})
