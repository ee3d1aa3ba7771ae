# Helpers shared by every folder: warnings, layer libraries and tests.

function(orbex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wno-unused-parameter)
endfunction()

# orbex_library(NAME [SHARED] SOURCES ... [LIBS ...])
# A layer's library. Platform layers are shared so that the host and the
# loaded module see one engine (one session table, one handle table).
function(orbex_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  orbex_warnings(${name})
endfunction()

# orbex_test(NAME SOURCES ... [LIBS ...] [QT])
# One GoogleTest program, run by ctest. QT starts a QApplication on the
# offscreen platform before the tests run.
function(orbex_test name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE orbex_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE orbex_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  orbex_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORBEX_SOURCE_DIR=${PROJECT_SOURCE_DIR};ORBEX_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# orbex_needs_postgres(TEST ...)
# These tests run against a throwaway PostgreSQL cluster that ctest starts
# (scripts/pg-cluster.sh) before the first of them and stops after the last,
# also when one fails. They find its URL in the file named by
# ORBEX_PG_URL_FILE (<build>/pg/url) and the script in ORBEX_PG_CLUSTER_SCRIPT.
function(orbex_needs_postgres)
  get_property(fixture_defined GLOBAL PROPERTY ORBEX_POSTGRES_FIXTURE)
  if(NOT fixture_defined)
    set_property(GLOBAL PROPERTY ORBEX_POSTGRES_FIXTURE TRUE)
    add_test(NAME postgres_cluster_start
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/pg-cluster.sh start ${PROJECT_BINARY_DIR}/pg)
    add_test(NAME postgres_cluster_stop
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/pg-cluster.sh stop ${PROJECT_BINARY_DIR}/pg)
    set_tests_properties(postgres_cluster_start PROPERTIES FIXTURES_SETUP orbex_postgres TIMEOUT 120)
    set_tests_properties(postgres_cluster_stop PROPERTIES FIXTURES_CLEANUP orbex_postgres TIMEOUT 120)
  endif()
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED orbex_postgres)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "ORBEX_PG_URL_FILE=${PROJECT_BINARY_DIR}/pg/url"
      "ORBEX_PG_CLUSTER_SCRIPT=${PROJECT_SOURCE_DIR}/scripts/pg-cluster.sh")
  endforeach()
endfunction()
