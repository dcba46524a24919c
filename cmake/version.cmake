# The version a build calls itself by, read from CHANGELOG.md when CMake configures. A release
# build (-DZET_RELEASE=ON) is the top released section's version ("## [1.0.0] - date"), and needs
# an empty "Unreleased" section above it. Any other build is the next minor version after that,
# marked as a development build and, where git knows it, with its commit: "1.1.0-dev+0123456789ab".
#
# Sets ZET_VERSION_NUMBER (x.y.z: project() and the numeric version resource) and ZET_VERSION (the
# text the DLLs, the checker and the archive name carry). Included before project().

option(ZET_RELEASE "Name the build after the top released section of CHANGELOG.md" OFF)

set(zet_changelog ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zet_changelog})

# The top released version in the changelog (empty without one), and whether anything is listed
# under "Unreleased" above it.
function(zet_read_changelog released_var pending_var)
  file(STRINGS ${zet_changelog} lines)
  set(in_unreleased FALSE)
  set(pending FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## \\[?Unreleased\\]?")
      set(in_unreleased TRUE)
    elseif(line MATCHES "^## \\[?([0-9]+\\.[0-9]+\\.[0-9]+)\\]?( |$)")
      set(${released_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
      set(${pending_var} ${pending} PARENT_SCOPE)
      return()
    elseif(in_unreleased AND line MATCHES "^- ")
      set(pending TRUE)
    endif()
  endforeach()
  set(${released_var} "" PARENT_SCOPE)
  set(${pending_var} ${pending} PARENT_SCOPE)
endfunction()

# The first 12 digits of the checked-out commit (empty outside a git checkout). The files that
# change with a commit make CMake configure again, so the version follows every commit.
function(zet_commit out_var)
  set(${out_var} "" PARENT_SCOPE)
  find_program(ZET_GIT git)
  if(NOT ZET_GIT)
    return()
  endif()
  execute_process(COMMAND ${ZET_GIT} rev-parse HEAD --git-path HEAD --git-path packed-refs
    --symbolic-full-name HEAD WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    return()
  endif()
  string(REPLACE "\n" ";" output "${output}")
  list(GET output 0 commit)
  list(SUBLIST output 1 2 watched)
  list(LENGTH output count)
  if(count GREATER 3)
    list(GET output 3 ref)
    execute_process(COMMAND ${ZET_GIT} rev-parse --git-path ${ref}
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE ref_file ERROR_QUIET
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND watched ${ref_file})
  endif()
  foreach(file IN LISTS watched)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${file})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endif()
  endforeach()
  string(SUBSTRING ${commit} 0 12 short)
  set(${out_var} ${short} PARENT_SCOPE)
endfunction()

zet_read_changelog(zet_released zet_pending)
if(ZET_RELEASE)
  if(NOT zet_released)
    message(FATAL_ERROR "ZET_RELEASE: CHANGELOG.md has no released section (## [x.y.z] - date)")
  endif()
  if(zet_pending)
    message(FATAL_ERROR "ZET_RELEASE: CHANGELOG.md lists changes under Unreleased; give them "
      "their release's heading (## [x.y.z] - date) before building the release")
  endif()
  set(ZET_VERSION_NUMBER ${zet_released})
  set(ZET_VERSION ${zet_released})
else()
  if(zet_released MATCHES "^([0-9]+)\\.([0-9]+)\\.")
    math(EXPR zet_minor "${CMAKE_MATCH_2} + 1")
    set(ZET_VERSION_NUMBER ${CMAKE_MATCH_1}.${zet_minor}.0)
  else()
    set(ZET_VERSION_NUMBER 0.1.0)
  endif()
  set(ZET_VERSION ${ZET_VERSION_NUMBER}-dev)
  zet_commit(zet_commit_id)
  if(zet_commit_id)
    string(APPEND ZET_VERSION +${zet_commit_id})
  endif()
endif()
message(STATUS "zetdll version ${ZET_VERSION}")
# For scripts/package, which names the archive after it.
file(WRITE ${CMAKE_BINARY_DIR}/zetdll-version.txt "${ZET_VERSION}\n")
