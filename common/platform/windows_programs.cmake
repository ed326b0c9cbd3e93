# In the Windows build, each program gets the Windows resources every one
# of them carries (common/platform/windows/program.rc) and its standard
# streams in binary mode (binary_stdio.cpp).
if(NOT WIN32)
  return()
endif()
enable_language(RC)
foreach(program IN ITEMS dravomac korvbef m2edump kvzgen dravomac-lsp m2s-words korv_platform_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/program.rc
                                      ${CMAKE_CURRENT_LIST_DIR}/windows/binary_stdio.cpp)
  endif()
endforeach()
