#!/bin/sh
# Makes docs/editor-diagnostic.png: Neovim in an xterm on a virtual X
# display, with dravomac-lsp attached as docs/editors.md says, showing the
# diagnostic of an undeclared variable in the example RECHTECK.M2S.
#
#   docs/editor-screenshot.sh BUILD_DIR [OUTPUT]
#
# Needs nvim (0.7 or later), xterm, Xvfb, xwininfo and ImageMagick; none of
# them is needed to build or test the programs. The server is the build's
# own, and finds the build's KORV2D.BEF beside it.
set -eu

build=$(cd "${1:?usage: $0 BUILD_DIR [OUTPUT]}" && pwd)
docs=$(cd "$(dirname "$0")" && pwd)
output=${2:-$docs/editor-diagnostic.png}
scratch=$(mktemp -d)
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT

# The example with one name misspelt: HOHE was never declared.
sed 's/CAUF(0, HOEHE)/CAUF(0, HOHE)/' "$docs/../examples/RECHTECK.M2S" >"$scratch/RECHTECK.M2S"

cat >"$scratch/init.lua" <<EOF
vim.opt.runtimepath:prepend('$build/editors/share/vim/vimfiles')
vim.cmd('filetype plugin on')
vim.cmd('syntax on')
vim.opt.number = true
vim.opt.signcolumn = 'yes'
vim.opt.shortmess:append('I')
vim.cmd('highlight SignColumn ctermbg=NONE')
vim.cmd('highlight NormalFloat ctermbg=254 ctermfg=232')
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'm2s',
  callback = function(args)
    local client = vim.lsp.start_client({
      name = 'dravomac-lsp',
      cmd = { '$build/bin/dravomac-lsp' },
      root_dir = vim.fn.fnamemodify(args.file, ':p:h'),
    })
    if client then vim.lsp.buf_attach_client(args.buf, client) end
  end,
})
-- Once the diagnostic is there, the cursor goes to it and its float opens.
vim.defer_fn(function()
  vim.wait(10000, function() return #vim.diagnostic.get(0) > 0 end, 50)
  local d = vim.diagnostic.get(0)[1]
  if d then
    vim.api.nvim_win_set_cursor(0, { d.lnum + 1, d.col })
    vim.defer_fn(function() vim.diagnostic.open_float() end, 200)
  end
end, 300)
EOF

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -s "$scratch/display" ] && break; sleep 0.5; done
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

(cd "$scratch" && xterm -geometry 90x42+0+0 -fa 'DejaVu Sans Mono' -fs 11 -bg '#1e1e1e' -fg '#d4d4d4' \
  -T dravomac-lsp -e env TERM=xterm-256color nvim -u "$scratch/init.lua" RECHTECK.M2S) &
term=$!
sleep 6
window=$(xwininfo -root -tree | awk '/"dravomac-lsp"/ { print $1; exit }')
import -window "${window:-root}" "$scratch/shot.png"
convert "$scratch/shot.png" -strip -colors 64 "PNG8:$output"
kill "$term" 2>/dev/null || true
echo "$output"
