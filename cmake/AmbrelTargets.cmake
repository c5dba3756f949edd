# Helpers shared by every component's CMakeLists.

# A companion library as the program loads it: bin/DLL/<name>.so, no "lib"
# prefix, exporting exactly the names given. The version script keeps every
# other symbol inside, also the C++ runtime's template instances that a
# build without inlining would otherwise export.
#   ambrel_add_companion_library(<name> SOURCES ... EXPORTS ...)
function(ambrel_add_companion_library name)
  cmake_parse_arguments(L "" "" "SOURCES;EXPORTS" ${ARGN})
  add_library(${name} MODULE ${L_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${AMBREL_DLL_DIR}
    # The shared INI reader lies in the program folder above: found there
    # wherever the folder is copied.
    BUILD_RPATH "$ORIGIN/.."
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  list(JOIN L_EXPORTS "; " globals)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports.map)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global: ${globals};\n  local: *;\n};\n")
  target_link_options(${name} PRIVATE -Wl,--version-script=${script})
  # A sanitized build's runtime lives in the program that loads the library.
  if(NOT AMBREL_SANITIZE AND NOT AMBREL_FUZZ AND NOT AMBREL_TSAN)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# Absolute paths of this build that a target's code needs (fixtures, the
# program folder, a library under test) are macros of a generated header,
# "build_paths.h", not compile definitions: then only the files that include
# it depend on where the checkout lies, and the compiler cache serves every
# other file of the target to a clone at another path.
#   ambrel_build_paths(<target> NAME VALUE [NAME VALUE]...)
# A VALUE may be a generator expression such as $<TARGET_FILE:lib>.
function(ambrel_build_paths target)
  get_target_property(defines ${target} AMBREL_BUILD_PATHS)
  if(NOT defines)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths)
    file(GENERATE OUTPUT ${folder}/build_paths.h CONTENT
      "// Paths of this build for ${target}, written by CMake.\n#pragma once\n$<TARGET_GENEX_EVAL:${target},$<JOIN:$<TARGET_PROPERTY:${target},AMBREL_BUILD_PATHS>,\n>>\n")
    target_include_directories(${target} PRIVATE ${folder})
  endif()
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs macro value)
    set_property(TARGET ${target} APPEND PROPERTY AMBREL_BUILD_PATHS "#define ${macro} \"${value}\"")
  endwhile()
endfunction()

# One GoogleTest executable per component, its cases registered with CTest.
#   ambrel_add_test(<name> SOURCES ... LIBRARIES ... [GUI])
# GUI tests link the shared main that creates an offscreen QApplication.
function(ambrel_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBRARIES} ambrel_gui_test_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBRARIES} GTest::gtest_main GTest::gmock)
  endif()
  ambrel_build_paths(${name}
    AMBREL_SOURCE_DIR ${CMAKE_SOURCE_DIR}
    AMBREL_PROGRAM_DIR ${AMBREL_PROGRAM_DIR}
    AMBREL_TEST_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}
    AMBREL_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
  # The same folders as variables (testsupport/test_folders.h), for the
  # headers that many of a program's test sources include.
  set(folders_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths/test_folders.cpp)
  file(GENERATE OUTPUT ${folders_source} CONTENT
"// Folders of this build for ${name}, written by CMake.
#include \"testsupport/test_folders.h\"
namespace testsupport {
const char* const kSourceDir = \"${CMAKE_SOURCE_DIR}\";
const char* const kProgramDir = \"${AMBREL_PROGRAM_DIR}\";
const char* const kTestFixtures = \"${CMAKE_CURRENT_SOURCE_DIR}\";
const char* const kScreenshotDir = \"${CMAKE_BINARY_DIR}/screenshots\";
}
")
  target_sources(${name} PRIVATE ${folders_source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport/include)
  set(labels core)
  if(T_GUI)
    set(labels gui)
    set_property(GLOBAL APPEND PROPERTY AMBREL_GUI_TESTS ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY AMBREL_CORE_TESTS ${name})
  endif()
  # Listing a test program's tests takes more than the default 5 s under
  # the sanitizers on a busy machine.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${labels})
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt, in
# name order, except those named in EXCEPT: a component's pieces.
function(ambrel_add_component_parts)
  cmake_parse_arguments(P "" "" "EXCEPT" ${ARGN})
  file(GLOB parts LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT parts)
  foreach(part IN LISTS parts)
    if(NOT part IN_LIST P_EXCEPT AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/CMakeLists.txt)
      add_subdirectory(${part})
    endif()
  endforeach()
endfunction()
