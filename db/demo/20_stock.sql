-- Demo plant: slaughter lots and carcasses, production orders of today,
-- stock units (free, blocked, expired, returned, consumed, shipped, on a
-- hook rack, on pallets), a reception, weighings, a return and a stop.

-- Slaughter lots and carcasses ---------------------------------------------------
INSERT INTO norda_pec.lote_abate (id_lote_abate, numero_lote, sequencia, id_destino_abate, data_abate, codigo_empresa) VALUES
    (1, 'L001', 1, 1, CURRENT_DATE - 1, 1),
    (2, 'L002', 2, 2, CURRENT_DATE - 2, 1),
    (3, 'L003', 3, 3, CURRENT_DATE - 1, 1);

-- Carcass n has the traceability labels 'R' || lpad(n, 13, '0') || side || piece,
-- e.g. R000000000000111 = carcass record 1, side 1, hindquarter.
INSERT INTO norda_pec.registro_abate
    (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, procedencia_final, procedencia_final_b,
     resultado_classificacao, imprimiu, id_idade, id_dia, sequencia_abate, numero_brinco, id_especie,
     id_tipificacao, id_qualidade, id_endereco_almoxarifado, classificacao_chile_a, classificacao_chile_b,
     peso_a, peso_b, sexo, codigo_empresa)
SELECT n, 100 + n,
       CASE WHEN n <= 4 THEN 1 WHEN n <= 8 THEN 2 ELSE 3 END,
       CURRENT_DATE - CASE WHEN n BETWEEN 5 AND 8 THEN 2 ELSE 1 END,
       CASE WHEN n <= 4 THEN 1 WHEN n <= 8 THEN 2 ELSE 3 END,
       CASE WHEN n <= 4 THEN 1 WHEN n <= 8 THEN 2 ELSE 3 END,
       CASE WHEN n % 3 = 0 THEN 'B' ELSE 'A' END, 1,
       CASE WHEN n = 7 THEN 3 ELSE 1 END, CASE WHEN n = 7 THEN 4 ELSE 2 END,
       n, lpad((105000000 + n)::text, 15, '0'), 1,
       CASE WHEN n % 2 = 0 THEN 3 ELSE 2 END, 1 + n % 2, 301,
       CASE WHEN n = 11 THEN 'N' ELSE 'V' END, CASE WHEN n = 12 THEN 'N' ELSE 'U' END,
       120 + n, 118 + n, CASE WHEN n % 2 = 0 THEN 'F' ELSE 'M' END, 1
  FROM generate_series(1, 12) n;

-- Anomaly that disqualifies carcass 10 (lot L003) for Chile.
INSERT INTO norda_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, banda, motivo_desclassificacao)
VALUES (1, 10, 'A', 12);

-- Maturation of the export lot: chamber opened yesterday morning, closed today.
INSERT INTO norda_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_camara, data_abertura_camara, data_fechamento_camara, maturacao)
VALUES (1, 1, CURRENT_DATE - 2 + time '18:00', CURRENT_DATE + time '04:00', 34);
INSERT INTO norda_pec.historico_abertura_camara_item
    (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph)
SELECT n, 1, 4 + n, 1, 5.50 + n * 0.05 FROM generate_series(1, 4) n;
INSERT INTO norda_pec.classificacao_pesagem
    (id_classificacao_pesagem, id_registro_abate, banda, valor_ph, resultado_classificacao, data_classificacao)
SELECT n, n, 1, 5.60, 'A', CURRENT_DATE - 1 + time '16:00' FROM generate_series(1, 12) n;

-- Production orders (OP) ------------------------------------------------------------
INSERT INTO norda_pcp.ordem_producao
    (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, data_abate, quantidade, codigo_unidade_medida,
     situacao, sequencial_produto, id_procedencia, id_lote_abate, id_parametro_lote, id_processo, placa,
     observacao, numero_certificado, sif, ignora_leitura_etiqueta, ignora_pesagem_conferencia, sobra)
