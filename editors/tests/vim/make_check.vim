" :make with the dravomac compiler settings on the current buffer, their
" program replaced by $M2S_DRAVOMAC (the same arguments); writes the quickfix
" list to $M2S_OUT, an entry a line: file name (empty for none), line, error
" number, whether Vim takes it as an entry, text.
compiler dravomac
let s:makeprg = &l:makeprg
let &l:makeprg = substitute(s:makeprg, '^dravomac ', escape(shellescape($M2S_DRAVOMAC), '\') . ' ', '')
if &l:makeprg ==# s:makeprg
  call writefile(['makeprg does not start with dravomac: ' . s:makeprg], $M2S_OUT)
  finish
endif
silent make!
let s:out = []
for s:entry in getqflist()
  " an entry of no file has buffer 0 (bufname() would name another); the
  " lines of a message of several are shown joined by " / "
  let s:file = s:entry.bufnr ? fnamemodify(bufname(s:entry.bufnr), ':t') : ''
  call add(s:out, printf('%s:%d: nr %d, valid %d: %s', s:file,
        \ s:entry.lnum, s:entry.nr, s:entry.valid, substitute(s:entry.text, '\n', ' / ', 'g')))
endfor
call writefile(s:out, $M2S_OUT)
