# Install folders, relative to the prefix. The program finds its parts from its own location
# through them (platform/core/install_layout.cpp), so they are compiled in.
include(GNUInstallDirs)
set(NIMBRELLE_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/nimbrelle)
set(NIMBRELLE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/nimbrelle)

# Copies a data folder of the source tree into the run-time folder on every build.
function(nimbrelle_runtime_data folder)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder})
        add_custom_target(runtime_${folder} ALL
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${folder}
                    ${NIMBRELLE_RUNTIME_DIR}/${folder}
            COMMENT "Copying ${folder} into the run-time folder")
    endif()
endfunction()

# nimbrelle_test(<name> SOURCES ... LIBS ...): a GoogleTest executable whose cases CTest lists.
# Tests run with the run-time folder at hand (NIMBRELLE_RUNTIME_DIR) and the source tree
# (NIMBRELLE_SOURCE_DIR) for fixtures.
function(nimbrelle_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} nimbrelle_testsupport GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        NIMBRELLE_RUNTIME_DIR="${NIMBRELLE_RUNTIME_DIR}"
        NIMBRELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
