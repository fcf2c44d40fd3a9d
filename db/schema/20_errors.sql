-- Friendly error messages and the accounting-inconsistency list.
-- The module's error window asks norda.pkg_erro_mensagem_erro for the text it
-- shows the operator; the technical text stays available for copying.
SET client_min_messages = warning;

-- Portuguese messages for known error texts.
--   TIPO  UNIQUE, FOREIGN_KEY (insert/update of a child), FOREIGN_KEY_DELETE
--         (delete/update of a parent), CHECK, NOT_NULL: CHAVE is the constraint
--         (for NOT_NULL the column) it applies to, or null for the kind's generic text;
--         TEXTO: CHAVE is a fragment searched in the error text (case ignored).
--   MENSAGEM may hold %1 (constraint or column) and %2 (table).
CREATE TABLE norda.erro_mensagem (
    id_erro_mensagem serial PRIMARY KEY,
    tipo             varchar(20)   NOT NULL
        CHECK (tipo IN ('UNIQUE', 'FOREIGN_KEY', 'FOREIGN_KEY_DELETE', 'CHECK', 'NOT_NULL', 'TEXTO')),
    chave            varchar(200),
    mensagem         varchar(2000) NOT NULL,
    CONSTRAINT erro_mensagem_texto_chave CHECK (tipo <> 'TEXTO' OR chave IS NOT NULL)
);
CREATE UNIQUE INDEX erro_mensagem_uk ON norda.erro_mensagem (tipo, lower(coalesce(chave, '')));

INSERT INTO norda.erro_mensagem (tipo, chave, mensagem) VALUES
    ('UNIQUE', NULL, 'Registro já cadastrado: já existe um registro com estes dados (%1).'),
    ('FOREIGN_KEY', NULL, 'Referência inválida: o registro informado não existe (%1).'),
    ('FOREIGN_KEY_DELETE', NULL, 'O registro não pode ser excluído ou alterado: existem registros dependentes em %2 (%1).'),
    ('CHECK', NULL, 'Valor inválido: a regra %1 da tabela %2 não foi atendida.'),
    ('NOT_NULL', NULL, 'Campo obrigatório não informado: %1 (%2).'),
    ('TEXTO', 'deadlock detected', 'Conflito com outro usuário ao gravar. Repita a operação.'),
    ('TEXTO', 'could not obtain lock', 'Registro em uso por outro usuário. Tente novamente em instantes.'),
    ('TEXTO', 'could not serialize access', 'Registro alterado por outro usuário. Repita a operação.'),
    ('TEXTO', 'canceling statement due to statement timeout', 'A operação passou do tempo limite e foi cancelada pelo banco de dados. Tente novamente; se continuar, avise o suporte.'),
    ('TEXTO', 'canceling statement due to lock timeout', 'Outra estação está com este registro em uso (gravação em andamento). Aguarde alguns segundos e tente novamente.'),
    ('TEXTO', 'permission denied', 'Usuário sem permissão para esta operação.'),
    ('TEXTO', 'value too long for type', 'Valor maior que o tamanho permitido para o campo.'),
    ('TEXTO', 'numeric field overflow', 'Valor numérico maior que o permitido para o campo.'),
    ('TEXTO', 'division by zero', 'Divisão por zero.'),
    ('TEXTO', 'invalid input syntax', 'Valor informado em formato inválido.'),
    ('TEXTO', 'out of range for type', 'Valor fora do intervalo permitido para o campo.'),
    ('TEXTO', 'server closed the connection unexpectedly', 'A conexão com o banco de dados foi perdida. Tente novamente; os dados ainda não gravados continuam na tela.'),
    ('TEXTO', 'no connection to the server', 'A conexão com o banco de dados foi perdida. Tente novamente; os dados ainda não gravados continuam na tela.'),
    ('TEXTO', 'terminating connection', 'A conexão com o banco de dados foi encerrada pelo servidor. Tente novamente; os dados ainda não gravados continuam na tela.');

-- The operator's text for an error text; unknown texts come back unchanged.
CREATE FUNCTION norda.pkg_erro_mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_tipo     text;
    v_chave    text;
    v_tabela   text;
    v_m        text[];
    v_mensagem text;
