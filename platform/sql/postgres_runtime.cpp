// The schema `orasql` of a PostgreSQL database: SQL functions where they can
// be inlined into the statement (PostgreSQL then plans them like native
// expressions), PL/pgSQL where Oracle's rules need steps or raise errors.
// Oracle's errors keep their ORA- numbers in the message, as on SQLite.
#include "platform/sql/postgres_runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/sql/nls.h"
#include "platform/sql/runtime.h"

namespace orasql {
namespace {

constexpr const char* kVersionComment = "orasql run-time functions, version ";

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The letters outside ASCII that the front end's UPPER and LOWER change, as
// the two strings of a translate(): the same table the SQLite run time uses.
void CaseTables(bool to_upper, std::string& from, std::string& to) {
  for (char32_t cp = 0xC0; cp < 0x500; ++cp) {
    std::string letter;
    AppendUtf8(cp, letter);
    const std::string mapped = to_upper ? UpperText(letter) : LowerText(letter);
    if (mapped == letter) continue;
    from += letter;
    to += mapped;
  }
}

const char* const kScript = R"sql(
SELECT pg_advisory_xact_lock(7170524031);
CREATE SCHEMA IF NOT EXISTS orasql;

-- Conversions: text read as Oracle reads it, with Oracle's errors.
CREATE OR REPLACE FUNCTION orasql.to_number(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
BEGIN
  IF t ~ '^[ \t]*[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?[ \t]*$' THEN
    RETURN CAST(btrim(t, E' \t') AS numeric);
  END IF;
  IF btrim(t, E' \t') = '' THEN
    RETURN NULL;
  END IF;
  RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
END $f$;
CREATE OR REPLACE FUNCTION orasql.to_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT $1 $f$;

-- Text to a date without a format: ISO, or the session's day-first format.
CREATE OR REPLACE FUNCTION orasql.to_date(t text) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
BEGIN
  IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2}([.][0-9]*)?)?)?$' THEN
    RETURN date_trunc('second', CAST(t AS timestamp));
  END IF;
  IF t ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}( [0-9]{1,2}:[0-9]{2}(:[0-9]{2})?)?$' THEN
    RETURN CAST(to_timestamp(t, 'DD/MM/YYYY HH24:MI:SS') AS timestamp);
  END IF;
  IF btrim(t) = '' THEN
    RETURN NULL;
  END IF;
  RAISE EXCEPTION 'ORA-01861: literal does not match format string' USING ERRCODE = '22007';
