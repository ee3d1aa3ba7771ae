SELECT * FROM (
SELECT /*PRG #7317*/ trunc(O.codigo_natureza_operacao) "Código", O.nome "Descrição"   FROM orbex_mat.natureza_operacao O  WHERE O.operacao = 'S'    AND O.tipo_natureza = 'EI'  ORDER BY O.codigo_natureza_operacao 
)
/* Clausula WHERE */
/* Clausula ORDER BY */
