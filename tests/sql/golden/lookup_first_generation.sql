select codigo_natureza_operacao, nome from orbex_mat.natureza_operacao where upper(nome) like :WordSearch order by "NOME" ASC /* ORDER ASC */
