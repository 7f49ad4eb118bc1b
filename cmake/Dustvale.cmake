# Shared build settings and the helpers every folder's CMakeLists uses.

add_library(dv_options INTERFACE)
target_compile_options(dv_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wformat=2 -Wimplicit-fallthrough)
if(DV_WERROR)
    target_compile_options(dv_options INTERFACE -Werror)
endif()
if(DV_SANITIZE)
    set(dv_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(dv_options INTERFACE ${dv_san})
    target_link_options(dv_options INTERFACE ${dv_san})
endif()
if(DV_BUILD_FUZZ)
    # Libraries are instrumented for coverage; only the fuzz targets link the libFuzzer driver. Every sanitizer
    # finding stops the run, UndefinedBehaviorSanitizer's too (by default it reports and goes on).
    set(dv_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(dv_options INTERFACE ${dv_fuzz})
    target_link_options(dv_options INTERFACE -fsanitize=address,undefined)
endif()

# dv_add_subfolders([folder ...])
# Adds each listed folder, in order; a listed folder without a CMakeLists.txt stops the configure, so a typo
# or a folder that is gone does not quietly leave its library out. With none listed, adds every folder below
# the current one that has a CMakeLists.txt, in name order.
function(dv_add_subfolders)
    set(folders ${ARGN})
    if(folders)
        foreach(folder IN LISTS folders)
            if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
                message(FATAL_ERROR "dv_add_subfolders: ${CMAKE_CURRENT_SOURCE_DIR}/${folder} has no CMakeLists.txt")
            endif()
        endforeach()
    else()
        file(GLOB listed LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
        list(SORT listed)
        foreach(folder IN LISTS listed)
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
                list(APPEND folders ${folder})
            endif()
        endforeach()
    endif()
    foreach(folder IN LISTS folders)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# dv_add_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per source folder; headers are included as "engine/core/HeapString.h".
function(dv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC dv_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# dv_add_test_suite(name SOURCES ... DEPS ...)
# One GoogleTest program per library; CTest sees each test case on its own.
function(dv_add_test_suite name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dv_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${ARG_PROPERTIES})
endfunction()

# dv_add_fuzz_target(name SOURCES ... DEPS ... [SEEDS file ...])
# SEEDS are files the build makes (the shipped data) that join the target's seed corpus: their paths go
# into fuzz_seeds/<name>.txt of the build tree, which scripts/run-fuzz reads.
function(dv_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dv_options ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY DV_FUZZ_TARGETS ${name})
    if(ARG_SEEDS)
        list(JOIN ARG_SEEDS "\n" seeds)
        file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_seeds/${name}.txt CONTENT "${seeds}\n")
    endif()
endfunction()
