-- Demo label layouts: a ZPL template label for boxes and returns (101), the deboning
-- entry label (102) and the quarter label (103), both made of record lines.
INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, tipo, ativo, novo_layout, sql,
                                  layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES (101, 'Etiqueta Caixa Produção (ZPL)', 'ZPL', 1, 1,
$sql$SELECT e.razao_social AS EMPRESA,
       e.sif AS SIF,
       :CODIGO_PRODUTO AS CODIGO_PRODUTO,
       :NUMERO_CAIXA AS NUMERO_CAIXA,
       norda_ven.to_char_nls(:PESO::numeric, 'FM99990D000') AS PESO,
       to_char(:DATA_PRODUCAO::timestamp, 'DD/MM/YYYY') AS DATA_PRODUCAO,
       to_char(:DATA_VALIDADE::timestamp, 'DD/MM/YYYY') AS DATA_VALIDADE
  FROM norda_fis.empresa e
 WHERE e.codigo_empresa = :EMPRESA_CONECTADA$sql$,
$zpl$^XA
^CI28
^FO30,30^A0N,32,32^FD<<EMPRESA>>^FS
^FO30,70^A0N,24,24^FDSIF <<SIF>>^FS
^FO30,110^A0N,28,28^FDProduto: <<CODIGO_PRODUTO>>^FS
^FO30,150^A0N,28,28^FDPeso liquido: <<PESO>> kg^FS
^FO30,190^A0N,24,24^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS
^FO30,240^BY2^BCN,80,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA
^CI28
^FO45,45^A0N,48,48^FD<<EMPRESA>>^FS
^FO45,105^A0N,36,36^FDSIF <<SIF>>^FS
^FO45,165^A0N,42,42^FDProduto: <<CODIGO_PRODUTO>>^FS
^FO45,225^A0N,42,42^FDPeso liquido: <<PESO>> kg^FS
^FO45,285^A0N,36,36^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS
^FO45,360^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA
^CI28
^FO90,90^A0N,96,96^FD<<EMPRESA>>^FS
^FO90,210^A0N,72,72^FDSIF <<SIF>>^FS
^FO90,330^A0N,84,84^FDProduto: <<CODIGO_PRODUTO>>^FS
^FO90,450^A0N,84,84^FDPeso liquido: <<PESO>> kg^FS
^FO90,570^A0N,72,72^FDProducao: <<DATA_PRODUCAO>>  Validade: <<DATA_VALIDADE>>^FS
^FO90,720^BY6^BCN,240,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$);

INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, tipo, ativo, novo_layout, sql)
VALUES (102, 'Etiqueta Entrada Desossa', 'ZPL', 1, 0,
-- The entry label of the weighing just recorded: the station reads it in the transaction
-- that wrote the weighing, so it is the order's newest piece of that transaction (for a
-- rack of several pieces, the last one).
$sql$SELECT p.id_ordem_producao AS ID_ORDEM_PRODUCAO,
       p.numero AS NUMERO,
       pr.codigo_produto AS CODIGO_PRODUTO,
       pr.descricao AS DESCRICAO_PRODUTO,
       p.peso AS PESO,
       p.data_movimento AS DATA_HORA,
       to_char(p.id_ordem_producao, 'FM000000000') || to_char(p.numero, 'FM00000') AS CODIGO_BARRAS,
       e.razao_social AS EMPRESA
  FROM norda_pec.pesagem_desossa p
  JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN norda_fis.empresa e ON e.codigo_empresa = o.codigo_empresa
  JOIN norda_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
 WHERE p.id_ordem_producao = :ID_ORDEM_PRODUCAO::numeric
   AND p.transacao = txid_current_if_assigned()
 ORDER BY p.numero DESC
 LIMIT 1$sql$),
       (103, 'Etiqueta Quarteio', 'ZPL', 1, 0,
$sql$SELECT :LOTE::text AS LOTE,
       :DATA_PRODUCAO::timestamp AS DATA_PRODUCAO,
       :DATA_ABATE::timestamp AS DATA_ABATE,
       :DIA::numeric AS DIA$sql$);

-- Record lines (id = layout * 10 + order) and their fields, in order.
INSERT INTO norda_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
    (1021, 102, 1, 0), (1022, 102, 2, 0), (1023, 102, 3, 0), (1024, 102, 4, 0), (1025, 102, 5, 0),
    (1026, 102, 6, 0), (1027, 102, 7, 0), (1028, 102, 8, 0),
    (1031, 103, 1, 0), (1032, 103, 2, 1), (1033, 103, 3, 1), (1034, 103, 4, 0);