VALUES
    (1011, 101, 1, CURRENT_DATE, CURRENT_DATE - 1, 1500, 'KG', 'P', 1, 1, 1, 1, 1, 'ABC1D23', 'Aguardando liberação do SIF', 'CERT-0001', '1234', 0, 0, 0),
    (1021, 102, 1, CURRENT_DATE, CURRENT_DATE - 1, 2000, 'KG', 'P', 1, 1, 1, 1, 1, 'ABC1D23', 'Traseiros do lote L001', 'CERT-0001', '1234', 0, 0, 0),
    (1022, 102, 1, CURRENT_DATE, CURRENT_DATE - 1, 40, 'UN', 'P', 2, 1, 1, 1, 1, 'ABC1D23', 'Dianteiros contados por peça', 'CERT-0001', '1234', 0, 0, 0),
    (1023, 102, 1, CURRENT_DATE, CURRENT_DATE - 1, 300, 'KG', 'P', 3, 1, 1, 1, 0, 'ABC1D23', NULL, 'CERT-0001', '1234', 1, 1, 0),
    (1031, 103, 1, CURRENT_DATE, CURRENT_DATE - 2, 1200, 'KG', 'P', 2, 1, 2, 1, 1, 'DEF4G56', NULL, 'CERT-0002', '1234', 0, 0, 0),
    (1041, 104, 1, CURRENT_DATE, CURRENT_DATE - 1, 300, 'KG', 'A', 3, 1, 1, 1, 1, 'ABC1D23', 'Encerrada pelo supervisor', 'CERT-0001', '1234', 0, 0, 0),
    (1051, 105, 1, CURRENT_DATE, CURRENT_DATE - 2, 1000, 'KG', 'P', 1, 1, 2, 1, 2, 'DEF4G56', 'Exportação União Europeia', 'CERT-0002', '1234', 0, 0, 0),
    (1052, 105, 1, CURRENT_DATE, CURRENT_DATE - 1, 500, 'KG', 'P', 1, 1, 3, 1, 2, 'GHI7J89', 'Exportação Chile', 'CERT-0003', '1234', 0, 0, 0),
    (2011, 201, 1, CURRENT_DATE, CURRENT_DATE - 1, 2400, 'KG', 'P', 4, 1, 1, 1, NULL, 'ABC1D23', 'Meias carcaças do tendal', 'CERT-0001', '1234', 0, 0, 0),
    (3011, 301, 1, CURRENT_DATE, CURRENT_DATE - 1, 300, 'KG', 'P', 1, 2, 1, 1, 1, NULL, NULL, NULL, '1234', 0, 0, 0),
    (3021, 302, 1, CURRENT_DATE, CURRENT_DATE - 1, 300, 'KG', 'P', 1, 2, 1, 1, 1, NULL, NULL, NULL, '1234', 0, 0, 0),
    (3022, 302, 1, CURRENT_DATE, CURRENT_DATE - 1, 50, NULL, 'P', 8, 2, 1, 3, 1, NULL, 'Sobras da desossa', NULL, '1234', 0, 0, 1),
    (3031, 303, 1, CURRENT_DATE, CURRENT_DATE - 1, 300, 'KG', 'P', 1, 2, 1, 1, 1, NULL, NULL, NULL, '1234', 0, 0, 0),
    (4011, 401, 1, CURRENT_DATE, CURRENT_DATE - 1, 200, 'UN', 'P', 8, 1, 1, 1, NULL, NULL, NULL, NULL, '1234', 0, 0, 0),
    (1991, 199, 1, CURRENT_DATE - 1, CURRENT_DATE - 2, 1500, 'KG', 'A', 1, 1, 1, 1, 1, 'ABC1D23', NULL, 'CERT-0000', '1234', 0, 0, 0);

INSERT INTO norda_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES
    (1051, 2), (1052, 3), (1021, 1), (1022, 1);
