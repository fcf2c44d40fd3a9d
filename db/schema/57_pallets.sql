-- Plant database: lot-grouped pallets merged and split at the deboning entry.
SET client_min_messages = warning;

-- Errors the station tells apart (SQLSTATE class "NP"):
--   NP006 a listed unit is no longer in stock, was weighed or changed weight

-- Merges the listed stock units (labels of one product of one planning table,
-- p_tipo 'OP', or of one physical reception, 'RP') and splits them into a unit
-- of exactly p_novo_peso and, when weight remains, a second unit with the rest.
-- The new units copy the newest listed unit and get new label numbers; for 'RP'
-- the reception items are merged and split and their triggers make the units.
-- The listed units' stock ledger is offset by exits and the new units get their
-- entries, so the product's balance does not change; weighings that had taken
-- the listed units automatically are linked to the new ones. Runs in the
-- caller's transaction: the caller locks and re-checks the list first, and the
-- function refuses (NP006) when any listed unit is no longer as listed.
-- Returns the new units, the one of p_novo_peso first.
CREATE FUNCTION norda_pcp.pkg_pallet_reagrupa(p_tipo varchar, p_ids numeric[], p_novo_peso numeric)
RETURNS TABLE (id_lote_entrada numeric, numero_caixa varchar, peso numeric)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    v_n         integer;
    v_total     numeric;
    v_novo      norda_pcp.lote_entrada;
    v_item      norda_ven.item_recepcao_produto;
    v_mov       norda_ven.conta_corrente_produto;
    v_off       norda_ven.conta_corrente_produto;
    v_tem_mov   boolean;
    v_linha     numeric;
    v_pesos     numeric[];
    v_pesagens  numeric[];
    v_ids_novos numeric[] := '{}';
    v_peso      numeric;
    v_id        numeric;
    r           record;
