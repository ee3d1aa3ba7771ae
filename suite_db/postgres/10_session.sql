-- The suite database on PostgreSQL, part 1: what a session keeps to itself.
-- Run by the database's owner after the tables of ../schema.
--
-- The session table ORBEX.ORBEX_SESSION is private to each session, as the
-- suite's temporary session table is: the rows live in a temporary table of
-- the session (pg_temp.orbex_session), made on first use, and the view
-- orbex.orbex_session that the module reads and writes shows that table only.
-- The functions run as the owner, so the table is the same whichever role
-- the session has set, and they name pg_temp explicitly.

-- The permanent table of the DDL is replaced by the view.
DROP TABLE IF EXISTS orbex.orbex_session;

-- Makes the session's own objects once per connection (the program's
-- connection hook calls it): the hand-over table, and the sequence that
-- remembers the note whose online posting failed (a sequence, because
-- setval is not undone when the failed posting's transaction rolls back).
CREATE OR REPLACE FUNCTION orbex.inicia_sessao() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS orbex_session (
    name    varchar(100) NOT NULL,
    c_value varchar(4000),
    n_value numeric);
  CREATE TEMPORARY SEQUENCE IF NOT EXISTS orbex_nota_pendente MINVALUE 0 START 0;
END $f$;

CREATE OR REPLACE FUNCTION orbex.sessao_linhas()
RETURNS TABLE (name varchar(100), c_value varchar(4000), n_value numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM orbex.inicia_sessao();
  RETURN QUERY EXECUTE 'SELECT name, c_value, n_value FROM pg_temp.orbex_session';
END $f$;

CREATE VIEW orbex.orbex_session AS SELECT name, c_value, n_value FROM orbex.sessao_linhas();

-- Writes through the view go to the session's own table; a row is deleted
-- or changed one at a time, so two equal rows stay two.
CREATE OR REPLACE FUNCTION orbex.sessao_escreve() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  alvo tid;
BEGIN
  PERFORM orbex.inicia_sessao();
  IF TG_OP <> 'INSERT' THEN
    EXECUTE 'SELECT ctid FROM pg_temp.orbex_session WHERE name = $1 AND c_value IS NOT DISTINCT FROM $2 '
            'AND n_value IS NOT DISTINCT FROM $3 LIMIT 1'
      INTO alvo USING OLD.name, OLD.c_value, OLD.n_value;
    IF alvo IS NULL THEN
      RETURN NULL;
    END IF;
  END IF;
  IF TG_OP = 'INSERT' THEN
    EXECUTE 'INSERT INTO pg_temp.orbex_session (name, c_value, n_value) VALUES ($1, $2, $3)'
      USING NEW.name, NEW.c_value, NEW.n_value;
    RETURN NEW;
  ELSIF TG_OP = 'UPDATE' THEN
    EXECUTE 'UPDATE pg_temp.orbex_session SET name = $1, c_value = $2, n_value = $3 WHERE ctid = $4'
      USING NEW.name, NEW.c_value, NEW.n_value, alvo;
    RETURN NEW;
  END IF;
  EXECUTE 'DELETE FROM pg_temp.orbex_session WHERE ctid = $1' USING alvo;
  RETURN OLD;
END $f$;

CREATE TRIGGER orbex_session_escreve INSTEAD OF INSERT OR UPDATE OR DELETE ON orbex.orbex_session
  FOR EACH ROW EXECUTE FUNCTION orbex.sessao_escreve();

-- The note whose posting failed last in this session (0: none).
CREATE OR REPLACE FUNCTION orbex.sessao_nota_pendente() RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  chave bigint;
BEGIN
  IF to_regclass('pg_temp.orbex_nota_pendente') IS NULL THEN
    RETURN 0;
  END IF;
  EXECUTE 'SELECT last_value FROM pg_temp.orbex_nota_pendente' INTO chave;
  RETURN chave;
END $f$;

CREATE OR REPLACE FUNCTION orbex.sessao_anota_pendente(chave numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM orbex.inicia_sessao();
  PERFORM setval('pg_temp.orbex_nota_pendente', CAST(chave AS bigint), true);
END $f$;

-- SET ROLE ... IDENTIFIED BY: the password is checked against the hash in
-- ORBEX.FUNCAO_SENHA (PBKDF2-HMAC-SHA256, as the programs write it), by a
-- function of the owner, since the login user may read no table.
CREATE OR REPLACE FUNCTION orbex.pbkdf2_sha256(senha text, sal bytea, iteracoes integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
  k bytea := convert_to(senha, 'UTF8');
  ipad bytea;
  opad bytea;
  u bytea;
  t bit(256);
  out text := '';
BEGIN
  IF length(k) > 64 THEN
    k := sha256(k);
  END IF;
  k := k || decode(repeat('00', 64 - length(k)), 'hex');
  ipad := k;
  opad := k;
  FOR i IN 0..63 LOOP
    ipad := set_byte(ipad, i, get_byte(k, i) # 54);
    opad := set_byte(opad, i, get_byte(k, i) # 92);
  END LOOP;
  u := sha256(opad || sha256(ipad || sal || decode('00000001', 'hex')));
  t := CAST(('x' || encode(u, 'hex')) AS bit(256));
  FOR i IN 2..iteracoes LOOP
    u := sha256(opad || sha256(ipad || u));
    t := t # CAST(('x' || encode(u, 'hex')) AS bit(256));
  END LOOP;
  FOR i IN 0..7 LOOP
    out := out || lpad(to_hex(CAST(substring(t FROM i * 32 + 1 FOR 32) AS bigint)), 8, '0');
  END LOOP;
  RETURN out;
END $f$;

CREATE OR REPLACE FUNCTION orbex.confere_senha_funcao(funcao text, senha text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
BEGIN
  SELECT sal, iteracoes, hash_senha INTO r FROM orbex.funcao_senha WHERE nome_funcao = funcao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-01919: a função ''%'' não existe', funcao;
  END IF;
  RETURN senha IS NOT NULL AND r.iteracoes > 0
         AND orbex.pbkdf2_sha256(senha, decode(r.sal, 'hex'), CAST(r.iteracoes AS integer)) = r.hash_senha;
END $f$;

-- The front end's hook for SET ROLE (replacing its empty one): enables the
-- role for the session when the password is right. The message names the
-- role, never the password.
CREATE OR REPLACE FUNCTION orasql.set_role(role text, password text) RETURNS void
LANGUAGE plpgsql AS $f$
DECLARE
  funcao text := upper(role);
BEGIN
  IF NOT orbex.confere_senha_funcao(funcao, password) THEN
    RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a função ''%''', funcao USING ERRCODE = '28P01';
  END IF;
  PERFORM set_config('role', lower(funcao), false);
END $f$;
