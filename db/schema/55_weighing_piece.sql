-- Plant database: one piece of a confirmed entry weighing, written whole.
SET client_min_messages = warning;

-- Errors the station tells apart (SQLSTATE class "NP"):
--   NP001 the order's planning table is concluded
--   NP002 the label's unit is no longer in stock (read at another station)
--   NP003 the product's packaging tare is below zero
--   NP004 the composite product's unit is no longer in stock
--   NP005 a unit of the carcass side was shipped

-- The stock unit of the quarter a carcass label stands for when the label has no unit of
-- its own: the quarter of the carcass side and piece type, else the quarter without piece
-- type numbered by the label; not reversed, its unit neither shipped nor cancelled. Null
-- when there is none. The weighing consumes this unit; the station locks and checks it first.
CREATE FUNCTION norda_pec.pkg_pesagem_desossa_unidade_quarteio(
    p_id_registro_abate        numeric,
    p_banda                    numeric,
    p_tipo_peca                numeric,
    p_etiqueta_rastreabilidade varchar)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT q.id_lote_entrada
           FROM norda_pcp.quarteio q
           JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
          WHERE nullif(p_id_registro_abate, 0) IS NOT NULL
            AND q.id_registro_abate = p_id_registro_abate AND q.banda = p_banda
            AND q.tipo_peca IS NOT DISTINCT FROM nullif(p_tipo_peca, 0) AND q.data_estorno IS NULL
            AND l.expedido = 0 AND l.cancelado = 0
          ORDER BY q.id_quarteio
          LIMIT 1),
        (SELECT q.id_lote_entrada
           FROM norda_pcp.quarteio q
           JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
          WHERE l.numero_caixa = p_etiqueta_rastreabilidade AND q.tipo_peca IS NULL AND q.data_estorno IS NULL
            AND l.expedido = 0 AND l.cancelado = 0
          LIMIT 1))
$$;

-- Records one piece of a weighing in the caller's transaction, in order:
-- the composite-product unit consumed with its stock exit; the automatic
-- quarter with its stock label and the quarters it generates (or the hook
-- rack tare on the read unit); the weighing row, numbered under the order
-- lock of pkg_pesagem_desossa_incluir_pesagem; its cover-fat piece; and the
-- consumption of the unit read. Every claim of a unit is a conditional
-- update and its row count, so two stations never consume one unit. Any
-- refusal raises, and the caller's transaction takes nothing of this piece.
CREATE FUNCTION norda_pec.pkg_pesagem_desossa_grava_peca(
    p_id_ordem_producao         numeric,
    p_id_tabela_pcp             numeric,
    p_peso                      numeric,
    p_sequencial_produto        numeric,
    p_id_especie_gado           numeric   DEFAULT NULL,
    p_id_tipificacao_gado       numeric   DEFAULT NULL,
    p_id_qualidade_carcaca      numeric   DEFAULT NULL,
    p_id_parametro_lote         numeric   DEFAULT NULL,
    p_data_movimento            timestamp DEFAULT NULL,
    p_id_local_producao         numeric   DEFAULT NULL,
    p_forma_entrada             varchar   DEFAULT 'B',
    p_id_lote_entrada           numeric   DEFAULT NULL,   -- the unit read, consumed by this piece
    p_id_endereco_almoxarifado  numeric   DEFAULT NULL,
    p_id_registro_abate         numeric   DEFAULT NULL,
    p_banda                     numeric   DEFAULT NULL,
    p_etiqueta_rastreabilidade  varchar   DEFAULT NULL,
    p_tara_gancheira            numeric   DEFAULT 0,
    p_tara_carretilha           numeric   DEFAULT 0,
    p_tara_balancim             numeric   DEFAULT NULL,
    p_tara_gancheira_produto    numeric   DEFAULT 0,
    p_tara_carretilha_produto   numeric   DEFAULT 0,
    p_id_recipiente_industrial  numeric   DEFAULT NULL,
    p_peso_recipiente           numeric   DEFAULT NULL,
    p_qtde_vara                 numeric   DEFAULT NULL,
    p_tara_total_vara           numeric   DEFAULT NULL,
    p_nome_terminal             varchar   DEFAULT NULL,
    -- hook-rack label reading: the rack's tare share goes to the read unit
    p_atualiza_tara_gancheira   smallint  DEFAULT 0,
    -- the product quarters automatically: a quarter is made when the side has none
    p_quarteio_automatico       smallint  DEFAULT 0,
    p_id_linha_producao         numeric   DEFAULT NULL,
    p_tipo_peca                 numeric   DEFAULT NULL,
    p_id_carcaca_pesagem        numeric   DEFAULT NULL,
    p_tara_quarteio             numeric   DEFAULT NULL,
    p_data_entrada              date      DEFAULT NULL,
    p_id_tabela_pcp_tendal      numeric   DEFAULT NULL,
    p_id_endereco_abate         numeric   DEFAULT NULL,
    -- composite product read from another plant's label
    p_id_lote_entrada_composto  numeric   DEFAULT NULL,
    -- yield control: before the company's hora_inicio_dia the movement belongs to the day before
    p_rendimento                smallint  DEFAULT 0,
    -- 0 for the further pieces of one unit read (a rack under one label): the first consumed it
    p_consome_unidade           smallint  DEFAULT 1)
