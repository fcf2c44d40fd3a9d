-- Plant database: triggers that guard stock label units.
--
-- Package variables of NORDA_PCP.PKG_LOTE_ENTRADA are custom settings that
-- the caller sets around its statements (set_config(name, '1', ...)):
--   pkg_lote_entrada.v_setando_expedido_cancelado  a unit may be cancelled
--   pkg_lote_entrada.v_cancelando_impressao        a unit whose printing was
--                                                  abandoned may be deleted
--   pkg_lote_entrada.v_motivo_nao_impressao        why it was not printed
-- A unit cancelled without the first flag (outside the consumption that
-- records its exit) and a unit deleted outside the paths below are refused.
SET client_min_messages = warning;

CREATE FUNCTION norda_pcp.pkg_lote_entrada_variavel(p_nome varchar) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_lote_entrada.' || lower(p_nome), true), '')
$$;

-- Units released for deletion in this transaction by the deletion of the
-- row that created them (a return, a reception item).
CREATE FUNCTION norda_pcp.libera_exclusao_lote_entrada(p_id_lote_entrada numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('pkg_lote_entrada.v_liberados',
                      coalesce(nullif(current_setting('pkg_lote_entrada.v_liberados', true), ''), ',')
                      || p_id_lote_entrada::text || ',', true);
$$;

CREATE FUNCTION norda_pcp.lote_entrada_liberado(p_id_lote_entrada numeric) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT position(',' || p_id_lote_entrada::text || ','
                    IN coalesce(current_setting('pkg_lote_entrada.v_liberados', true), '')) > 0
$$;

-- Insert: flags default to 0, creating user and transaction are stamped.
CREATE FUNCTION norda_pcp.trg_lote_entrada_bi() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.cancelado := coalesce(NEW.cancelado, 0);
    NEW.expedido := coalesce(NEW.expedido, 0);
    NEW.bloqueado := coalesce(NEW.bloqueado, 0);
    NEW.usuario_criacao := coalesce(NEW.usuario_criacao, session_user);
    NEW.transacao_criacao := txid_current();
    IF NEW.cancelado = 1 AND norda_pcp.pkg_lote_entrada_variavel('v_setando_expedido_cancelado') IS DISTINCT FROM '1' THEN
        RAISE EXCEPTION 'Etiqueta % não pode ser incluída cancelada.', NEW.numero_caixa
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER lote_entrada_bi BEFORE INSERT ON norda_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION norda_pcp.trg_lote_entrada_bi();

-- Update: a unit is cancelled only while v_setando_expedido_cancelado is
-- set, or when the same transaction records the unit's stock exit (the
-- consumption of a composed product); checked at commit. The cancellation
-- date and user are stamped when not given.
CREATE FUNCTION norda_pcp.trg_lote_entrada_bu() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.cancelado := coalesce(NEW.cancelado, 0);
    NEW.expedido := coalesce(NEW.expedido, 0);
    NEW.bloqueado := coalesce(NEW.bloqueado, 0);
    NEW.transacao_criacao := OLD.transacao_criacao;
    IF NEW.cancelado = 1 AND OLD.cancelado <> 1 THEN
        IF norda_pcp.pkg_lote_entrada_variavel('v_setando_expedido_cancelado') IS DISTINCT FROM '1' THEN
            -- Checked at commit: only the consumption that records the
            -- unit's stock exit may go without the flag.
            PERFORM set_config('pkg_lote_entrada.v_cancelados_sem_flag',
                               coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelados_sem_flag', true), ''), ',')
                               || OLD.id_lote_entrada::text || ',', true);
        END IF;
        NEW.data_cancelamento := coalesce(NEW.data_cancelamento, CURRENT_DATE::timestamp);
        NEW.usuario_cancelamento := coalesce(NEW.usuario_cancelamento, session_user);
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER lote_entrada_bu BEFORE UPDATE ON norda_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION norda_pcp.trg_lote_entrada_bu();

CREATE FUNCTION norda_pcp.trg_lote_entrada_cancelado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF position(',' || NEW.id_lote_entrada::text || ','
                IN coalesce(current_setting('pkg_lote_entrada.v_cancelados_sem_flag', true), '')) > 0
       AND EXISTS (SELECT 1 FROM norda_pcp.lote_entrada l
                    WHERE l.id_lote_entrada = NEW.id_lote_entrada AND l.cancelado = 1)
       AND NOT EXISTS (SELECT 1 FROM norda_ven.conta_corrente_produto c
                        WHERE c.id_lote_entrada = NEW.id_lote_entrada AND c.operacao = 'S'
                          AND c.transacao = txid_current()) THEN
        RAISE EXCEPTION 'Operação não permitida! A etiqueta % só pode ser cancelada pela rotina de consumo do estoque.',
            NEW.numero_caixa USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER lote_entrada_cancelado AFTER UPDATE OF cancelado ON norda_pcp.lote_entrada
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (NEW.cancelado = 1 AND OLD.cancelado <> 1)
    EXECUTE FUNCTION norda_pcp.trg_lote_entrada_cancelado();