BEGIN
    IF p_tipo NOT IN ('OP', 'RP') THEN
        RAISE EXCEPTION 'Tipo de agrupamento inválido: "%".', p_tipo;
    END IF;
    IF p_novo_peso IS NULL OR p_novo_peso <= 0 THEN
        RAISE EXCEPTION 'Peso inválido: %.', p_novo_peso USING ERRCODE = 'check_violation';
    END IF;
    SELECT count(*), sum(l.peso) INTO v_n, v_total
      FROM (SELECT l.peso FROM norda_pcp.lote_entrada l
             WHERE l.id_lote_entrada = ANY (p_ids) AND l.cancelado = 0 AND l.expedido = 0
               AND l.id_item_pedido_lote IS NULL
               AND (p_tipo = 'OP' OR l.id_item_recepcao_produto IS NOT NULL)
               AND NOT EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa p WHERE p.id_lote_entrada = l.id_lote_entrada)
             ORDER BY l.id_lote_entrada FOR UPDATE OF l) l;
    IF v_n IS DISTINCT FROM cardinality(p_ids) OR v_n = 0 OR v_total < p_novo_peso THEN
        RAISE EXCEPTION 'Falha na geração da nova pesagem!' USING ERRCODE = 'NP006';
    END IF;

    -- The newest unit is the model of the new ones; its ledger entry the model of theirs.
    SELECT * INTO v_novo FROM norda_pcp.lote_entrada l
     WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada DESC LIMIT 1;
    SELECT * INTO v_mov FROM norda_ven.conta_corrente_produto c
     WHERE c.id_lote_entrada = v_novo.id_lote_entrada AND c.operacao = 'E'
     ORDER BY c.sequencial_conta_corrente DESC LIMIT 1;
    v_tem_mov := FOUND;
    SELECT array_agg(DISTINCT s.id_pesagem_desossa) INTO v_pesagens
      FROM norda_pec.pesagem_desossa_saida_auto s WHERE s.id_lote_entrada = ANY (p_ids);

    -- Each listed unit's balance leaves the ledger.
    FOR r IN SELECT l.id_lote_entrada, l.numero_caixa,
                    (SELECT sum(CASE c.operacao WHEN 'E' THEN c.quantidade ELSE -c.quantidade END)
                       FROM norda_ven.conta_corrente_produto c WHERE c.id_lote_entrada = l.id_lote_entrada) AS saldo,
                    (SELECT max(c.sequencial_conta_corrente) FROM norda_ven.conta_corrente_produto c
                      WHERE c.id_lote_entrada = l.id_lote_entrada) AS ultimo
               FROM norda_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada
    LOOP
        CONTINUE WHEN coalesce(r.saldo, 0) = 0;
        SELECT * INTO v_off FROM norda_ven.conta_corrente_produto c WHERE c.sequencial_conta_corrente = r.ultimo;
        v_off.sequencial_conta_corrente := nextval('norda_ven.sq_conta_corrente_produto');
        v_off.quantidade := abs(r.saldo);
        v_off.quantidade2 := 1;
        v_off.operacao := CASE WHEN r.saldo > 0 THEN 'S' ELSE 'E' END;
        v_off.historico := r.numero_caixa;
        v_off.documento := 'REAGRUPAMENTO';
        v_off.data_saldo := LOCALTIMESTAMP(0);
        v_off.usuario := current_user;
        v_off.data_operacao := LOCALTIMESTAMP(0);
        v_off.transacao := txid_current();
        INSERT INTO norda_ven.conta_corrente_produto SELECT v_off.*;
    END LOOP;

    DELETE FROM norda_pec.pesagem_desossa_saida_auto s WHERE s.id_lote_entrada = ANY (p_ids);
    v_pesos := ARRAY[round(p_novo_peso, 3)] || CASE WHEN v_total > p_novo_peso THEN ARRAY[round(v_total - p_novo_peso, 3)] ELSE '{}'::numeric[] END;

    IF p_tipo = 'OP' THEN
        DELETE FROM norda_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (p_ids);
        SELECT coalesce(t.id_linha_producao, v_novo.id_linha_producao) INTO v_linha
          FROM (SELECT 1) x LEFT JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = v_novo.id_tabela_pcp;
        FOREACH v_peso IN ARRAY v_pesos LOOP
            v_novo.id_lote_entrada := nextval('norda_pcp.sq_lote_entrada');
            v_novo.numero_caixa := norda_pcp.pkg_lote_entrada_gera_numero_caixa(v_linha);
            v_novo.peso := v_peso;
            v_novo.quantidade := 1;
            v_novo.usuario_criacao := current_user;
            v_novo.data_etiqueta := LOCALTIMESTAMP(0);
            INSERT INTO norda_pcp.lote_entrada SELECT v_novo.*;
            v_ids_novos := v_ids_novos || v_novo.id_lote_entrada;
        END LOOP;
    ELSE
        SELECT i.* INTO v_item FROM norda_ven.item_recepcao_produto i
          JOIN norda_pcp.lote_entrada l ON l.id_item_recepcao_produto = i.id_item_recepcao_produto
         WHERE l.id_lote_entrada = ANY (p_ids)
         ORDER BY i.id_item_recepcao_produto DESC LIMIT 1;
        FOR r IN SELECT DISTINCT i.id_item_recepcao_produto, rp.tipo_recepcao
                   FROM norda_ven.item_recepcao_produto i
                   JOIN norda_pcp.lote_entrada l ON l.id_item_recepcao_produto = i.id_item_recepcao_produto
                   JOIN norda_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto
                  WHERE l.id_lote_entrada = ANY (p_ids)
                  ORDER BY i.id_item_recepcao_produto DESC
        LOOP
            IF r.tipo_recepcao = 'X' THEN
                FOR v_id IN DELETE FROM norda_ven.item_pedido_lote ipl
                             WHERE ipl.id_item_recepcao_produto = r.id_item_recepcao_produto
                         RETURNING ipl.sequencial_item_pedido
                LOOP
                    PERFORM norda_ven.pkg_item_pedido_lote_atualiza_item_pedido(v_id);
                END LOOP;
            END IF;
            -- The item's trigger deletes its unit with it.
            DELETE FROM norda_ven.item_recepcao_produto i WHERE i.id_item_recepcao_produto = r.id_item_recepcao_produto;
        END LOOP;
        FOREACH v_peso IN ARRAY v_pesos LOOP
            v_item.id_item_recepcao_produto := nextval('norda_ven.sq_item_recepcao_produto');
            v_item.numero_caixa := NULL;   -- numbered by the item's trigger
            v_item.peso := v_peso;
            v_item.peso_bruto := v_peso;
            v_item.quantidade := 1;
            v_item.usuario := current_user;
            INSERT INTO norda_ven.item_recepcao_produto SELECT v_item.*;
            SELECT l.id_lote_entrada INTO v_id FROM norda_pcp.lote_entrada l
             WHERE l.id_item_recepcao_produto = v_item.id_item_recepcao_produto;
            v_ids_novos := v_ids_novos || v_id;
        END LOOP;
    END IF;

    FOR r IN SELECT l.* FROM norda_pcp.lote_entrada l WHERE l.id_lote_entrada = ANY (v_ids_novos)
              ORDER BY array_position(v_ids_novos, l.id_lote_entrada)
    LOOP
        IF v_pesagens IS NOT NULL THEN
            INSERT INTO norda_pec.pesagem_desossa_saida_auto (id_pesagem_desossa_saida_auto, id_pesagem_desossa, id_lote_entrada)
            SELECT nextval('norda_pec.sq_pesagem_desossa_saida_auto'), p, r.id_lote_entrada FROM unnest(v_pesagens) p;
        END IF;
        IF v_tem_mov THEN
            v_mov.sequencial_conta_corrente := nextval('norda_ven.sq_conta_corrente_produto');
            v_mov.quantidade := r.peso;
            v_mov.quantidade2 := 1;
            v_mov.historico := r.numero_caixa;
            v_mov.id_lote_entrada := r.id_lote_entrada;
            v_mov.usuario := current_user;
            v_mov.data_operacao := LOCALTIMESTAMP(0);
            v_mov.transacao := txid_current();
            INSERT INTO norda_ven.conta_corrente_produto SELECT v_mov.*;
        END IF;
        id_lote_entrada := r.id_lote_entrada;
        numero_caixa := r.numero_caixa;
        peso := r.peso;
        RETURN NEXT;
    END LOOP;
END $$;
