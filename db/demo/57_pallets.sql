-- Demo plant: a rail pallet (half carcasses of the rail line), weighed whole in
-- "Leitor e Balança" with the code P4; its units' stock entries.
INSERT INTO norda_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico, data_montagem, usuario_montagem) VALUES
    (4, 1, 0, CURRENT_DATE - 1 + time '19:30', :'supervisor');

INSERT INTO norda_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, tara_embalagem, tara_caixa,
     tipo_embalagem, tipo_movimento, especie_movimento, origem, data_producao, data_validade, data_abate,
     data_etiqueta, data_impressa, id_linha_producao, id_parametro_lote, numero_lote, codigo_almoxarifado,
     id_endereco_almoxarifado, id_pallet, codigo_sif, producao, quarteio, desossa, liberado, bloqueado, cancelado,
     expedido, usuario_criacao, nome_terminal, codigo_empresa)
SELECT u.id, lpad((20000000 + u.id)::text, 8, '0'), 4, u.peso, 1, 0, 0, 0, 1, 10, 'QUA', 'QA', CURRENT_DATE - 1,
       CURRENT_DATE + 14, CURRENT_DATE - 1, CURRENT_DATE - 1 + time '17:40', CURRENT_DATE - 1, 1, 1, 'DES-01', 1,
       101, 4, '1234', 1, 0, 1, 1, 0, 0, 0, :'supervisor', 'DEMO', 1
  FROM (VALUES (41, 118.400), (42, 121.600)) AS u(id, peso);

-- Stock entries of the lot-grouped units of planning table 102 (read as OP00000010200001001).
INSERT INTO norda_ven.conta_corrente_produto
    (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, quantidade,
     quantidade2, data_saldo, especie, documento, operacao, codigo_tipo_movimentacao, historico, id_lote_entrada,
     id_tabela_pcp, codigo_empresa)
SELECT 500 + id, 1, 1, 101, 10.000, 1, CURRENT_DATE - 1, 'QUA',
       lpad((20000000 + id)::text, 8, '0'), 'E', 10, lpad((20000000 + id)::text, 8, '0'), id, 102, 1
  FROM generate_series(23, 25) id;
