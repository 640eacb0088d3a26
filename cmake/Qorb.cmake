# Helpers shared by the folders' build files.

# qorb_sources(<var> <dir>...): every .cpp below the given folders, re-globbed on each build.
function(qorb_sources var)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# qorb_test_suite(<name> LIBS <libs>...): one GoogleTest program from every .cpp of the
# calling folder, its cases registered with ctest one by one.
function(qorb_test_suite name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QORB_UI=headless;QORB_SOURCE_DIR=${CMAKE_SOURCE_DIR};QORB_GAME_DIR=${QORB_GAME_DIR}")
endfunction()
