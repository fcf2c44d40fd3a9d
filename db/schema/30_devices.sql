-- Weighing devices of the workstations: scale models, the device parameter row
-- of each company and workstation, and the scales attached to it.
SET client_min_messages = warning;

CREATE SEQUENCE norda_pcp.sq_balanca;
CREATE SEQUENCE norda_pcp.sq_parametro_balanca;
CREATE SEQUENCE norda_pcp.sq_parametro_balanca_item;

-- Scale models. ROTINA: reading routine ("G" generic positions, else the fixed
-- routine of the maker named in NOME_MODELO_BALANCA).
CREATE TABLE norda_pcp.balanca (
    id_balanca                  numeric PRIMARY KEY DEFAULT nextval('norda_pcp.sq_balanca'),
    nome_modelo_balanca         varchar(60) NOT NULL,
    descricao_balanca           varchar(200),
    rotina                      varchar(1),
    forma_envio_peso            numeric,
    posicao_inicio_seq_pesagem  numeric,
    tamanho_seq_pesagem         numeric
);

-- One row per company and workstation (ESTACAO = the terminal name, upper case).
CREATE TABLE norda_pcp.parametro_balanca (
    id_parametro_balanca            numeric PRIMARY KEY DEFAULT nextval('norda_pcp.sq_parametro_balanca'),
    codigo_empresa                  numeric NOT NULL,
    estacao                         varchar(60) NOT NULL,
    nome_alias                      varchar(100),
    -- scale (the item's columns of the same name take precedence)
    balanca                         varchar(60),
    armazena_buffer                 numeric(1),
    porta                           varchar(200),
    sleep                           numeric,
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(100),
    utiliza_estabilizacao_balanca   numeric(1),
    utiliza_estabilizacao_balancao  numeric(1),
    tamanho_string                  numeric,
    numero_decimais                 numeric,
    inicio_string                   numeric,
    fim_string                      numeric,
    posicoes_peso                   numeric,
    posicoes_estab                  numeric,
    quantidade_verificacao_peso     numeric,
    variacao_verificacao_peso       numeric,
    bits_segundos                   numeric,
    bits_dados                      numeric,
    bits_parada                     numeric,
    paridade                        varchar(20),
    controle_fluxo                  varchar(20),
    intervalo_peso                  numeric,
    -- first barcode reader
    porta_leitor                    varchar(200),
    tipo_leitor                     varchar(1),
    string_inicio_leitor            varchar(20),
    string_fim_leitor               varchar(20),
    bits_segundos_leitor            numeric,
    bits_dados_leitor               numeric,
    bits_parada_leitor              numeric,
    paridade_leitor                 varchar(20),
    controle_fluxo_leitor           varchar(20),
    enviar_feedback_leitor_serial   numeric(1),
    -- second barcode reader
    ativa_leitor_2                  numeric(1),
    porta_leitor_2                  varchar(200),
    tipo_leitor_2                   varchar(1),
    string_inicio_leitor_2          varchar(20),
    string_fim_leitor_2             varchar(20),
    bits_segundos_leitor_2          numeric,
    bits_dados_leitor_2             numeric,
    bits_parada_leitor_2            numeric,
    paridade_leitor_2               varchar(20),
    controle_fluxo_leitor_2         varchar(20),
    env_feedback_leitor_serial_2    numeric(1),
    -- pH reader
    porta_leitor_ph                 varchar(200),
    tipo_leitor_ph                  varchar(1),
    bits_segundos_leitor_ph         numeric,
    bits_dados_leitor_ph            numeric,
    bits_parada_leitor_ph           numeric,
    paridade_leitor_ph              varchar(20),
    controle_fluxo_leitor_ph        varchar(20),
    utiliza_leitor_ph               numeric(1),
    string_inicio_leitor_ph         varchar(20),
    string_fim_leitor_ph            varchar(20),
    tamanho_medicao_ph              numeric,
    posicao_inicio_medicao_ph       numeric,
    numero_decimais_medicao_ph      numeric,
    -- workstation
    usa_spool_impressao_etiqueta    numeric(1),
    terminal_sem_porta_serial       numeric(1),
    utiliza_rfid                    numeric(1),
    trocar_prod_balanca_zerada      numeric(1),
    terminal_dif                    numeric(1),
    porta_impressora_1              varchar(200),
    porta_impressora_2              varchar(200),
    resolucao_impressora_zebra      varchar(1),
    -- classification equipment
    equip_clas_confirmacao_auto     numeric(1),
    equip_clas_carc_ini_str         varchar(20),
    equip_clas_carc_fim_str         varchar(20),
    equip_clas_porta                varchar(200),
    equip_clas_bits_segundos        numeric,
    equip_clas_bits_dados           numeric,
    equip_clas_bits_parada          numeric,
    equip_clas_paridade             varchar(20),
    equip_clas_controle_fluxo       varchar(20),
    equip_clas_inicio_toucinho      numeric,
    equip_clas_tamanho_toucinho     numeric,
    equip_clas_inicio_lombo         numeric,
    equip_clas_tamanho_lombo        numeric,
    equip_clas_inicio_pcm           numeric,
    equip_clas_tamanho_pcm          numeric,
    CONSTRAINT parametro_balanca_estacao UNIQUE (codigo_empresa, estacao)
);

-- The scales of a workstation. PADRAO = 1 (or null) marks the default scale;
-- COMUNICACAO "S" serial port, "I" network socket (IP, IP_PORTA).
CREATE TABLE norda_pcp.parametro_balanca_item (
    id_parametro_balanca_item       numeric PRIMARY KEY DEFAULT nextval('norda_pcp.sq_parametro_balanca_item'),
    id_parametro_balanca            numeric NOT NULL REFERENCES norda_pcp.parametro_balanca ON DELETE CASCADE,
    id_balanca                      numeric REFERENCES norda_pcp.balanca,
    padrao                          numeric(1),
    comunicacao                     varchar(1),
    ip                              varchar(100),
    ip_porta                        numeric(5),
    detectar_porta_serial           numeric(1),
    comando_leitura_balanca         numeric,
    protocolo_captura_peso          numeric(1),
    tamanho_buffer                  numeric,
    forma_envio_peso                numeric,
    posicao_inicio_seq_pesagem      numeric,
    tamanho_seq_pesagem             numeric,
    -- columns that override the workstation row when set
    armazena_buffer                 numeric(1),
    porta                           varchar(200),
    sleep                           numeric,
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(100),
    utiliza_estabilizacao_balanca   numeric(1),
    tamanho_string                  numeric,
    numero_decimais                 numeric,
    inicio_string                   numeric,
    fim_string                      numeric,
    posicoes_peso                   numeric,
    posicoes_estab                  numeric,
    quantidade_verificacao_peso     numeric,
    variacao_verificacao_peso       numeric,
    bits_segundos                   numeric,
    bits_dados                      numeric,
    bits_parada                     numeric,
    paridade                        varchar(20),
    controle_fluxo                  varchar(20),
    intervalo_peso                  numeric
);
CREATE INDEX parametro_balanca_item_pai ON norda_pcp.parametro_balanca_item (id_parametro_balanca);

-- Stores the serial port found for a scale by the port scan.
CREATE FUNCTION norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric, p_porta varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE norda_pcp.parametro_balanca_item
       SET porta = p_porta
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
END $$;
