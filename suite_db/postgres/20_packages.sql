-- The suite database on PostgreSQL, part 2: the packages, under the names the
-- front end calls them by (SCHEMA.PACKAGE.FUNCTION is SCHEMA.PACKAGE__FUNCTION),
-- with the behaviour and the messages of the SQLite stand-in's routines.
-- They run with the rights of the caller: the application role's.

-- ORBEX.SET_NLS_PARAMETERS: the suite's session speaks Brazilian Portuguese:
-- month and day names in Portuguese, ',' for decimals and '.' between
-- thousands in number pictures (G, D); the front end's run time reads these
-- two settings. Dates without a format stay DD/MM/YYYY.
CREATE OR REPLACE FUNCTION orbex.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM set_config('orasql.nls_date_language', 'PORTUGUESE', false);
  PERFORM set_config('orasql.nls_numeric_characters', ',.', false);
  PERFORM set_config('orbex.nls', 'S', false);
END $f$;

-- ORBEX.PKG_ORBEX: the session's current company, a setting of the session.
CREATE OR REPLACE FUNCTION orbex.pkg_orbex__set_empresa(codigo numeric) RETURNS void
LANGUAGE plpgsql AS $f$
BEGIN
  IF codigo IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Empresa não informada';
  END IF;
  IF codigo <> trunc(codigo) OR NOT EXISTS (SELECT 1 FROM orbex_fis.empresa WHERE codigo_empresa = codigo) THEN
    RAISE EXCEPTION 'ORA-20001: Empresa % não cadastrada', trim_scale(codigo);
  END IF;
  PERFORM set_config('orbex.empresa', CAST(trim_scale(codigo) AS text), false);
END $f$;

CREATE OR REPLACE FUNCTION orbex.pkg_orbex__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $f$
  SELECT CAST(NULLIF(current_setting('orbex.empresa', true), '') AS numeric)
$f$;

-- ORBEX.PKG_ERRO.MENSAGEM_ERRO: the message of the first ORA-nnnnn in the
-- text, or of the longest engine text of ORBEX.ERRO_MOTOR found in it.
CREATE OR REPLACE FUNCTION orbex.pkg_erro__mensagem_erro(texto text) RETURNS text
LANGUAGE plpgsql STABLE STRICT AS $f$
DECLARE
  codigo text := substring(texto FROM 'ORA-[0-9]{5}');
BEGIN
  IF codigo IS NULL THEN
    SELECT e.codigo_erro INTO codigo FROM orbex.erro_motor e
     WHERE strpos(texto, e.texto_motor) > 0
     ORDER BY length(e.texto_motor) DESC, e.texto_motor COLLATE "C" LIMIT 1;
    IF codigo IS NULL THEN
      RETURN NULL;
    END IF;
  END IF;
  RETURN (SELECT m.mensagem FROM orbex.mensagem_erro m WHERE m.codigo_erro = codigo);
END $f$;

