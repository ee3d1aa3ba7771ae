SELECT T.*  FROM (
SELECT 0 SEL, E.codigo_empresa, E.razao_social, 1 ATIVO FROM orbex_fis.empresa E
) T 
/* Clausula WHERE */
WHERE Lower("RAZAO_SOCIAL") LIKE '%exporta%' 
/* Clausula ORDER BY */
 AND ATIVO = 1 
