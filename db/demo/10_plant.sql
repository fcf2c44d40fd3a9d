-- Demo plant: parameters, reference lists, products, lines, planning rows
-- and production orders of today. psql variables: operator, operator2,
-- supervisor (login role names). Dates are relative to the load day.

-- Users and their companies, lines and places -------------------------------
INSERT INTO norda.usuario_empresa (username, codigo_empresa)
VALUES (:'operator', 1), (:'operator2', 1), (:'supervisor', 1);

UPDATE norda.config_norda
   SET versao_controle_estoque = 1, utiliza_rendimento = 0, imprimir_etq_quarteio = 1,
       gerar_estoque_abate = 'X', arquivo_balanca_desossa = NULL
 WHERE id_config_norda = 1;

-- Materials, warehouses, chambers, movement types -----------------------------
INSERT INTO norda_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao) VALUES
    (1, 1, 'Câmara de Desossa', 0),
    (2, 1, 'Expedição', 0),
    (3, 1, 'Câmara de Resfriamento', 0),
    (9, 1, 'Devolução - Controle de Qualidade', 1);

INSERT INTO norda_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca) VALUES
    (101, 1, 'Desossa - Rua A', 'A'),
    (102, 1, 'Desossa - Rua B', 'B'),
    (201, 2, 'Expedição - Doca 1', 'D1'),
    (301, 3, 'Resfriamento - Trilho 1', 'T1'),
    (302, 3, 'Resfriamento - Trilho 2', 'T2'),
    (901, 9, 'Devolução - Gaiola', 'G');

INSERT INTO norda_mat.camara (id_camara, numero, descricao, codigo_empresa, codigo_almoxarifado) VALUES
    (1, 1, 'Câmara de Maturação 1', 1, 3),
    (2, 2, 'Câmara de Maturação 2', 1, 3);

INSERT INTO norda_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada, operacao) VALUES
    (10, 'Entrada de Quarteio', 'QUA', 'E'),
    (11, 'Entrada de Produção', 'PRO', 'E'),
    (12, 'Retorno da Desossa', 'DEV', 'E'),
    (13, 'Recepção de Matéria-Prima', 'REC', 'E'),
    (20, 'Saída para Desossa', 'DES', 'S');

INSERT INTO norda_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, codigo_almoxarifado, controla_endereco)
VALUES (1, 1, 1, 1);

INSERT INTO norda_mat.material (codigo_material, descricao, codigo_empresa) VALUES
    (1001, 'Traseiro bovino', 1), (1002, 'Dianteiro bovino', 1), (1003, 'Ponta de agulha bovina', 1),
    (1010, 'Meia carcaça bovina', 1), (2001, 'Picanha', 1), (2002, 'Contra-filé', 1),
    (2003, 'Alcatra', 1), (4001, 'Rabo bovino', 1), (5001, 'Capa de gordura', 1);

-- Products and packaging --------------------------------------------------------
INSERT INTO norda_ven.linha (sequencial_linha, descricao, origem) VALUES
    (1, 'Bovinos in natura', 'B'), (2, 'Tendal', 'T'), (3, 'Miúdos', 'M');

INSERT INTO norda_ven.embalagem (id_embalagem, descricao, peso) VALUES
    (1, 'Caixa de papelão 20 kg', 0.800), (2, 'Saco a vácuo', 0.050), (3, 'Caixa plástica', 1.500);

INSERT INTO norda_ven.produto
    (sequencial_produto, codigo_produto, descricao, descricao_ministerio, codigo_empresa, codigo_material,
     id_grupo, sequencial_linha, codigo_unidade_medida, peso_bruto, quantidade_embalagem,
     tara_gancheira, tara_carretilha, tara_balancim, tara_vara, utiliza_gancheira, utiliza_recipiente_industrial,
     id_embalagem, embalagem_individual, embalagem_coletiva, tipo_peca, tipo_classificacao, sexo,
     forma_movimentacao, movimentacao_producao, apuracao_quantidade_expedida, dias_validade,
     imprimir_etiqueta_producao, registro_rotulo)
