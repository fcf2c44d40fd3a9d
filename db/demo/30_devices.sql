-- Demo plant: the devices of this workstation (company 1). psql variables:
-- workstation (the terminal name) and devicedir (where the device simulator
-- links its pseudo-terminals); both have defaults for loaders that omit them.
\if :{?workstation}
\else
\set workstation DEMO
\endif
\if :{?devicedir}
\else
\set devicedir /tmp/entrada-devices
\endif

INSERT INTO norda_pcp.balanca (id_balanca, nome_modelo_balanca, descricao_balanca, rotina) VALUES
    (1, 'GENERICA', 'Balança serial (posições configuradas)', 'G'),
    (2, 'TOLEDO', 'Balança Toledo', 'F'),
    (3, 'LIDER', 'Balança Líder', 'F'),
    (4, 'DIGITRON', 'Balança Digitron', 'F'),
    (5, 'REDE', 'Balança de rede (posições configuradas)', 'G');
SELECT setval('norda_pcp.sq_balanca', 5);

-- The workstation row holds the Toledo settings (the fixed routine reads the
-- workstation row): STX, status words A, B, C (B is "0" when stable, "8" while
-- moving), six weight digits with three implied decimals, six tare digits, CR.
INSERT INTO norda_pcp.parametro_balanca (
    id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
    porta, sleep, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
    tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab,
    quantidade_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
    porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
    bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
    usa_spool_impressao_etiqueta, terminal_sem_porta_serial, resolucao_impressora_zebra)
VALUES (
    1, 1, upper(:'workstation'), 'Entrada Desossa 1', 'TOLEDO',
    :'devicedir' || '/balanca-toledo', 0, '0', '8', 1, 1,
    6, 3, 2, 13, 5, 3,
    3, 9600, 8, 1, 'Nenhum', 'Nenhum',
    :'devicedir' || '/leitor', 'S', '', E'\r',
    9600, 8, 1, 'Nenhum', 'Nenhum',
    0, 0, '1');
SELECT setval('norda_pcp.sq_parametro_balanca', 1);

-- Generic packets of the simulator: STX, status ("E" stable, "O" moving),
-- six weight digits with three implied decimals, ETX. The generic scales carry
-- their positions on the item.
INSERT INTO norda_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta,
    porta, detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso,
    caracter_estab, caracter_zerada, tamanho_string, numero_decimais, inicio_string, fim_string,
    posicoes_peso, posicoes_estab)
VALUES
    -- the default scale: serial, generic format
    (1, 1, 1, 1, 'S', NULL, NULL, :'devicedir' || '/balanca-generica', 0, 5, 0,
     'E', 'O', 6, 3, 2, 3, 3, 2),
    -- a network scale on the simulator's TCP port, generic format
    (2, 1, 5, 0, 'I', '127.0.0.1', 47001, '127.0.0.1:47001', 0, NULL, 0,
     'E', 'O', 6, 3, 2, 3, 3, 2),
    -- the Toledo scale: the workstation row's settings
    (3, 1, 2, 0, 'S', NULL, NULL, :'devicedir' || '/balanca-toledo', 0, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
SELECT setval('norda_pcp.sq_parametro_balanca_item', 3);
