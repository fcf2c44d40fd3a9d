-- Demo plant: move every sequence past the keys the demo rows use.
SELECT setval('norda_pec.sq_pesagem_desossa', (greatest(1000, (SELECT max(id_pesagem_desossa) FROM norda_pec.pesagem_desossa)))::bigint);
SELECT setval('norda_pec.sq_pesagem_desossa_log', (greatest(1000, (SELECT max(id_pesagem_desossa_log) FROM norda_pec.pesagem_desossa_log)))::bigint);
SELECT setval('norda_pec.sq_entrada_desossa_retorno', (greatest(1000, (SELECT max(id_entrada_desossa_retorno) FROM norda_pec.entrada_desossa_retorno)))::bigint);
SELECT setval('norda_pec.sq_pesagem_desossa_saida_auto', (1000)::bigint);
SELECT setval('norda_pec.sq_pesagem_desossa_capote', (1000)::bigint);
SELECT setval('norda_pcp.sq_lote_entrada', (greatest(1000, (SELECT max(id_lote_entrada) FROM norda_pcp.lote_entrada)))::bigint);
SELECT setval('norda_pcp.sq_numero_caixa', greatest(30000000,
    (SELECT max(numero_caixa::numeric) FROM norda_pcp.lote_entrada WHERE numero_caixa ~ '^[0-9]{1,18}$'))::bigint);
SELECT setval('norda_pcp.sq_quarteio', (greatest(1000, (SELECT max(id_quarteio) FROM norda_pcp.quarteio)))::bigint);
SELECT setval('norda_pcp.sq_controle_parada_producao', (greatest(1000, (SELECT max(id_controle_parada_producao) FROM norda_pcp.controle_parada_producao)))::bigint);
SELECT setval('norda_pcp.sq_arquivos_grf_impressao', (1000)::bigint);
SELECT setval('norda_pcp.sq_lote_entrada_lote_abate', (1000)::bigint);
SELECT setval('norda_pcp.sq_producao_automatica', (1000)::bigint);
SELECT setval('norda_pcp.sq_tag_rfid', (greatest(1000, (SELECT max(id_tag_rfid) FROM norda_pcp.tag_rfid)))::bigint);
SELECT setval('norda_pcp.sq_conta_corrente_lote', (1000)::bigint);
SELECT setval('norda_pcp.sq_historico_horas_tabela_pcp', (greatest(1000, (SELECT max(id_historico_horas_tabela_pcp) FROM norda_pcp.historico_horas_tabela_pcp)))::bigint);
SELECT setval('norda_pcp.sq_segunda_via', (1000)::bigint);
SELECT setval('norda_ven.sq_item_recepcao_produto', (greatest(1000, (SELECT max(id_item_recepcao_produto) FROM norda_ven.item_recepcao_produto)))::bigint);
SELECT setval('norda_ven.sq_conta_corrente_produto', (greatest(1000, (SELECT max(sequencial_conta_corrente) FROM norda_ven.conta_corrente_produto)))::bigint);