INSERT INTO norda_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES (1021, 3), (1051, 1);

-- Hook racks and pallets --------------------------------------------------------------
INSERT INTO norda_pcp.gancheira (id_gancheira, sequencial_produto, data_criacao, usuario_criacao, data_desmontagem, usuario_desmontagem) VALUES
    ('01001001001', 3, CURRENT_DATE + time '05:30', :'operator', NULL, NULL),
    ('01001001002', 3, CURRENT_DATE - 1 + time '05:30', :'operator', CURRENT_DATE - 1 + time '09:00', :'supervisor');

INSERT INTO norda_pcp.pallet (id_pallet, codigo_empresa, desmontar_automatico, data_montagem, usuario_montagem) VALUES
    (1, 1, 0, CURRENT_DATE - 1 + time '18:00', :'supervisor'),
    (2, 1, 1, CURRENT_DATE - 1 + time '18:30', :'supervisor'),
    (3, 1, 0, CURRENT_DATE - 1 + time '19:00', :'supervisor');

-- Stock units ---------------------------------------------------------------------------
-- Numbers 20000001.. (8 digits, the 8-character barcode layout).
SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', false);

INSERT INTO norda_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, tara_embalagem, tara_caixa,
     tipo_embalagem, tipo_movimento, especie_movimento, origem, data_producao, data_validade, data_abate,
     data_etiqueta, data_impressa, id_tabela_pcp, id_linha_producao, id_parametro_lote, numero_lote,
     codigo_almoxarifado, id_endereco_almoxarifado, id_pallet, id_gancheira, quantidade_gancheira,
     codigo_sif, sexo, id_idioma, procedencia, producao, reprocessamento, reimpressao, segunda_via, quarteio,
     desossa, liberado, bloqueado, cancelado, expedido, data_cancelamento, usuario_cancelamento,
     usuario_criacao, nome_terminal, codigo_empresa)
