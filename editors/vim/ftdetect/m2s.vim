" KORV2D macro sources, compiled by dravomac.
autocmd BufNewFile,BufRead *.M2S,*.m2s setfiletype m2s
