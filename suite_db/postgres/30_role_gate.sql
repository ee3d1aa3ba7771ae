-- The suite database on PostgreSQL, part 3: the role password.
--
-- PostgreSQL has no password-protected role. Here a login user is no member
-- of orbex_user; the gatekeeper orbex_porteiro (NOLOGIN, holding orbex_user
-- WITH ADMIN OPTION and nothing else) grants it to the session's login only
-- inside the one transaction that proves the role's password, the session
-- sets the role, and the grant is revoked before that transaction commits.
-- No other transaction ever sees the membership, and a session keeps its
-- role once set (PostgreSQL checks membership when the role is set, not
-- afterwards). The proof follows SCRAM-SHA-256 (RFC 5802, RFC 7677): the
-- server keeps StoredKey and ServerKey, never the password; its challenge is
-- made for this session (its process, its login) and lives a minute; a proof
-- is taken once. Wrong proofs cost the caller a wait, leave a line in the
-- server's log and, after some in a row, lock the login out of the role for
-- a while, counted in sequences because a rolled-back transaction must not
-- undo the count.
--
-- Run by the loader as the owner; this part is made as the gatekeeper. Every
-- function here that runs with the gatekeeper's rights pins its search_path
-- (pg_temp last), names every object with its schema and reads nothing a
-- caller can create: its own schema, which nobody else may create in, and
-- pg_catalog.

SET ROLE NONE;
CREATE SCHEMA orbex_seg AUTHORIZATION orbex_porteiro;
SET ROLE orbex_porteiro;
REVOKE ALL ON SCHEMA orbex_seg FROM PUBLIC;

-- The key of the challenges' MAC: 32 random bytes made by the server, never shown.
CREATE TABLE orbex_seg.segredo (chave bytea NOT NULL);
INSERT INTO orbex_seg.segredo
SELECT decode(replace(CAST(gen_random_uuid() AS text) || CAST(gen_random_uuid() AS text), '-', ''), 'hex');

-- What the server keeps of each role's password (SCRAM's verifier).
CREATE TABLE orbex_seg.verificador (
  funcao     text PRIMARY KEY,
  sal        bytea NOT NULL,
  iteracoes  integer NOT NULL CHECK (iteracoes > 0),
  stored_key bytea NOT NULL,
  server_key bytea NOT NULL);

-- The administrator's settings (Oracle's FAILED_LOGIN_ATTEMPTS and PASSWORD_LOCK_TIME).
CREATE TABLE orbex_seg.politica (
  tentativas        integer NOT NULL CHECK (tentativas > 0),   -- wrong proofs in a row that lock the login
  bloqueio_minutos  integer NOT NULL CHECK (bloqueio_minutos >= 0),
  espera_ms         integer NOT NULL CHECK (espera_ms >= 0),   -- what each wrong proof costs its caller
  validade_segundos integer NOT NULL CHECK (validade_segundos > 0), -- how long a challenge may be answered
  iteracoes_ficticias integer NOT NULL CHECK (iteracoes_ficticias > 0)); -- told for a role that does not exist
INSERT INTO orbex_seg.politica VALUES (5, 15, 1000, 60, 20000);

-- The logins the gate counts failures for, each with two sequences of its own
-- (orbex_seg.falhas_OID, wrong proofs in a row; orbex_seg.bloqueio_OID, the
-- second, since the epoch, until which it is locked out).
CREATE TABLE orbex_seg.login (papel oid PRIMARY KEY, nome text NOT NULL);

-- Challenges answered rightly, so that a proof is taken once.
CREATE TABLE orbex_seg.nonce_usado (nonce text PRIMARY KEY, usado_em timestamptz NOT NULL);

-- Memberships granted by a proof, revoked before their transaction commits.
CREATE TABLE orbex_seg.concessao (membro oid NOT NULL);