VALUES
    (1, '1001', 'TRASEIRO BOVINO', 'Traseiro bovino resfriado', 1, 1001, 1, 1, 'KG', 60.000, 1,
     1.500, 3.300, 0.800, 0.200, 1, 0, NULL, 0, 0, 1, 'Q', 'M', 'P', 'M', 0, 30, 1, '0001/1234'),
    (2, '1002', 'DIANTEIRO BOVINO', 'Dianteiro bovino resfriado', 1, 1002, 1, 1, 'KG', 70.000, 1,
     1.500, 3.300, 0.800, 0.200, 1, 0, NULL, 0, 0, 3, 'Q', 'M', 'P', 'M', 0, 30, 1, '0002/1234'),
    (3, '1003', 'PONTA DE AGULHA BOVINA', 'Ponta de agulha bovina resfriada', 1, 1003, 1, 1, 'KG', 25.000, 1,
     1.500, 3.300, 0.800, 0.200, 1, 0, NULL, 0, 0, 2, 'Q', 'M', 'P', 'M', 0, 30, 1, '0003/1234'),
    (4, '1010', 'MEIA CARCAÇA BOVINA', 'Meia carcaça bovina', 1, 1010, 1, 2, 'KG', 120.000, 1,
     0, 3.300, 0, 0, 0, 0, NULL, 0, 0, NULL, 'C', 'M', 'S', 'M', 0, 15, 0, NULL),
    (5, '2001', 'PICANHA BOVINA', 'Picanha bovina embalada a vácuo', 1, 2001, 2, 1, 'KG', 1.200, 12,
     0, 0, 0, 0, 0, 1, 1, 0.050, 0.300, NULL, NULL, NULL, 'P', 'M', 0, 90, 1, '0005/1234'),
    (6, '2002', 'CONTRA-FILÉ BOVINO', 'Contra-filé bovino embalado a vácuo', 1, 2002, 2, 1, 'KG', 4.500, 4,
     0, 0, 0, 0, 0, 1, 1, 0.050, 0.300, NULL, NULL, NULL, 'P', 'M', 0, 90, 1, '0006/1234'),
    (7, '2003', 'ALCATRA BOVINA', 'Alcatra bovina embalada a vácuo', 1, 2003, 2, 1, 'KG', 5.000, 4,
     0, 0, 0, 0, 0, 1, 1, 0.050, 0.300, NULL, NULL, NULL, 'P', 'M', 0, 90, 1, '0007/1234'),
    (8, '4001', 'RABO BOVINO', 'Rabo bovino congelado', 1, 4001, 3, 3, 'UN', 1.500, 10,
     0, 0, 0, 0, 0, 1, 3, 0.020, 0, NULL, NULL, NULL, 'P', 'M', 1, 180, 1, '0008/1234'),
    (9, '5001', 'CAPA DE GORDURA', 'Capa de gordura bovina', 1, 5001, 2, 1, 'KG', 0.500, 1,
     0, 0, 0, 0, 0, 0, NULL, 0, 0, NULL, NULL, NULL, 'P', 'M', 0, 30, 0, NULL);

INSERT INTO norda_ven.produto_pcp (sequencial_produto, descricao)
SELECT sequencial_produto, descricao FROM norda_ven.produto;

INSERT INTO norda_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) VALUES
    (1, 5, 1), (1, 6, 2), (1, 7, 2);
INSERT INTO norda_ven.composicao_rastreabilidade (sequencial_produto, sequencial_produto_filho) VALUES
    (1, 5), (1, 6), (1, 7);

INSERT INTO norda_ven.parametros (codigo_empresa, almoxarifado_devolucao) VALUES (1, 9);

-- Slaughter reference lists and destination markets ---------------------------
INSERT INTO norda_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino'), (2, 'Bubalino');
INSERT INTO norda_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES
    (1, 'M', 'Macho inteiro'), (2, 'C', 'Macho castrado'), (3, 'F', 'Fêmea');
INSERT INTO norda_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (1, 'Tipo A'), (2, 'Tipo B'), (3, 'Tipo C');
INSERT INTO norda_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES
    (1, 'Até 24 meses', 0, 24), (2, 'De 25 a 36 meses', 25, 36), (3, 'Acima de 36 meses', 37, 999);
INSERT INTO norda_pec.dia (id_dia, descricao, numero_dia) VALUES
    (1, 'Dente de leite', 0), (2, 'Dois dentes', 2), (3, 'Quatro dentes', 4), (4, 'Seis dentes', 6);

INSERT INTO norda_pec.destino_abate
    (id_destino_abate, descricao, sigla, ativo, tipo_destino, mercado_interno, ph, minimo_ph, limite_ph,
     minimo_ph_maturado, limite_ph_maturado, tempo_maturacao, qtde_tempo_maturacao, quantidade_tempo,
     exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia, classificado_abate, data_abate,
     imprime_etiqueta, layout, modelo_rastreabilidade)
