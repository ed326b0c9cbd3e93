-- Neovim as a client of dravomac-lsp with the set-up of
-- editors/nvim/dravomac_lsp.lua: opens a macro with an error, waits for the
-- error in vim.diagnostic, reads the buffer again twice with :e! (still one
-- server), then goes to a variable's definition. Quits with status 0 when
-- all holds, else 1 with the reason on standard error.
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

-- The server processes Neovim has started.
local function servers()
  local count = 0
  local pid = vim.fn.getpid()
  for _, child in ipairs(vim.split(table.concat(vim.fn.readfile('/proc/' .. pid .. '/task/' .. pid .. '/children'), ' '), ' ', { trimempty = true })) do
    local comm = vim.fn.readfile('/proc/' .. child .. '/comm')[1]
    if comm == 'dravomac-lsp' then count = count + 1 end
  end
  return count
end

local function wait_for_error()
  if not vim.wait(15000, function() return #vim.diagnostic.get(0) > 0 end, 50) then
    fail('no diagnostics arrived')
  end
  local d = vim.diagnostic.get(0)[1]
  if d.lnum ~= 3 or d.message ~= 'Variable nicht deklariert' or tostring(d.code) ~= '201' then
    fail(string.format('unexpected diagnostic: line %d, %s, code %s', d.lnum, d.message, tostring(d.code)))
  end
end

vim.cmd('autocmd BufNewFile,BufRead *.M2S setfiletype m2s')
dofile(os.getenv('DRAVOMAC_LSP_SETUP')).setup({ cmd = { server }, definitionFile = definitions })
vim.cmd('edit ' .. path)
wait_for_error()
for _ = 1, 2 do
  vim.cmd('edit!')
  vim.wait(300)
  wait_for_error()
end
if #vim.lsp.get_active_clients() ~= 1 or servers() ~= 1 then
  fail(string.format('%d clients and %d server processes after two :e!', #vim.lsp.get_active_clients(), servers()))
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

vim.lsp.stop_client(vim.lsp.get_active_clients())
vim.fn.delete(folder, 'rf')
vim.cmd('qall!')