CREATE FUNCTION orbex_seg.hmac(chave bytea, mensagem bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  k bytea := chave;
  ipad bytea;
  opad bytea;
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
  RETURN sha256(opad || sha256(ipad || mensagem));
END $f$;

CREATE FUNCTION orbex_seg.xor(a bytea, b bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r bytea := a;
BEGIN
  FOR i IN 0..length(a) - 1 LOOP
    r := set_byte(r, i, get_byte(a, i) # get_byte(b, i));
  END LOOP;
  RETURN r;
END $f$;

CREATE FUNCTION orbex_seg.b64(b bytea) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $f$
  SELECT translate(encode($1, 'base64'), E'\n', '')
$f$;

-- A name as SCRAM writes it, and back.
CREATE FUNCTION orbex_seg.sasl_nome(nome text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $f$
  SELECT replace(replace($1, '=', '=3D'), ',', '=2C')
$f$;

CREATE FUNCTION orbex_seg.agora() RETURNS bigint
LANGUAGE sql VOLATILE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT CAST(floor(extract(epoch FROM clock_timestamp())) AS bigint)
$f$;

-- The server's part of a challenge, made for this session, this role and this
-- client nonce at second `instante`: the second (12 digits), '.', a MAC.
CREATE FUNCTION orbex_seg.nonce_servidor(funcao text, cnonce text, instante bigint) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT lpad(CAST($3 AS text), 12, '0') || '.' ||
         orbex_seg.b64(substring(orbex_seg.hmac(s.chave, convert_to(concat_ws('|', 'desafio', pg_backend_pid(),
                                                session_user, upper($1), $2, $3), 'UTF8')) FROM 1 FOR 18))
    FROM orbex_seg.segredo s
$f$;

-- Salt and iterations told for a role: its own, or made-up ones, the same
-- every time for the same name, so the answer does not tell whether it exists.
CREATE FUNCTION orbex_seg.sal_e_iteracoes(funcao text, OUT sal bytea, OUT iteracoes integer)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT COALESCE(v.sal, substring(orbex_seg.hmac(s.chave, convert_to('sal|' || upper($1), 'UTF8')) FROM 1 FOR 16)),
         COALESCE(v.iteracoes, p.iteracoes_ficticias)
    FROM orbex_seg.segredo s CROSS JOIN orbex_seg.politica p
    LEFT JOIN orbex_seg.verificador v ON v.funcao = upper($1)
$f$;

-- Refuses the session's login while it is locked out.
CREATE FUNCTION orbex_seg.confere_bloqueio() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  oid_login oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = session_user);
  ate bigint;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM orbex_seg.login l WHERE l.papel = oid_login) THEN
    RETURN;
  END IF;
  EXECUTE format('SELECT last_value FROM orbex_seg.%I', 'bloqueio_' || oid_login) INTO ate;
  IF ate > orbex_seg.agora() THEN
    RAISE EXCEPTION 'ORA-28000: a conta está bloqueada' USING ERRCODE = '28000';
  END IF;
END $f$;

-- A wrong proof: counted (also when the caller's transaction rolls back),
-- told to the server's log without a secret, paid for with a wait.
CREATE FUNCTION orbex_seg.recusa(funcao text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  oid_login oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = session_user);
  p orbex_seg.politica;
  seguidas bigint;
BEGIN
  SELECT * INTO p FROM orbex_seg.politica LIMIT 1;
  IF EXISTS (SELECT 1 FROM orbex_seg.login l WHERE l.papel = oid_login) THEN
    seguidas := nextval(format('orbex_seg.%I', 'falhas_' || oid_login));
    IF seguidas >= p.tentativas THEN
      PERFORM setval(format('orbex_seg.%I', 'bloqueio_' || oid_login), orbex_seg.agora() + 60 * p.bloqueio_minutos);
      PERFORM setval(format('orbex_seg.%I', 'falhas_' || oid_login), 1, false);
      RAISE LOG 'orbex: o login % está bloqueado para funções por % minutos após % provas erradas seguidas',
        session_user, p.bloqueio_minutos, seguidas;
    END IF;
  END IF;
  RAISE LOG 'orbex: prova errada da senha da função % pelo login % (processo %)',
    upper(funcao), session_user, pg_backend_pid();
  PERFORM pg_sleep(p.espera_ms / 1000.0);
  RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a função ''%''', upper(funcao) USING ERRCODE = '28P01';
END $f$;

-- SCRAM's first step: client_first is "n=NAME,r=CLIENT_NONCE"; the answer is
-- "r=CLIENT_NONCE SERVER_NONCE,s=SALT,i=ITERATIONS".
CREATE FUNCTION orbex_seg.desafio(client_first text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  partes text[] := regexp_match(client_first, '^n=([^,]{1,128}),r=([\x21-\x2b\x2d-\x7e]{16,64})$');
  funcao text;
  s record;
BEGIN
  IF partes IS NULL THEN
    RAISE EXCEPTION 'ORA-01979: desafio mal formado' USING ERRCODE = '28P01';
  END IF;
  funcao := replace(replace(partes[1], '=2C', ','), '=3D', '=');
  PERFORM orbex_seg.confere_bloqueio();
  SELECT * INTO s FROM orbex_seg.sal_e_iteracoes(funcao);
  RETURN 'r=' || partes[2] || orbex_seg.nonce_servidor(funcao, partes[2], orbex_seg.agora()) ||
         ',s=' || orbex_seg.b64(s.sal) || ',i=' || s.iteracoes;
END $f$;

-- SCRAM's second step: client_final is "c=biws,r=NONCE,p=PROOF". Right, the
-- role is granted to the session's login until the end of this transaction
-- and the answer is "v=SERVER_SIGNATURE"; wrong, it raises ORA-01979.
CREATE FUNCTION orbex_seg.prova(funcao text, client_final text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  -- The nonce is the client's part, then the server's: 12 digits, '.', 24 characters.
  partes text[] := regexp_match(client_final,
    '^c=biws,r=([\x21-\x2b\x2d-\x7e]{16,64})([0-9]{12})(\.[A-Za-z0-9+/]{24}),p=([A-Za-z0-9+/]{43}=)$');
  nonce_total text;
  instante bigint;
  verificador orbex_seg.verificador;
  s record;
  auth bytea;
  validade integer := (SELECT p.validade_segundos FROM orbex_seg.politica p LIMIT 1);
  oid_login oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = session_user);
BEGIN
  PERFORM orbex_seg.confere_bloqueio();
  IF partes IS NULL OR funcao IS NULL THEN
    PERFORM orbex_seg.recusa(coalesce(funcao, ''));
  END IF;
  nonce_total := partes[1] || partes[2] || partes[3];
  instante := CAST(partes[2] AS bigint);
  SELECT * INTO verificador FROM orbex_seg.verificador x WHERE x.funcao = upper(prova.funcao);
  SELECT * INTO s FROM orbex_seg.sal_e_iteracoes(prova.funcao);
  -- The same work whether or not the role exists: only then the verdict.
  auth := convert_to('n=' || orbex_seg.sasl_nome(prova.funcao) || ',r=' || partes[1] || ',' ||
                     'r=' || nonce_total || ',s=' || orbex_seg.b64(s.sal) || ',i=' || s.iteracoes || ',' ||
                     'c=biws,r=' || nonce_total, 'UTF8');
  IF partes[2] || partes[3] IS DISTINCT FROM orbex_seg.nonce_servidor(prova.funcao, partes[1], instante)
     OR orbex_seg.agora() - instante NOT BETWEEN 0 AND validade
     OR verificador.stored_key IS NULL
     OR sha256(orbex_seg.xor(decode(partes[4], 'base64'), orbex_seg.hmac(verificador.stored_key, auth)))
        <> verificador.stored_key
     OR EXISTS (SELECT 1 FROM orbex_seg.nonce_usado u WHERE u.nonce = nonce_total) THEN
    PERFORM orbex_seg.recusa(prova.funcao);
  END IF;
  DELETE FROM orbex_seg.nonce_usado u WHERE u.usado_em < clock_timestamp() - make_interval(secs => 2 * validade);
  INSERT INTO orbex_seg.nonce_usado VALUES (nonce_total, clock_timestamp());
  IF EXISTS (SELECT 1 FROM orbex_seg.login l WHERE l.papel = oid_login) THEN
    PERFORM setval(format('orbex_seg.%I', 'falhas_' || oid_login), 1, false);
  END IF;
  EXECUTE format('GRANT %I TO %I', lower(verificador.funcao), session_user);
  INSERT INTO orbex_seg.concessao VALUES (oid_login);
  RETURN 'v=' || orbex_seg.b64(orbex_seg.hmac(verificador.server_key, auth));
END $f$;

-- Takes back what prova granted to the session's login; also run at the
-- commit of every transaction that granted something, whoever called prova.
CREATE FUNCTION orbex_seg.revoga(membro oid) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  g record;
BEGIN
  FOR g IN SELECT r.rolname AS funcao, m.rolname AS login
             FROM pg_catalog.pg_auth_members a
             JOIN pg_catalog.pg_roles r ON r.oid = a.roleid
             JOIN pg_catalog.pg_roles m ON m.oid = a.member
            WHERE a.member = membro AND r.rolname IN (SELECT lower(v.funcao) FROM orbex_seg.verificador v) LOOP
    EXECUTE format('REVOKE %I FROM %I', g.funcao, g.login);
  END LOOP;
  DELETE FROM orbex_seg.concessao c WHERE c.membro = revoga.membro;
END $f$;

CREATE FUNCTION orbex_seg.fim() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  SELECT orbex_seg.revoga(r.oid) FROM pg_catalog.pg_roles r WHERE r.rolname = session_user
$f$;

CREATE FUNCTION orbex_seg.revoga_ao_fim() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM orbex_seg.revoga(NEW.membro);
  RETURN NULL;
END $f$;

CREATE CONSTRAINT TRIGGER concessao_ate_o_commit AFTER INSERT ON orbex_seg.concessao
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orbex_seg.revoga_ao_fim();

-- The administrator registers each login (the loader does it for the demo's):
-- its counters of wrong proofs.
CREATE FUNCTION orbex_seg.registra_login(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  oid_login oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = nome AND r.rolcanlogin);
BEGIN
  IF oid_login IS NULL THEN
    RAISE EXCEPTION 'ORA-01918: o login % não existe', nome;
  END IF;
  EXECUTE format('CREATE SEQUENCE IF NOT EXISTS orbex_seg.%I', 'falhas_' || oid_login);
  EXECUTE format('CREATE SEQUENCE IF NOT EXISTS orbex_seg.%I MINVALUE 0 START 0', 'bloqueio_' || oid_login);
  INSERT INTO orbex_seg.login AS l VALUES (oid_login, nome) ON CONFLICT (papel) DO UPDATE SET nome = EXCLUDED.nome;
END $f$;

-- The administrator lets a locked-out login try again at once.
CREATE FUNCTION orbex_seg.desbloqueia_login(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  oid_login oid := (SELECT l.papel FROM orbex_seg.login l WHERE l.nome = desbloqueia_login.nome);
BEGIN
  IF oid_login IS NULL THEN
    RAISE EXCEPTION 'ORA-01918: o login % não está registrado', nome;
  END IF;
  PERFORM setval(format('orbex_seg.%I', 'bloqueio_' || oid_login), 0);
  PERFORM setval(format('orbex_seg.%I', 'falhas_' || oid_login), 1, false);
END $f$;

-- Sets the verifier of a role, as the loader computes it from the password's
-- salted hash (the password itself never reaches the server).
CREATE FUNCTION orbex_seg.define_verificador(funcao text, sal bytea, iteracoes integer,
                                             stored_key bytea, server_key bytea) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  INSERT INTO orbex_seg.verificador VALUES (upper($1), $2, $3, $4, $5)
  ON CONFLICT (funcao) DO UPDATE SET sal = EXCLUDED.sal, iteracoes = EXCLUDED.iteracoes,
                                     stored_key = EXCLUDED.stored_key, server_key = EXCLUDED.server_key
$f$;

-- A login may ask for a challenge and answer it; everything else is the gatekeeper's.
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA orbex_seg FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orbex_seg.desafio(text), orbex_seg.prova(text, text), orbex_seg.fim() TO PUBLIC;
GRANT USAGE ON SCHEMA orbex_seg TO PUBLIC;

-- The front end's hooks for SET ROLE ... IDENTIFIED BY (replacing its empty
-- ones), with the caller's rights: the role is set by the session itself,
-- which PostgreSQL does not allow inside a definer function.
SET ROLE orbex_owner;
CREATE OR REPLACE FUNCTION orasql.set_role_challenge(client_first text) RETURNS text
LANGUAGE sql SET search_path = pg_catalog, pg_temp AS $f$ SELECT orbex_seg.desafio($1) $f$;

CREATE OR REPLACE FUNCTION orasql.set_role_proof(role text, client_final text) RETURNS text
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  resposta text := orbex_seg.prova(role, client_final);
BEGIN
  PERFORM set_config('role', lower(role), false);
  PERFORM orbex_seg.fim();
  -- The session's own objects, made by the role now that it is the session's.
  PERFORM orbex.sessao_prepara();
  RETURN resposta;
END $f$;