END $f$;
CREATE OR REPLACE FUNCTION orasql.to_date(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT $1 $f$;
CREATE OR REPLACE FUNCTION orasql.to_date(t text, f text) RETURNS timestamp
LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $f$ SELECT CAST(to_timestamp($1, $2) AS timestamp(0)) $f$;

-- A number as text without a format: the shortest decimal, no leading zero (0.5 is .5).
CREATE OR REPLACE FUNCTION orasql.num_to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT regexp_replace(CAST(trim_scale($1) AS text), '^(-?)0[.]', '\1.')
$f$;
-- With a picture: PostgreSQL's to_char follows Oracle's, except that too many
-- digits fill the whole width with '#' in Oracle.
-- G and D give ',' and '.' (lc_numeric is C): the session's characters replace them.
CREATE OR REPLACE FUNCTION orasql.num_to_char(n numeric, f text) RETURNS text
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  r text := to_char(n, f);
BEGIN
  IF strpos(r, '#') > 0 THEN
    RETURN repeat('#', length(regexp_replace(upper(f), 'FM|S|MI', '', 'g')) + 1);
  END IF;
  IF upper(f) ~ '[GD]' THEN
    r := translate(r, ',.', orasql.nls_group_decimal());
  END IF;
  RETURN NULLIF(r, '');
END $f$;
CREATE OR REPLACE FUNCTION orasql.date_to_char(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT to_char($1, 'DD/MM/YYYY') $f$;
CREATE OR REPLACE FUNCTION orasql.date_to_char(d timestamp, f text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT NULLIF(to_char($1, $2), '') $f$;
CREATE OR REPLACE FUNCTION orasql.to_char(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT $1 $f$;
CREATE OR REPLACE FUNCTION orasql.to_char(t text, f text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT orasql.num_to_char(orasql.to_number($1), $2) $f$;

-- SYSDATE: the server's clock in whole seconds, moved by the session's
-- setting orasql.clock_offset (seconds), as of the start of the statement.
CREATE OR REPLACE FUNCTION orasql.sysdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
  SELECT date_trunc('second', CAST(statement_timestamp() AS timestamp)
         + make_interval(secs => CAST(COALESCE(NULLIF(current_setting('orasql.clock_offset', true), ''), '0') AS double precision)))
$f$;
-- USER: the user the session logged in as, in Oracle's upper case.
CREATE OR REPLACE FUNCTION orasql.username() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CAST(upper(session_user) AS text) $f$;
-- SET ROLE ... IDENTIFIED BY: the front end proves the password with
-- SCRAM-SHA-256's exchange through these two hooks and never sends it. Here a
-- database checks no role password (the challenge is NULL); the suite's
-- database replaces them. Made only where there are none, so a later version
-- of this script keeps the database's own check. The hook of earlier
-- versions took the password itself and goes.
DROP FUNCTION IF EXISTS orasql.set_role(text, text);
DO $d$
BEGIN
  IF to_regprocedure('orasql.set_role_challenge(text)') IS NULL THEN
    CREATE FUNCTION orasql.set_role_challenge(client_first text) RETURNS text
    LANGUAGE sql AS $f$ SELECT CAST(NULL AS text) $f$;
  END IF;
  IF to_regprocedure('orasql.set_role_proof(text,text)') IS NULL THEN
    CREATE FUNCTION orasql.set_role_proof(role text, client_final text) RETURNS text
    LANGUAGE sql AS $f$ SELECT CAST(NULL AS text) $f$;
  END IF;
END $d$;

-- Arithmetic.
CREATE OR REPLACE FUNCTION orasql.div(a numeric, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
BEGIN
  IF b = 0 THEN
    RAISE EXCEPTION 'ORA-01476: divisor is equal to zero' USING ERRCODE = '22012';
  END IF;
  RETURN a / b;
END $f$;
-- An error of Oracle's raised from inside a statement (a CONNECT BY loop, ...).
CREATE OR REPLACE FUNCTION orasql.raise(message text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $f$ BEGIN RAISE EXCEPTION '%', message; END $f$;
CREATE OR REPLACE FUNCTION orasql.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT CASE WHEN $2 = 0 THEN $1 ELSE mod($1, $2) END $f$;

-- Dates: days as numbers, months as Oracle counts them.
CREATE OR REPLACE FUNCTION orasql.date_add(d timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT CAST($1 + CAST($2 AS double precision) * interval '1 day' AS timestamp(0))
$f$;
CREATE OR REPLACE FUNCTION orasql.date_diff(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT EXTRACT(EPOCH FROM ($1 - $2)) / 86400 $f$;
CREATE OR REPLACE FUNCTION orasql.trunc_date(d timestamp, f text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
BEGIN
  CASE upper(f)
    WHEN 'DD', 'DDD', 'J' THEN RETURN date_trunc('day', d);
    WHEN 'MM', 'MON', 'MONTH' THEN RETURN date_trunc('month', d);
    WHEN 'YYYY', 'YEAR', 'YY', 'RR', 'Y' THEN RETURN date_trunc('year', d);
    WHEN 'Q' THEN RETURN date_trunc('quarter', d);
    WHEN 'HH', 'HH24' THEN RETURN date_trunc('hour', d);
    WHEN 'MI' THEN RETURN date_trunc('minute', d);
    WHEN 'D', 'DY', 'DAY' THEN RETURN date_trunc('day', d) - CAST(EXTRACT(DOW FROM d) AS integer) * interval '1 day';
    ELSE RAISE EXCEPTION 'ORA-01898: too many precision specifiers' USING ERRCODE = '22007';
  END CASE;
END $f$;
CREATE OR REPLACE FUNCTION orasql.last_day(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT date_trunc('month', $1) + interval '1 month' - interval '1 day' + ($1 - date_trunc('day', $1))
$f$;
CREATE OR REPLACE FUNCTION orasql.add_months(d timestamp, n numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT CASE WHEN date_trunc('day', $1) = date_trunc('day', orasql.last_day($1))
              THEN orasql.last_day($1 + CAST(trunc($2) AS integer) * interval '1 month')
              ELSE $1 + CAST(trunc($2) AS integer) * interval '1 month' END
$f$;
CREATE OR REPLACE FUNCTION orasql.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT (EXTRACT(YEAR FROM $1) - EXTRACT(YEAR FROM $2)) * 12 + EXTRACT(MONTH FROM $1) - EXTRACT(MONTH FROM $2)
         + CASE WHEN EXTRACT(DAY FROM $1) = EXTRACT(DAY FROM $2)
                  OR (date_trunc('day', $1) = date_trunc('day', orasql.last_day($1))
                      AND date_trunc('day', $2) = date_trunc('day', orasql.last_day($2))) THEN 0
                ELSE (EXTRACT(DAY FROM $1) - EXTRACT(DAY FROM $2)
                      + EXTRACT(EPOCH FROM ($1 - date_trunc('day', $1))) / 86400
                      - EXTRACT(EPOCH FROM ($2 - date_trunc('day', $2))) / 86400) / 31 END
$f$;

-- Text: Oracle's SUBSTR (0 is 1, negative counts from the end, an empty result is NULL) and padding.
CREATE OR REPLACE FUNCTION orasql.substr(t text, s numeric, l numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  n integer := length(t);
  p bigint := trunc(s);
  k bigint := trunc(l);
BEGIN
  IF p = 0 THEN p := 1; END IF;
  IF p < 0 THEN p := n + p + 1; END IF;
  IF p < 1 OR p > n OR k < 1 THEN RETURN NULL; END IF;
  RETURN NULLIF(substr(t, CAST(p AS integer), CAST(LEAST(k, n) AS integer)), '');
END $f$;
CREATE OR REPLACE FUNCTION orasql.substr(t text, s numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT orasql.substr($1, $2, length($1)) $f$;
CREATE OR REPLACE FUNCTION orasql.lpad(t text, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT NULLIF(lpad($1, CAST(trunc($2) AS integer), $3), '') $f$;
CREATE OR REPLACE FUNCTION orasql.rpad(t text, n numeric, f text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT NULLIF(rpad($1, CAST(trunc($2) AS integer), $3), '') $f$;

-- INSTR from a position (negative: backwards from the end), the n-th occurrence.
CREATE OR REPLACE FUNCTION orasql.instr(t text, s text, p numeric, o numeric DEFAULT 1) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  n bigint := length(t);
  m bigint := length(s);
  pos bigint := trunc(p);
  remaining bigint := trunc(o);
  k bigint;
BEGIN
  IF remaining < 1 THEN
    RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', remaining USING ERRCODE = '22003';
  END IF;
  IF pos = 0 THEN RETURN 0; END IF;
  IF pos > 0 THEN
    k := pos;
    WHILE k + m - 1 <= n LOOP
      IF substr(t, CAST(k AS integer), CAST(m AS integer)) = s THEN
        remaining := remaining - 1;
        IF remaining = 0 THEN RETURN k; END IF;
      END IF;
      k := k + 1;
    END LOOP;
  ELSE
    k := LEAST(n + pos + 1, n - m + 1);
    WHILE k >= 1 LOOP
      IF substr(t, CAST(k AS integer), CAST(m AS integer)) = s THEN
        remaining := remaining - 1;
        IF remaining = 0 THEN RETURN k; END IF;
      END IF;
      k := k - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $f$;
-- CHR and ASCII: codes are the UTF-8 bytes of the character, read big-endian.
CREATE OR REPLACE FUNCTION orasql.chr(n numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  code bigint := trunc(n);
  hex text;
BEGIN
  IF code < 0 OR code > 4294967295 THEN
    RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', n USING ERRCODE = '22003';
  END IF;
  hex := to_hex(code);
  IF length(hex) % 2 = 1 THEN hex := '0' || hex; END IF;
  RETURN convert_from(decode(hex, 'hex'), 'UTF8');
EXCEPTION WHEN character_not_in_repertoire OR untranslatable_character THEN
  RAISE EXCEPTION 'CHR(%) is no character of the database''s character set (UTF-8)', code USING ERRCODE = '22021';
END $f$;
CREATE OR REPLACE FUNCTION orasql.ascii(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$
  SELECT CAST(CAST(CAST('x' || lpad(encode(convert_to(substr($1, 1, 1), 'UTF8'), 'hex'), 16, '0') AS bit(64)) AS bigint) AS numeric)
$f$;
-- CAST to NUMBER(p,s) and to text of a length, with Oracle's errors.
CREATE OR REPLACE FUNCTION orasql.cast_number(x numeric, p integer, s integer) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  r numeric := round(x, s);
BEGIN
  IF abs(r) >= power(10::numeric, p - s) THEN
    RAISE EXCEPTION 'ORA-01438: value larger than specified precision allowed for this column' USING ERRCODE = '22003';
  END IF;
  RETURN r;
END $f$;
CREATE OR REPLACE FUNCTION orasql.cast_text(t text, n integer, padded integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
BEGIN
  IF length(t) > n THEN
    RAISE EXCEPTION 'ORA-25137: Data value out of range' USING ERRCODE = '22001';
  END IF;
  RETURN CASE WHEN padded = 1 THEN rpad(t, n) ELSE t END;
END $f$;

-- The session's NLS settings (orasql::SetSessionNls, or set_config by the suite's SET_NLS_PARAMETERS).
CREATE OR REPLACE FUNCTION orasql.nls_numeric_characters() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
  SELECT COALESCE(NULLIF(current_setting('orasql.nls_numeric_characters', true), ''), '.,')
$f$;
-- The group character, then the decimal one: what translate() puts for to_char's ',' and '.'.
CREATE OR REPLACE FUNCTION orasql.nls_group_decimal() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
  SELECT substr(n, 2, 1) || substr(n, 1, 1) FROM (SELECT orasql.nls_numeric_characters() AS n) s
$f$;
CREATE OR REPLACE FUNCTION orasql.nls_portuguese() RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
  SELECT COALESCE(current_setting('orasql.nls_date_language', true), '') = 'PORTUGUESE'
$f$;
-- TO_NUMBER(text, picture): the text must fit the picture (ORA-01722); G and D are the session's characters.
CREATE OR REPLACE FUNCTION orasql.to_number(t text, f text) RETURNS numeric
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  nls text := orasql.nls_numeric_characters();
  pic text := regexp_replace(upper(f), '^FM', '');
  g text := CASE WHEN strpos(pic, 'G') > 0 THEN substr(nls, 2, 1) ELSE ',' END;
  d text := CASE WHEN strpos(pic, 'D') > 0 THEN substr(nls, 1, 1) ELSE '.' END;
  s text := btrim(t, ' ');
  negative boolean := false;
  point integer;
  whole text;
  fraction text := '';
  places integer;
  decimals integer := 0;
BEGIN
  IF pic ~ '(MI|S)$' THEN
    IF right(s, 1) IN ('-', '+') THEN negative := right(s, 1) = '-'; s := left(s, -1); END IF;
  ELSIF left(s, 1) IN ('-', '+') THEN
    negative := left(s, 1) = '-';
    s := substr(s, 2);
  END IF;
  pic := regexp_replace(regexp_replace(pic, '^S', ''), '(S|MI)$', '');
  IF left(pic, 1) = '$' THEN
    pic := substr(pic, 2);
    IF left(s, 1) = '$' THEN s := substr(s, 2); END IF;
  END IF;
  point := GREATEST(strpos(pic, '.'), strpos(pic, 'D'));
  IF point > 0 AND strpos(s, d) > 0 THEN
    whole := left(s, strpos(s, d) - 1);
    fraction := substr(s, strpos(s, d) + 1);
  ELSE
    whole := s;
  END IF;
  IF left(whole, 1) = g THEN whole := 'x'; END IF;
  whole := replace(whole, g, '');
  IF point > 0 THEN
    places := length(regexp_replace(left(pic, point - 1), '[^09]', '', 'g'));
    decimals := length(regexp_replace(substr(pic, point + 1), '[^09]', '', 'g'));
  ELSE
    places := length(regexp_replace(pic, '[^09]', '', 'g'));
  END IF;
  IF whole !~ '^[0-9]*$' OR fraction !~ '^[0-9]*$' OR whole || fraction = ''
     OR length(whole) > places OR length(fraction) > decimals THEN
    RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
  END IF;
  RETURN trim_scale(CAST(COALESCE(NULLIF(whole, ''), '0') || '.' || COALESCE(NULLIF(fraction, ''), '0') AS numeric))
         * CASE WHEN negative THEN -1 ELSE 1 END;
END $f$;
)sql"
R"sql(
)sql";

// ARRAY['JANUARY', ...] of the names of a language: the tables the SQLite run time uses.
std::string NameArray(DateLanguage language, bool months, bool abbreviated) {
  std::string out = "ARRAY[";
  for (int k = 1; k <= (months ? 12 : 7); ++k)
    out += std::string(k > 1 ? ", " : "") + "'" +
           (months ? MonthName(language, k, abbreviated) : DayName(language, k, abbreviated)) + "'";
  return out + "]";
}

// The session language's names of months and days: TO_CHAR's MON, MONTH, DY,
// DAY, NEXT_DAY, and TO_DATE reading them (as English names, which PostgreSQL reads).
std::string NameFunctions() {
  const auto names = [](bool months, bool abbreviated) {
    return "CASE WHEN orasql.nls_portuguese() THEN " + NameArray(DateLanguage::Portuguese, months, abbreviated) +
           " ELSE " + NameArray(DateLanguage::English, months, abbreviated) + " END";
  };
  std::string sql = R"sql(
CREATE OR REPLACE FUNCTION orasql.date_name(d timestamp, element text, fill boolean) RETURNS text
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  e text := upper(element);
  r text;
  width integer;
BEGIN
  IF e = 'MON' THEN r := ()sql" + names(true, true) + R"sql()[CAST(EXTRACT(MONTH FROM d) AS integer)];
  ELSIF e = 'MONTH' THEN r := ()sql" + names(true, false) + R"sql()[CAST(EXTRACT(MONTH FROM d) AS integer)];
  ELSIF e = 'DY' THEN r := ()sql" + names(false, true) + R"sql()[CAST(EXTRACT(DOW FROM d) AS integer) + 1];
  ELSE r := ()sql" + names(false, false) + R"sql()[CAST(EXTRACT(DOW FROM d) AS integer) + 1];
  END IF;
  -- MONTH, Month or month as the element is written.
  IF length(element) > 1 AND substr(element, 2, 1) BETWEEN 'A' AND 'Z' THEN NULL;
  ELSIF substr(element, 1, 1) BETWEEN 'A' AND 'Z' THEN r := left(r, 1) || orasql.lower(substr(r, 2));
  ELSE r := orasql.lower(r);
  END IF;
  width := CASE WHEN e = 'MONTH' THEN )sql" + std::to_string(NameWidth(DateLanguage::Portuguese, true)) +
                    R"sql( WHEN e = 'DAY' AND orasql.nls_portuguese() THEN )sql" +
                    std::to_string(NameWidth(DateLanguage::Portuguese, false)) + R"sql( WHEN e = 'DAY' THEN )sql" +
                    std::to_string(NameWidth(DateLanguage::English, false)) + R"sql( ELSE 0 END;
  IF NOT fill AND length(r) < width THEN r := rpad(r, width); END IF;
  RETURN r;
END $f$;
CREATE OR REPLACE FUNCTION orasql.next_day(d timestamp, name text) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  wanted text := orasql.upper(btrim(name));
  full_names text[] := )sql" + names(false, false) + R"sql(;
  short_names text[] := )sql" + names(false, true) + R"sql(;
BEGIN
  FOR i IN 1..7 LOOP
    IF wanted = full_names[i] OR wanted = short_names[i] THEN
      RETURN d + ((i - 1 - CAST(EXTRACT(DOW FROM d) AS integer) + 6) % 7 + 1) * interval '1 day';
    END IF;
  END LOOP;
  RAISE EXCEPTION 'ORA-01846: not a valid day of the week' USING ERRCODE = '22007';
END $f$;
CREATE OR REPLACE FUNCTION orasql.english_names(t text) RETURNS text
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  r text := orasql.upper(t);
  names text[] := )sql" + NameArray(DateLanguage::Portuguese, true, false) + " || " +
                    NameArray(DateLanguage::Portuguese, false, false) + " || " +
                    NameArray(DateLanguage::Portuguese, true, true) + " || " +
                    NameArray(DateLanguage::Portuguese, false, true) + R"sql(;
  english text[] := )sql" + NameArray(DateLanguage::English, true, false) + " || " +
                    NameArray(DateLanguage::English, false, false) + " || " +
                    NameArray(DateLanguage::English, true, true) + " || " +
                    NameArray(DateLanguage::English, false, true) + R"sql(;
BEGIN
  IF NOT orasql.nls_portuguese() THEN RETURN t; END IF;
  -- Full names first, so that an abbreviation is not found inside one.
  FOR i IN 1..array_length(names, 1) LOOP
    r := regexp_replace(r, '(^|[^A-Z])' || names[i] || '($|[^A-Z])', '\1' || english[i] || '\2', 'g');
  END LOOP;
  RETURN r;
END $f$;
)sql";
  return sql;
}

}  // namespace

std::string PostgresRuntimeScript() {
  std::string lower_letters, upper_letters, upper_from, lower_from;
  CaseTables(true, lower_letters, upper_letters);
  CaseTables(false, upper_from, lower_from);
  std::string script = "BEGIN;\n";
  script += kScript;
  // Case of accented letters by the front end's own table, whatever the database's locale knows.
  script += "CREATE OR REPLACE FUNCTION orasql.upper(t text) RETURNS text\n"
            "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT translate(upper($1), '" +
            lower_letters + "', '" + upper_letters + "') $f$;\n";
  script += "CREATE OR REPLACE FUNCTION orasql.lower(t text) RETURNS text\n"
            "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT translate(lower($1), '" +
            upper_from + "', '" + lower_from + "') $f$;\n";
  script += R"sql(
-- INITCAP: a letter after anything but a letter or digit is a capital, the others small.
CREATE OR REPLACE FUNCTION orasql.initcap(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$
DECLARE
  out text := '';
  c text;
  word_start boolean := true;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(t, '') LOOP
    out := out || CASE WHEN word_start THEN orasql.upper(c) ELSE orasql.lower(c) END;
    word_start := NOT (orasql.upper(c) <> orasql.lower(c) OR c BETWEEN '0' AND '9');
  END LOOP;
  RETURN NULLIF(out, '');
END $f$;
)sql";
  script += NameFunctions();
  script += "COMMENT ON SCHEMA orasql IS '" + std::string(kVersionComment) + std::to_string(kPostgresRuntimeVersion) +
            "';\nCOMMIT;\n";
  return script;
}

void PreparePostgresConnection(dbe::Connection& connection) {
  int installed = 0;
  {
    auto check = connection.Prepare("SELECT obj_description(to_regnamespace('orasql'), 'pg_namespace')");
    if (check->Step()) {
      const dbe::Value comment = check->ColumnValue(0);
      const std::string prefix = kVersionComment;
      if (!comment.IsNull() && comment.AsString().rfind(prefix, 0) == 0)
        installed = std::atoi(comment.AsString().c_str() + prefix.size());
    }
  }
  // A newer front end may have installed a later version: it is kept, its functions are a superset.
  if (installed < kPostgresRuntimeVersion) {
    try {
      connection.ExecuteScript(PostgresRuntimeScript());
    } catch (...) {
      connection.ExecuteScript("ROLLBACK");
      throw;
    }
  }
  double offset = 0;
  if (auto text = connection.Params().Find("SERVER CLOCK OFFSET"); text && !text->empty()) {
    char* end = nullptr;
    offset = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0' || !std::isfinite(offset))
      throw dbe::DatabaseError(dbe::kErrTranslation, "SERVER CLOCK OFFSET '" + *text + "' is not a number of seconds");
  }
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%.3f", offset);
  // Dates in text are read day first (the suite's DD/MM/YYYY), numbers written with '.'.
  connection.ExecuteScript(std::string("SET DateStyle = 'ISO, DMY'; SET lc_numeric = 'C'; "
                                       "SET standard_conforming_strings = on; SET orasql.clock_offset = '") +
                           seconds + "'");
}

}  // namespace orasql
