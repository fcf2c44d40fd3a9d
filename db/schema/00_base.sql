-- Plant database, base objects: schemas, the module's service tables and the
-- company context. Loaded as the schema owner; later files extend it.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS norda;
CREATE SCHEMA IF NOT EXISTS norda_pcp;
CREATE SCHEMA IF NOT EXISTS norda_pec;
CREATE SCHEMA IF NOT EXISTS norda_ven;
CREATE SCHEMA IF NOT EXISTS norda_fis;
CREATE SCHEMA IF NOT EXISTS norda_mat;
CREATE SCHEMA IF NOT EXISTS norda_rh;

-- The database session as a key that is never reused: process id and start time.
CREATE FUNCTION norda.session_key() RETURNS text LANGUAGE sql STABLE AS $$
    SELECT pg_backend_pid()::text || '@' || backend_start::text
      FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

-- Session hand-off rows written by the host before it attaches the module.
-- Each connection sees only the rows it wrote itself: the rows can carry
-- connection parameters and must not reach another workstation.
CREATE TABLE norda.norda_session (
    name        varchar(200) NOT NULL,
    n_value     numeric      NOT NULL,
    c_value     varchar(4000),
    session_key text         NOT NULL DEFAULT norda.session_key()
);
CREATE INDEX norda_session_key ON norda.norda_session (session_key, n_value);
ALTER TABLE norda.norda_session ENABLE ROW LEVEL SECURITY;
-- Forced: the schema owner's sessions see only their own rows too.
ALTER TABLE norda.norda_session FORCE ROW LEVEL SECURITY;
CREATE POLICY norda_session_own ON norda.norda_session
    USING (session_key = norda.session_key()) WITH CHECK (session_key = norda.session_key());

-- Temporary value lists for IN clauses, by integer key. The lists belong to
-- the database session that wrote them: two stations filling the same key
-- never see or clear each other's values.
CREATE TABLE norda.clausula_in (
    chave       integer NOT NULL,
    numero      numeric,
    data        timestamp(0),
    caracter    varchar(4000),
    session_key text    NOT NULL DEFAULT norda.session_key()
);
CREATE INDEX clausula_in_chave ON norda.clausula_in (session_key, chave);
ALTER TABLE norda.clausula_in ENABLE ROW LEVEL SECURITY;
ALTER TABLE norda.clausula_in FORCE ROW LEVEL SECURITY;
CREATE POLICY clausula_in_own ON norda.clausula_in
    USING (session_key = norda.session_key()) WITH CHECK (session_key = norda.session_key());
-- The lists of sessions that ended (their process is gone) may be read and
-- removed by the owner's clean-up routine below; a reused process id only
-- delays it.
CREATE POLICY clausula_in_ended_read ON norda.clausula_in FOR SELECT TO CURRENT_USER
    USING (split_part(session_key, '@', 1)::integer NOT IN (SELECT pid FROM pg_catalog.pg_stat_activity));
CREATE POLICY clausula_in_ended ON norda.clausula_in FOR DELETE TO CURRENT_USER
    USING (split_part(session_key, '@', 1)::integer NOT IN (SELECT pid FROM pg_catalog.pg_stat_activity));

-- Removes the value lists left by sessions that ended.
CREATE FUNCTION norda.clausula_in_limpa_sessoes_encerradas() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    DELETE FROM norda.clausula_in
     WHERE split_part(session_key, '@', 1)::integer NOT IN (SELECT pid FROM pg_catalog.pg_stat_activity)
$$;

-- Global configuration: one row.
CREATE TABLE norda.config_norda (
    id_config_norda          numeric PRIMARY KEY DEFAULT 1,
    versao_controle_estoque  numeric,
    caminho_som_erro         varchar(500),
    caminho_som_alerta       varchar(500),
    utiliza_rendimento       smallint,
    arquivo_balanca_desossa  varchar(500),
    imprimir_etq_quarteio    smallint,
    gerar_estoque_abate      varchar(1)
);

CREATE TABLE norda_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social   varchar(200) NOT NULL,
    sif            varchar(20),
    logotipo       bytea
);

-- Current company of the database session.
CREATE FUNCTION norda.pkg_norda_set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('norda.empresa', p_empresa::text, false);
END $$;

CREATE FUNCTION norda.pkg_norda_get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('norda.empresa', true), '')::numeric $$;

-- Restriction flags of database users: 1 = may not insert, update or delete.
CREATE TABLE norda.usuario_restricao (
    username  varchar(60) PRIMARY KEY,
    no_insert smallint,
    no_update smallint,
    no_delete smallint
);

CREATE FUNCTION norda.pkg_norda_get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_insert FROM norda.usuario_restricao WHERE username = session_user), 0) $$;
CREATE FUNCTION norda.pkg_norda_get_no_update() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_update FROM norda.usuario_restricao WHERE username = session_user), 0) $$;
CREATE FUNCTION norda.pkg_norda_get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT coalesce((SELECT no_delete FROM norda.usuario_restricao WHERE username = session_user), 0) $$;

-- Session language and formats. Dates keep the ISO output the module reads.
CREATE FUNCTION norda.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('IntervalStyle', 'postgres', false);
END $$;
