# add_qt_test(NAME <name> SOURCES <files...> LIBS <targets...> [VARIANT Vesko|Tarnel] [TIMEOUT s])
# One QTest executable, run by ctest offscreen with its own per-user folders.
#
# Qt's widget and test headers are most of what a test file costs to compile. With WITH_PCH (the
# sanitizer builds of tools/asan.sh and tools/tsan.sh) the tests share one precompiled header of
# them; a test given definitions of its own compiles without it (a precompiled header holds the
# definitions it was made with).
option(WITH_PCH "Tests share one precompiled header of Qt's headers" OFF)
if(WITH_PCH)
    add_library(qt_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/QtPch.cpp)
    target_link_libraries(qt_test_pch PRIVATE Qt5::Widgets Qt5::Test)
    target_precompile_headers(qt_test_pch PRIVATE <QtWidgets> <QtTest>)
endif()
# Called at the end of the configuration, once every definition of the test is known.
function(_share_qt_test_pch target)
    get_target_property(_definitions ${target} COMPILE_DEFINITIONS)
    if(NOT _definitions)
        target_precompile_headers(${target} REUSE_FROM qt_test_pch)
    endif()
endfunction()

function(add_qt_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT;VARIANT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_VARIANT)
        set(ARG_VARIANT Vesko)
    endif()
    string(TOLOWER ${ARG_VARIANT} _variant)
    add_executable(${ARG_NAME} ${ARG_SOURCES} $<TARGET_OBJECTS:variant_${_variant}>)
    add_dependencies(${ARG_NAME} appdata)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} Qt5::Test testsupport)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    if(WITH_PCH)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _share_qt_test_pch ${ARG_NAME})")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(_home ${CMAKE_BINARY_DIR}/testhome/${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MOUSECFG_APP_DIR=${APP_DATA_DIR};XDG_DATA_HOME=${_home}/data;XDG_CONFIG_HOME=${_home}/config;QT_LOGGING_RULES=*.debug=false")
endfunction()
