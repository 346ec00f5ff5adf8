select /*PRG#7780*/ C.tabela_pauta -- USER from dual
  FROM talmo.config_talmo C