VALUES
    (1, 'Mercado Interno', 'MI', 1, 'D', 1, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL,
     0, NULL, NULL, 0, 0, 1, 'PADRAO', 'SISBOV'),
    (2, 'União Europeia', 'UE', 1, 'EX', 0, 1, 5.40, 5.80, 5.50, 6.00, 1, 24, 24,
     1, 0, 30, 1, 1, 1, 'UE', 'TRACES'),
    (3, 'Chile', 'CL', 1, 'EX', 0, 1, 5.40, 6.00, 5.40, 6.20, 0, NULL, NULL,
     0, NULL, NULL, 1, 0, 1, 'CHILE', 'SAG'),
    (4, 'China', 'CN', 1, 'EX', 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL,
     1, 0, 30, 0, 1, 1, 'CHINA', 'GACC'),
    (5, 'Rússia (suspenso)', 'RU', 0, 'EX', 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL,
     0, NULL, NULL, 0, 0, 0, NULL, NULL);

-- Which origins (final destination of a carcass side) each market accepts.
INSERT INTO norda_pec.destino_abate_procedencia
    (id_destino_procedencia, id_destino_abate, permitir, exige_classificacao_chile, classificacoes_permitidas)
VALUES
    (1, 1, 1, 0, NULL),
    (2, 2, 1, 0, NULL),
    (3, 3, 1, 1, 'V;U'),
    (4, 4, 1, 0, NULL),
    (5, 5, 0, 0, NULL);

-- Anomalies that disqualify a carcass for a market.
INSERT INTO norda_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao, desclassifica) VALUES
    (2, 10, 1), (2, 11, 1), (4, 10, 1), (3, 12, 1), (1, 12, 0);

INSERT INTO norda_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 1);

-- Production parameters ---------------------------------------------------------
INSERT INTO norda_pcp.grupo (id_grupo, descricao) VALUES
    (1, 'Quartos bovinos'), (2, 'Cortes bovinos'), (3, 'Miúdos');

INSERT INTO norda_pcp.local_producao (id_local_producao, descricao, codigo_empresa) VALUES
    (1, 'Sala de Desossa 1', 1), (2, 'Sala de Desossa 2', 1);

INSERT INTO norda_pcp.processo (id_processo, descricao) VALUES
    (1, 'Desossa'), (2, 'Embalagem'), (3, 'Congelamento');

INSERT INTO norda_pcp.procedencia (id_procedencia, descricao, sigla) VALUES
    (1, 'Abate próprio', 'AP'), (2, 'Compra de terceiros', 'CT'), (3, 'Transferência entre filiais', 'TF');

INSERT INTO norda_pcp.parametros
    (id_parametros, codigo_empresa, controla_producao_terminal, producao_por_local, localiza_materia_prima_desossa,
     reclas_produtos_entr_desossa, utiliza_controle_paradas, tempo_ocioso_ctrl_paradas, utiliza_controle_producao,
     exige_produto_materia_prima_op, limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira,
     hora_inicio_dia, tipo_mov_quarteio_entrada, utiliza_quebra_frio_desossa, data_abate_mercado_destino,
     tara_fixa_desossa, tara_carretilha, tara_gancheira, codigo_almoxarifado, sequencial_produto,
     codigo_produto, id_grupo)
VALUES (1, 1, 0, 0, 0, 0, 1, 5, 1, 0, 10, 250, 12, '05:00', 10, 0, 0, 0, 3.300, 1.500, 1, 1, '1001', 1);

INSERT INTO norda_pcp.local_producao_usuario (id_parametros, id_local_producao, usuario) VALUES
    (1, 1, :'operator'), (1, 2, :'operator2'), (1, 1, :'supervisor');

INSERT INTO norda_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa)
VALUES (1, '00000000', 0);

-- Barcode layouts: 8 characters (the label number alone), 11 characters
-- (label number + plant code) and 30 characters (product, label number,
-- weight, plant code).
INSERT INTO norda_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
    (1, 'Etiqueta interna - número da caixa', 8),
    (2, 'Etiqueta interna com fábrica', 11),
    (3, 'Etiqueta de caixa GS1 simplificada', 30);
INSERT INTO norda_pcp.item_parametro_codigo_barras
    (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)
VALUES
    (1, 1, 'NUMERO_CAIXA', 1, 8),
    (2, 2, 'NUMERO_CAIXA', 1, 8),
    (3, 2, 'CODIGO_FABRICA', 9, 3),
    (4, 3, 'CODIGO_PRODUTO', 1, 8),
    (5, 3, 'NUMERO_CAIXA', 9, 8),
    (6, 3, 'PESO', 17, 7),
    (7, 3, 'CODIGO_FABRICA', 24, 3),
    (8, 3, 'DATA_PRODUCAO', 27, 4);

