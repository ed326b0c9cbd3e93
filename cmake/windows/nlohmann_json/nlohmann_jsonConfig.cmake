# nlohmann-json for the Windows build: the Linux package's header-only
# library, through an include folder that holds nothing else.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(korv_json_include ${CMAKE_BINARY_DIR}/nlohmann_json_include)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json is missing: scripts/bootstrap installs nlohmann-json3-dev")
  endif()
  file(MAKE_DIRECTORY ${korv_json_include})
  file(CREATE_LINK /usr/include/nlohmann ${korv_json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${korv_json_include})
endif()
set(nlohmann_json_FOUND TRUE)
