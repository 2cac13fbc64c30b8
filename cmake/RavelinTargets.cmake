# Common settings of every target built from the project's own code.

if(RAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(RAVELIN_FUZZ)
    # Coverage feedback for libFuzzer in every library a fuzz target links.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings as errors on our own code; third-party headers come in as system includes.
function(ravelin_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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