INSERT INTO norda_pcp.familia (id_familia, descricao, id_grupo, referencia_rastreabilidade, sequencial_produto) VALUES
    (1, 'Traseiro', 1, 1, 1),
    (2, 'Ponta de agulha', 1, 2, 3),
    (3, 'Dianteiro', 1, 3, 2),
    (4, 'Cortes do traseiro', 2, NULL, NULL);
INSERT INTO norda_pcp.familia_materia_prima
    (id_familia_materia_prima, id_familia, codigo_material, rendimento_minimo, rendimento_maximo, percentual_rendimento)
VALUES
    (1, 1, 1001, 70, 80, 75), (2, 2, 1003, 60, 75, 68), (3, 3, 1002, 65, 78, 72),
    (4, 4, 1001, 70, 80, 75), (5, 4, 2001, NULL, NULL, NULL), (6, 4, 2002, NULL, NULL, NULL),
    (7, 4, 2003, NULL, NULL, NULL), (8, 1, 1010, 70, 80, 75);
INSERT INTO norda_pcp.familia_composicao_produto (id_familia, sequencial_produto) VALUES (4, 5), (4, 6), (4, 7);

INSERT INTO norda_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material, sequencial_produto, quantidade, alteracao_producao)
VALUES (1, 1, 1001, 1, 1, 1);
INSERT INTO norda_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item_sub, id_ficha_tecnica_item, codigo_material)
VALUES (1, 1, 1010);
UPDATE norda_ven.produto SET id_ficha_tecnica = 1 WHERE sequencial_produto IN (5, 6, 7);

INSERT INTO norda_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao, sobra_producao) VALUES
    (1, 1, 'DES-01', 'Lote de desossa', 'P', 'R', 0),
    (2, 1, 'DES-02', 'Lote de desossa bubalinos', 'P', 'R', 0),
    (3, 1, 'SOB-01', 'Sobras de produção', 'P', 'R', 1);
INSERT INTO norda_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
    (1, :'operator'), (1, :'operator2'), (1, :'supervisor'),
    (2, :'operator'), (2, :'supervisor'),
    (3, :'operator'), (3, :'supervisor');
INSERT INTO norda_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES (1, 1), (2, 2), (3, 1), (3, 2);
INSERT INTO norda_pcp.familia_lote (id_parametro_lote, id_familia) VALUES (1, 1), (1, 2), (1, 3), (1, 4), (2, 1), (3, 4);

INSERT INTO norda_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso, codigo_empresa) VALUES
    (1, 'CX01', 'Caixa plástica vazada', 2.000, 1),
    (2, 'CT01', 'Contentor plástico 500 L', 25.000, 1),
    (3, 'CR01', 'Carrinho inox', 38.500, 1);

-- Automatic quartering: weighing a hindquarter generates the forequarter and
-- the flank of the same side.
INSERT INTO norda_pcp.regra_quarteio_automatico
    (id_regra_quarteio_automatico, sequencial_produto, sequencial_produto_gerado, tipo_peca_gerado, percentual)
VALUES (1, 1, 2, 3, 110), (2, 1, 3, 2, 40);

-- Cover fat recorded with every striploin weighing.
INSERT INTO norda_pec.produto_capote (sequencial_produto, sequencial_produto_capote, percentual) VALUES (6, 9, 5);

-- Lines, processes ----------------------------------------------------------------
INSERT INTO norda_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, ativar_validacao_procedencia,
     codigo_almoxarifado_producao, id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica,
     utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, possui_etapas_producao,
     localiza_op_said_prod_codbarra, gera_materia_prima_produto, permitir_subst_mp_ent_prod,
     bloqueia_materia_prima_vencida, exibir_qntd_prog_ent_prod, id_local_producao)
VALUES
    (1, 1, 'DESOSSA BOVINOS', 1, 'D', 1, 1, 101, 'A', 1, 1, 12, 1, 0, 0, 1, 1, 1, 1),
    (2, 1, 'TENDAL', 1, 'T', 0, 3, 301, 'B', 1, 0, NULL, 0, 0, 0, 0, 0, 1, 1),
    (3, 1, 'INDUSTRIALIZADOS', 1, 'I', 0, 1, 102, 'L', 1, 1, 12, 0, 0, 1, 0, 1, 1, 2),
    (4, 1, 'MIÚDOS MANUAL', 1, 'M', 0, 1, 102, 'M', 1, 0, NULL, 0, 0, 0, 0, 0, 0, 2),
    (5, 1, 'DESOSSA SUÍNOS (INATIVA)', 0, 'D', 0, 1, 101, 'B', 1, 0, NULL, 0, 0, 0, 0, 0, 0, 1);