SELECT u.id, lpad((20000000 + u.id)::text, 8, '0'), u.produto, u.peso, u.qtde,
       u.tara, 0, 0, 1, u.tipo_mov, u.especie, u.origem,
       CURRENT_DATE - 1, CURRENT_DATE + u.validade, CURRENT_DATE - 1,
       CURRENT_DATE - 1 + time '17:00', CURRENT_DATE - 1, u.tabela, 1, 1, 'DES-01',
       1, 101, u.pallet, u.gancheira, CASE WHEN u.gancheira IS NOT NULL THEN 1 END,
       '1234', 'M', 1, NULL, 1, 0, 0, 0, u.quarteio,
       u.quarteio, u.liberado, u.bloqueado, u.cancelado, u.expedido,
       CASE WHEN u.cancelado = 1 THEN CURRENT_DATE END, CASE WHEN u.cancelado = 1 THEN :'operator' END,
       :'supervisor', 'DEMO', 1
  FROM (VALUES
    --  id prod  peso    qtde tara  tipo_mov especie origem validade tabela pallet gancheira     quarteio liberado bloqueado cancelado expedido
        ( 1, 1,  62.400, 1,  0,     10, 'QUA', 'QA', 29, NULL::numeric, NULL::numeric, NULL::varchar, 1, 1, 0, 0, 0),
        ( 2, 2,  71.800, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 0, 0),
        ( 3, 1,  60.950, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 0, 0),
        ( 4, 1,  63.120, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 0, 0),
        ( 5, 2,  70.300, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 0, 0),
        ( 6, 3,  24.800, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 0, 0),
        ( 7, 6,  18.400, 4,  1.300, 11, 'PRO', 'P',  89, NULL, NULL, NULL, 0, 1, 0, 0, 0),
        ( 8, 5,  14.650, 12, 1.400, 11, 'PRO', 'P',  89, NULL, NULL, NULL, 0, 1, 0, 0, 0),
        ( 9, 8,  15.000, 10, 1.700, 11, 'PRO', 'P', 179, NULL, NULL, NULL, 0, 1, 0, 0, 0),
        (10, 1,  61.000, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 1, 0, 0),   -- blocked
        (11, 1,  59.700, 1,  0,     10, 'QUA', 'QA', -2, NULL, NULL, NULL, 1, 1, 0, 0, 0),   -- expired
        (12, 1,  20.000, 1,  0,     12, 'DEV', 'D',  29, NULL, NULL, NULL, 0, 0, 0, 0, 0),   -- returned, still open
        (13, 1,  61.500, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, NULL, 1, 1, 0, 1, 0),   -- consumed by a weighing
        (14, 6,  18.100, 4,  1.300, 11, 'PRO', 'P',  89, NULL, NULL, NULL, 0, 1, 0, 0, 1),   -- shipped
        (15, 3,  12.300, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, '01001001001', 1, 1, 0, 0, 0),
        (16, 3,  12.700, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, '01001001001', 1, 1, 0, 0, 0),
        (17, 3,  11.900, 1,  0,     10, 'QUA', 'QA', 29, NULL, NULL, '01001001001', 1, 1, 0, 0, 0),
        (18, 1,  10.000, 1,  0,     10, 'QUA', 'QA', 29, NULL, 1, NULL, 1, 1, 0, 0, 0),
        (19, 1,  20.000, 1,  0,     10, 'QUA', 'QA', 29, NULL, 1, NULL, 1, 1, 0, 0, 0),
        (20, 1,  30.000, 1,  0,     10, 'QUA', 'QA', 29, NULL, 1, NULL, 1, 1, 0, 0, 0),
        (21, 2,  35.500, 1,  0,     10, 'QUA', 'QA', 29, NULL, 2, NULL, 1, 1, 0, 0, 0),
        (22, 2,  36.250, 1,  0,     10, 'QUA', 'QA', 29, NULL, 2, NULL, 1, 1, 0, 0, 0),
        (23, 1,  10.000, 1,  0,     10, 'QUA', 'QA', 29, 102, 3, NULL, 1, 1, 0, 0, 0),   -- lot-grouped OP 102
        (24, 1,  10.000, 1,  0,     10, 'QUA', 'QA', 29, 102, 3, NULL, 1, 1, 0, 0, 0),
        (25, 1,  10.000, 1,  0,     10, 'QUA', 'QA', 29, 102, 3, NULL, 1, 1, 0, 0, 0),
        (26, 4, 121.000, 1,  0,     10, 'QUA', 'QA', 14, NULL, NULL, NULL, 0, 1, 0, 0, 0)
  ) AS u(id, produto, peso, qtde, tara, tipo_mov, especie, origem, validade, tabela, pallet, gancheira,
         quarteio, liberado, bloqueado, cancelado, expedido);

SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', false);

-- Quarters of carcasses 1 and 2 that became stock units 1..6.
INSERT INTO norda_pcp.quarteio
    (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, sequencial_produto, tipo_peca, peso, tara,
     codigo_almoxarifado, id_endereco_almoxarifado, data_movimentacao, usuario_criacao, id_linha_producao,
     id_tabela_pcp, nome_terminal, forma_pesagem, origem, id_lote_entrada)
