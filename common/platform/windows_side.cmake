# korv_windows_side(TARGET SOURCE...): in the Windows build, each SOURCE of
# TARGET (the POSIX side of a platform difference) is replaced by the file
# of the same name in common/platform/windows/. Elsewhere nothing changes.
function(korv_windows_side target)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS ARGN)
    list(REMOVE_ITEM sources ${source})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/common/platform/windows/${source})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/common/platform/windows)
endfunction()
