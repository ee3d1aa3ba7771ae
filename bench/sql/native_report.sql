-- The report statement written by hand for SQLite, as fast as we could make
-- it, for the benchmark's peer: the same rows with SQLite's own functions
-- (the suite's index function is the one the suite database registers).
--  * G: one row per invoice, exit note and container line group (the
--    statement's groups without the exchange movements, which only repeat
--    them); the invoice's, order's, company's and customer's columns are
--    carried through the group (they depend on the invoice alone) instead of
--    being grouping keys; each container's amount and weight are indexed
--    subqueries over its products (a covering index), so the group sorts
--    containers, not product lines.
--  * The movements are joined to the groups afterwards, and the three row
--    numbers that pick what the grand totals count are computed over the
--    groups, where they are the same as over the joined rows.
WITH G AS (
  SELECT I.codigo_empresa_faturamento AS codigo_empresa, E.razao_social, I.id_invoice, I.numero_invoice, I.data_bl,
         I.numero_declaracao_exp, L.razao_social AS razao_social_importador, M.cifra AS cifra_moeda,
         coalesce(C.numero_sd, I.numero_sd) AS numero_sd, coalesce(C.numero_re, I.numero_re) AS numero_re,
         N.nota_saida, strftime('%d/%m/%Y', N.data_saida) AS data_saida,
         sum((SELECT sum(round(coalesce(CASE CP.tipo_unidade WHEN 'P' THEN CP.peso_expedido ELSE CP.quantidade_expedido END,
                                        CP.quantidade) * CP.valor, 2))
                FROM ORBEX_VEN__CONTAINER_PRODUTO CP WHERE CP.id_container = C.id_container)) AS valor_nota_moeda,
         CASE C.cambio WHEN 'N' THEN C.valor_taxa_cambio
              ELSE ORBEX_FIN__VALOR_INDICE(O.codigo_moeda, N.data_emissao) END AS valor_taxa_cambio,
         coalesce(C.frete_companhia, 0) AS frete_companhia, N.valor_total AS valor_nota,
         coalesce(O.percentual_comissao, 0) AS percentual_comissao,
         sum((SELECT sum(CP.peso_expedido) FROM ORBEX_VEN__CONTAINER_PRODUTO CP
               WHERE CP.id_container = C.id_container)) AS peso_liquido,
         CASE O.tipo_comissao WHEN 'G' THEN 'Conta Gráfica' WHEN 'R' THEN 'Remeter'
              WHEN 'S' THEN 'Sem Comissão' WHEN 'P' THEN 'Pago Território Nacional' END AS tipo_comissao
    FROM ORBEX_VEN__INVOICE I
    JOIN ORBEX_FIS__EMPRESA E ON E.codigo_empresa = I.codigo_empresa_faturamento
    JOIN ORBEX_VEN__ORDEM_VENDA O ON O.id_ordem_venda = I.id_ordem_venda
    JOIN ORBEX_FIN__INDICE M ON M.codigo_indice = O.codigo_moeda
    LEFT JOIN ORBEX_FIN__CLIENTE L ON L.codigo_cliente = O.codigo_cliente
    JOIN ORBEX_VEN__CONTAINER C ON C.id_invoice = I.id_invoice
    JOIN ORBEX_MAT__NOTA_SAIDA N ON N.sequencial_pedido = C.sequencial_pedido
   WHERE N.situacao NOT IN ('C', 'R') AND C.situacao NOT IN ('C', 'D')
     AND (:codigo_empresa = 0 OR I.codigo_empresa_faturamento = :codigo_empresa)
     AND I.codigo_empresa_faturamento IN (SELECT UE.codigo_empresa FROM ORBEX__USUARIO_EMPRESA UE
                                           WHERE UE.nome_usuario = :usuario)
     AND I.data_bl BETWEEN :data_inicial AND :data_final
     AND EXISTS (SELECT 1 FROM ORBEX_VEN__CONTAINER_PRODUTO CP WHERE CP.id_container = C.id_container)
     AND EXISTS (SELECT 1 FROM ORBEX_FIS__TRIBUTACAO_SAIDA TS
                  WHERE TS.sequencial_nota_saida = N.sequencial_nota_saida
                    AND (:natureza_operacao = 0 OR CAST(TS.codigo_natureza_operacao AS INTEGER) = :natureza_operacao))
   GROUP BY I.id_invoice, coalesce(C.numero_sd, I.numero_sd), coalesce(C.numero_re, I.numero_re), N.nota_saida,
         N.data_saida, CASE C.cambio WHEN 'N' THEN C.valor_taxa_cambio
                            ELSE ORBEX_FIN__VALOR_INDICE(O.codigo_moeda, N.data_emissao) END,
         C.frete_companhia, N.valor_total),
R AS (
  SELECT G.*, '(' || printf('%3.2d', G.codigo_empresa) || ') ' || G.razao_social AS empresa,
         (SELECT coalesce(sum(T.valor), 0) FROM ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO T
           WHERE T.adiantamento = 1 AND T.id_invoice = G.id_invoice) AS valor_adiantamento,
         row_number() OVER (PARTITION BY G.id_invoice) AS indice,
         row_number() OVER (PARTITION BY G.id_invoice, G.numero_sd, G.numero_re, G.nota_saida, G.data_saida,
                            G.valor_taxa_cambio, G.frete_companhia, G.valor_nota) AS linha,
         row_number() OVER (PARTITION BY G.codigo_empresa, G.nota_saida ORDER BY G.id_invoice) AS nota
    FROM G),
X AS MATERIALIZED (
  SELECT R.*,
         R.valor_nota_moeda - R.valor_adiantamento
           - (R.valor_nota_moeda - R.frete_companhia - R.valor_adiantamento) * (R.percentual_comissao / 100.0) AS valor_liquido,
         (R.valor_nota_moeda - R.frete_companhia - R.valor_adiantamento) * (R.percentual_comissao / 100.0) AS valor_comissao
    FROM R),
T AS (
  SELECT sum(CASE WHEN X.linha = 1 THEN X.valor_comissao ELSE 0 END) AS valor_comissao_geral,
         sum(CASE WHEN X.indice = 1 THEN X.valor_adiantamento ELSE 0 END) AS valor_adiantamento_geral,
         sum(CASE WHEN X.linha = 1 THEN X.valor_liquido ELSE 0 END) AS valor_liquido_geral,
         sum(CASE WHEN X.linha = 1 THEN X.valor_nota_moeda ELSE 0 END) AS valor_nota_moeda_geral,
         sum(CASE WHEN X.linha = 1 THEN X.peso_liquido ELSE 0 END) AS peso_liquido_geral,
         sum(CASE WHEN X.nota = 1 THEN X.valor_nota ELSE 0 END) AS valor_nota_geral
    FROM X)
SELECT X.codigo_empresa, X.empresa, X.razao_social, X.id_invoice, X.numero_invoice, X.data_bl,
       X.numero_declaracao_exp, X.razao_social_importador, X.cifra_moeda, X.numero_sd, X.numero_re,
       X.nota_saida, X.data_saida, X.valor_nota_moeda, X.valor_taxa_cambio, X.frete_companhia, X.valor_nota,
       X.percentual_comissao, X.peso_liquido, X.tipo_comissao, MCC.id_movimento_contrato_cambio, MCC.adiantamento,
       CASE MCC.adiantamento WHEN 1 THEN MCC.valor END AS valor_adiantamento_contrato,
       CASE MCC.adiantamento WHEN 1 THEN CC.numero_contrato END AS numero_contrato_adiantamento,
       CASE MCC.adiantamento WHEN 1 THEN B.codigo_banco END AS codigo_banco_adiantamento,
       CASE MCC.adiantamento WHEN 1 THEN MCC.observacao END AS observacao_adiantamento,
       CASE MCC.adiantamento WHEN 0 THEN CC.numero_contrato END AS numero_contrato_aplicacao,
       CASE MCC.adiantamento WHEN 0 THEN B.codigo_banco END AS codigo_banco_aplicacao,
       CASE MCC.adiantamento WHEN 0 THEN MCC.observacao END AS observacao_aplicacao,
       X.valor_adiantamento,
       CASE WHEN :codigo_empresa = 0 THEN '< Todas >'
            ELSE (SELECT '(' || printf('%3.2d', E.codigo_empresa) || ') ' || E.razao_social
                    FROM ORBEX_FIS__EMPRESA E WHERE E.codigo_empresa = :codigo_empresa) END AS razao_social_empresa,
       X.valor_liquido, X.valor_comissao,
       T.valor_comissao_geral, T.valor_adiantamento_geral, T.valor_liquido_geral, T.valor_nota_moeda_geral,
       T.peso_liquido_geral, T.valor_nota_geral,
       :data_inicial AS p_data_inicial, :data_final AS p_data_final, :usuario AS usuario_impressao
  FROM X CROSS JOIN T
  LEFT JOIN ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO MCC ON MCC.id_invoice = X.id_invoice
  LEFT JOIN ORBEX_FIN__CONTRATO_CAMBIO CC ON CC.id_contrato_cambio = MCC.id_contrato_cambio
  LEFT JOIN ORBEX_FIN__BANCO B ON B.codigo_banco = CC.codigo_banco
 ORDER BY X.empresa, X.data_bl, X.numero_invoice, X.nota_saida, MCC.adiantamento DESC, MCC.id_movimento_contrato_cambio