RETURNS TABLE (id_pesagem_desossa numeric, numero numeric, id_lote_entrada_novo numeric,
               numero_caixa_novo varchar, id_quarteio_novo numeric)
LANGUAGE plpgsql AS $$
DECLARE
    v_agora     timestamp(0) := LOCALTIMESTAMP(0);
    v_situacao  varchar;
    v_pesagem   norda_pec.pesagem_desossa;
    v_composto  norda_pcp.lote_entrada;
    v_linha     norda_pcp.linha_producao;
    v_produto   norda_ven.produto;
    v_tara      numeric;
    v_quarteio  numeric;
    v_lote      numeric;
    v_caixa     varchar;
    v_tipo_mov  numeric;
    v_lote_peso numeric := nullif(p_id_lote_entrada, 0);
    v_consumir  numeric := nullif(p_id_lote_entrada, 0);
    v_existente numeric;
    v_insere    boolean := false;
    v_inicio    time;
    n           integer;
BEGIN
    IF p_peso IS NULL OR p_peso <= 0 THEN
        RAISE EXCEPTION 'Peso inválido: %.', p_peso USING ERRCODE = 'check_violation';
    END IF;
    -- The order first: stations weighing into it queue here, before any unit is claimed.
    PERFORM 1 FROM norda_pcp.ordem_producao o WHERE o.id_ordem_producao = p_id_ordem_producao FOR NO KEY UPDATE;
    SELECT t.situacao INTO v_situacao FROM norda_pcp.tabela_pcp t WHERE t.id_tabela_pcp = p_id_tabela_pcp;
    IF v_situacao = 'C' THEN
        RAISE EXCEPTION 'Operação não Permitida! Ordem de Produção já conclúida! ' USING ERRCODE = 'NP001';
    END IF;

    IF p_data_movimento IS NULL AND p_rendimento = 1 THEN
        SELECT pr.hora_inicio_dia INTO v_inicio
          FROM norda_pcp.parametros pr
          JOIN norda_pcp.ordem_producao o ON o.codigo_empresa = pr.codigo_empresa
         WHERE o.id_ordem_producao = p_id_ordem_producao;
    END IF;

    -- A unit of this carcass side and piece type that has been shipped is not weighed again.
    IF nullif(p_id_registro_abate, 0) IS NOT NULL AND EXISTS (
           SELECT 1 FROM norda_pcp.quarteio q
             JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
            WHERE q.id_registro_abate = p_id_registro_abate AND q.banda = p_banda
              AND q.tipo_peca IS NOT DISTINCT FROM nullif(p_tipo_peca, 0) AND q.data_estorno IS NULL
              AND l.expedido = 1 AND l.cancelado = 0
              AND (v_consumir IS NULL OR l.id_lote_entrada = v_consumir)) THEN
        RAISE EXCEPTION 'Esta etiqueta ja foi expedida no sistema!!' USING ERRCODE = 'NP005';
    END IF;

    -- An existing quarter of the side: its unit is the one weighed.
    IF nullif(p_id_registro_abate, 0) IS NOT NULL OR p_etiqueta_rastreabilidade IS NOT NULL THEN
        v_existente := norda_pec.pkg_pesagem_desossa_unidade_quarteio(
            p_id_registro_abate, p_banda, p_tipo_peca, p_etiqueta_rastreabilidade);
    END IF;
    v_insere := p_quarteio_automatico = 1 AND v_existente IS NULL;
    IF v_consumir IS NULL AND v_existente IS NOT NULL THEN
        v_consumir := v_existente;
        v_lote_peso := v_existente;
    END IF;

    -- 1. The composite product's unit leaves the stock.
    IF nullif(p_id_lote_entrada_composto, 0) IS NOT NULL THEN
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true);
        UPDATE norda_pcp.lote_entrada l SET cancelado = 1
         WHERE l.id_lote_entrada = p_id_lote_entrada_composto AND l.cancelado = 0
        RETURNING l.* INTO v_composto;
        GET DIAGNOSTICS n = ROW_COUNT;
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', true);
        IF n = 0 THEN
            RAISE EXCEPTION 'Etiqueta já lida na Desossa!' USING ERRCODE = 'NP004';
        END IF;
        PERFORM norda_pcp.pkg_lote_entrada_incluir_conta_corrente(
            v_agora, v_composto.especie_movimento, v_composto.id_lote_entrada, v_composto.peso,
            p_sequencial_produto, v_composto.tipo_movimento, v_composto.numero_caixa, 0, 0, 0,
            norda.pkg_norda_get_empresa(), v_composto.id_parametro_lote, v_composto.quantidade,
            v_composto.id_linha_producao, v_composto.codigo_almoxarifado, 0, 0, 'S', NULL);
    END IF;

    -- 2. The automatic quarter and its stock label, or the rack tare on the read unit.
    IF v_insere THEN
        SELECT * INTO v_linha FROM norda_pcp.linha_producao l WHERE l.id_linha_producao = p_id_linha_producao;
        SELECT * INTO v_produto FROM norda_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto;
        v_tara := norda_ven.peso_bruto_produto(p_sequencial_produto, 0, 1, 1);
        IF v_tara < 0 THEN
            RAISE EXCEPTION 'Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!'
                USING ERRCODE = 'NP003';
        END IF;
        v_quarteio := nextval('norda_pcp.sq_quarteio');
        v_lote := nextval('norda_pcp.sq_lote_entrada');
        v_caixa := norda_pcp.pkg_lote_entrada_gera_numero_caixa(p_id_linha_producao);
        SELECT pr.tipo_mov_quarteio_entrada INTO v_tipo_mov
          FROM norda_pcp.parametros pr WHERE pr.codigo_empresa = v_linha.codigo_empresa;
        -- The quarter with its stock unit's key from the start (no update of the row after).
        INSERT INTO norda_pcp.quarteio
               (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
                id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao,
                forma_pesagem, tipo_peca, id_registro_abate, banda, origem, nome_terminal, id_tabela_pcp,
                id_lote_entrada)
        VALUES (v_quarteio, v_linha.codigo_almoxarifado_producao,
                coalesce(nullif(p_id_endereco_abate, 0), v_linha.id_endereco_almoxarifado), p_sequencial_produto,
                nullif(p_id_carcaca_pesagem, 0), v_agora, p_peso, p_tara_quarteio, session_user,
                p_id_linha_producao, 'Q', p_tipo_peca, nullif(p_id_registro_abate, 0), p_banda, 'D',
                p_nome_terminal, nullif(p_id_tabela_pcp_tendal, 0), v_lote);
        INSERT INTO norda_pcp.lote_entrada
               (id_lote_entrada, numero_caixa, data_producao, data_impressa, sequencial_produto, peso,
                tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total,
                tara_embalagem, tara_caixa, reimpressao, producao, reprocessamento, liberado, codigo_sif,
                codigo_almoxarifado, id_endereco_almoxarifado, quarteio, desossa, origem, data_etiqueta,
                nome_terminal, id_tabela_pcp, id_linha_producao, codigo_empresa)
        VALUES (v_lote, v_caixa, CURRENT_DATE, CURRENT_DATE, p_sequencial_produto, p_peso,
                v_tipo_mov,
                (SELECT m.especie_relacionada FROM norda_mat.tipo_movimentacao m
                  WHERE m.codigo_tipo_movimentacao = v_tipo_mov),
                coalesce(p_data_entrada, CURRENT_DATE) + coalesce(v_produto.dias_validade, 0)::integer,
                1, 1, v_tara,
                coalesce(v_produto.embalagem_individual, 0) + coalesce(v_produto.embalagem_coletiva, 0),
                coalesce((SELECT e.peso FROM norda_ven.embalagem e WHERE e.id_embalagem = v_produto.id_embalagem), 0),
                0, 1, 0, 0,
                (SELECT e.sif FROM norda_fis.empresa e WHERE e.codigo_empresa = v_linha.codigo_empresa),
                v_linha.codigo_almoxarifado_producao,
                coalesce(nullif(p_id_endereco_abate, 0), v_linha.id_endereco_almoxarifado),
                1, 1, 'QA', v_agora, p_nome_terminal, nullif(p_id_tabela_pcp_tendal, 0),
                p_id_linha_producao, v_linha.codigo_empresa);
        PERFORM norda_pcp.pkg_quarteio_gerar_quarteio_automatico(p_id_registro_abate, p_banda, v_quarteio,
                                                                 p_sequencial_produto);
        v_lote_peso := coalesce(v_lote_peso, v_lote);
    ELSIF p_atualiza_tara_gancheira = 1 AND v_lote_peso IS NOT NULL THEN
        UPDATE norda_pcp.lote_entrada l SET tara_total = coalesce(p_tara_gancheira, 0)
         WHERE l.id_lote_entrada = v_lote_peso;
    END IF;

    -- 3. The weighing row, numbered under the order lock.
    v_pesagem := norda_pec.pkg_pesagem_desossa_incluir_pesagem(
        p_id_ordem_producao        => p_id_ordem_producao,
        p_peso                     => p_peso,
        p_sequencial_produto       => p_sequencial_produto,
        p_id_especie_gado          => nullif(p_id_especie_gado, 0),
        p_id_tipificacao_gado      => nullif(p_id_tipificacao_gado, 0),
        p_id_qualidade_carcaca     => nullif(p_id_qualidade_carcaca, 0),
        p_id_parametro_lote        => nullif(p_id_parametro_lote, 0),
        p_usuario                  => session_user::varchar,
        p_data_movimento           => coalesce(p_data_movimento,
                                                CASE WHEN v_inicio IS NOT NULL AND v_agora::time < v_inicio
                                                     THEN v_agora - interval '1 day' ELSE v_agora END),
        p_id_local_producao        => nullif(p_id_local_producao, 0),
        p_forma_entrada            => coalesce(p_forma_entrada, 'B'),
        p_id_lote_entrada          => v_lote_peso,
        p_id_endereco_almoxarifado => CASE WHEN v_insere
                                           THEN coalesce(v_linha.id_endereco_almoxarifado, nullif(p_id_endereco_almoxarifado, 0))
                                           ELSE nullif(p_id_endereco_almoxarifado, 0) END,
        p_id_registro_abate        => nullif(p_id_registro_abate, 0),
        p_banda                    => CASE WHEN p_banda IN (1, 2) THEN p_banda END,
        p_etiqueta_rastreabilidade => p_etiqueta_rastreabilidade,
        p_tara_gancheira           => coalesce(p_tara_gancheira, 0),
        p_tara_carretilha          => coalesce(p_tara_carretilha, 0),
        p_tara_gancheira_produto   => coalesce(p_tara_gancheira_produto, 0),
        p_tara_carretilha_produto  => coalesce(p_tara_carretilha_produto, 0),
        p_id_recipiente_industrial => p_id_recipiente_industrial,
        p_peso_recipiente          => p_peso_recipiente,
        p_qtde_vara                => p_qtde_vara,
        p_tara_total_vara          => p_tara_total_vara,
        p_tara_balancim            => p_tara_balancim,
        p_nome_terminal            => p_nome_terminal);

    -- 4. Its cover-fat piece.
    PERFORM norda_pec.pkg_pesagem_desossa_inserir_registro_capote(v_pesagem.id_pesagem_desossa);

    -- 5. The unit read is consumed, once: a unit another station consumed first refuses the piece.
    IF v_consumir IS NOT NULL AND p_consome_unidade = 1 THEN
        PERFORM norda.pkg_rpl_enable_replication_mode();
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true);
        BEGIN
            UPDATE norda_pcp.lote_entrada l
               SET data_cancelamento = CURRENT_DATE, usuario_cancelamento = session_user, cancelado = 1
             WHERE l.id_lote_entrada = v_consumir AND l.cancelado = 0;
            GET DIAGNOSTICS n = ROW_COUNT;
        EXCEPTION WHEN OTHERS THEN
            PERFORM norda.pkg_rpl_disable_replication_mode();
            PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', true);
            RAISE;
        END;
        PERFORM norda.pkg_rpl_disable_replication_mode();
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', true);
        IF n = 0 THEN
            RAISE EXCEPTION 'Etiqueta já lida na Desossa!' USING ERRCODE = 'NP002';
        END IF;
    END IF;

    id_pesagem_desossa := v_pesagem.id_pesagem_desossa;
    numero := v_pesagem.numero;
    id_lote_entrada_novo := v_lote;
    numero_caixa_novo := v_caixa;
    id_quarteio_novo := v_quarteio;
    RETURN NEXT;
END $$;
