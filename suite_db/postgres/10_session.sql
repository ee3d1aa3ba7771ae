-- The suite database on PostgreSQL, part 1: what a session keeps to itself.
-- Run by the database's owner after the tables of ../schema.
--
-- Everything here runs with the caller's rights and names pg_temp last: a
-- session's state is its own, so there is nothing another session (or a
-- hostile login) could have prepared for it to read.

-- The session table ORBEX.ORBEX_SESSION is private to each session, as the
-- suite's temporary session table is. Its rows live in a setting of the
-- session (orbex.sessao, a JSON array of [name, c_value, n_value]): no other
-- session can read or write it, a rolled-back transaction restores it as it
-- would a table, and a read-only server allows it. The permanent table of the
-- DDL is replaced by a view that reads and writes that setting.
DROP TABLE IF EXISTS orbex.orbex_session;

CREATE OR REPLACE FUNCTION orbex.sessao_json() RETURNS jsonb
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT CAST(COALESCE(NULLIF(current_setting('orbex.sessao', true), ''), '[]') AS jsonb)
$f$;

CREATE OR REPLACE FUNCTION orbex.sessao_linhas()
RETURNS TABLE (name varchar(100), c_value varchar(4000), n_value numeric)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT CAST(e ->> 0 AS varchar(100)), CAST(e ->> 1 AS varchar(4000)), CAST(e ->> 2 AS numeric)
    FROM jsonb_array_elements(orbex.sessao_json()) WITH ORDINALITY AS linha(e, posicao)
   ORDER BY posicao
$f$;

CREATE VIEW orbex.orbex_session AS SELECT name, c_value, n_value FROM orbex.sessao_linhas();

-- Writes through the view: a row is deleted or changed one at a time, so two
-- equal rows stay two.
CREATE OR REPLACE FUNCTION orbex.sessao_escreve() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  linhas jsonb := orbex.sessao_json();
  posicao integer;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    SELECT CAST(l.i - 1 AS integer) INTO posicao
      FROM jsonb_array_elements(linhas) WITH ORDINALITY AS l(e, i)
     WHERE l.e = jsonb_build_array(OLD.name, OLD.c_value, OLD.n_value)
     ORDER BY l.i LIMIT 1;
    IF posicao IS NULL THEN
      RETURN NULL;
    END IF;
    linhas := linhas - posicao;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    linhas := linhas || jsonb_build_array(jsonb_build_array(NEW.name, NEW.c_value, NEW.n_value));
  END IF;
  PERFORM set_config('orbex.sessao', CAST(linhas AS text), false);
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $f$;

CREATE TRIGGER orbex_session_escreve INSTEAD OF INSERT OR UPDATE OR DELETE ON orbex.orbex_session
  FOR EACH ROW EXECUTE FUNCTION orbex.sessao_escreve();

-- The note whose online posting failed last in this session (0: none), in a
-- temporary sequence of the session: setval is not undone when the failed
-- posting's transaction rolls back, where a table or a setting would be. The
-- sequence is made as the role is enabled (before any posting can fail), by
-- the role itself: a login without the role may make no temporary object.
CREATE OR REPLACE FUNCTION orbex.sessao_prepara() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  CREATE TEMPORARY SEQUENCE IF NOT EXISTS orbex_nota_pendente MINVALUE 0 START 0;
END $f$;

CREATE OR REPLACE FUNCTION orbex.sessao_nota_pendente() RETURNS numeric
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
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
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM orbex.sessao_prepara();
  PERFORM setval('pg_temp.orbex_nota_pendente', CAST(chave AS bigint), true);
END $f$;
