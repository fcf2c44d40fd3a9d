-- Large data set on top of the demo plant, for benchmarks: 60 days of
-- production on the four demo lines: 1,250 planning rows, 5,000 production
-- orders, 200,000 stock units and 1,000,000 entry weighings, with the
-- activation history and the stock ledger of the consumed units.
-- Run as the schema owner on the demo database; running it again replaces
-- the previous set (every key of the set is at or above 10,000,000).
\set ON_ERROR_STOP on
SET client_min_messages = warning;
\timing on

BEGIN;
-- The unit guards protect the module's work; the data set is written and
-- replaced as a whole, so they stay off while it loads.
ALTER TABLE norda_pcp.lote_entrada DISABLE TRIGGER USER;

DELETE FROM norda_ven.conta_corrente_produto WHERE sequencial_conta_corrente >= 10000000;
DELETE FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa >= 10000000;
DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada >= 10000000;
DELETE FROM norda_pcp.historico_horas_tabela_pcp WHERE id_historico_horas_tabela_pcp >= 10000000;
DELETE FROM norda_pcp.ordem_producao WHERE id_ordem_producao >= 10000000;
DELETE FROM norda_pcp.item_tabela_pcp WHERE id_item_tabela_pcp >= 10000000;
DELETE FROM norda_pcp.tabela_pcp WHERE id_tabela_pcp >= 10000000;

-- Planning rows: t = 0..1249; day = t % 60 days back from today, line = t / 60 % 4 + 1.
INSERT INTO norda_pcp.tabela_pcp
    (id_tabela_pcp, id_linha_producao, data_programacao, descricao, id_familia, operacao, origem, prioridade,
     lote_abate_etiqueta, situacao, codigo_empresa, codigo_unidade_medida, peso_entrada, data_inicio, usuario_criacao)
SELECT 10000000 + t, t / 60 % 4 + 1, CURRENT_DATE - t % 60,
       'Produção ' || (t / 240 + 1) || ' da linha ' || (t / 60 % 4 + 1),
       (t % 4) + 1, CASE WHEN t % 3 = 0 THEN 'C' ELSE 'R' END,
       CASE t / 60 % 4 WHEN 1 THEN 'T' WHEN 2 THEN 'I' ELSE 'P' END, t / 240 + 1,
       'L' || lpad((t % 60)::text, 3, '0'),
       CASE WHEN t % 60 = 0 THEN 'I' ELSE 'C' END, 1, 'KG', 0,
       CURRENT_DATE - t % 60 + time '05:00', 'bulk'
  FROM generate_series(0, 1249) t;

INSERT INTO norda_pcp.item_tabela_pcp
    (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, quantidade_produzida,
     tolerancia, situacao, id_idioma, fator_rastreabilidade_desossa)
SELECT 10000000 + t, 10000000 + t, 5 + t % 3, 1000, 0, 5, 'I', 1, 1
  FROM generate_series(0, 1249) t;

-- Each planning row was activated in the morning; those of past days were
-- finished in the afternoon.
INSERT INTO norda_pcp.historico_horas_tabela_pcp
    (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, tipo, data_inicio, data_fim, motivo, usuario)
SELECT 10000000 + t * 2 + k, 10000000 + t,
       CASE WHEN k = 0 THEN 'A' ELSE 'S' END, 'E',
       CURRENT_DATE - t % 60 + CASE WHEN k = 0 THEN time '05:00' ELSE time '15:00' END,
       CASE WHEN k = 0 AND t % 60 <> 0 THEN CURRENT_DATE - t % 60 + time '15:00' END,
       CASE WHEN k = 1 THEN 'Produção Finalizada' END, 'bulk'
  FROM generate_series(0, 1249) t, generate_series(0, 1) k
 WHERE k = 0 OR t % 60 <> 0;

-- Orders: o = 0..4999, four per planning row, products 1, 2, 3 and 8 (8 counted in units).
INSERT INTO norda_pcp.ordem_producao
    (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, data_abate, quantidade, codigo_unidade_medida,
     situacao, sequencial_produto, id_procedencia, id_lote_abate, id_parametro_lote, id_processo, placa, sif,
     ignora_leitura_etiqueta, ignora_pesagem_conferencia, sobra)
SELECT 10000000 + o, 10000000 + o / 4, 1, CURRENT_DATE - (o / 4) % 60, CURRENT_DATE - (o / 4) % 60 - 1,
       CASE WHEN o % 4 = 3 THEN 200 ELSE 12000 END, CASE WHEN o % 4 = 3 THEN 'UN' ELSE 'KG' END,
       CASE WHEN (o / 4) % 60 = 0 THEN 'P' ELSE 'A' END,
       (ARRAY[1, 2, 3, 8])[o % 4 + 1], 1 + o % 2, 1 + o % 3, 1, 1,
       'BLK' || lpad((o % 10000)::text, 4, '0'), '1234', 0, 0, 0
  FROM generate_series(0, 4999) o;

