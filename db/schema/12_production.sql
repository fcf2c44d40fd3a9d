-- Plant database: production planning and control (lines, processes,
-- places, parameters, families, planning rows and production orders) and
-- the slaughter records the orders draw on.
SET client_min_messages = warning;

CREATE TABLE norda_pcp.grupo (
    id_grupo  numeric PRIMARY KEY,
    descricao varchar(100) NOT NULL
);

CREATE TABLE norda_pcp.local_producao (
    id_local_producao numeric PRIMARY KEY,
    descricao         varchar(100) NOT NULL,
    codigo_empresa    numeric
);

CREATE TABLE norda_pcp.processo (
    id_processo numeric PRIMARY KEY,
    descricao   varchar(100) NOT NULL
);

CREATE TABLE norda_pcp.procedencia (
    id_procedencia numeric PRIMARY KEY,
    descricao      varchar(100) NOT NULL,
    sigla          varchar(10)
);

CREATE TABLE norda_pcp.linha_producao (
    id_linha_producao              numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL REFERENCES norda_fis.empresa,
    descricao                      varchar(100) NOT NULL,
    ativa                          smallint NOT NULL DEFAULT 1,
    tipo_processo                  varchar(1) NOT NULL,
    ativar_validacao_procedencia   smallint,
    codigo_almoxarifado_producao   numeric REFERENCES norda_mat.almoxarifado,
    id_endereco_almoxarifado       numeric REFERENCES norda_mat.endereco_almoxarifado,
    forma_entrada_padrao           varchar(1),
    codigo_fabrica                 numeric,
    utiliza_retorno_materia_prima  smallint,
    tp_mov_entrada_retorno_des     numeric REFERENCES norda_mat.tipo_movimentacao,
    possui_etapas_producao         smallint,
    localiza_op_said_prod_codbarra smallint,
    id_layout_etq_entrada_desossa  numeric,   -- norda_ven.layout_exp
    gera_materia_prima_produto     smallint,
    permitir_subst_mp_ent_prod     smallint,
    bloqueia_materia_prima_vencida smallint,
    exibir_qntd_prog_ent_prod      smallint,
    id_local_producao              numeric REFERENCES norda_pcp.local_producao,
    -- shift of the line: orders are shown from hora_inicio_turno to hora_fim_turno
    hora_inicio_turno              time(0),
    hora_fim_turno                 time(0)
);
CREATE INDEX linha_producao_empresa ON norda_pcp.linha_producao (codigo_empresa, tipo_processo);

CREATE TABLE norda_pcp.usuario_linha_producao (
    id_linha_producao numeric NOT NULL REFERENCES norda_pcp.linha_producao,
    usuario           varchar(60) NOT NULL,
    PRIMARY KEY (usuario, id_linha_producao)
);

CREATE TABLE norda_pcp.linha_producao_processo (
    id_linha_producao_processo numeric PRIMARY KEY,
    id_linha_producao          numeric NOT NULL REFERENCES norda_pcp.linha_producao,
    id_processo                numeric NOT NULL REFERENCES norda_pcp.processo,
    sequencia                  numeric NOT NULL,
    pesagem_entrada            varchar(1),
    pesagem_saida              varchar(1),
    agrupar                    smallint,
    imprimir_etiqueta          smallint
);
CREATE INDEX linha_producao_processo_linha ON norda_pcp.linha_producao_processo (id_linha_producao, sequencia);

CREATE TABLE norda_pcp.parametros (
    id_parametros                  numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL UNIQUE REFERENCES norda_fis.empresa,
    controla_producao_terminal     smallint,
    producao_por_local             smallint,
    localiza_materia_prima_desossa smallint,
    reclas_produtos_entr_desossa   smallint,
    utiliza_controle_paradas       smallint,
    tempo_ocioso_ctrl_paradas      numeric,
    utiliza_controle_producao      smallint,
    exige_produto_materia_prima_op smallint,
    limite_peso_minimo             numeric,
    limite_peso_maximo             numeric,
    pecas_maxima_gancheira         numeric,
    hora_inicio_dia                time(0),
    tipo_mov_quarteio_entrada      numeric,
    utiliza_quebra_frio_desossa    smallint,
    data_abate_mercado_destino     smallint,
    tara_fixa_desossa              smallint,
    tara_carretilha                numeric,
    tara_gancheira                 numeric,
    codigo_almoxarifado            numeric,
    sequencial_produto             numeric,
    codigo_produto                 varchar(30),
    id_grupo                       numeric
);

