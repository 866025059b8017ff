# The installation: `cmake --install <build> --prefix <root>` lays out the tree the
# programs expect, the same as the build directory's:
#
#   <root>/bin        the programs
#   <root>/lib        the project's shared libraries (the programs find them
#                     through $ORIGIN/../lib, wherever the tree is put)
#   <root>/etc/zun    reference files: certified SQL texts, menu, report layouts,
#                     F24 layouts, procedure files and the database scripts (db/)
#   <root>/usr        the office's files: connections, parameters, the picker
#                     tables of the INPS programs, the files written for NoiPA
#   <root>/var        the embedded database, the engine's configuration, logs
#
# A Debian package made by CPack (`cpack -G DEB` in the build directory) holds the
# same tree under /opt/paveno.

set(PAVENO_INSTALL_COMPONENT paveno)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

# Programs handed to the office; the build's own tools (qtcompile, cdscompile,
# addcomcompile, dbdict) stay in the build.
set(PAVENO_INSTALLED_PROGRAMS zun vub zundb tarnix Ventrol Brevan rptrender zuncalcola)

# Every shared library of the program's folders, found by walking them, so that a
# new library needs no line here.
function(paveno_shared_libraries dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    paveno_shared_libraries(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(PAVENO_INSTALLED_LIBRARIES)
foreach(dir framework mev src utilities)
  paveno_shared_libraries(${CMAKE_SOURCE_DIR}/${dir} libs)
  list(APPEND PAVENO_INSTALLED_LIBRARIES ${libs})
endforeach()

foreach(t IN LISTS PAVENO_INSTALLED_PROGRAMS PAVENO_INSTALLED_LIBRARIES)
  set_target_properties(${t} PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_RPATH}")
endforeach()
install(TARGETS ${PAVENO_INSTALLED_PROGRAMS} ${PAVENO_INSTALLED_LIBRARIES}
  RUNTIME DESTINATION bin COMPONENT ${PAVENO_INSTALL_COMPONENT}
  LIBRARY DESTINATION lib COMPONENT ${PAVENO_INSTALL_COMPONENT}
  ARCHIVE DESTINATION lib COMPONENT ${PAVENO_INSTALL_COMPONENT} EXCLUDE_FROM_ALL)

# Reference files as the build made them (the certified SQL texts and the
# municipal-surcharge file are built); the readable SQL texts they come from are
# the developers', and the database scripts come from db/ below.
install(DIRECTORY ${CMAKE_BINARY_DIR}/etc/zun/ DESTINATION etc/zun COMPONENT ${PAVENO_INSTALL_COMPONENT}
  PATTERN "sql" EXCLUDE
  PATTERN "db" EXCLUDE)
# The scripts the manifests list, and the manifests; the sources of the built
# tables (CSV, TSV, the generators) are not needed to make a database.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/db/ DESTINATION etc/zun/db COMPONENT ${PAVENO_INSTALL_COMPONENT}
  FILES_MATCHING PATTERN "manifest*.txt" PATTERN "*.sql"
  PATTERN "tools" EXCLUDE
  PATTERN "addcom" EXCLUDE
  PATTERN "addreg" EXCLUDE
  PATTERN "pickers" EXCLUDE
  PATTERN "uniemens" EXCLUDE)
# The picker tables that the build writes under usr/; only those: a program run
# from the build directory keeps its connections and parameters there too.
foreach(program jub uniemens yem)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/usr/${program}/res DESTINATION usr/${program}
    COMPONENT ${PAVENO_INSTALL_COMPONENT})
endforeach()
# Folders the programs write into, present from the start.
install(DIRECTORY DESTINATION usr/zun COMPONENT ${PAVENO_INSTALL_COMPONENT})
install(DIRECTORY DESTINATION var/db COMPONENT ${PAVENO_INSTALL_COMPONENT})
install(DIRECTORY DESTINATION var/log/zun COMPONENT ${PAVENO_INSTALL_COMPONENT})

# Debian package: the same tree under /opt/paveno (a self-contained tree of its
# own, as Debian keeps such programs), with the libraries it needs found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paveno)
set(CPACK_PACKAGE_VENDOR "Paveno")
set(CPACK_PACKAGE_VERSION ${ZUN_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stipendi e compensi della segreteria scolastica")
set(CPACK_PACKAGE_CONTACT "Paveno <paveno@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/paveno)
set(CPACK_COMPONENTS_ALL ${PAVENO_INSTALL_COMPONENT})
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The embedded engine is the Firebird 3 server's, and the Qt SQL driver the
# programs open it through is a plug-in that dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, libqt6sql6-ibase")
# The office's folders belong to a group of the office's users (postinst).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
