-- The report statement written by hand for PostgreSQL, for the benchmark:
-- the same result with PostgreSQL's own functions and typed parameters; the
-- suite's index function is the suite database's (suite_db/postgres/20_packages.sql).
SELECT X.codigo_empresa, X.empresa, X.razao_social, X.id_invoice, X.numero_invoice, X.data_bl,
       X.numero_declaracao_exp, X.razao_social_importador, X.cifra_moeda, X.numero_sd, X.numero_re,
       X.nota_saida, X.data_saida, X.valor_nota_moeda, X.valor_taxa_cambio, X.frete_companhia, X.valor_nota,
       X.percentual_comissao, X.peso_liquido, X.tipo_comissao, X.id_movimento_contrato_cambio, X.adiantamento,
       X.valor_adiantamento_contrato, X.numero_contrato_adiantamento, X.codigo_banco_adiantamento,
       X.observacao_adiantamento, X.numero_contrato_aplicacao, X.codigo_banco_aplicacao, X.observacao_aplicacao,
       X.valor_adiantamento, X.razao_social_empresa, X.valor_liquido, X.valor_comissao,
       SUM(CASE WHEN X.indice = 1 THEN X.valor_comissao ELSE 0 END) OVER () AS valor_comissao_geral,
       SUM(CASE WHEN X.indice = 1 THEN X.valor_adiantamento ELSE 0 END) OVER () AS valor_adiantamento_geral,
       SUM(CASE WHEN X.indice = 1 THEN X.valor_liquido ELSE 0 END) OVER () AS valor_liquido_geral,
       SUM(CASE WHEN X.indice = 1 THEN X.valor_nota_moeda ELSE 0 END) OVER () AS valor_nota_moeda_geral,
       SUM(CASE WHEN X.indice = 1 THEN X.peso_liquido ELSE 0 END) OVER () AS peso_liquido_geral,
       SUM(CASE WHEN X.indice = 1 THEN X.valor_nota ELSE 0 END) OVER () AS valor_nota_geral,
       CAST(:data_inicial AS timestamp) AS p_data_inicial, CAST(:data_final AS timestamp) AS p_data_final,
       CAST(:usuario AS text) AS usuario_impressao
  FROM (SELECT V.*,
               CASE WHEN CAST(:codigo_empresa AS numeric) = 0 THEN '< Todas >'
                    ELSE (SELECT '(' || to_char(E.codigo_empresa, '09') || ') ' || E.razao_social
                            FROM orbex_fis.empresa E WHERE E.codigo_empresa = CAST(:codigo_empresa AS numeric)) END AS razao_social_empresa,
               V.valor_nota_moeda - V.valor_adiantamento
                 - (V.valor_nota_moeda - V.frete_companhia - V.valor_adiantamento) * (V.percentual_comissao / 100.0) AS valor_liquido,
               (V.valor_nota_moeda - V.frete_companhia - V.valor_adiantamento) * (V.percentual_comissao / 100.0) AS valor_comissao,
               row_number() OVER (PARTITION BY V.id_invoice ORDER BY V.empresa, V.data_bl, V.numero_invoice) AS indice
          FROM (SELECT V.*,
                       '(' || to_char(V.codigo_empresa, '09') || ') ' || V.razao_social AS empresa,
                       (SELECT coalesce(sum(T.valor), 0) FROM orbex_fin.movimento_contrato_cambio T
                         WHERE T.adiantamento = 1 AND T.id_invoice = V.id_invoice) AS valor_adiantamento
                  FROM (SELECT E.codigo_empresa, E.razao_social, I.id_invoice, I.numero_invoice, I.data_bl,
                               I.numero_declaracao_exp, L.razao_social AS razao_social_importador, M.cifra AS cifra_moeda,
                               coalesce(C.numero_sd, I.numero_sd) AS numero_sd, coalesce(C.numero_re, I.numero_re) AS numero_re,
                               N.nota_saida, to_char(N.data_saida, 'DD/MM/YYYY') AS data_saida,
                               sum(round(coalesce(CASE CP.tipo_unidade WHEN 'P' THEN CP.peso_expedido ELSE CP.quantidade_expedido END,
                                                  CP.quantidade) * CP.valor, 2)) AS valor_nota_moeda,
                               CASE C.cambio WHEN 'N' THEN C.valor_taxa_cambio
                                    ELSE orbex_fin.valor_indice(O.codigo_moeda, N.data_emissao) END AS valor_taxa_cambio,
                               coalesce(C.frete_companhia, 0) AS frete_companhia, N.valor_total AS valor_nota,
                               coalesce(O.percentual_comissao, 0) AS percentual_comissao, sum(CP.peso_expedido) AS peso_liquido,
                               CASE O.tipo_comissao WHEN 'G' THEN 'Conta Gráfica' WHEN 'R' THEN 'Remeter'
                                    WHEN 'S' THEN 'Sem Comissão' WHEN 'P' THEN 'Pago Território Nacional' END AS tipo_comissao,
                               MCC.id_movimento_contrato_cambio, MCC.adiantamento,
                               CASE MCC.adiantamento WHEN 1 THEN MCC.valor END AS valor_adiantamento_contrato,
                               CASE MCC.adiantamento WHEN 1 THEN CC.numero_contrato END AS numero_contrato_adiantamento,
                               CASE MCC.adiantamento WHEN 1 THEN B.codigo_banco END AS codigo_banco_adiantamento,
                               CASE MCC.adiantamento WHEN 1 THEN MCC.observacao END AS observacao_adiantamento,
                               CASE MCC.adiantamento WHEN 0 THEN CC.numero_contrato END AS numero_contrato_aplicacao,
                               CASE MCC.adiantamento WHEN 0 THEN B.codigo_banco END AS codigo_banco_aplicacao,
                               CASE MCC.adiantamento WHEN 0 THEN MCC.observacao END AS observacao_aplicacao
                          FROM orbex_mat.nota_saida N
                          JOIN orbex_ven.container C ON C.sequencial_pedido = N.sequencial_pedido
                          JOIN orbex_ven.container_produto CP ON CP.id_container = C.id_container
                          JOIN orbex_ven.invoice I ON I.id_invoice = C.id_invoice
                          JOIN orbex_ven.ordem_venda O ON O.id_ordem_venda = I.id_ordem_venda
                          JOIN orbex_fin.indice M ON M.codigo_indice = O.codigo_moeda
                          JOIN orbex_fis.empresa E ON E.codigo_empresa = I.codigo_empresa_faturamento
                          LEFT JOIN orbex_fin.cliente L ON L.codigo_cliente = O.codigo_cliente
                          LEFT JOIN orbex_fin.movimento_contrato_cambio MCC ON MCC.id_invoice = I.id_invoice
                          LEFT JOIN orbex_fin.contrato_cambio CC ON CC.id_contrato_cambio = MCC.id_contrato_cambio
                          LEFT JOIN orbex_fin.banco B ON B.codigo_banco = CC.codigo_banco
                         WHERE N.situacao NOT IN ('C', 'R') AND C.situacao NOT IN ('C', 'D')
                           AND (CAST(:codigo_empresa AS numeric) = 0 OR I.codigo_empresa_faturamento = CAST(:codigo_empresa AS numeric))
                           AND EXISTS (SELECT 1 FROM orbex_fis.tributacao_saida TS
                                        WHERE TS.sequencial_nota_saida = N.sequencial_nota_saida
                                          AND (CAST(:natureza_operacao AS numeric) = 0
                                               OR trunc(TS.codigo_natureza_operacao) = CAST(:natureza_operacao AS numeric)))
                           AND I.codigo_empresa_faturamento IN (SELECT UE.codigo_empresa FROM orbex.usuario_empresa UE
                                                                 WHERE UE.nome_usuario = CAST(:usuario AS text))
                           AND I.data_bl BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
                         GROUP BY E.codigo_empresa, E.razao_social, I.id_invoice, I.numero_invoice, I.data_bl,
                               I.numero_declaracao_exp, L.razao_social, M.cifra, coalesce(C.numero_sd, I.numero_sd),
                               coalesce(C.numero_re, I.numero_re), N.nota_saida, N.data_saida,
                               CASE C.cambio WHEN 'N' THEN C.valor_taxa_cambio
                                    ELSE orbex_fin.valor_indice(O.codigo_moeda, N.data_emissao) END,
                               C.frete_companhia, N.valor_total, O.percentual_comissao, O.tipo_comissao,
                               MCC.id_movimento_contrato_cambio, MCC.adiantamento, MCC.valor, CC.numero_contrato,
                               B.codigo_banco, MCC.observacao) V) V) X
 ORDER BY X.empresa, X.data_bl, X.numero_invoice, X.nota_saida, X.adiantamento DESC, X.id_movimento_contrato_cambio
