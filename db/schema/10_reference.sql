-- Plant database: reference data shared by the production modules
-- (materials and warehouses, products and packaging, slaughter reference
-- lists and destination markets, employees). Loaded as the schema owner.
SET client_min_messages = warning;

-- Materials, warehouses, chambers, movement types -------------------------

CREATE TABLE norda_mat.material (
    codigo_material   numeric PRIMARY KEY,
    descricao         varchar(200),
    id_layout_exp     numeric,
    codigo_empresa    numeric
);

CREATE TABLE norda_mat.almoxarifado (
    codigo_almoxarifado numeric PRIMARY KEY,
    codigo_empresa      numeric NOT NULL REFERENCES norda_fis.empresa,
    nome                varchar(100) NOT NULL,
    devolucao           smallint NOT NULL DEFAULT 0
);
CREATE INDEX almoxarifado_empresa ON norda_mat.almoxarifado (codigo_empresa);

CREATE TABLE norda_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric PRIMARY KEY,
    codigo_almoxarifado      numeric NOT NULL REFERENCES norda_mat.almoxarifado,
    descricao                varchar(100) NOT NULL,
    busca                    varchar(100),
    ativo                    smallint NOT NULL DEFAULT 1
);
CREATE INDEX endereco_almoxarifado_almox ON norda_mat.endereco_almoxarifado (codigo_almoxarifado);

CREATE TABLE norda_mat.camara (
    id_camara           numeric PRIMARY KEY,
    numero              numeric,
    descricao           varchar(100) NOT NULL,
    codigo_empresa      numeric,
    codigo_almoxarifado numeric
);

CREATE TABLE norda_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric PRIMARY KEY,
    descricao                varchar(100),
    especie_relacionada      varchar(10),
    operacao                 varchar(1)   -- "E" entry, "S" exit
);

CREATE TABLE norda_mat.parametro_materiais (
    id_parametro_materiais numeric PRIMARY KEY,
    codigo_empresa         numeric NOT NULL,
    codigo_almoxarifado    numeric,
    controla_endereco      smallint
);

-- Products and packaging --------------------------------------------------

CREATE TABLE norda_ven.linha (
    sequencial_linha numeric PRIMARY KEY,
    descricao        varchar(100),
    origem           varchar(2)
);

CREATE TABLE norda_ven.embalagem (
    id_embalagem numeric PRIMARY KEY,
    descricao    varchar(100),
    peso         numeric
);

