# Shared build settings and the helpers that turn one folder into one library or test program.

add_library(tavrolin_options INTERFACE)
target_compile_options(tavrolin_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(tavrolin_options INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
    TAVROLIN_VERSION="${PROJECT_VERSION}")
if(TAVROLIN_SANITIZE)
    # Any finding stops the program, so the test that met it fails.
    target_compile_options(tavrolin_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tavrolin_options INTERFACE -fsanitize=address,undefined)
endif()
if(TAVROLIN_FUZZ)
    # Coverage for the fuzzer in every library; only the harnesses link the fuzzer's own main.
    target_compile_options(tavrolin_options INTERFACE -fsanitize=fuzzer-no-link)
    target_link_options(tavrolin_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Most of a file's compile time is the Qt and GoogleTest headers: each library and test program
# parses them once (with clang a quarter of a test file's time; with gcc a fifth of a widget
# library's, though loading gcc's larger precompiled header eats most of the gain where a library's
# files include only the core headers). Per target, because a precompiled header holds only for the
# flags and defines it was made with.
function(tavrolin_precompile target header)
    if(TAVROLIN_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE "${header}")
    endif()
endfunction()

# tavrolin_library(<target> [PUBLIC <libs...>] [PRIVATE <libs...>]): one static library from the
# .cpp/.h files of the current source folder, main.cpp excepted. Headers are included by their
# path below src/ ("platform/core/format.h"). PUBLIC names what the library's own headers include;
# everything else it uses is PRIVATE.
function(tavrolin_library target)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC tavrolin_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    if(TAVROLIN_UNITY_BUILD)
        # A library's files compiled as one translation unit parse the Qt headers and instantiate the
        # shared templates once: the program builds in a third of the time of file by file. A
        # precompiled header would then only add its own build to the one parse.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    else()
        tavrolin_precompile(${target} "${PROJECT_SOURCE_DIR}/src/precompiled.h")
    endif()
endfunction()

# tavrolin_executable(<target> LINKS <libs...>): a program from the main.cpp of the current folder.
function(tavrolin_executable target)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    add_executable(${target} "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    target_link_libraries(${target} PRIVATE tavrolin_options ${ARG_LINKS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
endfunction()

# tavrolin_test(<target> [WIDGETS] [LAPTOP_SCREEN] LINKS <libs...>): one GoogleTest program from the
# current test folder; every test runs in its own process with its own temporary program folder and
# settings, and <target>_whole runs the program's tests once more all in one process, which proves
# that each test leaves nothing behind for the next. WIDGETS gives the program a QApplication
# (offscreen) instead of a QCoreApplication; LAPTOP_SCREEN makes its screen a small laptop's
# (1366×768) instead of the offscreen platform's 800×600.
function(tavrolin_test target)
    cmake_parse_arguments(ARG "WIDGETS;LAPTOP_SCREEN" "" "LINKS" ${ARGN})
    set(platform "QT_QPA_PLATFORM=offscreen")
    if(ARG_LAPTOP_SCREEN)
        string(APPEND platform ":configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/laptop_screen.json")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_executable(${target} ${sources})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PRIVATE tavrolin_test_main_widgets)
    else()
        target_link_libraries(${target} PRIVATE tavrolin_test_main)
    endif()
    target_link_libraries(${target} PRIVATE tavrolin_test_support ${ARG_LINKS})
    # A test program's own code is thin steps over the libraries it tests, which keep the build's
    # optimisation; unoptimised, the test files compile in about two thirds of the time.
    target_compile_options(${target} PRIVATE -O0)
    tavrolin_precompile(${target} "${PROJECT_SOURCE_DIR}/tests/support/precompiled_tests.h")
    target_compile_definitions(${target} PRIVATE
        TAVROLIN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/fixtures")
    # A leak is looked for once per program, in the run of all its tests together: the leak check
    # at the end of each test's own process would cost a tenth of a second per test for nothing more.
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${platform}"
                   ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
    add_test(NAME ${target}_whole COMMAND ${target})
    # The whole runs are the longest tests: started first, they leave no single long test at the end.
    set_tests_properties(${target}_whole PROPERTIES ENVIRONMENT "${platform}" COST 1000)
endfunction()

# tavrolin_bench(<target> <source> LINKS <libs...>): one benchmark program, named in the build's
# list of them (TAVROLIN_BENCH_LIST) for tools/run_benchmarks.sh.
function(tavrolin_bench target source)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE tavrolin_options benchmark::benchmark ${ARG_LINKS})
    file(APPEND "${TAVROLIN_BENCH_LIST}" "${target}\n")
endfunction()