VALUES
    (1, 1, 101, 1, 1, 1, 62.400, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:30', :'operator', 2, 201, 'DEMO', 'Q', 'D', 1),
    (2, 1, 101, 1, 2, 3, 71.800, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:31', :'operator', 2, 201, 'DEMO', 'Q', 'D', 2),
    (3, 2, 102, 1, 1, 1, 60.950, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:32', :'operator', 2, 201, 'DEMO', 'Q', 'D', 3),
    (4, 2, 102, 2, 1, 1, 63.120, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:33', :'operator', 2, 201, 'DEMO', 'Q', 'D', 4),
    (5, 2, 102, 2, 2, 3, 70.300, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:34', :'operator', 2, 201, 'DEMO', 'Q', 'D', 5),
    (6, 3, 103, 1, 3, 2, 24.800, -3.300, 1, 101, CURRENT_DATE - 1 + time '16:35', :'operator', 2, 201, 'DEMO', 'Q', 'D', 6);

INSERT INTO norda_pcp.tag_rfid
    (id_tag_rfid, rfid, identificacao, id_registro_abate, id_carcaca_pesagem, banda, id_lote_entrada, codigo_empresa, usuario, data_operacao)
VALUES (1, 'E2000017221101441890ABCD', 'TAG-0001', 1, 101, 1, 1, 1, :'operator', CURRENT_DATE - 1 + time '16:30');

-- Block history of the blocked unit.
INSERT INTO norda_pcp.setor_industria (codigo_setor, descricao) VALUES (1, 'Controle de Qualidade'), (2, 'SIF');
INSERT INTO norda_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) VALUES
    (1, 'Temperatura fora do padrão'), (2, 'Análise laboratorial pendente');
INSERT INTO norda_pcp.historico_bloqueio_lote_entrada
    (id_historico_bloqueio, id_lote_entrada, codigo_motivo_bloqueio, codigo_setor, data_bloqueio, usuario)
VALUES (1, 10, 1, 1, CURRENT_DATE - 1 + time '20:00', :'supervisor');

-- Quarters of carcasses 9, 11 and 12 whose stock units are numbered by their
-- traceability label (read through the 16-character barcode layout).
INSERT INTO norda_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, tara_embalagem, tara_caixa,
     tipo_embalagem, tipo_movimento, especie_movimento, origem, data_producao, data_validade, data_abate,
     data_etiqueta, data_impressa, id_linha_producao, id_parametro_lote, numero_lote, codigo_almoxarifado,
     id_endereco_almoxarifado, codigo_sif, producao, quarteio, desossa, liberado, bloqueado, cancelado, expedido,
     usuario_criacao, nome_terminal, codigo_empresa)
SELECT u.id, u.numero, u.produto, u.peso, 1, 0, 0, 0, 1, 10, 'QUA', 'QA', CURRENT_DATE - 1, CURRENT_DATE + 29,
       CURRENT_DATE - 1, CURRENT_DATE - 1 + time '17:30', CURRENT_DATE - 1, 1, 1, 'DES-01', 1, 101, '1234',
       1, 1, 1, 1, 0, 0, 0, :'supervisor', 'DEMO', 1
  FROM (VALUES (27, 'R000000000000911', 1, 61.300), (28, 'R000000000000913', 2, 70.100),
               (29, 'R000000000001111', 1, 60.400), (30, 'R000000000001221', 1, 62.250)) AS u(id, numero, produto, peso);
INSERT INTO norda_pcp.quarteio
    (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, sequencial_produto, tipo_peca, peso, tara,
     codigo_almoxarifado, id_endereco_almoxarifado, data_movimentacao, usuario_criacao, id_linha_producao,
     id_tabela_pcp, nome_terminal, forma_pesagem, origem, id_lote_entrada)
VALUES
    (7, 9, 109, 1, 1, 1, 61.300, -3.300, 1, 101, CURRENT_DATE - 1 + time '17:30', :'operator', 2, 201, 'DEMO', 'Q', 'D', 27),
    (8, 9, 109, 1, 2, 3, 70.100, -3.300, 1, 101, CURRENT_DATE - 1 + time '17:31', :'operator', 2, 201, 'DEMO', 'Q', 'D', 28),
    (9, 11, 111, 1, 1, 1, 60.400, -3.300, 1, 101, CURRENT_DATE - 1 + time '17:32', :'operator', 2, 201, 'DEMO', 'Q', 'D', 29),
    (10, 12, 112, 2, 1, 1, 62.250, -3.300, 1, 101, CURRENT_DATE - 1 + time '17:33', :'operator', 2, 201, 'DEMO', 'Q', 'D', 30);

SELECT setval('norda_pcp.sq_lote_entrada', 100);

-- A reception of third-party raw material: its items create their units
-- (numbers 20000101..), one of them a composed product.
INSERT INTO norda_ven.recepcao_produto
    (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_recepcao, id_destino_abate, certificado_sanitario, tipo_certificado, documento)
VALUES (1, 1, CURRENT_DATE - 1, 'R', 1, 'GTA-778899', 'GTA', 'NF 45123'),
       (2, 1, CURRENT_DATE - 1, 'E', 1, NULL, NULL, 'NF 45124');
INSERT INTO norda_ven.item_recepcao_produto
    (id_item_recepcao_produto, id_recepcao_produto, numero_caixa, sequencial_produto, sequencial_produto_origem,
     peso, peso_bruto, quantidade, tara_total, data_producao, data_validade, data_abate, sif, forma_entrada,
     codigo_almoxarifado, id_endereco_almoxarifado, nome_terminal, usuario)
VALUES
    (1, 1, '20000101', 1, NULL, 58.300, 58.300, 1, 0, CURRENT_DATE - 2, CURRENT_DATE + 28, CURRENT_DATE - 2, '4321', 'L', 1, 101, 'DEMO', :'supervisor'),
    (2, 1, '20000102', 1, NULL, 61.100, 61.100, 1, 0, CURRENT_DATE - 2, CURRENT_DATE + 28, CURRENT_DATE - 2, '4321', 'L', 1, 101, 'DEMO', :'supervisor'),
    (3, 2, '20000103', 6, 1, 19.600, 20.900, 4, 1.300, CURRENT_DATE - 2, CURRENT_DATE + 88, CURRENT_DATE - 3, '4321', 'L', 1, 101, 'DEMO', :'supervisor');
INSERT INTO norda_ven.item_recepcao_material (id_item_recepcao_material, id_recepcao_produto, codigo_material, quantidade)
VALUES (1, 1, 1001, 2), (2, 2, 2002, 1);
INSERT INTO norda_pcp.recepcao_item_rastreado
    (id_recepcao_item_rastreado, id_recepcao_produto, id_registro_abate, id_carcaca_pesagem, sequencial_produto,
     data_abate, data_producao, data_validade, id_especie, id_tipificacao, id_qualidade, id_idade,
     resultado_classificacao, valor_ph, maturacao_sanitaria, sif, lote, documento, tipo, ignorar_recepcao, id_endereco_almoxarifado)
VALUES (1, 1, 4, 104, 1, CURRENT_DATE - 2, CURRENT_DATE - 2, CURRENT_DATE + 28, 1, 2, 1, 1, 'A', 5.70, 24, '4321', 'L001', 'NF 45123', 'R', 0, 101);
UPDATE norda_pcp.ordem_producao SET id_recepcao_produto = 1, id_recepcao_item_rastreado = 1 WHERE id_ordem_producao = 1023;

-- Weighings recorded today on order 1021, one of them consuming unit 13.
INSERT INTO norda_pec.pesagem_desossa
    (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto, id_especie_gado, id_tipificacao_gado,
     id_qualidade_carcaca, id_parametro_lote, usuario, data_movimento, forma_entrada, id_lote_entrada,
     id_endereco_almoxarifado, id_registro_abate, banda, etiqueta_rastreabilidade, tara_gancheira, tara_carretilha,
     tara_gancheira_produto, tara_carretilha_produto, tara_balancim, nome_terminal, codigo_material)
VALUES
    (1, 1, 1021, 61.500, 1, 1, 2, 1, 1, :'operator', CURRENT_DATE + time '06:01', 'A', 13, 101, 5, 1, 'R000000000000511', 0, 3.300, 1.500, 3.300, 0, 'DEMO', 1001),
    (2, 2, 1021, 58.200, 1, 1, 2, 1, 1, :'operator', CURRENT_DATE + time '06:03', 'B', NULL, 101, NULL, NULL, NULL, 0, 3.300, 1.500, 3.300, 0, 'DEMO', 1001),
    (3, 3, 1021, 60.050, 1, 1, 3, 2, 1, :'operator2', CURRENT_DATE + time '06:05', 'M', NULL, 101, NULL, NULL, NULL, 0, 3.300, 1.500, 3.300, 0, 'DEMO', 1001),
    (4, 1, 1022, 70.900, 2, 1, 2, 1, 1, :'operator', CURRENT_DATE + time '06:10', 'B', NULL, 101, NULL, NULL, NULL, 0, 3.300, 1.500, 3.300, 0, 'DEMO', 1002),
    (5, 1, 1041, 24.100, 3, 1, 2, 1, 1, :'operator', CURRENT_DATE + time '05:20', 'B', NULL, 101, NULL, NULL, NULL, 0, 3.300, 1.500, 3.300, 0, 'DEMO', 1003);

INSERT INTO norda_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, id_ordem_producao, data, username, descricao, liberacao)
VALUES (1, 0, 1041, CURRENT_DATE + time '05:50', :'supervisor', 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0),
       (2, 3, 1021, CURRENT_DATE + time '06:04', :'operator2', 'PESO INVÁLIDO - ID_PESAGEM: 3 NÚMERO: 3 PESO: 260.000 ', 1);

-- A return of 20 kg from the consumed unit 13 into the new unit 12.
INSERT INTO norda_pec.entrada_desossa_retorno
    (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido, id_lote_entrada_retorno,
     peso_retorno, qtde_pecas_retorno, data_retorno, usuario, nome_terminal)
VALUES (1, 1021, 13, 12, 20.000, 1, CURRENT_DATE + time '06:30', :'operator', 'DEMO');

-- Stock ledger of the consumed unit.
INSERT INTO norda_ven.conta_corrente_produto
    (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, quantidade,
     quantidade2, data_saldo, especie, documento, operacao, codigo_tipo_movimentacao, historico, id_lote_entrada,
     id_pesagem_desossa, codigo_empresa, usuario)
VALUES (1, 1, 1, 101, 61.500, 1, CURRENT_DATE + time '06:01', 'QUA', '20000013', 'E', 10, '20000013', 13, NULL, 1, :'operator'),
       (2, 1, 1, 101, 61.500, 1, CURRENT_DATE + time '06:01', 'DES', '20000013', 'S', 20, '20000013', 13, 1, 1, :'operator');
UPDATE norda_pec.pesagem_desossa SET sq_conta_corrente_saida = 2 WHERE id_pesagem_desossa = 1;

-- A finished stop of this morning.
INSERT INTO norda_pcp.controle_parada_producao
    (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio,
     data_hora_final, operador, origem_parada, id_categoria_parada_motivo)
VALUES (1, 1, 102, 'DEMO', CURRENT_DATE + time '06:15', CURRENT_DATE + time '06:27', :'operator', 0, 7);

-- Printer graphics package.
INSERT INTO norda_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (1, 'Logotipos da empresa'), (2, 'Selos de inspeção');
INSERT INTO norda_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
    (1, 1, 'LOGO.GRF', convert_to('~DGR:LOGO.GRF,16,2,FFFFFFFF8000000180000001FFFFFFFF', 'UTF8')),
    -- The inspection seal: a 32 x 32 dot ring with a cross, 4 bytes a row.
    (2, 2, 'SIF.GRF', convert_to('~DGR:SIF.GRF,128,4,'
        '00000000001FF80000FFFF0001F00F8003C003C00703C0E00E03C0701C03C0383803C01C3803C01C3003C00C7003C00E6003C006'
        '6003C00667FFFFE667FFFFE667FFFFE667FFFFE66003C0066003C0067003C00E3003C00C3803C01C3803C01C1C03C0380E03C070'
        '0703C0E003C003C001F00F8000FFFF00001FF80000000000', 'UTF8'));
