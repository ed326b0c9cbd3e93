" Writes the syntax group of every character of the current buffer to the
" file $M2S_OUT, line by line: runs of one group as {group|text}, text that
" has no group as it is. Also writes the buffer's 'filetype' first, which the
" file name decides.
let s:out = ['filetype=' . &filetype]
for s:lnum in range(1, line('$'))
  let s:text = getline(s:lnum)
  let s:runs = ''
  let s:col = 1
  while s:col <= len(s:text)
    let s:name = synIDattr(synID(s:lnum, s:col, 1), 'name')
    let s:end = s:col
    while s:end < len(s:text) && synIDattr(synID(s:lnum, s:end + 1, 1), 'name') ==# s:name
      let s:end += 1
    endwhile
    let s:piece = strpart(s:text, s:col - 1, s:end - s:col + 1)
    let s:runs .= empty(s:name) ? s:piece : '{' . s:name . '|' . s:piece . '}'
    let s:col = s:end + 1
  endwhile
  call add(s:out, s:lnum . ': ' . s:runs)
endfor
call writefile(s:out, $M2S_OUT)