CREATE TABLE norda_ven.produto (
    sequencial_produto            numeric PRIMARY KEY,
    codigo_produto                varchar(30) NOT NULL,
    descricao                     varchar(200) NOT NULL,
    descricao_ministerio          varchar(200),
    codigo_empresa                numeric NOT NULL,
    codigo_material               numeric REFERENCES norda_mat.material,
    id_grupo                      numeric,
    sequencial_linha              numeric REFERENCES norda_ven.linha,
    id_ficha_tecnica              numeric,
    codigo_unidade_medida         varchar(6),
    peso_bruto                    numeric,
    quantidade_embalagem          numeric,
    tara_gancheira                numeric,
    tara_carretilha               numeric,
    tara_balancim                 numeric,
    tara_vara                     numeric,
    utiliza_gancheira             smallint,
    utiliza_recipiente_industrial smallint,
    id_embalagem                  numeric REFERENCES norda_ven.embalagem,
    embalagem_individual          numeric,
    embalagem_coletiva            numeric,
    tipo_peca                     numeric,
    tipo_classificacao            varchar(2),
    sexo                          varchar(1),
    forma_movimentacao            varchar(1),
    movimentacao_producao         varchar(1),
    apuracao_quantidade_expedida  smallint,
    romaneio_composicao           smallint,
    registro_rotulo               varchar(60),
    dias_validade                 numeric,
    imprimir_etiqueta_producao    smallint,
    ativo                         smallint NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX produto_codigo ON norda_ven.produto (codigo_empresa, codigo_produto);
CREATE INDEX produto_codigo_produto ON norda_ven.produto (codigo_produto);
CREATE INDEX produto_material ON norda_ven.produto (codigo_material);

CREATE TABLE norda_ven.composicao (
    sequencial_produto       numeric NOT NULL REFERENCES norda_ven.produto,
    sequencial_produto_filho numeric NOT NULL REFERENCES norda_ven.produto,
    quantidade               numeric,
    PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
CREATE INDEX composicao_filho ON norda_ven.composicao (sequencial_produto_filho);

CREATE TABLE norda_ven.composicao_rastreabilidade (
    sequencial_produto       numeric NOT NULL REFERENCES norda_ven.produto,
    sequencial_produto_filho numeric NOT NULL REFERENCES norda_ven.produto,
    PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
CREATE INDEX composicao_rastreabilidade_filho ON norda_ven.composicao_rastreabilidade (sequencial_produto_filho);

CREATE TABLE norda_ven.produto_pcp (
    sequencial_produto numeric PRIMARY KEY REFERENCES norda_ven.produto,
    descricao          varchar(200)
);

CREATE TABLE norda_ven.parametros (
    codigo_empresa         numeric PRIMARY KEY REFERENCES norda_fis.empresa,
    almoxarifado_devolucao numeric
);

-- Slaughter reference lists and destination markets -----------------------

CREATE TABLE norda_pec.especie_gado (
    id_especie_gado numeric PRIMARY KEY,
    descricao       varchar(100) NOT NULL
);

CREATE TABLE norda_pec.tipificacao_gado (
    id_tipificacao_gado numeric PRIMARY KEY,
    sigla               varchar(10),
    descricao           varchar(100) NOT NULL
);

CREATE TABLE norda_pec.qualidade_carcaca (
    id_qualidade_carcaca numeric PRIMARY KEY,
    descricao            varchar(100) NOT NULL
);

CREATE TABLE norda_pec.idade (
    id_idade     numeric PRIMARY KEY,
    descricao    varchar(100),
    meses_inicio numeric,
    meses_fim    numeric
);

CREATE TABLE norda_pec.dia (
    id_dia     numeric PRIMARY KEY,
    descricao  varchar(100),
    numero_dia numeric
);

CREATE TABLE norda_pec.destino_abate (
    id_destino_abate       numeric PRIMARY KEY,
    descricao              varchar(100) NOT NULL,
    sigla                  varchar(10),
    ativo                  smallint NOT NULL DEFAULT 1,
    tipo_destino           varchar(2),
    mercado_interno        smallint,
    ph                     smallint,
    minimo_ph              numeric,
    limite_ph              numeric,
    minimo_ph_maturado     numeric,
    limite_ph_maturado     numeric,
    maximo_ph              numeric,
    maximo_ph_maturado     numeric,
    tempo_maturacao        smallint,
    qtde_tempo_maturacao   numeric,
    quantidade_tempo       numeric,
    exigencia_cronologia   smallint,
    mes_minino_cronologia  numeric,
    mes_maximo_cronologia  numeric,
    idade_minima           numeric,
    idade_maxima           numeric,
    classificado_abate     smallint,
    data_abate             smallint,
    imprime_etiqueta       smallint,
    layout                 varchar(60),
    layout_etiqueta        numeric,
    modelo_rastreabilidade varchar(20)
);

CREATE TABLE norda_pec.destino_abate_procedencia (
    id_destino_procedencia     numeric PRIMARY KEY,
    id_destino_abate           numeric NOT NULL REFERENCES norda_pec.destino_abate,
    permitir                   smallint NOT NULL DEFAULT 1,
    exige_classificacao_chile  smallint,
    classificacoes_permitidas  varchar(200)
);
CREATE INDEX destino_abate_procedencia_destino ON norda_pec.destino_abate_procedencia (id_destino_abate);

CREATE TABLE norda_pec.destino_abate_motivo (
    id_destino_abate         numeric NOT NULL REFERENCES norda_pec.destino_abate,
    motivo_desclassificacao  numeric NOT NULL,
    desclassifica            smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (id_destino_abate, motivo_desclassificacao)
);

CREATE TABLE norda_pec.parametros (
    codigo_empresa numeric PRIMARY KEY REFERENCES norda_fis.empresa,
    habilitado_ue  smallint
);

-- Employees -----------------------------------------------------------------

CREATE TABLE norda_rh.funcionario (
    id_funcionario                  numeric PRIMARY KEY,
    nome                            varchar(200) NOT NULL,
    username                        varchar(60),
    cracha                          varchar(30),
    codigo_empresa                  numeric,
    permite_pesagem_desossa_manual  smallint,
    permitir_pesagem_desossa_aut    smallint,
    pesagem_desossa_manual          smallint,
    pesagem_desossa_leitor          smallint,
    permite_impressao_2_via         smallint
);
CREATE UNIQUE INDEX funcionario_username ON norda_rh.funcionario (username);
