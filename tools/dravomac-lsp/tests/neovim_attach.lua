-- Neovim as a client of dravomac-lsp: opens a macro with an error, attaches
-- the server, waits for the error in vim.diagnostic, then goes to a
-- variable's definition. Quits with status 0 when all holds, else 1 with
-- the reason on standard error.
local server = os.getenv('DRAVOMAC_LSP')
local definitions = os.getenv('KORV2D_BEF_FILE')
local folder = vim.fn.tempname()
vim.fn.mkdir(folder, 'p')
local path = folder .. '/NVIM.M2S'
vim.fn.writefile({
  'BEGIN MAKRO NVIM',
  'INTEGER ZAHL',
  'ZAHL = 1',
  'ZAHL = FEHLT + 1',
  'ENDE MAKRO',
}, path)

local function fail(reason)
  io.stderr:write('neovim: ' .. reason .. '\n')
  vim.fn.delete(folder, 'rf')
  vim.cmd('cquit 1')
end

vim.cmd('edit ' .. path)
local client = vim.lsp.start_client({
  name = 'dravomac-lsp',
  cmd = { server },
  root_dir = folder,
  init_options = { definitionFile = definitions },
})
if not client then fail('the server did not start') end
vim.lsp.buf_attach_client(0, client)

if not vim.wait(15000, function() return #vim.diagnostic.get(0) > 0 end, 50) then
  fail('no diagnostics arrived')
end
local d = vim.diagnostic.get(0)[1]
if d.lnum ~= 3 or d.message ~= 'Variable nicht deklariert' or tostring(d.code) ~= '201' then
  fail(string.format('unexpected diagnostic: line %d, %s, code %s', d.lnum, d.message, tostring(d.code)))
end

-- On ZAHL of "ZAHL = 1": its declaration is line 2, column 8.
vim.api.nvim_win_set_cursor(0, { 3, 1 })
vim.lsp.buf.definition()
if not vim.wait(15000, function()
  local at = vim.api.nvim_win_get_cursor(0)
  return at[1] == 2 and at[2] == 8
end, 50) then
  local at = vim.api.nvim_win_get_cursor(0)
  fail(string.format('definition went to %d:%d', at[1], at[2]))
end

vim.lsp.stop_client(client)
vim.fn.delete(folder, 'rf')
vim.cmd('qall!')
