# Common settings of every target built from the project's own code.

if(RAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(RAVELIN_SANITIZE_THREAD)
    if(RAVELIN_SANITIZE)
        message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(RAVELIN_FUZZ)
    # Coverage feedback for libFuzzer in every library a fuzz target links.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings on our own code (as errors with RAVELIN_WERROR); third-party
# headers come in as system includes.
function(ravelin_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${RAVELIN_WERROR}>:-Werror>)
endfunction()

# Widget code spends most of its compile time in the same Qt headers, so
# the targets made of it compile them once (plus the headers named after the
# target). -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without. The options
# let the compiler cache keep what is compiled with them (with the sloppiness
# that scripts/compiler-cache sets).
function(ravelin_precompiled_widget_headers target)
    target_precompile_headers(${target} PRIVATE
        <QAction> <QBoxLayout> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QString> <QWidget>
        ${ARGN})
    target_compile_options(${target} PRIVATE
        "$<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>"
        "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()

# A library's public include folder: a folder of the build that holds only
# the library's own source folder, linked under its path below src/ (or only
# the headers named after FILES). Code that includes a header of a library it
# does not link finds nothing, so the layers cannot be crossed by accident.
function(ravelin_public_headers target folder)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    if(ARG_FILES)
        file(MAKE_DIRECTORY "${root}")
        foreach(header IN LISTS ARG_FILES)
            file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}/${header}" "${root}/${header}" SYMBOLIC)
        endforeach()
    else()
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY "${root}/${parent}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A GoogleTest executable whose tests all reach CTest.
function(ravelin_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    ravelin_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        RAVELIN_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
        RAVELIN_EXAMPLES="${CMAKE_SOURCE_DIR}/examples"
        RAVELIN_SHARED_TESTDATA="${RAVELIN_SHARED_TESTDATA}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