CREATE TABLE norda_pcp.local_producao_usuario (
    id_parametros     numeric NOT NULL REFERENCES norda_pcp.parametros,
    id_local_producao numeric NOT NULL REFERENCES norda_pcp.local_producao,
    usuario           varchar(60) NOT NULL,
    PRIMARY KEY (id_parametros, usuario, id_local_producao)
);
CREATE INDEX local_producao_usuario_usuario ON norda_pcp.local_producao_usuario (usuario);

CREATE TABLE norda_pcp.parametro_numero_etiqueta (
    codigo_empresa       numeric PRIMARY KEY REFERENCES norda_fis.empresa,
    formato_numero_caixa varchar(30),
    imprime_empresa      smallint
);

CREATE TABLE norda_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras numeric PRIMARY KEY,
    descricao                  varchar(100),
    campo_chave                numeric NOT NULL
);
CREATE INDEX parametro_codigo_barras_chave ON norda_pcp.parametro_codigo_barras (campo_chave);

CREATE TABLE norda_pcp.item_parametro_codigo_barras (
    id_item_parametro_codigo_barras numeric PRIMARY KEY,
    id_parametro_codigo_barras numeric NOT NULL REFERENCES norda_pcp.parametro_codigo_barras,
    coluna_relacionada         varchar(60),
    posicao                    numeric NOT NULL,
    qtd_digitos                numeric NOT NULL
);
CREATE INDEX item_parametro_codigo_barras_param ON norda_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada);

CREATE TABLE norda_pcp.familia (
    id_familia                 numeric PRIMARY KEY,
    descricao                  varchar(100) NOT NULL,
    id_grupo                   numeric REFERENCES norda_pcp.grupo,
    referencia_rastreabilidade numeric,
    sequencial_produto         numeric REFERENCES norda_ven.produto
);

CREATE TABLE norda_pcp.familia_materia_prima (
    id_familia_materia_prima numeric PRIMARY KEY,
    id_familia               numeric NOT NULL REFERENCES norda_pcp.familia,
    codigo_material          numeric NOT NULL REFERENCES norda_mat.material,
    rendimento_minimo        numeric,
    rendimento_maximo        numeric,
    percentual_rendimento    numeric
);
CREATE INDEX familia_materia_prima_familia ON norda_pcp.familia_materia_prima (id_familia, codigo_material);
CREATE INDEX familia_materia_prima_material ON norda_pcp.familia_materia_prima (codigo_material);

CREATE TABLE norda_pcp.familia_composicao_produto (
    id_familia         numeric NOT NULL REFERENCES norda_pcp.familia,
    sequencial_produto numeric NOT NULL REFERENCES norda_ven.produto,
    PRIMARY KEY (id_familia, sequencial_produto)
);

CREATE TABLE norda_pcp.ficha_tecnica_item (
    id_ficha_tecnica_item numeric PRIMARY KEY,
    id_ficha_tecnica      numeric NOT NULL,
    codigo_material       numeric,
    sequencial_produto    numeric,
    quantidade            numeric,
    alteracao_producao    smallint
);
CREATE INDEX ficha_tecnica_item_ficha ON norda_pcp.ficha_tecnica_item (id_ficha_tecnica);

CREATE TABLE norda_pcp.ficha_tecnica_item_sub (
    id_ficha_tecnica_item_sub numeric PRIMARY KEY,
    id_ficha_tecnica_item     numeric NOT NULL REFERENCES norda_pcp.ficha_tecnica_item,
    codigo_material           numeric NOT NULL
);
CREATE INDEX ficha_tecnica_item_sub_item ON norda_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item);

CREATE TABLE norda_pcp.parametro_lote (
    id_parametro_lote numeric PRIMARY KEY,
    codigo_empresa    numeric NOT NULL REFERENCES norda_fis.empresa,
    numero_lote       varchar(30) NOT NULL,
    descricao         varchar(100),
    origem            varchar(1),
    operacao          varchar(1),
    sobra_producao    smallint,
    ativo             smallint NOT NULL DEFAULT 1
);
CREATE INDEX parametro_lote_empresa ON norda_pcp.parametro_lote (codigo_empresa);

