select E.codigo_empresa, E.razao_social from orbex_fis.empresa E
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "RAZAO_SOCIAL"
