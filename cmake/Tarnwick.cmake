# Helpers shared by every folder: one static library per subsystem, its sources
# gathered from the folder so that adding a unit needs no edit here.

set(TARNWICK_PCH_HEADERS <QString> <QStringList> <QList> <QHash> <QMap> <QVariant>
    <QDateTime> <QByteArray> <memory> <vector> <string> <functional> <stdexcept>)

# One precompiled header serves every library, and one every test program
# (tests/CMakeLists.txt): built once instead of once per target, which saved
# most of a clean build's time and gigabytes of disk.
add_library(tarnwick_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/PchAnchor.cpp)
target_link_libraries(tarnwick_pch PRIVATE Qt6::Core)
target_precompile_headers(tarnwick_pch PRIVATE ${TARNWICK_PCH_HEADERS})

# A clean build compiles each target's units in batches of a few, one compile
# per batch: most of a unit's time is spent reading the Qt and GoogleTest
# headers, which a batch reads once. A unit that cannot share a batch (a name
# of its own file scope that another unit also defines) is left out of it
# with the source property SKIP_UNITY_BUILD_INCLUSION. OFF compiles every
# unit alone (an edit then recompiles only its own unit).
option(TARNWICK_UNITY_BUILD "Compile each target's units in batches" ON)
set(TARNWICK_UNITY_BATCH_SIZE 8 CACHE STRING "Units per batch of a batched compile")
function(tarnwick_batch target)
  if(TARNWICK_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${TARNWICK_UNITY_BATCH_SIZE})
  endif()
  set_property(GLOBAL APPEND PROPERTY TARNWICK_BATCHED_TARGETS ${target})
endfunction()

# Which units fall into one batch depends on their number and order, so two
# units that define the same file-scope name would compile until a unit added
# elsewhere puts them into one batch. Every build therefore reads the units of
# each batched target (cmake/UnitNames.cpp) and fails naming every file-scope
# name that two of them define, whatever the batches. A unit compiled alone
# (SKIP_UNITY_BUILD_INCLUSION, kept only where a system header's macros would
# leak into the units after it) shares no batch and is not read. Reading the
# sources as text costs milliseconds; compiling every target a second time in
# one batch would find the same and cost about a second build.
# Called once, after every target is defined.
function(tarnwick_check_unit_names)
  add_executable(tarnwick_unit_names ${PROJECT_SOURCE_DIR}/cmake/UnitNames.cpp)
  set_target_properties(tarnwick_unit_names PROPERTIES UNITY_BUILD OFF)
  get_property(targets GLOBAL PROPERTY TARNWICK_BATCHED_TARGETS)
  set(lists)
  set(units)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(content "${target}\n")
    foreach(src IN LISTS sources)
      if(NOT src MATCHES "\\.(cpp|c|h)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE)
      get_source_file_property(alone ${src} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(alone)
        continue()
      endif()
      string(APPEND content "${src}\n")
      list(APPEND units ${src})
    endforeach()
    set(list_file ${PROJECT_BINARY_DIR}/unit-names/${target}.txt)
    file(GENERATE OUTPUT ${list_file} CONTENT "${content}")
    list(APPEND lists ${list_file})
  endforeach()
  list(REMOVE_DUPLICATES units)
  set(stamp ${PROJECT_BINARY_DIR}/unit-names/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
      COMMAND tarnwick_unit_names ${lists}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS tarnwick_unit_names ${lists} ${units}
      COMMENT "Checking that no two units of a target define the same file-scope name"
      VERBATIM)
  add_custom_target(tarnwick_unit_names_check ALL DEPENDS ${stamp})
endfunction()

# tarnwick_library(<name> DIRS <dir>... [EXCLUDE <dir>...] DEPS <target>...
#                  [PRIVATE_DEPS <target>...])
# DEPS are what the library's headers need, so its users see them too;
# PRIVATE_DEPS only its sources (an engine, a compression library): a layer
# above cannot include their headers without linking them itself.
function(tarnwick_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.(cpp|c)$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    # Nothing written yet: an empty unit keeps the library linkable.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  # Includes name their folder from the source root ("database/UDBSide.h"),
  # so a reader sees the layer a unit comes from; tests/layers checks that
  # no unit includes a layer above its own.
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_precompile_headers(${name} REUSE_FROM tarnwick_pch)
  tarnwick_batch(${name})
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS "${ARG_DIRS}")
endfunction()

# tarnwick_test(<name> DIRS <dir>... DEPS <target>...): one GoogleTest program per
# test folder, linking the libraries it tests (never their sources).
function(tarnwick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest Qt6::Test)
  target_include_directories(${name} PRIVATE ${ARG_DIRS} ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
      TARNWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      TARNWICK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_precompile_headers(${name} REUSE_FROM testsupport_pch)
  tarnwick_batch(${name})
  set(fixtures)
  if(TARNWICK_TEST_FIXTURES)
    set(fixtures FIXTURES_REQUIRED ${TARNWICK_TEST_FIXTURES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ${fixtures})
endfunction()
