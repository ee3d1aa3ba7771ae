SELECT /*PRG #7317*/
       /*IMP_NUM_CTR_CAMBIO_DISTINCT*/
       X.codigo_empresa,
       X.empresa,
       X.razao_social,
       X.id_invoice,
       X.numero_invoice,
       X.data_bl,
       X.numero_declaracao_exp,
       X.razao_social_importador,
       X.cifra_moeda,
       X.numero_SD,
       X.numero_RE,
       X.nota_saida,
       X.DATA_SAIDA,
       X.valor_nota_moeda,
       X.valor_taxa_cambio,
       X.Frete_Companhia,
       X.valor_nota,
       X.percentual_comissao,
       X.peso_liquido,
       X.tipo_comissao,
       /*IMP_NUM_CTR_CAMBIO_ID*/
       X.Adiantamento,
       X.valor_adiantamento_contrato,
       X.numero_contrato_adiantamento,
       X.codigo_banco_adiantamento,
       X.observacao_adiantamento,
       /*IMP_NUM_CTR_CAMBIO*/
       X.codigo_banco_aplicacao,
       X.observacao_aplicacao,
       X.valor_adiantamento,
       X.razao_social_empresa,
       X.valor_liquido,
       X.valor_comissao,
       SUM(CASE WHEN (X.linha  = 1) THEN X.valor_comissao     ELSE (0) END) OVER() valor_comissao_geral,
       SUM(CASE WHEN (X.indice = 1) THEN X.valor_adiantamento ELSE (0) END) OVER() valor_adiantamento_geral,
       SUM(CASE WHEN (X.linha  = 1) THEN X.valor_liquido      ELSE (0) END) OVER() valor_liquido_geral,
       SUM(CASE WHEN (X.linha  = 1) THEN X.valor_nota_moeda   ELSE (0) END) OVER() valor_nota_moeda_geral,
       SUM(CASE WHEN (X.linha  = 1) THEN X.peso_liquido       ELSE (0) END) OVER() peso_liquido_geral,
       SUM(CASE WHEN (X.nota   = 1) THEN X.valor_nota         ELSE (0) END) OVER() valor_nota_geral,
       :data_inicial p_data_inicial,
       :data_final p_data_final,
       USER usuario_impressao       
  FROM(       
       SELECT 
              V.*,
              DECODE(:CODIGO_EMPRESA, 0, '< Todas >', (SELECT '('||to_char(E.codigo_empresa,'09')||') '|| E.razao_social
                                                             FROM orbex_fis.empresa E
                                                            WHERE E.codigo_empresa = :codigo_empresa))razao_social_empresa,
              (V.valor_nota_moeda - V.valor_adiantamento - ((V.valor_nota_moeda - V.Frete_Companhia - V.valor_adiantamento) * (V.percentual_comissao / 100))) valor_liquido,
              ((V.valor_nota_moeda - V.Frete_Companhia - V.valor_adiantamento) * (V.percentual_comissao / 100)) valor_comissao,
              row_number() over(PARTITION BY V.id_invoice ORDER BY V.empresa, V.data_bl, V.numero_invoice) indice,
              row_number() over(PARTITION BY V.id_invoice, V.numero_SD, V.numero_RE, V.nota_saida, V.DATA_SAIDA, V.valor_taxa_cambio, V.Frete_Companhia, V.valor_nota ORDER BY V.Id_Movimento_Contrato_Cambio) linha,
              row_number() over(PARTITION BY V.codigo_empresa, V.nota_saida ORDER BY V.id_invoice, V.Id_Movimento_Contrato_Cambio) nota
        FROM(
             SELECT V.*,
                    '('||to_char(V.codigo_empresa,'09')||') '|| V.razao_social empresa,
                    (select nvl(sum(T.valor),0) from orbex_fin.movimento_contrato_cambio T
                      where t.adiantamento       = 1
                        and t.id_invoice         = V.id_invoice
                    ) valor_adiantamento                    
              FROM(
                     SELECT
                            E.codigo_empresa,
                            E.razao_social,
                            I.id_invoice,
                            I.numero_invoice,
                            I.data_bl,
                            I.numero_declaracao_exp,
                            L.razao_social razao_social_importador,
                            M.cifra cifra_moeda,
                            nvl(C.numero_SD, I.Numero_Sd) numero_SD,
                            nvl(C.numero_RE, I.numero_RE) numero_RE,
                            N.nota_saida,
                            TO_CHAR(N.DATA_SAIDA,'DD/MM/YYYY') DATA_SAIDA,
                            sum(round((nvl(decode(cp.tipo_unidade, 'P', cp.peso_expedido, cp.quantidade_expedido),CP.quantidade) * CP.valor),2)) valor_nota_moeda,
                            decode(C.CAMBIO,'N',C.valor_taxa_cambio,orbex_fin.valor_indice(O.codigo_moeda, N.data_emissao)) valor_taxa_cambio,
                            NVL(C.Frete_Companhia,0) Frete_Companhia,
                            N.valor_total valor_nota,
                            NVL(O.percentual_comissao,0) percentual_comissao,
                            sum(cp.peso_expedido) peso_liquido,
                            decode(O.tipo_comissao, 'G', 'Conta Gráfica', 'R', 'Remeter', 'S', 'Sem Comissão', 'P', 'Pago Território Nacional', '') tipo_comissao,
                            MCC.Id_Movimento_Contrato_Cambio,
                            MCC.Adiantamento,
                            decode(MCC.Adiantamento,1,MCC.valor,NULL) valor_adiantamento_contrato,
                            decode(MCC.Adiantamento,1,CC.numero_contrato,NULL) numero_contrato_adiantamento,
                            decode(MCC.Adiantamento,1,B.codigo_banco,NULL) codigo_banco_adiantamento,
                            decode(MCC.Adiantamento,1,MCC.observacao,NULL) observacao_adiantamento,
                            decode(MCC.Adiantamento,0,CC.numero_contrato,NULL) numero_contrato_aplicacao,
                            decode(MCC.Adiantamento,0,B.codigo_banco,NULL) codigo_banco_aplicacao,
                            decode(MCC.Adiantamento,0,MCC.observacao,NULL) observacao_aplicacao
                             
                       FROM orbex_mat.nota_saida N,
                            orbex_ven.container_produto CP,
                            orbex_ven.container C,
                            orbex_ven.invoice I,
                            orbex_fin.cliente L,
                            orbex_fin.indice M,
                            orbex_fis.empresa E,
                            orbex_ven.ordem_venda O,
                            orbex_fin.movimento_contrato_cambio MCC,
                            orbex_fin.contrato_cambio CC,
                            orbex_fin.banco B                   
                 
                      WHERE CP.id_container                     = C.id_container
                        AND C.sequencial_pedido                 = N.sequencial_pedido
                        AND C.id_invoice                        = I.id_invoice
                        AND N.situacao not in ('C','R')
                        AND C.situacao not in ('C','D')
                        AND I.id_ordem_venda                    = O.id_ordem_venda
                        AND L.codigo_cliente (+)                = O.codigo_cliente
                        AND M.codigo_indice                     = O.codigo_moeda
                        AND E.codigo_empresa                    = I.Codigo_Empresa_Faturamento
                        AND I.id_invoice                        = MCC.Id_Invoice(+)
                        AND MCC.id_contrato_cambio              = CC.id_contrato_cambio(+)
                        AND CC.codigo_banco                     = B.codigo_banco(+)
                        AND I.Codigo_Empresa_Faturamento        = decode(:codigo_empresa,0,I.Codigo_Empresa_Faturamento,:codigo_empresa)
                        AND EXISTS (SELECT 1 FROM orbex_fis.tributacao_saida TS
                                     WHERE TS.sequencial_nota_saida           = N.sequencial_nota_saida
                                       AND trunc(TS.codigo_natureza_operacao) = decode(:natureza_operacao,0,trunc(TS.codigo_natureza_operacao),:natureza_operacao))
                        AND I.Codigo_Empresa_Faturamento IN ( SELECT EP.codigo_empresa
                                                                FROM orbex.empresas_permitidas EP)
                        /*FILTRO*/                                                         
                      GROUP BY E.codigo_empresa,
                            E.razao_social,
                            I.id_invoice,
                            I.numero_invoice,
                            I.data_bl,
                            I.numero_declaracao_exp,
                            L.razao_social,
                            M.cifra,
                            nvl(C.numero_SD, I.Numero_Sd),
                            nvl(C.numero_RE, I.numero_RE),
                            N.nota_saida,
                            N.DATA_SAIDA,
                            decode(C.CAMBIO,'N',C.valor_taxa_cambio,orbex_fin.valor_indice(O.codigo_moeda, N.data_emissao)),
                            C.Frete_Companhia,
                            N.valor_total,
                            O.percentual_comissao,
                            O.tipo_comissao,
                            MCC.Id_Movimento_Contrato_Cambio,
                            MCC.Adiantamento,
                            MCC.valor,
                            CC.numero_contrato,
                            B.codigo_banco,
                            MCC.observacao

                  )V
            )V
       )X
   

ORDER BY X.empresa, X.data_bl, X.numero_invoice, X.nota_saida, X.Adiantamento desc /*IMP_NUM_CTR_CAMBIO_ID_ORDER*/
