# quill_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Builds one GoogleTest program and registers each of its tests with CTest.
function(quill_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QUILL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# quill_add_pg_tests(NAME): the tests of NAME once more, prefixed "pg.", each on
# a fresh schema of the throw-away PostgreSQL cluster; nothing when the server
# is not installed.
function(quill_add_pg_tests name)
  if(NOT QUILL_PG_STATE)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "pg."
    PROPERTIES
      ENVIRONMENT "QUILL_TEST_DATABASE_FILE=${QUILL_PG_STATE}/uri"
      FIXTURES_REQUIRED pg_cluster)
endfunction()

# quill_add_bench(NAME SOURCES a.cpp LIBS lib1)
function(quill_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
