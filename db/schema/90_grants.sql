-- What the module may do through the group role of its operators: read the
-- plant, write only the rows the station itself records, never change
-- definitions. Layouts (whose stored SQL every station runs), error texts,
-- device parameters, configuration and the planning rows stay read-only for
-- operators; the few changes the station makes to them go through the
-- SECURITY DEFINER routines below, which do one narrow thing each.
SET client_min_messages = warning;

GRANT USAGE ON SCHEMA norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
GRANT SELECT ON ALL TABLES IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
-- nextval for the keys the station draws; no setval (that needs UPDATE).
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;

-- Session rows: the host writes the hand-off rows, the module reads and
-- deletes them; value lists and the accounting lists are per session.
GRANT INSERT, DELETE ON norda.norda_session TO norda_user;
GRANT INSERT, DELETE ON norda.clausula_in TO norda_user;
GRANT INSERT, DELETE ON norda_fis.inconsistencia_contabilizacao,
                        norda_fis.inconsistencia_contabil_pendente TO norda_user;

-- Weighings, their log and cover-fat pieces, reversals.
GRANT INSERT, UPDATE, DELETE ON norda_pec.pesagem_desossa TO norda_user;
GRANT INSERT ON norda_pec.pesagem_desossa_log TO norda_user;
GRANT INSERT, DELETE ON norda_pec.pesagem_desossa_capote TO norda_user;
GRANT INSERT, DELETE ON norda_pec.pesagem_desossa_saida_auto TO norda_user;
-- Returns (cached updates with insert, modify and delete) and their reversal.
GRANT INSERT, UPDATE, DELETE ON norda_pec.entrada_desossa_retorno TO norda_user;
-- Label printed / second copy marks on the slaughter record.
GRANT UPDATE (imprimiu, segunda_via, usuario_segunda_via) ON norda_pec.registro_abate TO norda_user;

-- Stock units: created, consumed, released, regrouped and reversed by the station.
GRANT INSERT, UPDATE, DELETE ON norda_pcp.lote_entrada TO norda_user;
GRANT INSERT, UPDATE ON norda_pcp.quarteio TO norda_user;
GRANT INSERT ON norda_pcp.conta_corrente_lote TO norda_user;
GRANT INSERT ON norda_pcp.tag_rfid TO norda_user;
GRANT INSERT ON norda_pcp.segunda_via TO norda_user;
GRANT INSERT ON norda_pcp.arquivos_grf_impressao TO norda_user;
GRANT INSERT, UPDATE ON norda_pcp.controle_parada_producao TO norda_user;
-- An order item back in production, or closed by hand.
GRANT UPDATE (situacao) ON norda_pcp.ordem_producao TO norda_user;

-- Stock ledger entries of weighings (written and reversed), reception items
-- merged and split with lot-grouped pallets, and their order lots.
GRANT INSERT, DELETE ON norda_ven.conta_corrente_produto TO norda_user;
GRANT INSERT, DELETE ON norda_ven.item_recepcao_produto TO norda_user;
GRANT DELETE ON norda_ven.item_pedido_lote TO norda_user;

-- Changes to read-only tables, each through one routine that runs with the
-- owner's rights: the layout-use stamp, the serial port found for a scale,
-- the activation history of a planning row, dismantling a pallet, the
-- served totals of a sales order item, and the deletion record that the
-- unit trigger keeps.
ALTER FUNCTION norda_ven.pkg_layout_exp_setar_data_utilizacao(numeric) SECURITY DEFINER;
ALTER FUNCTION norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(numeric, varchar) SECURITY DEFINER;
ALTER FUNCTION norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(numeric, varchar, varchar) SECURITY DEFINER;
ALTER FUNCTION norda_pcp.pkg_pallet_desmontar_pallet(numeric, numeric) SECURITY DEFINER;
ALTER FUNCTION norda_ven.pkg_item_pedido_lote_atualiza_item_pedido(numeric) SECURITY DEFINER;
ALTER FUNCTION norda_pcp.trg_lote_entrada_bd() SECURITY DEFINER;
ALTER FUNCTION norda_pec.trg_pesagem_desossa_total() SECURITY DEFINER;

-- Every routine resolves names on a fixed path, whatever the caller's
-- search_path: a table or function planted in another schema (or in the
-- session's temporary schema, searched last) can never stand in for a plant
-- object inside a routine, a row policy or a trigger. Pure computations
-- (immutable, not owner-rights) are left inlinable. Owner-rights routines
-- run only for the module's roles.
DO $$
DECLARE
    f record;
BEGIN
    FOR f IN SELECT p.oid::regprocedure AS sig, p.prosecdef AS definer
               FROM pg_proc p
               JOIN pg_namespace n ON n.oid = p.pronamespace
              WHERE n.nspname IN ('norda', 'norda_pcp', 'norda_pec', 'norda_ven', 'norda_fis', 'norda_mat', 'norda_rh')
                AND p.prokind = 'f'
                AND (p.prosecdef OR p.provolatile <> 'i')
    LOOP
        EXECUTE format('ALTER FUNCTION %s SET search_path = pg_catalog, pg_temp', f.sig);
        IF f.definer THEN
            EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f.sig);
        END IF;
    END LOOP;
END $$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
