# SPDX-License-Identifier: MIT
# Warnings, sanitizers and fuzzing flags shared by every target of ours.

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
  include(GoogleTest)
  # Test names stay short: parameter values are not spelled into them.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label} ENVIRONMENT "${ARG_ENV}"
                       DISCOVERY_TIMEOUT 60)
endfunction()