CREATE TABLE norda_pcp.parametro_lote_usuario (
    id_parametro_lote numeric NOT NULL REFERENCES norda_pcp.parametro_lote,
    usuario           varchar(60) NOT NULL,
    PRIMARY KEY (id_parametro_lote, usuario)
);

CREATE TABLE norda_pcp.parametro_lote_especie (
    id_parametro_lote numeric NOT NULL REFERENCES norda_pcp.parametro_lote,
    id_especie_gado   numeric NOT NULL REFERENCES norda_pec.especie_gado,
    PRIMARY KEY (id_parametro_lote, id_especie_gado)
);

CREATE TABLE norda_pcp.familia_lote (
    id_parametro_lote numeric NOT NULL REFERENCES norda_pcp.parametro_lote,
    id_familia        numeric NOT NULL REFERENCES norda_pcp.familia,
    PRIMARY KEY (id_parametro_lote, id_familia)
);

CREATE TABLE norda_pcp.recipiente_industrial (
    id_recipiente_industrial numeric PRIMARY KEY,
    codigo                   varchar(30) NOT NULL,
    descricao                varchar(100) NOT NULL,
    peso                     numeric NOT NULL DEFAULT 0,
    codigo_empresa           numeric,
    ativo                    smallint NOT NULL DEFAULT 1
);

-- Planning rows and their items ---------------------------------------------

CREATE TABLE norda_pcp.tabela_pcp (
    id_tabela_pcp         numeric PRIMARY KEY,
    id_linha_producao     numeric NOT NULL REFERENCES norda_pcp.linha_producao,
    data_programacao      timestamp(0) NOT NULL,
    descricao             varchar(200),
    id_familia            numeric REFERENCES norda_pcp.familia,
    operacao              varchar(1),
    origem                varchar(1),
    prioridade            numeric,
    lote_abate_etiqueta   varchar(30),
    situacao              varchar(2) NOT NULL DEFAULT 'P',
    data_encerramento     timestamp(0),
    codigo_empresa        numeric NOT NULL REFERENCES norda_fis.empresa,
    codigo_unidade_medida varchar(6),
    peso_entrada          numeric,
    -- the row's production was started ("Iniciada") and finished at
    data_inicio           timestamp(0),
    usuario_criacao       varchar(60)
);
CREATE INDEX tabela_pcp_linha_dia ON norda_pcp.tabela_pcp (id_linha_producao, data_programacao);
-- the station's plant-wide day totals
CREATE INDEX tabela_pcp_dia_producao ON norda_pcp.tabela_pcp (data_programacao) WHERE origem = 'P';

CREATE TABLE norda_pcp.item_tabela_pcp (
    id_item_tabela_pcp            numeric PRIMARY KEY,
    id_tabela_pcp                 numeric NOT NULL REFERENCES norda_pcp.tabela_pcp,
    sequencial_produto            numeric NOT NULL REFERENCES norda_ven.produto,
    quantidade_produzir           numeric,
    quantidade_produzida          numeric,
    tolerancia                    numeric,
    situacao                      varchar(2),
    id_layout_exp                 numeric,   -- norda_ven.layout_exp
    id_idioma                     numeric,
    id_ordem_venda                numeric,
    fator_rastreabilidade_desossa numeric
);
CREATE INDEX item_tabela_pcp_tabela ON norda_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto);

CREATE TABLE norda_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp numeric PRIMARY KEY,
    id_tabela_pcp                 numeric NOT NULL REFERENCES norda_pcp.tabela_pcp,
    situacao                      varchar(1) NOT NULL,
    tipo                          varchar(1),
    data_inicio                   timestamp(0) NOT NULL,
    data_fim                      timestamp(0),
    motivo                        varchar(500),
    usuario                       varchar(60)
);
CREATE INDEX historico_horas_tabela_pcp_tabela ON norda_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);

-- Slaughter lots and carcasses ------------------------------------------------

CREATE TABLE norda_pec.lote_abate (
    id_lote_abate    numeric PRIMARY KEY,
    numero_lote      varchar(30) NOT NULL,
    sequencia        numeric,
    id_destino_abate numeric REFERENCES norda_pec.destino_abate,
    data_abate       timestamp(0),
    codigo_empresa   numeric
);

