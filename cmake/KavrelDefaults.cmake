# SPDX-License-Identifier: MIT
# Warnings, hardening, sanitizers and fuzzing flags shared by every target of
# ours.

# Hardened as Debian builds its packages, in every build and not only the
# package's: a canary on the stack of every function with an array or an
# address taken, the checked variants of the C library's copying functions,
# and, on Linux, symbols bound and relocations made read-only at start, the
# stack probed as it grows (no jump over the guard page) and the indirect
# branches marked for the processor's control-flow checks. Debian 12's own
# flags leave out the last two, which hardening-check asks for.
# mingw-w64 has the first two (its libssp is linked in statically with the
# rest of the runtime); a PE program has no lazy binding to switch off, and
# its data execution prevention and address randomisation are on by default
# in the linker. The checked functions need optimisation, and the sanitizers
# bring checks of their own that these would hide.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong)
if(NOT KAVREL_SANITIZE AND NOT KAVREL_FUZZ)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
if(NOT WIN32)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KAVREL_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
endif()

# The build's own folders are not written into what it makes, so two
# folders build the same bytes (the Debian package's build adds the same
# map for its own folder).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} NORMALIZE build_inside_source)
if(NOT build_inside_source)
  add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()

if(KAVREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(kavrel_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(KAVREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A GoogleTest program registered with CTest, one test per case, with a label
# that says which layer it belongs to (unit, integration, e2e, assets).
function(kavrel_add_gtest name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kavrel_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Every start of a program under Wine costs the better part of a second,
    # so a program runs all its cases in one go, as one test.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${label} ENVIRONMENT "${ARG_ENV}")
    kavrel_emulated_test(${name})
    return()
  endif()
  include(GoogleTest)
  # Test names stay short: parameter values are not spelled into them.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label} ENVIRONMENT "${ARG_ENV}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# A test that runs a program of a cross build in the emulator (Wine): it gets
# a private copy of the build's fresh Wine prefix, made by the test that sets
# it up, so tests with and without windows run side by side.
function(kavrel_emulated_test test)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "WINEPREFIX=${KAVREL_WINE_PREFIX}"
               "KAVREL_WINE_PRIVATE=${CMAKE_BINARY_DIR}/wine/tests")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
endfunction()

# Runs the named cases of a test program again as the user nobody: they check
# refusals of the file system that root is never given, and skip themselves
# when run as root.
function(kavrel_add_unprivileged_cases target label filter)
  if(WIN32)
    return()  # no user nobody there
  endif()
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  add_test(NAME ${target}.as_nobody
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-as-nobody $<TARGET_FILE:${target}>
                   --gtest_filter=${filter})
  set_tests_properties(${target}.as_nobody PROPERTIES LABELS ${label} SKIP_RETURN_CODE 77
                       ENVIRONMENT "${ARG_ENV}")
endfunction()

# A Windows test program with windows: under Wine it runs in an X server of
# its own with a window manager (scripts/xvfb-test), all its cases in one go.
function(kavrel_add_wine_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kavrel_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-test
                                  ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 300)
    kavrel_emulated_test(${name})
  endif()
endfunction()