BEGIN
    IF p_texto IS NULL THEN
        RETURN NULL;
    END IF;
    v_m := regexp_match(p_texto, 'duplicate key value violates unique constraint "([^"]+)"');
    IF v_m IS NOT NULL THEN
        v_tipo := 'UNIQUE'; v_chave := v_m[1];
        v_tabela := (SELECT c.conrelid::regclass::text FROM pg_constraint c WHERE c.conname = v_chave LIMIT 1);
    END IF;
    IF v_tipo IS NULL THEN
        v_m := regexp_match(p_texto, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
        IF v_m IS NOT NULL THEN
            v_tipo := 'FOREIGN_KEY'; v_tabela := v_m[1]; v_chave := v_m[2];
        END IF;
    END IF;
    IF v_tipo IS NULL THEN
        v_m := regexp_match(p_texto, 'update or delete on table "[^"]+" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
        IF v_m IS NOT NULL THEN
            v_tipo := 'FOREIGN_KEY_DELETE'; v_chave := v_m[1]; v_tabela := v_m[2];
        END IF;
    END IF;
    IF v_tipo IS NULL THEN
        v_m := regexp_match(p_texto, 'new row for relation "([^"]+)" violates check constraint "([^"]+)"');
        IF v_m IS NOT NULL THEN
            v_tipo := 'CHECK'; v_tabela := v_m[1]; v_chave := v_m[2];
        END IF;
    END IF;
    IF v_tipo IS NULL THEN
        v_m := regexp_match(p_texto, 'null value in column "([^"]+)" of relation "([^"]+)" violates not-null constraint');
        IF v_m IS NOT NULL THEN
            v_tipo := 'NOT_NULL'; v_chave := v_m[1]; v_tabela := v_m[2];
        END IF;
    END IF;

    IF v_tipo IS NOT NULL THEN
        SELECT e.mensagem INTO v_mensagem
          FROM norda.erro_mensagem e
         WHERE e.tipo = v_tipo AND (lower(e.chave) = lower(v_chave) OR e.chave IS NULL)
         ORDER BY e.chave IS NULL
         LIMIT 1;
        IF v_mensagem IS NOT NULL THEN
            RETURN replace(replace(v_mensagem, '%1', coalesce(v_chave, '')), '%2', coalesce(v_tabela, ''));
        END IF;
        RETURN p_texto;
    END IF;

    SELECT e.mensagem INTO v_mensagem
      FROM norda.erro_mensagem e
     WHERE e.tipo = 'TEXTO' AND strpos(lower(p_texto), lower(e.chave)) > 0
     ORDER BY length(e.chave) DESC
     LIMIT 1;
    RETURN coalesce(v_mensagem, p_texto);
END $$;

-- Accounting inconsistencies found by an online accounting step (errors that
-- carry "CTB_ONLINE"). Each database session sees and clears only its own rows,
-- as the plant's session-private list does; rows are keyed on the session key
-- (process id and start time), which the server never reuses.
CREATE TABLE norda_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric,
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000),
    session_key    text NOT NULL DEFAULT norda.session_key()
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON norda_fis.inconsistencia_contabilizacao (session_key);
ALTER TABLE norda_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
ALTER TABLE norda_fis.inconsistencia_contabilizacao FORCE ROW LEVEL SECURITY;
CREATE POLICY inconsistencia_contabilizacao_own ON norda_fis.inconsistencia_contabilizacao
    USING (session_key = norda.session_key()) WITH CHECK (session_key = norda.session_key());

-- Inconsistencies noted by accounting routines and not yet stored for display.
-- A routine notes each problem with pkg_inconsistencia_contabil_registra before
-- it raises CTB_ONLINE from a step whose notes were committed.
CREATE TABLE norda_fis.inconsistencia_contabil_pendente (
    codigo_empresa numeric,
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000),
    session_key    text NOT NULL DEFAULT norda.session_key()
);
CREATE INDEX inconsistencia_contabil_pendente_sessao ON norda_fis.inconsistencia_contabil_pendente (session_key);
ALTER TABLE norda_fis.inconsistencia_contabil_pendente ENABLE ROW LEVEL SECURITY;
ALTER TABLE norda_fis.inconsistencia_contabil_pendente FORCE ROW LEVEL SECURITY;
CREATE POLICY inconsistencia_contabil_pendente_own ON norda_fis.inconsistencia_contabil_pendente
    USING (session_key = norda.session_key()) WITH CHECK (session_key = norda.session_key());

CREATE FUNCTION norda_fis.pkg_inconsistencia_contabil_registra(
    p_empresa numeric, p_data timestamp, p_chave text, p_especie text, p_documento text, p_descricao text)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO norda_fis.inconsistencia_contabil_pendente
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (p_empresa, p_data, p_chave, p_especie, p_documento, p_descricao)
$$;

-- Stores this session's noted inconsistencies in the display table.
CREATE FUNCTION norda_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO norda_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM norda_fis.inconsistencia_contabil_pendente
     WHERE session_key = norda.session_key();
    DELETE FROM norda_fis.inconsistencia_contabil_pendente WHERE session_key = norda.session_key();
END $$;

-- Forgets this session's noted inconsistencies.
CREATE FUNCTION norda_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM norda_fis.inconsistencia_contabil_pendente WHERE session_key = norda.session_key()
$$;