CREATE TABLE norda_pec.registro_abate (
    id_registro_abate        numeric PRIMARY KEY,
    id_carcaca_pesagem       numeric NOT NULL,
    id_lote_abate            numeric REFERENCES norda_pec.lote_abate,
    data_abate               timestamp(0) NOT NULL,
    procedencia_final        numeric,
    procedencia_final_b      numeric,
    resultado_classificacao  varchar(10),
    imprimiu                 smallint,
    segunda_via              smallint,
    usuario_segunda_via      varchar(60),
    id_idade                 numeric REFERENCES norda_pec.idade,
    id_dia                   numeric REFERENCES norda_pec.dia,
    sequencia_abate          numeric,
    numero_brinco            varchar(30),
    id_especie               numeric REFERENCES norda_pec.especie_gado,
    id_tipificacao           numeric REFERENCES norda_pec.tipificacao_gado,
    id_qualidade             numeric REFERENCES norda_pec.qualidade_carcaca,
    id_endereco_almoxarifado numeric,
    classificacao_chile_a    varchar(10),
    classificacao_chile_b    varchar(10),
    peso_a                   numeric,
    peso_b                   numeric,
    sexo                     varchar(1),
    codigo_empresa           numeric,
    a1 smallint, a2 smallint, a3 smallint,
    b1 smallint, b2 smallint, b3 smallint
);
CREATE INDEX registro_abate_carcaca ON norda_pec.registro_abate (id_carcaca_pesagem, data_abate);
CREATE INDEX registro_abate_lote ON norda_pec.registro_abate (id_lote_abate);

CREATE TABLE norda_pec.historico_anomalia (
    id_historico_anomalia   numeric PRIMARY KEY,
    id_registro_abate       numeric NOT NULL REFERENCES norda_pec.registro_abate,
    banda                   numeric,
    motivo_desclassificacao numeric NOT NULL
);
CREATE INDEX historico_anomalia_registro ON norda_pec.historico_anomalia (id_registro_abate);

CREATE TABLE norda_pec.historico_abertura_camara (
    id_historico_abertura_camara numeric PRIMARY KEY,
    id_camara                    numeric NOT NULL REFERENCES norda_mat.camara,
    data_abertura_camara         timestamp(0),
    data_fechamento_camara       timestamp(0),
    maturacao                    numeric
);

CREATE TABLE norda_pec.historico_abertura_camara_item (
    id_historico_abertura_camara_item numeric PRIMARY KEY,
    id_historico_abertura_camara numeric NOT NULL REFERENCES norda_pec.historico_abertura_camara,
    id_registro_abate            numeric NOT NULL REFERENCES norda_pec.registro_abate,
    banda                        numeric,
    valor_ph                     numeric
);
CREATE INDEX historico_abertura_camara_item_registro ON norda_pec.historico_abertura_camara_item (id_registro_abate);

CREATE TABLE norda_pec.classificacao_pesagem (
    id_classificacao_pesagem numeric PRIMARY KEY,
    id_registro_abate        numeric REFERENCES norda_pec.registro_abate,
    banda                    numeric,
    valor_ph                 numeric,
    resultado_classificacao  varchar(10),
    data_classificacao       timestamp(0)
);
CREATE INDEX classificacao_pesagem_registro ON norda_pec.classificacao_pesagem (id_registro_abate);

-- Production orders -------------------------------------------------------

CREATE TABLE norda_pcp.ordem_producao (
    id_ordem_producao          numeric PRIMARY KEY,
    id_tabela_pcp              numeric REFERENCES norda_pcp.tabela_pcp,
    codigo_empresa             numeric NOT NULL REFERENCES norda_fis.empresa,
    data                       timestamp(0) NOT NULL,
    data_abate                 timestamp(0),
    quantidade                 numeric,
    codigo_unidade_medida      varchar(6),
    situacao                   varchar(1) NOT NULL DEFAULT 'P',
    sequencial_produto         numeric REFERENCES norda_ven.produto,
    id_procedencia             numeric REFERENCES norda_pcp.procedencia,
    id_lote_abate              numeric REFERENCES norda_pec.lote_abate,
    id_parametro_lote          numeric REFERENCES norda_pcp.parametro_lote,
    id_processo                numeric,
    id_recepcao_produto        numeric,
    id_recepcao_item_rastreado numeric,
    placa                      varchar(10),
    observacao                 varchar(2000),
    numero_certificado         varchar(30),
    sif                        varchar(20),
    ignora_leitura_etiqueta    smallint,
    ignora_pesagem_conferencia smallint,
    sobra                      smallint
);
CREATE INDEX ordem_producao_tabela ON norda_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ordem_producao_data ON norda_pcp.ordem_producao (data);