-- Delete: allowed
--   * while v_cancelando_impressao is set (label printing abandoned),
--   * for a unit still in stock (not cancelled, shipped or reserved):
--     released by the deletion of the return or reception item that created
--     it (return reversal, reception regrouping), or replaced in the same
--     transaction by a new unit of the same product (pallet regrouping;
--     checked at commit).
-- Every deletion is kept in norda_pcp.lote_entrada_excluido.
CREATE FUNCTION norda_pcp.trg_lote_entrada_bd() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_motivo varchar;
BEGIN
    IF norda_pcp.pkg_lote_entrada_variavel('v_cancelando_impressao') = '1' THEN
        v_motivo := coalesce(norda_pcp.pkg_lote_entrada_variavel('v_motivo_nao_impressao'), 'Impressão cancelada');
    ELSIF OLD.cancelado = 1 OR OLD.expedido = 1 OR OLD.id_item_pedido_lote IS NOT NULL THEN
        RAISE EXCEPTION 'Operação não permitida! A etiqueta % não está em estoque e não pode ser excluída.',
            OLD.numero_caixa USING ERRCODE = 'check_violation';
    ELSIF norda_pcp.lote_entrada_liberado(OLD.id_lote_entrada) THEN
        v_motivo := 'Estorno do registro de origem';
    ELSE
        v_motivo := 'Reagrupamento';
        PERFORM set_config('pkg_lote_entrada.v_reagrupados',
                           coalesce(nullif(current_setting('pkg_lote_entrada.v_reagrupados', true), ''), ',')
                           || OLD.id_lote_entrada::text || ',', true);
    END IF;
    INSERT INTO norda_pcp.lote_entrada_excluido (id_lote_entrada, numero_caixa, sequencial_produto, peso, motivo)
    VALUES (OLD.id_lote_entrada, OLD.numero_caixa, OLD.sequencial_produto, OLD.peso, left(v_motivo, 500));
    RETURN OLD;
END $$;

CREATE TRIGGER lote_entrada_bd BEFORE DELETE ON norda_pcp.lote_entrada
    FOR EACH ROW EXECUTE FUNCTION norda_pcp.trg_lote_entrada_bd();

-- At commit: a unit deleted as regrouped must have a replacement of the
-- same product created in the same transaction.
CREATE FUNCTION norda_pcp.trg_lote_entrada_reagrupado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF position(',' || OLD.id_lote_entrada::text || ','
                IN coalesce(current_setting('pkg_lote_entrada.v_reagrupados', true), '')) > 0
       AND NOT EXISTS (SELECT 1 FROM norda_pcp.lote_entrada n
                        WHERE n.transacao_criacao = txid_current()
                          AND n.sequencial_produto = OLD.sequencial_produto) THEN
        RAISE EXCEPTION 'Operação não permitida! A etiqueta % não pode ser excluída.', OLD.numero_caixa
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER lote_entrada_reagrupado AFTER DELETE ON norda_pcp.lote_entrada
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION norda_pcp.trg_lote_entrada_reagrupado();

-- A deleted return releases the unit it created for deletion.
CREATE FUNCTION norda_pec.trg_entrada_desossa_retorno_ad() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.id_lote_entrada_retorno IS NOT NULL THEN
        PERFORM norda_pcp.libera_exclusao_lote_entrada(OLD.id_lote_entrada_retorno);
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER entrada_desossa_retorno_ad AFTER DELETE ON norda_pec.entrada_desossa_retorno
    FOR EACH ROW EXECUTE FUNCTION norda_pec.trg_entrada_desossa_retorno_ad();

-- Reception items carry their stock unit: the item gets a label number when
-- it has none, its unit is created with it and deleted with it.
CREATE FUNCTION norda_ven.trg_item_recepcao_produto_bi() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF nullif(trim(NEW.numero_caixa), '') IS NULL THEN
        NEW.numero_caixa := norda_ven.pkg_item_recepcao_produto_gera_numero_caixa(
            (SELECT codigo_empresa FROM norda_ven.recepcao_produto WHERE id_recepcao_produto = NEW.id_recepcao_produto));
    END IF;
    NEW.usuario := coalesce(NEW.usuario, session_user);
    RETURN NEW;
END $$;

CREATE TRIGGER item_recepcao_produto_bi BEFORE INSERT ON norda_ven.item_recepcao_produto
    FOR EACH ROW EXECUTE FUNCTION norda_ven.trg_item_recepcao_produto_bi();

