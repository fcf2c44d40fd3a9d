-- Plant database: stored routines called by the production modules.
-- Package routines SCHEMA.PKG.ROUTINE are functions schema.pkg_routine;
-- procedures return void.
SET client_min_messages = warning;

-- Company permission, date arithmetic, replication switch -----------------

-- 1 when the current database user may work on the company, else 0.
CREATE FUNCTION norda.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM norda.usuario_empresa
                              WHERE username = session_user
                                AND codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END::numeric
$$;

-- Difference between two date-times in days (p_fim - p_inicio), fractions
-- of a day included.
CREATE FUNCTION norda.diferenca_data_hora(p_inicio timestamp, p_fim timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT round((extract(epoch FROM (p_fim - p_inicio)) / 86400)::numeric, 10)
$$;

-- Whole hours of a difference in days (as given by diferenca_data_hora).
CREATE FUNCTION norda.horas(p_dias numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(round(p_dias * 24, 6)) $$;

-- Whole hours between two date-times.
CREATE FUNCTION norda.horas(p_inicio timestamp, p_fim timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT norda.horas(norda.diferenca_data_hora(p_inicio, p_fim)) $$;

-- Replication mode of the session: changes made while it is on are not
-- stamped as local edits by the unit triggers.
CREATE FUNCTION norda.pkg_rpl_enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '1', false); $$;

CREATE FUNCTION norda.pkg_rpl_disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('pkg_rpl.replication_mode', '0', false); $$;

CREATE FUNCTION norda.pkg_rpl_replication_mode() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN current_setting('pkg_rpl.replication_mode', true) = '1' THEN 1 ELSE 0 END::numeric
$$;

-- Planning row situation and activation history ----------------------------

-- Text of a planning row's situation, at most 30 characters.
CREATE FUNCTION norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT left(CASE t.situacao
                    WHEN 'P' THEN 'Programada'
                    WHEN 'I' THEN 'Iniciada'
                    WHEN 'A' THEN 'Iniciada'
                    WHEN 'C' THEN 'Concluída'
                    WHEN 'E' THEN 'Encerrada'
                    WHEN 'X' THEN 'Cancelada'
                    ELSE t.situacao
                END, 30)::varchar
      FROM norda_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
$$;

-- Letter of the planning row's current activation period: the open period
-- when there is one, else the latest; null without history.
-- "A" (active) and "E" (entry active) are active letters; "S" is stopped.
CREATE FUNCTION norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(p_id_tabela_pcp numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT h.situacao
      FROM norda_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
     ORDER BY (h.data_fim IS NULL) DESC, h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1
$$;

-- Activates the planning row when it is not active, deactivates it when it
-- is: closes the open period and opens a new one with the mode letter
-- (activation) or "S" (deactivation, with the reason). Activating a
-- programmed row starts it ("I"); a concluded or cancelled row is not
-- activated again.
CREATE FUNCTION norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(
    p_id_tabela_pcp numeric, p_motivo varchar, p_modo varchar) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_situacao varchar;
    v_situacao_tabela varchar;
    v_agora    timestamp(0) := LOCALTIMESTAMP(0);
    v_modo     varchar := coalesce(nullif(upper(trim(p_modo)), ''), 'A');
BEGIN
    SELECT situacao INTO v_situacao_tabela
      FROM norda_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de Produção % não encontrada.', p_id_tabela_pcp;
    END IF;
    SELECT situacao INTO v_situacao
      FROM norda_pcp.historico_horas_tabela_pcp
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL
     ORDER BY data_inicio DESC, id_historico_horas_tabela_pcp DESC
     LIMIT 1;

    IF coalesce(v_situacao, '-') NOT IN ('A', 'E') AND v_situacao_tabela IN ('C', 'X') THEN
        RAISE EXCEPTION 'A Ordem de Produção % já foi concluída e não pode ser ativada.', p_id_tabela_pcp;
    END IF;

    UPDATE norda_pcp.historico_horas_tabela_pcp
       SET data_fim = v_agora
     WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;

    IF v_situacao IN ('A', 'E') THEN
        INSERT INTO norda_pcp.historico_horas_tabela_pcp
               (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, tipo, data_inicio, motivo, usuario)
        VALUES (nextval('norda_pcp.sq_historico_horas_tabela_pcp'), p_id_tabela_pcp, 'S', v_modo,
                v_agora, p_motivo, session_user);
    ELSE
        INSERT INTO norda_pcp.historico_horas_tabela_pcp
               (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, tipo, data_inicio, motivo, usuario)
        VALUES (nextval('norda_pcp.sq_historico_horas_tabela_pcp'), p_id_tabela_pcp, v_modo, v_modo,
                v_agora, p_motivo, session_user);
        UPDATE norda_pcp.tabela_pcp
           SET situacao = 'I', data_inicio = coalesce(data_inicio, v_agora)
         WHERE id_tabela_pcp = p_id_tabela_pcp AND situacao = 'P';
    END IF;
END $$;

-- 1 when the order may be shown in the current shift of the line: lines
-- without a shift always show; a shift may cross midnight. The letter names
-- the screen asking and does not change the rule.
CREATE FUNCTION norda_pcp.pkg_linha_producao_visualizaopturno(
    p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo varchar) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_inicio time;
    v_fim    time;
    v_agora  time := LOCALTIME(0);
BEGIN
    SELECT hora_inicio_turno, hora_fim_turno INTO v_inicio, v_fim
      FROM norda_pcp.linha_producao WHERE id_linha_producao = p_id_linha_producao;
    IF v_inicio IS NULL OR v_fim IS NULL OR v_inicio = v_fim THEN
        RETURN 1;
    END IF;
    IF v_inicio < v_fim THEN
        RETURN CASE WHEN v_agora >= v_inicio AND v_agora < v_fim THEN 1 ELSE 0 END;
    END IF;
    RETURN CASE WHEN v_agora >= v_inicio OR v_agora < v_fim THEN 1 ELSE 0 END;
END $$;

-- Label numbers ---------------------------------------------------------------

-- n formatted with a number mask of zeros ("00000000" when blank): padded
-- with leading zeros to the mask's length, never cut.
-- PL/pgSQL rather than SQL: it is called with a new sequence value for every
-- stock unit, which keeps a SQL function from being inlined, and a SQL function
-- that is not inlined is planned again on each call.
CREATE FUNCTION norda_pcp.formata_numero_caixa(p_numero numeric, p_formato varchar) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN lpad(p_numero::bigint::text,
                greatest(length(coalesce(nullif(trim(p_formato), ''), '00000000')),
                         length(p_numero::bigint::text)), '0')::varchar;
END $$;

-- Next label number of a company: the label-number sequence formatted by
-- the company's parameters, followed by the plant code as three digits when
-- the company prints it.
CREATE FUNCTION norda_pcp.numero_caixa_empresa(p_codigo_empresa numeric, p_codigo_fabrica numeric)
RETURNS varchar LANGUAGE plpgsql AS $$
DECLARE
    v_formato varchar;
    v_imprime numeric;
    v_numero  varchar;
BEGIN
    SELECT formato_numero_caixa, imprime_empresa INTO v_formato, v_imprime
      FROM norda_pcp.parametro_numero_etiqueta WHERE codigo_empresa = p_codigo_empresa;
    v_numero := norda_pcp.formata_numero_caixa(nextval('norda_pcp.sq_numero_caixa'), v_formato);
    IF v_imprime = 1 THEN
        v_numero := v_numero || lpad(coalesce(p_codigo_fabrica, 0)::bigint::text, 3, '0');
    END IF;
    RETURN v_numero;
END $$;

-- A new label number for a unit of the production line.
CREATE FUNCTION norda_pcp.pkg_lote_entrada_gera_numero_caixa(p_id_linha_producao numeric)
RETURNS varchar LANGUAGE plpgsql AS $$
DECLARE
    v_empresa numeric;
    v_fabrica numeric;
BEGIN
    SELECT codigo_empresa, codigo_fabrica INTO v_empresa, v_fabrica
      FROM norda_pcp.linha_producao WHERE id_linha_producao = p_id_linha_producao;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Linha de produção % não encontrada.', p_id_linha_producao;
    END IF;
    RETURN norda_pcp.numero_caixa_empresa(v_empresa, v_fabrica);
END $$;

-- A new label number for a reception item of the company (plant code of the
-- company's default line).
CREATE FUNCTION norda_ven.pkg_item_recepcao_produto_gera_numero_caixa(p_codigo_empresa numeric)
RETURNS varchar LANGUAGE plpgsql AS $$
DECLARE
    v_fabrica numeric;
BEGIN
    SELECT codigo_fabrica INTO v_fabrica
      FROM norda_pcp.linha_producao
     WHERE codigo_empresa = p_codigo_empresa AND ativa = 1
     ORDER BY (tipo_processo = 'D') DESC, id_linha_producao
     LIMIT 1;
    RETURN norda_pcp.numero_caixa_empresa(p_codigo_empresa, v_fabrica);
END $$;

-- Stock ledgers -----------------------------------------------------------------

-- Records a stock ledger entry for a unit: p_operacao "E" entry, "S" exit.
-- Zero links are stored as null.
CREATE FUNCTION norda_pcp.pkg_lote_entrada_incluir_conta_corrente(
    p_data                     timestamp,
    p_especie                  varchar,
    p_id_lote_entrada          numeric,
    p_peso                     numeric,
    p_sequencial_produto       numeric,
    p_tipo_movimento           numeric,
    p_numero_caixa             varchar,
    p_id_quarteio              numeric,
    p_id_pesagem_desossa       numeric,
    p_id_carcaca_pesagem       numeric,
    p_codigo_empresa           numeric,
    p_id_parametro_lote        numeric,
    p_quantidade               numeric,
    p_id_linha_producao        numeric,
    p_codigo_almoxarifado      numeric,
    p_id_endereco_almoxarifado numeric,
    p_banda_carcaca            numeric,
    p_operacao                 varchar,
    p_documento                varchar) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    v_seq numeric := nextval('norda_ven.sq_conta_corrente_produto');
    v_operacao varchar := upper(trim(p_operacao));
BEGIN
    IF v_operacao IS NULL OR v_operacao NOT IN ('E', 'S') THEN
        RAISE EXCEPTION 'Operação de estoque inválida: "%" (use E ou S).', p_operacao;
    END IF;
    IF p_sequencial_produto IS NULL THEN
        RAISE EXCEPTION 'Produto não informado para o movimento de estoque da etiqueta %.', p_numero_caixa;
    END IF;
    INSERT INTO norda_ven.conta_corrente_produto
           (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado,
            quantidade, quantidade2, data_saldo, especie, documento, operacao, codigo_tipo_movimentacao,
            historico, id_lote_entrada, id_tabela_pcp, id_quarteio, id_pesagem_desossa,
            id_carcaca_pesagem, banda_carcaca, id_parametro_lote, id_linha_producao, codigo_empresa)
    VALUES (v_seq, p_sequencial_produto, nullif(p_codigo_almoxarifado, 0), nullif(p_id_endereco_almoxarifado, 0),
            coalesce(p_peso, 0), p_quantidade, coalesce(p_data, LOCALTIMESTAMP(0)), p_especie,
            coalesce(p_documento, p_numero_caixa), v_operacao, nullif(p_tipo_movimento, 0),
            p_numero_caixa, nullif(p_id_lote_entrada, 0),
            (SELECT id_tabela_pcp FROM norda_pcp.lote_entrada WHERE id_lote_entrada = p_id_lote_entrada),
            nullif(p_id_quarteio, 0), nullif(p_id_pesagem_desossa, 0), nullif(p_id_carcaca_pesagem, 0),
            nullif(p_banda_carcaca, 0), nullif(p_id_parametro_lote, 0), nullif(p_id_linha_producao, 0),
            coalesce(p_codigo_empresa, norda.pkg_norda_get_empresa()));
    RETURN v_seq;
END $$;

-- Records a unit's lot ledger entry.
CREATE FUNCTION norda_pcp.pkg_conta_corrente_lote_incluir(
    p_id_lote_entrada          numeric,
    p_id_conta_corrente_lote   numeric,
    p_sequencial_produto       numeric,
    p_codigo_almoxarifado      numeric,
    p_numero_caixa             varchar,
    p_data_producao            timestamp,
    p_peso                     numeric,
    p_id_lote_entrada_origem   numeric,
    p_codigo_tipo_movimentacao numeric,
    p_especie                  varchar,
    p_operacao                 varchar,
    p_quantidade               numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    v_id numeric := coalesce(p_id_conta_corrente_lote, nextval('norda_pcp.sq_conta_corrente_lote'));
BEGIN
    IF p_id_lote_entrada IS NULL THEN
        RAISE EXCEPTION 'Etiqueta não informada para o movimento do lote.';
    END IF;
    INSERT INTO norda_pcp.conta_corrente_lote
           (id_conta_corrente_lote, id_lote_entrada, id_lote_entrada_origem, sequencial_produto,
            codigo_almoxarifado, numero_caixa, data_producao, peso, codigo_tipo_movimentacao,
            especie, operacao, quantidade)
    VALUES (v_id, p_id_lote_entrada, nullif(p_id_lote_entrada_origem, 0), p_sequencial_produto,
            nullif(p_codigo_almoxarifado, 0), p_numero_caixa, p_data_producao, p_peso,
            nullif(p_codigo_tipo_movimentacao, 0), p_especie, upper(trim(p_operacao)), p_quantidade);
    RETURN v_id;
END $$;

-- Cancelling a unit from inside the database: the same flag the module sets.
CREATE FUNCTION norda_pcp.cancela_lote_entrada(p_id_lote_entrada numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_anterior text := current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true);
BEGIN
    PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true);
    UPDATE norda_pcp.lote_entrada
       SET cancelado = 1, data_cancelamento = CURRENT_DATE, usuario_cancelamento = session_user
     WHERE id_lote_entrada = p_id_lote_entrada AND cancelado = 0;
    PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', coalesce(v_anterior, ''), true);
END $$;

-- Automatic quartering --------------------------------------------------------

-- 1 when weighing the product generates quarters automatically, else 0.
-- PL/pgSQL rather than SQL: it runs on every weighing, and PL/pgSQL keeps the plan of
-- its statement for the session where a SQL function is planned again on each call.
CREATE FUNCTION norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(p_sequencial_produto numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN CASE WHEN EXISTS (SELECT 1 FROM norda_pcp.regra_quarteio_automatico
                              WHERE sequencial_produto = p_sequencial_produto AND ativo = 1)
                THEN 1 ELSE 0 END::numeric;
END $$;

-- Generates, on the carcass side of the weighed quarter, the quarters that
-- the product's rules name and the side does not have yet (origin "A"), each
-- with its stock unit copied from the weighed quarter's unit (origin "QA").
CREATE FUNCTION norda_pcp.pkg_quarteio_gerar_quarteio_automatico(
    p_id_registro_abate numeric, p_banda numeric, p_id_quarteio numeric, p_sequencial_produto numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    q       norda_pcp.quarteio;
    u       norda_pcp.lote_entrada;
    r       record;
    v_id_q  numeric;
    v_id_u  numeric;
    v_peso  numeric;
BEGIN
    SELECT * INTO q FROM norda_pcp.quarteio WHERE id_quarteio = p_id_quarteio;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Quarteio % não encontrado.', p_id_quarteio;
    END IF;
    SELECT * INTO u FROM norda_pcp.lote_entrada WHERE id_lote_entrada = q.id_lote_entrada;

    FOR r IN SELECT * FROM norda_pcp.regra_quarteio_automatico
              WHERE sequencial_produto = p_sequencial_produto AND ativo = 1
              ORDER BY tipo_peca_gerado, id_regra_quarteio_automatico
    LOOP
        CONTINUE WHEN EXISTS (
            SELECT 1 FROM norda_pcp.quarteio x
             WHERE x.id_registro_abate = p_id_registro_abate AND x.banda = p_banda
               AND x.tipo_peca = r.tipo_peca_gerado AND x.data_estorno IS NULL);
        v_peso := round(q.peso * r.percentual / 100, 3);
        v_id_q := nextval('norda_pcp.sq_quarteio');
        -- The generated quarter's stock unit, when the weighed quarter has one: its key is
        -- taken first so that the quarter is written with it (no update of the row after).
        v_id_u := CASE WHEN u.id_lote_entrada IS NOT NULL THEN nextval('norda_pcp.sq_lote_entrada') END;
        INSERT INTO norda_pcp.quarteio
               (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, sequencial_produto, tipo_peca,
                peso, tara, codigo_almoxarifado, id_endereco_almoxarifado, data_movimentacao, usuario_criacao,
                id_linha_producao, id_tabela_pcp, nome_terminal, forma_pesagem, origem, id_quarteio_origem,
                id_lote_entrada)
        VALUES (v_id_q, p_id_registro_abate, q.id_carcaca_pesagem, p_banda, r.sequencial_produto_gerado,
                r.tipo_peca_gerado, v_peso, 0, q.codigo_almoxarifado, q.id_endereco_almoxarifado,
                LOCALTIMESTAMP(0), session_user, q.id_linha_producao, q.id_tabela_pcp, q.nome_terminal,
                'A', 'A', p_id_quarteio, v_id_u);
        IF v_id_u IS NOT NULL THEN
            u.id_lote_entrada := v_id_u;
            u.numero_caixa := CASE WHEN q.id_linha_producao IS NOT NULL
                                   THEN norda_pcp.pkg_lote_entrada_gera_numero_caixa(q.id_linha_producao)
                                   ELSE norda_pcp.numero_caixa_empresa(u.codigo_empresa, NULL) END;
            u.sequencial_produto := r.sequencial_produto_gerado;
            u.peso := v_peso;
            u.quantidade := 1;
            u.origem := 'QA';
            u.liberado := 0;
            u.cancelado := 0;
            u.expedido := 0;
            u.data_cancelamento := NULL;
            u.usuario_cancelamento := NULL;
            u.usuario_criacao := session_user;
            u.data_etiqueta := LOCALTIMESTAMP(0);
            INSERT INTO norda_pcp.lote_entrada SELECT u.*;
        END IF;
    END LOOP;
END $$;

-- Reverses the automatically generated quarters of a carcass side and
-- cancels their units. A generated quarter whose unit has been shipped
-- stops the reversal.
CREATE FUNCTION norda_pcp.pkg_quarteio_estornar_quarteio_automatico(p_id_registro_abate numeric, p_banda numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT q.id_quarteio, q.id_lote_entrada, l.numero_caixa, l.expedido
               FROM norda_pcp.quarteio q
               LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
              WHERE q.id_registro_abate = p_id_registro_abate AND q.banda = p_banda
                AND q.origem = 'A' AND q.data_estorno IS NULL
              FOR UPDATE OF q
    LOOP
        IF r.expedido = 1 THEN
            RAISE EXCEPTION 'Quarteio automático já expedido (etiqueta %). Estorno não permitido.', r.numero_caixa;
        END IF;
        UPDATE norda_pcp.quarteio
           SET data_estorno = LOCALTIMESTAMP(0), usuario_estorno = session_user
         WHERE id_quarteio = r.id_quarteio;
        IF r.id_lote_entrada IS NOT NULL THEN
            PERFORM norda_pcp.cancela_lote_entrada(r.id_lote_entrada);
        END IF;
    END LOOP;
END $$;

-- Weighings -------------------------------------------------------------------

-- Records the cover-fat piece of a weighing when its product has a cover-fat
-- rule; nothing otherwise. Recording it twice keeps one piece.
CREATE FUNCTION norda_pec.pkg_pesagem_desossa_inserir_registro_capote(p_id_pesagem_desossa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO norda_pec.pesagem_desossa_capote
           (id_pesagem_desossa_capote, id_pesagem_desossa, sequencial_produto, peso)
    SELECT nextval('norda_pec.sq_pesagem_desossa_capote'), p.id_pesagem_desossa,
           c.sequencial_produto_capote, round(p.peso * c.percentual / 100, 3)
      FROM norda_pec.pesagem_desossa p
      JOIN norda_pec.produto_capote c ON c.sequencial_produto = p.sequencial_produto
     WHERE p.id_pesagem_desossa = p_id_pesagem_desossa
    ON CONFLICT (id_pesagem_desossa) DO NOTHING;
END $$;

-- Records one entry weighing with the next number of its order and returns
-- the row as stored. The order row is locked (FOR NO KEY UPDATE) while the
-- number is taken, so stations weighing into one order at the same time wait
-- for each other for an instant instead of taking the same number; the lock
-- lasts to the end of the caller's transaction. Every writer of weighings
-- goes through here. Omitted columns are null, except the key (next value of
-- norda_pec.sq_pesagem_desossa), the user (session user) and the date (now).
CREATE FUNCTION norda_pec.pkg_pesagem_desossa_incluir_pesagem(
    p_id_ordem_producao             numeric,
    p_peso                          numeric,
    p_sequencial_produto            numeric,
    p_id_pesagem_desossa            numeric   DEFAULT NULL,
    p_id_especie_gado               numeric   DEFAULT NULL,
    p_id_tipificacao_gado           numeric   DEFAULT NULL,
    p_id_qualidade_carcaca          numeric   DEFAULT NULL,
    p_id_parametro_lote             numeric   DEFAULT NULL,
    p_usuario                       varchar   DEFAULT NULL,
    p_data_movimento                timestamp DEFAULT NULL,
    p_id_local_producao             numeric   DEFAULT NULL,
    p_forma_entrada                 varchar   DEFAULT NULL,
    p_id_lote_entrada               numeric   DEFAULT NULL,
    p_id_endereco_almoxarifado      numeric   DEFAULT NULL,
    p_id_registro_abate             numeric   DEFAULT NULL,
    p_banda                         numeric   DEFAULT NULL,
    p_etiqueta_rastreabilidade      varchar   DEFAULT NULL,
    p_tara_gancheira                numeric   DEFAULT NULL,
    p_tara_carretilha               numeric   DEFAULT NULL,
    p_tara_gancheira_produto        numeric   DEFAULT NULL,
    p_tara_carretilha_produto       numeric   DEFAULT NULL,
    p_id_recipiente_industrial      numeric   DEFAULT NULL,
    p_peso_recipiente               numeric   DEFAULT NULL,
    p_qtde_vara                     numeric   DEFAULT NULL,
    p_tara_total_vara               numeric   DEFAULT NULL,
    p_tara_balancim                 numeric   DEFAULT NULL,
    p_nome_terminal                 varchar   DEFAULT NULL,
    p_sq_conta_corrente_entrada     numeric   DEFAULT NULL,
    p_sq_conta_corrente_saida       numeric   DEFAULT NULL,
    p_codigo_material               numeric   DEFAULT NULL,
    p_pesagem_gerada_processo_autom smallint  DEFAULT NULL,
    p_id_tabela_pcp                 numeric   DEFAULT NULL,
    p_id_pesagem_desossa_origem     numeric   DEFAULT NULL)
RETURNS norda_pec.pesagem_desossa
LANGUAGE plpgsql AS $$
DECLARE
    v_pesagem norda_pec.pesagem_desossa;
BEGIN
    PERFORM 1 FROM norda_pcp.ordem_producao WHERE id_ordem_producao = p_id_ordem_producao FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de produção % não encontrada.', p_id_ordem_producao;
    END IF;
    INSERT INTO norda_pec.pesagem_desossa
           (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto,
            id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, id_parametro_lote,
            usuario, data_movimento, id_local_producao, forma_entrada, id_lote_entrada,
            id_endereco_almoxarifado, id_registro_abate, banda, etiqueta_rastreabilidade,
            tara_gancheira, tara_carretilha, tara_gancheira_produto, tara_carretilha_produto,
            id_recipiente_industrial, peso_recipiente, qtde_vara, tara_total_vara, tara_balancim,
            nome_terminal, sq_conta_corrente_entrada, sq_conta_corrente_saida, codigo_material,
            pesagem_gerada_processo_autom, id_tabela_pcp, id_pesagem_desossa_origem)
    VALUES (coalesce(p_id_pesagem_desossa, nextval('norda_pec.sq_pesagem_desossa')),
            (SELECT coalesce(max(numero), 0) + 1 FROM norda_pec.pesagem_desossa
              WHERE id_ordem_producao = p_id_ordem_producao),
            p_id_ordem_producao, p_peso, p_sequencial_produto,
            p_id_especie_gado, p_id_tipificacao_gado, p_id_qualidade_carcaca, p_id_parametro_lote,
            coalesce(p_usuario, session_user), coalesce(p_data_movimento, LOCALTIMESTAMP(0)),
            p_id_local_producao, p_forma_entrada, p_id_lote_entrada,
            p_id_endereco_almoxarifado, p_id_registro_abate, p_banda, p_etiqueta_rastreabilidade,
            p_tara_gancheira, p_tara_carretilha, p_tara_gancheira_produto, p_tara_carretilha_produto,
            p_id_recipiente_industrial, p_peso_recipiente, p_qtde_vara, p_tara_total_vara, p_tara_balancim,
            p_nome_terminal, p_sq_conta_corrente_entrada, p_sq_conta_corrente_saida, p_codigo_material,
            p_pesagem_gerada_processo_autom, p_id_tabela_pcp, p_id_pesagem_desossa_origem)
    RETURNING * INTO v_pesagem;
    RETURN v_pesagem;
END $$;

-- Records one entry weighing for every unit of a fed pallet that has none
-- yet, on the planning row's order of the unit's product (else the row's
-- first order), and consumes the unit. The tare is the trolley tare of each
-- weighing; the units' weights are already net.
CREATE FUNCTION norda_pec.pkg_pesagem_desossa_incluir_registros_pallet(
    p_id_pallet numeric, p_id_tabela_pcp numeric, p_id_tipificacao_gado numeric,
    p_id_especie_gado numeric, p_id_qualidade_carcaca numeric, p_id_endereco numeric,
    p_nome_terminal varchar, p_tara numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r        record;
    v_ordem  numeric;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM norda_pcp.ordem_producao WHERE id_tabela_pcp = p_id_tabela_pcp) THEN
        RAISE EXCEPTION 'A Ordem de Produção % não possui lote de matéria-prima para registrar o pallet %.',
            p_id_tabela_pcp, p_id_pallet;
    END IF;
    FOR r IN SELECT l.*
               FROM norda_pcp.lote_entrada l
              WHERE l.id_pallet = p_id_pallet AND l.cancelado = 0 AND l.expedido = 0
                AND NOT EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa p
                                 WHERE p.id_lote_entrada = l.id_lote_entrada)
              ORDER BY l.id_lote_entrada
              FOR UPDATE OF l
    LOOP
        SELECT o.id_ordem_producao INTO v_ordem
          FROM norda_pcp.ordem_producao o
         WHERE o.id_tabela_pcp = p_id_tabela_pcp
         ORDER BY (o.sequencial_produto = r.sequencial_produto) DESC NULLS LAST, o.id_ordem_producao
         LIMIT 1;
        PERFORM norda_pec.pkg_pesagem_desossa_incluir_pesagem(
            p_id_ordem_producao        => v_ordem,
            p_peso                     => r.peso,
            p_sequencial_produto       => r.sequencial_produto,
            p_id_especie_gado          => nullif(p_id_especie_gado, 0),
            p_id_tipificacao_gado      => nullif(p_id_tipificacao_gado, 0),
            p_id_qualidade_carcaca     => nullif(p_id_qualidade_carcaca, 0),
            p_id_parametro_lote        => r.id_parametro_lote,
            p_forma_entrada            => 'L',
            p_id_lote_entrada          => r.id_lote_entrada,
            p_id_endereco_almoxarifado => coalesce(nullif(p_id_endereco, 0), r.id_endereco_almoxarifado),
            p_etiqueta_rastreabilidade => r.numero_caixa,
            p_tara_gancheira           => 0,
            p_tara_carretilha          => coalesce(p_tara, 0),
            p_tara_gancheira_produto   => 0,
            p_tara_carretilha_produto  => coalesce(p_tara, 0),
            p_nome_terminal            => p_nome_terminal,
            p_id_tabela_pcp            => p_id_tabela_pcp);
        PERFORM norda_pcp.cancela_lote_entrada(r.id_lote_entrada);
    END LOOP;
END $$;

-- Dismantles a pallet: the pallet is stamped dismantled (date and user);
-- with p_liberar_unidades = 1 its units still in stock also lose their
-- assembly date. Units keep their pallet id as origin. Dismantling a
-- dismantled pallet changes nothing.
CREATE FUNCTION norda_pcp.pkg_pallet_desmontar_pallet(p_id_pallet numeric, p_liberar_unidades numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    -- A unit that lies on no pallet has nothing to dismantle.
    IF nullif(p_id_pallet, 0) IS NULL THEN
        RETURN;
    END IF;
    PERFORM 1 FROM norda_pcp.pallet WHERE id_pallet = p_id_pallet FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pallet % não encontrado.', p_id_pallet;
    END IF;
    UPDATE norda_pcp.pallet
       SET data_desmontagem = LOCALTIMESTAMP(0), usuario_desmontagem = session_user
     WHERE id_pallet = p_id_pallet AND data_desmontagem IS NULL;
    IF p_liberar_unidades = 1 THEN
        UPDATE norda_pcp.lote_entrada
           SET data_montagem_pallet = NULL
         WHERE id_pallet = p_id_pallet AND cancelado = 0 AND expedido = 0
           AND data_montagem_pallet IS NOT NULL;
    END IF;
END $$;

-- Destination markets -------------------------------------------------------------

-- Names the destination market(s) of the order (its own markets, else the
-- lot's) for which a carcass of the slaughter lot has a disqualifying
-- anomaly; null when the lot is not disqualified.
CREATE FUNCTION norda_pec.desclassifica_destino_abate(p_id_lote_abate numeric, p_id_ordem_producao numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    WITH destinos AS (
        SELECT op.id_destino_abate
          FROM norda_pcp.ordem_producao_procedencia op
         WHERE op.id_ordem_producao = p_id_ordem_producao
        UNION
        SELECT la.id_destino_abate
          FROM norda_pec.lote_abate la
         WHERE la.id_lote_abate = p_id_lote_abate AND la.id_destino_abate IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM norda_pcp.ordem_producao_procedencia op
                            WHERE op.id_ordem_producao = p_id_ordem_producao)
    )
    SELECT nullif(string_agg(DISTINCT d.descricao, ', '), '')::varchar
      FROM destinos x
      JOIN norda_pec.destino_abate d ON d.id_destino_abate = x.id_destino_abate
     WHERE EXISTS (SELECT 1
                     FROM norda_pec.registro_abate ra
                     JOIN norda_pec.historico_anomalia ha ON ha.id_registro_abate = ra.id_registro_abate
                     JOIN norda_pec.destino_abate_motivo dm
                       ON dm.motivo_desclassificacao = ha.motivo_desclassificacao
                      AND dm.id_destino_abate = x.id_destino_abate AND dm.desclassifica = 1
                    WHERE ra.id_lote_abate = p_id_lote_abate)
$$;

-- Products and orders ---------------------------------------------------------

-- Gross weight of a product: the net weight given plus the packaging tare of
-- the pieces (individual wrap each) and boxes (collective pack and box each).
-- With a net weight of 0 it is the total packaging tare.
-- PL/pgSQL for its cached plan (called on every weighing that makes a stock label).
CREATE FUNCTION norda_ven.peso_bruto_produto(
    p_sequencial_produto numeric, p_peso_liquido numeric, p_pecas numeric, p_caixas numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(p_peso_liquido, 0)
                 + coalesce(p.embalagem_individual, 0) * coalesce(p_pecas, 0)
                 + (coalesce(p.embalagem_coletiva, 0) + coalesce(e.peso, 0)) * coalesce(p_caixas, 0)
              FROM norda_ven.produto p
              LEFT JOIN norda_ven.embalagem e ON e.id_embalagem = p.id_embalagem
             WHERE p.sequencial_produto = p_sequencial_produto);
END $$;

-- Recomputes an order item's served quantity and weight from its lots.
CREATE FUNCTION norda_ven.pkg_item_pedido_lote_atualiza_item_pedido(p_sequencial_item_pedido numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE norda_ven.item_pedido i
       SET quantidade_atendida = coalesce(t.quantidade, 0),
           peso_atendido       = coalesce(t.peso, 0)
      FROM (SELECT sum(coalesce(quantidade, 1)) AS quantidade, sum(peso) AS peso
              FROM norda_ven.item_pedido_lote
             WHERE sequencial_item_pedido = p_sequencial_item_pedido) t
     WHERE i.sequencial_item_pedido = p_sequencial_item_pedido;
$$;
