-- The suite's index function for the PostgreSQL benchmark, as the server's
-- suite database would have it: ORBEX_FIN.VALOR_INDICE(currency, date), the
-- index's value on that calendar day.
CREATE OR REPLACE FUNCTION orbex_fin.valor_indice(moeda numeric, dia timestamp) RETURNS numeric
LANGUAGE sql STABLE STRICT AS $f$
  SELECT valor FROM orbex_fin.indice_valor WHERE codigo_indice = $1 AND data_valor = date_trunc('day', $2)
$f$;
