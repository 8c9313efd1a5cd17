-- Neovim's own language client against `quill lsp`, headless: opening a file
-- with a fault shows the checker's diagnostic on its line, and mending the
-- line by an edit clears it. QUILL is the program, LSP_FILE the ST file.
-- Exits 0 when all holds, else 1 after saying what did not.
local function fail(why)
  io.stderr:write('nvim client: ' .. why .. '\n')
  vim.cmd('cquit 1')
end

local file = os.getenv('LSP_FILE')
vim.cmd('edit ' .. vim.fn.fnameescape(file))
local buffer = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({
  name = 'quill',
  cmd = { os.getenv('QUILL'), 'lsp' },
  root_dir = vim.fn.fnamemodify(file, ':h'),
})
if not client then fail('the server did not start') return end
vim.lsp.buf_attach_client(buffer, client)

local function diagnostics() return vim.diagnostic.get(buffer) end
if not vim.wait(10000, function() return #diagnostics() > 0 end, 20) then
  fail('no diagnostics after opening') return
end
local d = diagnostics()[1]
-- "x := ;" on the third line: the fault is the ';' at column 5.
if d.lnum ~= 2 or d.col ~= 5 or not d.message:find('expression expected', 1, true) then
  fail(string.format('unexpected diagnostic %d:%d %s', d.lnum, d.col, d.message)) return
end
vim.api.nvim_buf_set_text(buffer, 2, 5, 2, 5, { '1' })
if not vim.wait(10000, function() return #diagnostics() == 0 end, 20) then
  fail('the diagnostic stayed after the edit mended the line') return
end
vim.lsp.stop_client(client)
vim.wait(5000, function() return vim.lsp.client_is_stopped(client) end, 20)
vim.cmd('qall!')
