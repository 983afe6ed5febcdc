# The installed program: executables in bin, the plug-ins and the updater in the private library
# folder, Skin/ and Languages/ in the data folder, and the desktop's files (menu entry, software
# centre data, icons, manual pages) where the desktop looks for them. Included after every
# target is defined. `cpack -G DEB` in a build folder makes the Debian package (see package.sh).
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(NIMBRELLE_APP_ID com.quorvane.Nimbrelle)

install(TARGETS nimbrelle nimbrelle-reg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Peltaro RUNTIME DESTINATION ${NIMBRELLE_INSTALL_PLUGINDIR})

# Every wp* plug-in module defined under providers/, whoever added it.
function(nimbrelle_plugin_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(plugins)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "MODULE_LIBRARY" AND target MATCHES "^wp")
            list(APPEND plugins ${target})
        endif()
    endforeach()
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(child ${children})
        nimbrelle_plugin_targets(${child} more)
        list(APPEND plugins ${more})
    endforeach()
    set(${out} ${plugins} PARENT_SCOPE)
endfunction()
nimbrelle_plugin_targets(${CMAKE_SOURCE_DIR}/providers plugin_targets)
install(TARGETS ${plugin_targets} LIBRARY DESTINATION ${NIMBRELLE_INSTALL_PLUGINDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/Skin ${CMAKE_SOURCE_DIR}/Languages
        DESTINATION ${NIMBRELLE_INSTALL_DATADIR})

install(FILES ${packaging}/${NIMBRELLE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${NIMBRELLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and the package's changelog are installed compressed, as Debian keeps them.
set(compressed)
foreach(source man/nimbrelle.1 man/nimbrelle-reg.1 man/Peltaro.1 changelog)
    get_filename_component(name ${source} NAME)
    set(target ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9n -c ${packaging}/${source} > ${target}
        DEPENDS ${packaging}/${source} VERBATIM)
    list(APPEND compressed ${target})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
list(FILTER compressed INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nimbrelle)

# Everything the install rules take from the build (package.sh builds just this).
add_custom_target(nimbrelle_installed)
add_dependencies(nimbrelle_installed nimbrelle nimbrelle-reg Peltaro ${plugin_targets}
                 packaging_files)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbrelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <support@quorvane.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weather forecast as an animated desktop scene")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${packaging}/description.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quorvane.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads libcurl and libarchive at their first use, which dpkg-shlibdeps cannot see;
# what it finds is added to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libarchive13")
# Text needs a font; Qt finds DejaVu through fontconfig.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