-- Stock units: u = 0..199999, numbers 40000001.., forty per order; every
-- fifth weighing of an order consumed one of them.
INSERT INTO norda_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, tara_total, tara_embalagem, tara_caixa,
     tipo_embalagem, tipo_movimento, especie_movimento, origem, data_producao, data_validade, data_abate,
     data_etiqueta, data_impressa, id_tabela_pcp, id_linha_producao, id_parametro_lote, numero_lote,
     codigo_almoxarifado, id_endereco_almoxarifado, codigo_sif, producao, reprocessamento, reimpressao,
     segunda_via, quarteio, desossa, liberado, bloqueado, cancelado, expedido, data_cancelamento,
     usuario_cancelamento, usuario_criacao, nome_terminal, codigo_empresa, transacao_criacao)
SELECT 10000000 + u, (40000001 + u)::text, (ARRAY[1, 2, 3, 8])[(u / 40) % 4 + 1],
       round((20 + (u::bigint * 7919 % 5000) / 100.0)::numeric, 3), 1, 0, 0, 0, 1, 10, 'QUA', 'QA',
       d - 1, d + 29, d - 1, d - 1 + time '17:00', d - 1, 10000000 + u / 160, (u / 9600) % 4 + 1, 1,
       'DES-01', 1, 101, '1234', 1, 0, 0, 0, 1, 1, 1,
       CASE WHEN u % 50 = 0 THEN 1 ELSE 0 END,
       CASE WHEN (u / 160) % 60 = 0 THEN 0 ELSE 1 END, 0,
       CASE WHEN (u / 160) % 60 <> 0 THEN d END, CASE WHEN (u / 160) % 60 <> 0 THEN 'bulk' END,
       'bulk', 'BULK-' || (u % 8 + 1), 1, 0
  FROM generate_series(0, 199999) u, LATERAL (SELECT CURRENT_DATE - (u / 160) % 60 AS d) x;

-- Weighings: w = 0..999999, two hundred per order, numbered 1..200 within it.
INSERT INTO norda_pec.pesagem_desossa
    (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto, id_especie_gado,
     id_tipificacao_gado, id_qualidade_carcaca, id_parametro_lote, usuario, data_movimento, forma_entrada,
     id_lote_entrada, id_endereco_almoxarifado, id_registro_abate, banda, etiqueta_rastreabilidade,
     tara_gancheira, tara_carretilha, tara_gancheira_produto, tara_carretilha_produto, tara_balancim,
     nome_terminal, codigo_material)
SELECT 10000000 + w, w % 200 + 1, 10000000 + o, round((18 + (w::bigint * 104729 % 6000) / 100.0)::numeric, 3),
       (ARRAY[1, 2, 3, 8])[o % 4 + 1], 1, 1 + w % 3, 1 + w % 3, 1,
       (ARRAY['operador1', 'operador2', 'supervisor1'])[w % 3 + 1],
       CURRENT_DATE - (o / 4) % 60 + time '05:30' + (w % 200) * interval '150 seconds',
       (ARRAY['B', 'A', 'L', 'M', 'A'])[w % 5 + 1],
       CASE WHEN w % 5 = 1 AND (o / 4) % 60 <> 0 THEN 10000000 + o * 40 + (w % 200) / 5 END, 101,
       CASE WHEN w % 5 = 1 THEN 1 + k % 12 END, CASE WHEN w % 5 = 1 THEN 1 + k / 12 % 2 END,
       -- k = 0..39 numbers the label weighings of an order: each reads its own piece.
       CASE WHEN w % 5 = 1 THEN 'R' || lpad((1 + k % 12)::text, 13, '0') || (1 + k / 12 % 2) || (1 + k / 24) END,
       0, 3.3, 1.5, 3.3, 0, 'BULK-' || (o % 8 + 1), 1000 + (o % 4) + 1
  FROM generate_series(0, 999999) w, LATERAL (SELECT w / 200 AS o, w % 200 / 5 AS k) x;

-- Exit ledger entries of the consumed units.
INSERT INTO norda_ven.conta_corrente_produto
    (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, quantidade,
     quantidade2, data_saldo, especie, documento, operacao, codigo_tipo_movimentacao, historico, id_lote_entrada,
     id_tabela_pcp, id_pesagem_desossa, codigo_empresa, usuario)
SELECT 10000000 + (p.id_pesagem_desossa - 10000000) / 5, p.sequencial_produto, 1, 101, p.peso, 1,
       p.data_movimento, 'DES', l.numero_caixa, 'S', 20, l.numero_caixa, l.id_lote_entrada, l.id_tabela_pcp,
       p.id_pesagem_desossa, 1, p.usuario
  FROM norda_pec.pesagem_desossa p
  JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada
 WHERE p.id_pesagem_desossa >= 10000000 AND l.cancelado = 1;

ALTER TABLE norda_pcp.lote_entrada ENABLE TRIGGER USER;

SELECT setval('norda_pcp.sq_numero_caixa',
              greatest((SELECT last_value FROM norda_pcp.sq_numero_caixa), 40200000));
COMMIT;

ANALYZE norda_pcp.tabela_pcp, norda_pcp.item_tabela_pcp, norda_pcp.historico_horas_tabela_pcp,
        norda_pcp.ordem_producao, norda_pcp.lote_entrada, norda_pec.pesagem_desossa,
        norda_ven.conta_corrente_produto;

SELECT (SELECT count(*) FROM norda_pcp.ordem_producao WHERE id_ordem_producao >= 10000000) AS ordens,
       (SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada >= 10000000) AS unidades,
       (SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa >= 10000000) AS pesagens;