INSERT INTO norda_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT l.id_linha_producao, u.usuario
  FROM norda_pcp.linha_producao l
 CROSS JOIN (VALUES (:'operator'), (:'supervisor')) u(usuario)
UNION ALL
SELECT id_linha_producao, :'operator2' FROM norda_pcp.linha_producao WHERE id_linha_producao IN (1, 3);

INSERT INTO norda_pcp.linha_producao_processo
    (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta)
VALUES
    (1, 1, 1, 1, 'A', 'M', 0, 1),
    (2, 1, 2, 2, 'M', 'A', 1, 1),
    (3, 1, 3, 3, 'M', 'M', 0, 0),
    (4, 3, 1, 1, 'A', 'A', 0, 1);

-- Stops ---------------------------------------------------------------------------------
INSERT INTO norda_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
    (1, 'Manutenção'), (2, 'Operacional'), (3, 'Abastecimento'), (4, 'Qualidade');
INSERT INTO norda_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
    (1, 1, 'Quebra de esteira'), (2, 1, 'Falha na balança'), (3, 1, 'Falha na impressora de etiquetas'),
    (4, 2, 'Troca de turno'), (5, 2, 'Intervalo'), (6, 2, 'Limpeza da linha'),
    (7, 3, 'Falta de matéria-prima'), (8, 3, 'Falta de embalagem'),
    (9, 4, 'Inspeção do SIF'), (10, 4, 'Contaminação - higienização');

INSERT INTO norda_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
    (1, 'Etiqueta danificada'), (2, 'Etiqueta ilegível'), (3, 'Etiqueta não impressa'), (4, 'Reembalagem');

-- Employees and their permissions at the station -------------------------------------
INSERT INTO norda_rh.funcionario
    (id_funcionario, nome, username, cracha, codigo_empresa, permite_pesagem_desossa_manual,
     permitir_pesagem_desossa_aut, pesagem_desossa_manual, pesagem_desossa_leitor, permite_impressao_2_via)
VALUES
    (1, 'Operador da Desossa 1', :'operator', '000101', 1, 1, 1, 1, 1, 0),
    (2, 'Operador da Desossa 2', :'operator2', '000102', 1, 0, 1, 0, 1, 0),
    (3, 'Supervisor de Produção', :'supervisor', '000201', 1, 1, 1, 1, 1, 1),
    (4, 'Auxiliar sem acesso', NULL, '000301', 1, 0, 0, 0, 0, 0);

-- Planning rows of today --------------------------------------------------------------
-- Situations: P programmed; I started, with the activation history below:
-- active ("A"), entry active ("E") or stopped ("S"); C concluded.
INSERT INTO norda_pcp.tabela_pcp
    (id_tabela_pcp, id_linha_producao, data_programacao, descricao, id_familia, operacao, origem, prioridade,
     lote_abate_etiqueta, situacao, codigo_empresa, codigo_unidade_medida, peso_entrada, data_inicio, usuario_criacao)
