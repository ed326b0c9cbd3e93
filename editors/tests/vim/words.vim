" Every word m2s-words lists (lines of $M2S_WORDS: WORD, exact|any, Vim
" group, KDE attribute) on a line of its own, as listed, in lower case and
" capitalised, followed by the same in parentheses. Writes to $M2S_OUT each
" place that is not highlighted as it should: by the word's group, and in
" another case only when the word counts in any case.
let s:failures = []
if &filetype !=# 'm2s'
  call add(s:failures, 'filetype of ' . expand('%:t') . ': "' . &filetype . '"')
endif
let s:lines = ['BEGIN MAKRO WORTE']
let s:checks = []
for s:entry in readfile($M2S_WORDS)
  let [s:word, s:case, s:group; s:rest] = split(s:entry, "\t")
  for s:form in uniq([s:word, tolower(s:word), s:word[0] . tolower(s:word[1:])])
    call add(s:lines, s:form . ' (' . s:form . ')')
    let s:expected = s:form ==# s:word || s:case ==# 'any'
    call add(s:checks, [len(s:lines), 1, s:form, s:group, s:expected])
    call add(s:checks, [len(s:lines), len(s:form) + 3, s:form, s:group, s:expected])
  endfor
endfor
call setline(1, s:lines)
for [s:lnum, s:col, s:form, s:group, s:expected] in s:checks
  let s:found = synIDattr(synID(s:lnum, s:col, 1), 'name')
  if (s:found ==# s:group) != s:expected
    call add(s:failures, printf('%s at %d:%d: %s, %s %s', s:form, s:lnum, s:col,
          \ empty(s:found) ? 'no group' : s:found, s:expected ? 'expected' : 'not', s:group))
  endif
endfor
call writefile(s:failures, $M2S_OUT)
