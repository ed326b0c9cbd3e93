# Neovim attaches dravomac-lsp to a macro: the definition file built with
# korvbef from the examples' list, then the Lua client run headless.
#   -DNVIM=program -DKORVBEF=program -DSERVER=program -DEXAMPLES=folder
#   -DWORK_DIR=scratch folder -DSCRIPT=neovim_attach.lua -DSETUP=editors/nvim/dravomac_lsp.lua
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/scratch_definitions.cmake")
korv_scratch_with_definitions("${WORK_DIR}" "${KORVBEF}" "${EXAMPLES}/KORV2D.txt")
set(ENV{DRAVOMAC_LSP} "${SERVER}")
set(ENV{KORV2D_BEF_FILE} "${WORK_DIR}/KORV2D.BEF")
set(ENV{DRAVOMAC_LSP_SETUP} "${SETUP}")
set(ENV{HOME} "${WORK_DIR}")
set(ENV{XDG_STATE_HOME} "${WORK_DIR}/state")
set(ENV{XDG_CACHE_HOME} "${WORK_DIR}/cache")
execute_process(COMMAND "${NVIM}" --headless -u NONE -i NONE -n -c "luafile ${SCRIPT}"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nvim: exit ${rc}\n${out}\n${err}")
endif()
