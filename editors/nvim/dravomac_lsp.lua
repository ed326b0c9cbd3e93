-- dravomac-lsp in Neovim 0.7 and later: one server for each workspace
-- folder (the folder of the macro unless root_dir says otherwise), which
-- every macro buffer of that folder is attached to, also when :e! reads the
-- buffer again. In init.lua, with this file in ~/.config/nvim/lua/:
--
--   require('dravomac_lsp').setup({
--     -- cmd = { 'dravomac-lsp' },
--     -- definitionFile = '/path/to/KORV2D.BEF',
--     -- root_dir = function(file) return vim.fn.fnamemodify(file, ':p:h') end,
--   })
local M = {}

-- The running client of each workspace folder, by folder.
local clients = {}

local function client_for(root, options)
  local id = clients[root]
  if id ~= nil and not vim.lsp.client_is_stopped(id) then return id end
  local init_options = nil
  if options.definitionFile then init_options = { definitionFile = options.definitionFile } end
  id = vim.lsp.start_client({
    name = 'dravomac-lsp',
    cmd = options.cmd or { 'dravomac-lsp' },
    root_dir = root,
    init_options = init_options,
  })
  clients[root] = id
  return id
end

function M.setup(options)
  options = options or {}
  local root_of = options.root_dir or function(file) return vim.fn.fnamemodify(file, ':p:h') end
  vim.api.nvim_create_autocmd('FileType', {
    pattern = 'm2s',
    callback = function(args)
      local id = client_for(root_of(args.file), options)
      if id then vim.lsp.buf_attach_client(args.buf, id) end
    end,
  })
end

return M
