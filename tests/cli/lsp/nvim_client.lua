-- Neovim's own language client against `quill lsp`, headless: opening a file
-- with a fault shows the checker's diagnostic on its line, mending the line
-- by an edit clears it, a rename changes the declaration and the use, and
-- signature help inside a call names the current parameter. QUILL is the
-- program, LSP_FILE the ST file.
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
-- Rename x to level through the server's plan, applied by the client.
local position = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = 2, character = 0 } }
local rename = vim.tbl_extend('force', position, { newName = 'level' })
local answer = vim.lsp.get_client_by_id(client).request_sync('textDocument/rename', rename, 5000, buffer)
if not answer or answer.err or not answer.result then fail('no rename') return end
vim.lsp.util.apply_workspace_edit(answer.result, 'utf-16')
local lines = vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
if lines[2] ~= 'VAR level : INT; END_VAR' or lines[3] ~= 'level := 1;' then
  fail('the rename gave: ' .. lines[2] .. ' / ' .. lines[3]) return
end

-- Signature help inside a call: the standard function's parameters, the second one current.
vim.api.nvim_buf_set_lines(buffer, 2, 3, false, { 'level := LIMIT(0, ' })
local at = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = 2, character = 18 } }
local help = vim.lsp.get_client_by_id(client).request_sync('textDocument/signatureHelp', at, 5000, buffer)
if not help or help.err or not help.result or not help.result.signatures[1] then fail('no signature help') return end
local signature = help.result.signatures[1]
if signature.label ~= 'LIMIT(MN : ANY, IN : ANY, MX : ANY) : ANY' or signature.activeParameter ~= 1 then
  fail('unexpected signature ' .. signature.label) return
end
vim.lsp.stop_client(client)
vim.wait(5000, function() return vim.lsp.client_is_stopped(client) end, 20)
vim.cmd('qall!')
