-- Moves every date and time of the demo plant forward by the days since it was
-- loaded (demo.carga), so that today's orders are today's again. Rows the operator
-- recorded move with the rest and keep their place among them. Runs as the
-- superuser: triggers stay quiet while dates move, in one transaction.
\set ON_ERROR_STOP on
BEGIN;
SET LOCAL session_replication_role = replica;
-- A plant loaded before the load day was kept: its most frequent planning day is that day.
CREATE SCHEMA IF NOT EXISTS demo;
CREATE TABLE IF NOT EXISTS demo.carga (dia date NOT NULL);
INSERT INTO demo.carga (dia)
SELECT COALESCE((SELECT mode() WITHIN GROUP (ORDER BY data_programacao::date) FROM norda_pcp.tabela_pcp), CURRENT_DATE)
 WHERE NOT EXISTS (SELECT 1 FROM demo.carga);
-- Made here, it belongs to the plant's owner as when it is loaded.
DO $$
DECLARE
    dono name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
BEGIN
    EXECUTE format('ALTER SCHEMA demo OWNER TO %I', dono);
    EXECUTE format('ALTER TABLE demo.carga OWNER TO %I', dono);
END
$$;
DO $$
DECLARE
    dias integer;
    t record;
BEGIN
    SELECT CURRENT_DATE - max(dia) INTO dias FROM demo.carga;
    IF dias IS NULL OR dias <= 0 THEN
        RETURN;
    END IF;
    FOR t IN
        SELECT c.table_schema, c.table_name,
               string_agg(format('%I = %I + %s', c.column_name, c.column_name,
                                 CASE WHEN c.data_type = 'date' THEN dias::text
                                      ELSE format('interval %L', dias || ' days') END), ', ') AS novos
          FROM information_schema.columns c
          JOIN information_schema.tables tb
            ON tb.table_schema = c.table_schema AND tb.table_name = c.table_name AND tb.table_type = 'BASE TABLE'
         WHERE c.table_schema LIKE 'norda%'
           AND c.data_type IN ('date', 'timestamp without time zone', 'timestamp with time zone')
         GROUP BY c.table_schema, c.table_name
    LOOP
        EXECUTE format('UPDATE %I.%I SET %s', t.table_schema, t.table_name, t.novos);
    END LOOP;
    UPDATE demo.carga SET dia = CURRENT_DATE;
    RAISE NOTICE 'demo plant moved forward by % day(s)', dias;
END
$$;
COMMIT;
