# The Lu compiler laid out by a profile of its own work (GCC's profile-guided
# optimisation): a copy of the library built with counters translates the
# generated scripts of every family's sample device and the bundled samples,
# and the library is compiled with what the counters saw. That takes about a tenth off
# a large translation. A change to a source of the library runs the copy
# again before the changed files are compiled; files that did not change keep
# the layout of the run they were compiled after.
option(AMBREL_LU_PROFILE_GUIDED "Optimise the Lu compiler with the profile of a run of it (GCC optimised builds)" ON)
if(NOT AMBREL_LU_PROFILE_GUIDED OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$" OR AMBREL_SANITIZE OR AMBREL_FUZZ)
  return()
endif()

set(profile_data ${CMAKE_CURRENT_BINARY_DIR}/profile_data)
# The counters' files are named by the object's path below its target's
# folder, the same for the counted copy and the library.
set(objects ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles)

add_library(lucompiler_counted STATIC ${lucompiler_sources})
target_include_directories(lucompiler_counted PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lucompiler_counted PUBLIC ambrel_platform ambrel_hostif lubrik_archive)
set_target_properties(lucompiler_counted PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# The library's own options, and counters that the run's threads update together.
target_compile_options(lucompiler_counted PRIVATE -O3 -fprofile-generate=${profile_data} -fprofile-update=atomic
                       -fprofile-prefix-path=${objects}/lucompiler_counted.dir)

add_executable(lu_profile_run profile/profile_run.cpp)
target_link_libraries(lu_profile_run PRIVATE lucompiler_counted lu_script_generator ambrel_platform)
target_link_options(lu_profile_run PRIVATE -fprofile-generate)
# Run again whenever the counted copy changes; counters of an earlier run
# would add up with the new ones.
set(profile_stamp ${profile_data}.stamp)
add_custom_command(OUTPUT ${profile_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${profile_data}
  COMMAND lu_profile_run ${CMAKE_CURRENT_BINARY_DIR}/profile_scripts ${AMBREL_PROGRAM_DIR}
          ${CMAKE_SOURCE_DIR}/samples/lu
  COMMAND ${CMAKE_COMMAND} -E touch ${profile_stamp}
  DEPENDS lu_profile_run
  COMMENT "Running the Lu compiler for its profile"
  VERBATIM)
add_custom_target(lu_profile DEPENDS ${profile_stamp})
add_dependencies(lu_profile ambrel_program_files)
add_dependencies(lucompiler lu_profile)
# Code the run did not reach is optimised as usual, not for size. The counted
# copy has already shown the sources' warnings; the second compile's own notes
# (a function inlined early in one build and not in the other has no counts)
# say nothing about the code.
target_compile_options(lucompiler PRIVATE -fprofile-use=${profile_data} -fprofile-partial-training -w
                       -fprofile-prefix-path=${objects}/lucompiler.dir)
