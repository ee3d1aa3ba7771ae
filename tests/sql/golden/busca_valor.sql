SELECT nome FROM orbex_mat.natureza_operacao WHERE trunc(codigo_natureza_operacao) = :1
AND ( operacao = 'S' AND tipo_natureza = 'EI' )