CREATE FUNCTION norda_ven.trg_item_recepcao_produto_ai() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO norda_pcp.lote_entrada
           (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, tara_embalagem,
            tara_caixa, especie_movimento, origem, data_producao, data_validade, data_abate, data_etiqueta,
            codigo_almoxarifado, id_endereco_almoxarifado, id_pallet, id_gancheira, quantidade_gancheira,
            id_item_recepcao_produto, codigo_sif, producao, reprocessamento, reimpressao, liberado,
            usuario_criacao, nome_terminal, codigo_empresa)
    SELECT nextval('norda_pcp.sq_lote_entrada'), NEW.numero_caixa, NEW.sequencial_produto, NEW.peso,
           coalesce(NEW.quantidade, 1), NEW.tara_total, NEW.tara_embalagem, NEW.tara_caixa, 'REC', 'R',
           coalesce(NEW.data_producao, r.data_recepcao), NEW.data_validade, NEW.data_abate, LOCALTIMESTAMP(0),
           NEW.codigo_almoxarifado, NEW.id_endereco_almoxarifado, NEW.id_pallet, NEW.id_gancheira,
           NEW.quantidade_gancheira, NEW.id_item_recepcao_produto, NEW.sif, 0, 0, 0, 1,
           NEW.usuario, NEW.nome_terminal, r.codigo_empresa
      FROM norda_ven.recepcao_produto r
     WHERE r.id_recepcao_produto = NEW.id_recepcao_produto;
    RETURN NULL;
END $$;

CREATE TRIGGER item_recepcao_produto_ai AFTER INSERT ON norda_ven.item_recepcao_produto
    FOR EACH ROW EXECUTE FUNCTION norda_ven.trg_item_recepcao_produto_ai();

CREATE FUNCTION norda_ven.trg_item_recepcao_produto_ad() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT id_lote_entrada FROM norda_pcp.lote_entrada
              WHERE id_item_recepcao_produto = OLD.id_item_recepcao_produto
    LOOP
        PERFORM norda_pcp.libera_exclusao_lote_entrada(r.id_lote_entrada);
    END LOOP;
    DELETE FROM norda_pcp.lote_entrada
     WHERE id_item_recepcao_produto = OLD.id_item_recepcao_produto
       AND cancelado = 0 AND expedido = 0;
    RETURN NULL;
END $$;

CREATE TRIGGER item_recepcao_produto_ad AFTER DELETE ON norda_ven.item_recepcao_produto
    FOR EACH ROW EXECUTE FUNCTION norda_ven.trg_item_recepcao_produto_ad();

-- Per-order totals of weighings. Statement triggers with transition tables, so
-- a pallet or a bulk load adds one row per order, not one per weighing; the
-- orders are touched in key order so that concurrent statements never deadlock.
-- Runs with the owner's rights: operators read the totals, never write them.
-- Static statements, one per kind of trigger (each has its own transition
-- tables): their plans are kept for the session, where a statement built and
-- run with EXECUTE would be planned again on every weighing.
CREATE FUNCTION norda_pec.trg_pesagem_desossa_total() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'TRUNCATE' THEN
        DELETE FROM norda_pec.pesagem_desossa_total;
    ELSIF TG_OP = 'INSERT' THEN
        INSERT INTO norda_pec.pesagem_desossa_total AS t (id_ordem_producao, qtde, peso)
        SELECT id_ordem_producao, count(*), sum(peso) FROM novas
         GROUP BY id_ordem_producao
         ORDER BY id_ordem_producao
        ON CONFLICT (id_ordem_producao)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO norda_pec.pesagem_desossa_total AS t (id_ordem_producao, qtde, peso)
        SELECT id_ordem_producao, -count(*), -sum(peso) FROM antigas
         GROUP BY id_ordem_producao
         ORDER BY id_ordem_producao
        ON CONFLICT (id_ordem_producao)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    ELSE
        INSERT INTO norda_pec.pesagem_desossa_total AS t (id_ordem_producao, qtde, peso)
        SELECT id_ordem_producao, sum(qtde), sum(peso)
          FROM (SELECT id_ordem_producao, 1 AS qtde, peso FROM novas
                UNION ALL SELECT id_ordem_producao, -1, -peso FROM antigas) d
         GROUP BY id_ordem_producao
         ORDER BY id_ordem_producao
        ON CONFLICT (id_ordem_producao)
        DO UPDATE SET qtde = t.qtde + excluded.qtde, peso = t.peso + excluded.peso;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER pesagem_desossa_total_ai AFTER INSERT ON norda_pec.pesagem_desossa
    REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION norda_pec.trg_pesagem_desossa_total();
CREATE TRIGGER pesagem_desossa_total_ad AFTER DELETE ON norda_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION norda_pec.trg_pesagem_desossa_total();
CREATE TRIGGER pesagem_desossa_total_au AFTER UPDATE ON norda_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION norda_pec.trg_pesagem_desossa_total();
CREATE TRIGGER pesagem_desossa_total_at AFTER TRUNCATE ON norda_pec.pesagem_desossa
    FOR EACH STATEMENT EXECUTE FUNCTION norda_pec.trg_pesagem_desossa_total();
