# One static library per folder. Sources are every .cpp below the folder except
# those under a tests/ directory and those listed after EXCLUDE (an executable's
# main, say); tests are every .cpp under any tests/ directory of the folder and
# build into one <name>_tests executable registered with ctest.
function(vurn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    if(rel MATCHES "(^|/)tests/")
      if(rel MATCHES "\\.cpp$")
        list(APPEND test_sources ${src})
      endif()
    elseif(rel MATCHES "(^|/)(tools|testing)/")
      # build tools and test support are added by the folder itself
    elseif(rel IN_LIST ARG_EXCLUDE)
      # added by the folder itself
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_sources})
  if(VURN_UNITY_BUILD)
    # A clean build compiles each library in batches of sources, a few times
    # faster; helpers in anonymous namespaces are therefore unique per library.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  set_property(GLOBAL APPEND PROPERTY VURN_LIBRARIES ${name})
  vurn_include_root(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  vurn_warnings(${name})
  if(VURN_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources} ${PROJECT_SOURCE_DIR}/engine/testing/process/TestDataFolder.cpp)
    target_compile_definitions(${name}_tests PRIVATE VURN_TEST_DATA_ROOT="${CMAKE_BINARY_DIR}/test-data")
    target_link_libraries(${name}_tests PRIVATE ${name} engine_testing GTest::gtest_main GTest::gmock)
    vurn_warnings(${name}_tests)
    if(VURN_UNITY_TESTS)
      # Tests compile in batches too; a test file whose file-local helpers
      # share a name with another's (cmake/UnityTestExclusions.cmake) compiles alone.
      set_target_properties(${name}_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
      foreach(src IN LISTS test_sources)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        if(rel IN_LIST VURN_UNITY_TEST_EXCLUSIONS)
          set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      # The persistent-data folder is set per process by TestDataFolder.cpp.
      PROPERTIES ENVIRONMENT "VURN_STREAMING_ASSETS=${VURN_STREAMING_ASSETS_DIR}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(vurn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The layering is enforced by include paths: each library's include root (in
# the build tree) holds one link, <folder> -> the folder's sources, so
# `#include "<folder>/..."` resolves only in the library itself and in targets
# that link it (the root is a PUBLIC include directory and travels with the
# link). A header of a library not linked does not compile.
function(vurn_include_root name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  set(target_link "")
  if(IS_SYMLINK ${root}/${folder})
    file(READ_SYMLINK ${root}/${folder} target_link)
  endif()
  if(NOT target_link STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    file(REMOVE ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
endfunction()