-- The entry label, 4 x 3 in at 203 dpi: company, product, net weight in large type, piece
-- and order, date and time of the weighing, and a Code 128 barcode of order and piece.
INSERT INTO norda_ven.layout_exp_campo (id_layout_exp, id_layout_exp_registro, ordem, tipo, conteudo, tamanho, formato)
VALUES
    (102, 1021, 1, 'C', '^XA^CI28', NULL, NULL),
    (102, 1022, 1, 'C', '^FO30,25^A0N,28,28^FD', NULL, NULL),
    (102, 1022, 2, 'V', 'EMPRESA', NULL, NULL),
    (102, 1022, 3, 'C', '^FS', NULL, NULL),
    (102, 1023, 1, 'C', '^FO30,65^A0N,36,36^FB750,2,0,L^FD', NULL, NULL),
    (102, 1023, 2, 'V', 'CODIGO_PRODUTO', NULL, NULL),
    (102, 1023, 3, 'C', ' - ', NULL, NULL),
    (102, 1023, 4, 'V', 'DESCRICAO_PRODUTO', NULL, NULL),
    (102, 1023, 5, 'C', '^FS', NULL, NULL),
    (102, 1024, 1, 'C', '^FO30,150^A0N,64,64^FDPeso Líquido: ', NULL, NULL),
    (102, 1024, 2, 'V', 'PESO', NULL, 'FM99990D000'),
    (102, 1024, 3, 'C', ' kg^FS', NULL, NULL),
    (102, 1025, 1, 'C', '^FO30,235^A0N,34,34^FDPeça ', NULL, NULL),
    (102, 1025, 2, 'V', 'NUMERO', NULL, 'FM99990'),
    (102, 1025, 3, 'C', '   OP ', NULL, NULL),
    (102, 1025, 4, 'V', 'ID_ORDEM_PRODUCAO', NULL, 'FM999999990'),
    (102, 1025, 5, 'C', '^FS', NULL, NULL),
    (102, 1026, 1, 'C', '^FO30,280^A0N,34,34^FDEntrada: ', NULL, NULL),
    (102, 1026, 2, 'V', 'DATA_HORA', NULL, 'DD/MM/YYYY HH24:MI:SS'),
    (102, 1026, 3, 'C', '^FS', NULL, NULL),
    (102, 1027, 1, 'C', '^FO30,335^BY3^BCN,110,Y,N,N^FD', NULL, NULL),
    (102, 1027, 2, 'V', 'CODIGO_BARRAS', NULL, NULL),
    (102, 1027, 3, 'C', '^FS', NULL, NULL),
    (102, 1028, 1, 'C', '^XZ', NULL, NULL),
    (103, 1031, 1, 'C', '^XA', NULL, NULL),
    (103, 1032, 1, 'C', '^FO20,20^A0N,40,40^FDLote ', 26, NULL),
    (103, 1032, 2, 'V', 'LOTE', 12, NULL),
    (103, 1032, 3, 'C', '^FS', 3, NULL),
    (103, 1033, 1, 'C', '^FO20,80^A0N,30,30^FDAbate ', 27, NULL),
    (103, 1033, 2, 'V', 'DATA_ABATE', 10, 'DD/MM/YYYY'),
    (103, 1033, 3, 'C', ' Dia ', 5, NULL),
    (103, 1033, 4, 'V', 'DIA', 3, 'FM990'),
    (103, 1033, 5, 'C', '^FS', 3, NULL),
    (103, 1034, 1, 'C', '^XZ', NULL, NULL);

SELECT setval('norda_ven.sq_layout_exp', 1000);
SELECT setval('norda_ven.sq_layout_exp_registro', 10000);

-- The demo plant prints with these layouts: lines at the deboning entry, order items and
-- materials with the box label, slaughter destinations with the quarter label. The plant
-- tables may be loaded without these columns; then nothing is changed.
DO $$
DECLARE
    alvo record;
BEGIN
    FOR alvo IN SELECT * FROM (VALUES
        ('norda_pcp', 'linha_producao', 'id_layout_etq_entrada_desossa', 102),
        ('norda_pcp', 'item_tabela_pcp', 'id_layout_exp', 101),
        ('norda_mat', 'material', 'id_layout_exp', 101),
        ('norda_pec', 'destino_abate', 'layout_etiqueta', 103)) AS t(esquema, tabela, coluna, layout)
    LOOP
        IF EXISTS (SELECT 1 FROM information_schema.columns
                    WHERE table_schema = alvo.esquema AND table_name = alvo.tabela AND column_name = alvo.coluna) THEN
            EXECUTE format('UPDATE %I.%I SET %I = $1 WHERE %I IS NULL',
                           alvo.esquema, alvo.tabela, alvo.coluna, alvo.coluna)
            USING alvo.layout;
        END IF;
    END LOOP;
END $$;

-- The printer graphics each demo layout draws: the company logo on the box and entry
-- labels, the inspection seal on the quarter label.
INSERT INTO norda_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (101, 1), (102, 1), (103, 2);
