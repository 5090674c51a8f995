# Helpers that keep each folder's CMakeLists to a few lines. Sources are globbed with
# CONFIGURE_DEPENDS, so adding a file to a module needs no CMake edit.

set(BILLIARDS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Werror)
# GCC 12 reports impossible overlaps inside libstdc++'s own string copies at -O3 (a known false
# positive of -Wrestrict in that release), so that one check is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND BILLIARDS_WARNINGS -Wno-restrict)
endif()

# Warnings and determinism flags for our own targets.
function(bl_target_flags target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_compile_options(${target} PRIVATE ${BILLIARDS_WARNINGS} -ffp-contract=off)
    # Bug checks (ENGINE_ASSERT) run in debug builds, the sanitizer build included.
    target_compile_definitions(${target} PRIVATE $<$<CONFIG:Debug>:ENGINE_ASSERTS=1>)
endfunction()

# bl_module(<name> DIR <dir> [DEPS <targets...>])
# A static library from every .cpp in <dir> and its subfolders, leaving out any subfolder with a
# CMakeLists.txt of its own (that one is a module of its own); an interface library while it is empty.
function(bl_module name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${ARG_DIR}/*/CMakeLists.txt)
    foreach(file IN LISTS nested)
        get_filename_component(dir ${file} DIRECTORY)
        foreach(source IN LISTS sources)
            string(FIND "${source}" "${dir}/" at)
            if(at EQUAL 0)
                list(REMOVE_ITEM sources ${source})
            endif()
        endforeach()
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        bl_target_flags(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# bl_tests(<name> DIR <dir> [DEPS <targets...>])
# One GoogleTest executable from every .cpp in <dir>, registered with ctest.
function(bl_tests name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
    bl_target_flags(${name})
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
    # Discovery flattens a list-valued property (only the first variable would survive), so the
    # environment is set on the discovered tests by a script ctest reads after the discovery's own.
    set(env "BILLIARDS_CONTENT=${PROJECT_SOURCE_DIR}/content;BILLIARDS_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${script}
        "foreach(test IN LISTS ${name}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# bl_bench(<name> SOURCES <files...> [DEPS <targets...>])
function(bl_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    bl_target_flags(${name})
endfunction()