-- ORBEX_FIN.VALOR_INDICE: the index's value on that calendar day; a day
-- without one is an error. Plain SQL, so the planner inlines it into the
-- report statement; the error is raised only where no value is found.
CREATE OR REPLACE FUNCTION orbex_fin.indice_sem_valor(moeda numeric, dia timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $f$
BEGIN
  RAISE EXCEPTION 'ORA-20010: Índice % sem valor cadastrado em %', trim_scale(moeda), to_char(dia, 'DD/MM/YYYY');
END $f$;

CREATE OR REPLACE FUNCTION orbex_fin.valor_indice(moeda numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $f$
  SELECT CASE WHEN $1 IS NULL OR $2 IS NULL THEN NULL
              ELSE COALESCE((SELECT v.valor FROM orbex_fin.indice_valor v
                              WHERE v.codigo_indice = $1 AND v.data_valor = date_trunc('day', $2)),
                            orbex_fin.indice_sem_valor($1, $2)) END
$f$;

-- The online posting of an outgoing note and its inconsistencies. The
-- problems of a note, in the stand-in's words and order.
CREATE OR REPLACE FUNCTION orbex_fis.inconsistencias_nota(chave numeric)
RETURNS TABLE (codigo_empresa numeric, data timestamp, documento text, descricao_erro text)
LANGUAGE plpgsql STABLE AS $f$
DECLARE
  n record;
  l record;
  linhas integer := 0;
BEGIN
  SELECT ns.codigo_empresa, ns.nota_saida || '/' || ns.serie AS documento, ns.data_emissao, ns.valor_total, ns.situacao
    INTO n FROM orbex_mat.nota_saida ns WHERE ns.sequencial_nota_saida = chave;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  codigo_empresa := n.codigo_empresa;
  data := n.data_emissao;
  documento := n.documento;
  IF n.situacao = 'C' THEN
    descricao_erro := 'Nota fiscal ' || n.documento || ' cancelada não pode ser contabilizada';
    RETURN NEXT;
  END IF;
  IF n.valor_total <= 0 THEN
    descricao_erro := 'Nota fiscal ' || n.documento || ' com valor total zerado';
    RETURN NEXT;
  END IF;
  SELECT count(*) INTO linhas FROM orbex_fis.tributacao_saida t WHERE t.sequencial_nota_saida = chave;
  IF linhas = 0 THEN
    descricao_erro := 'Nota fiscal ' || n.documento || ' sem tributação';
    RETURN NEXT;
  END IF;
  FOR l IN SELECT t.codigo_natureza_operacao, no.nome, no.conta_contabil
             FROM orbex_fis.tributacao_saida t
             JOIN orbex_mat.natureza_operacao no ON no.codigo_natureza_operacao = t.codigo_natureza_operacao
            WHERE t.sequencial_nota_saida = chave ORDER BY t.id_tributacao_saida LOOP
    IF l.conta_contabil IS NULL OR l.conta_contabil = '' THEN
      descricao_erro := 'Natureza de operação ' || trim_scale(l.codigo_natureza_operacao) || ' (' || l.nome ||
                        ') sem conta contábil cadastrada';
      RETURN NEXT;
    END IF;
  END LOOP;
END $f$;

-- Posts one entry per tax line, or remembers the note in the session and
-- fails with CTB_ONLINE (its inconsistencies are found again when written).
CREATE OR REPLACE FUNCTION orbex_fis.pkg_contabilizacao__contabiliza_nota_saida(chave numeric) RETURNS void
LANGUAGE plpgsql AS $f$
DECLARE
  problemas integer;
  documento text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM orbex_mat.nota_saida WHERE sequencial_nota_saida = chave) THEN
    RAISE EXCEPTION 'ORA-20020: Nota fiscal de saída % não encontrada para contabilização', trim_scale(chave);
  END IF;
  SELECT count(*), min(i.documento) INTO problemas, documento FROM orbex_fis.inconsistencias_nota(chave) i;
  IF problemas > 0 THEN
    PERFORM orbex.sessao_anota_pendente(chave);
    RAISE EXCEPTION 'ORA-20900: CTB_ONLINE - Contabilização on-line da nota fiscal % não realizada: % inconsistência(s) encontrada(s)',
      documento, problemas;
  END IF;
  -- Posting again replaces the earlier postings of the note.
  DELETE FROM orbex_fis.lancamento_contabil WHERE lancamento_contabil.chave = pkg_contabilizacao__contabiliza_nota_saida.chave
     AND especie = 'NOTA FISCAL DE SAÍDA';
  INSERT INTO orbex_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, especie, documento,
                                             conta_contabil, valor, nome_usuario)
  SELECT (SELECT coalesce(max(id_lancamento), 0) FROM orbex_fis.lancamento_contabil)
           + row_number() OVER (ORDER BY t.id_tributacao_saida),
         ns.codigo_empresa, ns.data_emissao, chave, 'NOTA FISCAL DE SAÍDA', ns.nota_saida || '/' || ns.serie,
         no.conta_contabil, t.valor_base, orasql.username()
    FROM orbex_fis.tributacao_saida t
    JOIN orbex_mat.natureza_operacao no ON no.codigo_natureza_operacao = t.codigo_natureza_operacao
    JOIN orbex_mat.nota_saida ns ON ns.sequencial_nota_saida = t.sequencial_nota_saida
   WHERE t.sequencial_nota_saida = chave;
  PERFORM orbex.sessao_anota_pendente(0);
END $f$;

CREATE OR REPLACE FUNCTION orbex_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $f$
DECLARE
  chave numeric := orbex.sessao_nota_pendente();
BEGIN
  IF chave = 0 THEN
    RETURN;
  END IF;
  INSERT INTO orbex_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT i.codigo_empresa, i.data, chave, 'NOTA FISCAL DE SAÍDA', i.documento, i.descricao_erro
    FROM orbex_fis.inconsistencias_nota(chave) i;
END $f$;

CREATE OR REPLACE FUNCTION orbex_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $f$ SELECT orbex.sessao_anota_pendente(0) $f$;