CREATE TABLE norda_pcp.ordem_producao_terminal (
    id_ordem_producao    numeric NOT NULL REFERENCES norda_pcp.ordem_producao,
    id_parametro_balanca numeric NOT NULL,   -- norda_pcp.parametro_balanca
    PRIMARY KEY (id_ordem_producao, id_parametro_balanca)
);

CREATE TABLE norda_pcp.ordem_producao_lote (
    id_ordem_producao numeric NOT NULL REFERENCES norda_pcp.ordem_producao,
    id_lote_abate     numeric NOT NULL REFERENCES norda_pec.lote_abate,
    PRIMARY KEY (id_ordem_producao, id_lote_abate)
);

CREATE TABLE norda_pcp.ordem_producao_procedencia (
    id_ordem_producao numeric NOT NULL REFERENCES norda_pcp.ordem_producao,
    id_destino_abate  numeric NOT NULL REFERENCES norda_pec.destino_abate,
    PRIMARY KEY (id_ordem_producao, id_destino_abate)
);

CREATE TABLE norda_ven.ordem_venda (
    id_ordem_venda   numeric PRIMARY KEY,
    id_destino_abate numeric REFERENCES norda_pec.destino_abate,
    codigo_empresa   numeric
);

CREATE TABLE norda_ven.item_pedido_lote (
    id_item_pedido_lote     numeric PRIMARY KEY,
    sequencial_item_pedido  numeric NOT NULL,
    id_lote_entrada         numeric,
    id_item_recepcao_produto numeric,
    quantidade              numeric,
    peso                    numeric
);
CREATE INDEX item_pedido_lote_item ON norda_ven.item_pedido_lote (sequencial_item_pedido);
CREATE INDEX item_pedido_lote_recepcao ON norda_ven.item_pedido_lote (id_item_recepcao_produto);

-- Order items of sales orders: totals kept by
-- norda_ven.pkg_item_pedido_lote_atualiza_item_pedido.
CREATE TABLE norda_ven.item_pedido (
    sequencial_item_pedido numeric PRIMARY KEY,
    id_ordem_venda         numeric,
    sequencial_produto     numeric,
    quantidade             numeric,
    quantidade_atendida    numeric NOT NULL DEFAULT 0,
    peso_atendido          numeric NOT NULL DEFAULT 0
);

-- Companies each database user may work on (norda.permissao_empresa).
CREATE TABLE norda.usuario_empresa (
    username       varchar(60) NOT NULL,
    codigo_empresa numeric NOT NULL REFERENCES norda_fis.empresa,
    PRIMARY KEY (username, codigo_empresa)
);

-- Automatic quartering rules: weighing a quarter of product
-- sequencial_produto generates, on the same carcass side, a quarter of
-- sequencial_produto_gerado (piece kind tipo_peca_gerado) weighing
-- percentual % of the weighed quarter.
CREATE TABLE norda_pcp.regra_quarteio_automatico (
    id_regra_quarteio_automatico numeric PRIMARY KEY,
    sequencial_produto           numeric NOT NULL REFERENCES norda_ven.produto,
    sequencial_produto_gerado    numeric NOT NULL REFERENCES norda_ven.produto,
    tipo_peca_gerado             numeric NOT NULL,
    percentual                   numeric NOT NULL CHECK (percentual > 0),
    ativo                        smallint NOT NULL DEFAULT 1
);
CREATE INDEX regra_quarteio_automatico_produto ON norda_pcp.regra_quarteio_automatico (sequencial_produto);

-- Cover-fat ("capote") rule of a weighed product: the fat piece is
-- percentual % of the weighing.
CREATE TABLE norda_pec.produto_capote (
    sequencial_produto        numeric PRIMARY KEY REFERENCES norda_ven.produto,
    sequencial_produto_capote numeric NOT NULL REFERENCES norda_ven.produto,
    percentual                numeric NOT NULL CHECK (percentual > 0)
);