VALUES
    (101, 1, CURRENT_DATE, 'Desossa traseiro - programada', 1, 'R', 'P', 1, 'L001', 'P', 1, 'KG', 0, NULL, :'supervisor'),
    (102, 1, CURRENT_DATE, 'Desossa traseiro - turno A', 1, 'R', 'P', 2, 'L001', 'I', 1, 'KG', 0, CURRENT_DATE + time '05:10', :'supervisor'),
    (103, 1, CURRENT_DATE, 'Desossa dianteiro - parada', 3, 'R', 'P', 3, 'L002', 'I', 1, 'KG', 0, CURRENT_DATE + time '05:15', :'supervisor'),
    (104, 1, CURRENT_DATE, 'Desossa ponta de agulha - concluída', 2, 'R', 'P', 4, 'L001', 'C', 1, 'KG', 0, CURRENT_DATE + time '05:00', :'supervisor'),
    (105, 1, CURRENT_DATE, 'Cortes exportação UE', 4, 'C', 'P', 5, 'L002', 'I', 1, 'KG', 0, CURRENT_DATE + time '05:20', :'supervisor'),
    (201, 2, CURRENT_DATE, 'Tendal - quarteio', 1, 'R', 'T', 1, 'L001', 'I', 1, 'KG', 0, CURRENT_DATE + time '04:50', :'supervisor'),
    (301, 3, CURRENT_DATE, 'Industrializados - programada', 4, 'C', 'I', 1, 'L001', 'P', 1, 'KG', 0, NULL, :'supervisor'),
    (302, 3, CURRENT_DATE, 'Industrializados - ativa', 4, 'C', 'I', 2, 'L001', 'I', 1, 'KG', 0, CURRENT_DATE + time '05:30', :'supervisor'),
    (303, 3, CURRENT_DATE, 'Industrializados - desativada', 4, 'C', 'I', 3, 'L001', 'I', 1, 'KG', 0, CURRENT_DATE + time '05:30', :'supervisor'),
    (401, 4, CURRENT_DATE, 'Miúdos - rabo', NULL, 'R', 'P', 1, 'L001', 'I', 1, 'UN', 0, CURRENT_DATE + time '05:40', :'supervisor'),
    (199, 1, CURRENT_DATE - 1, 'Desossa traseiro - ontem', 1, 'R', 'P', 1, 'L001', 'C', 1, 'KG', 0, CURRENT_DATE - 1 + time '05:00', :'supervisor');

INSERT INTO norda_pcp.historico_horas_tabela_pcp
    (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, tipo, data_inicio, data_fim, motivo, usuario)
VALUES
    (1, 102, 'A', 'A', CURRENT_DATE + time '05:10', NULL, NULL, :'supervisor'),
    (2, 103, 'E', 'E', CURRENT_DATE + time '05:15', CURRENT_DATE + time '06:00', NULL, :'supervisor'),
    (3, 103, 'S', 'E', CURRENT_DATE + time '06:00', NULL, 'Falta de matéria-prima', :'supervisor'),
    (4, 104, 'A', 'A', CURRENT_DATE + time '05:00', CURRENT_DATE + time '05:45', NULL, :'supervisor'),
    (5, 104, 'S', 'A', CURRENT_DATE + time '05:45', NULL, 'Produção Finalizada', :'supervisor'),
    (6, 105, 'E', 'E', CURRENT_DATE + time '05:20', NULL, NULL, :'supervisor'),
    (7, 201, 'A', 'A', CURRENT_DATE + time '04:50', NULL, NULL, :'supervisor'),
    (8, 302, 'A', 'A', CURRENT_DATE + time '05:30', NULL, NULL, :'supervisor'),
    (9, 303, 'A', 'A', CURRENT_DATE + time '05:30', CURRENT_DATE + time '06:10', NULL, :'supervisor'),
    (10, 303, 'S', 'E', CURRENT_DATE + time '06:10', NULL, 'Produção Finalizada', :'supervisor'),
    (11, 401, 'E', 'E', CURRENT_DATE + time '05:40', NULL, NULL, :'supervisor');

INSERT INTO norda_pcp.item_tabela_pcp
    (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, quantidade_produzida,
     tolerancia, situacao, id_idioma, id_ordem_venda, fator_rastreabilidade_desossa)
VALUES
    (1001, 101, 5, 400, 0, 5, 'P', 1, NULL, 1),
    (1002, 102, 5, 500, 120, 5, 'I', 1, NULL, 1),
    (1003, 102, 6, 800, 200, 5, 'I', 1, NULL, 1),
    (1004, 103, 7, 600, 0, 5, 'I', 1, NULL, 1),
    (1005, 104, 7, 200, 200, 5, 'C', 1, NULL, 1),
    (1006, 105, 6, 1000, 0, 2, 'I', 2, 1, 1),
    (1007, 201, 1, 2000, 0, 5, 'I', 1, NULL, 1),
    (1008, 301, 6, 300, 0, 5, 'P', 1, NULL, 1),
    (1009, 302, 6, 300, 0, 5, 'I', 1, NULL, 1),
    (1010, 303, 7, 300, 0, 5, 'I', 1, NULL, 1),
    (1011, 401, 8, 500, 0, 0, 'I', 1, NULL, 1);

INSERT INTO norda_ven.ordem_venda (id_ordem_venda, id_destino_abate, codigo_empresa) VALUES (1, 2, 1), (2, 3, 1);
INSERT INTO norda_ven.item_pedido (sequencial_item_pedido, id_ordem_venda, sequencial_produto, quantidade)
VALUES (1, 1, 6, 1000), (2, 2, 1, 50);
