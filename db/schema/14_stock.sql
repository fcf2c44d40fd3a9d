-- Plant database: stock label units, quarters, hook racks, pallets, entry
-- weighings and their log, returns, receptions, the stock ledgers, second
-- copies, printer graphics and production stops. Sequences number new rows.
SET client_min_messages = warning;

-- Sequences -----------------------------------------------------------------
CREATE SEQUENCE norda_pec.sq_pesagem_desossa;
CREATE SEQUENCE norda_pec.sq_pesagem_desossa_log;
CREATE SEQUENCE norda_pec.sq_entrada_desossa_retorno;
CREATE SEQUENCE norda_pec.sq_pesagem_desossa_saida_auto;
CREATE SEQUENCE norda_pcp.sq_lote_entrada;
CREATE SEQUENCE norda_pcp.sq_numero_caixa;
CREATE SEQUENCE norda_pcp.sq_quarteio;
CREATE SEQUENCE norda_pcp.sq_controle_parada_producao;
CREATE SEQUENCE norda_pcp.sq_arquivos_grf_impressao;
CREATE SEQUENCE norda_pcp.sq_lote_entrada_lote_abate;
CREATE SEQUENCE norda_pcp.sq_producao_automatica;
CREATE SEQUENCE norda_pcp.sq_tag_rfid;
CREATE SEQUENCE norda_pcp.sq_conta_corrente_lote;
CREATE SEQUENCE norda_pcp.sq_historico_horas_tabela_pcp;
CREATE SEQUENCE norda_pcp.sq_segunda_via;
CREATE SEQUENCE norda_ven.sq_item_recepcao_produto;
CREATE SEQUENCE norda_ven.sq_conta_corrente_produto;

-- Hook racks and pallets ----------------------------------------------------

CREATE TABLE norda_pcp.gancheira (
    id_gancheira        varchar(30) PRIMARY KEY,
    sequencial_produto  numeric REFERENCES norda_ven.produto,
    data_criacao        timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_criacao     varchar(60),
    data_desmontagem    timestamp(0),
    usuario_desmontagem varchar(60)
);

CREATE TABLE norda_pcp.pallet (
    id_pallet            numeric PRIMARY KEY,
    codigo_empresa       numeric,
    desmontar_automatico smallint,
    data_montagem        timestamp(0),
    usuario_montagem     varchar(60),
    data_desmontagem     timestamp(0),
    usuario_desmontagem  varchar(60)
);

-- Stock label units -----------------------------------------------------------

CREATE TABLE norda_pcp.lote_entrada (
    id_lote_entrada              numeric PRIMARY KEY,
    numero_caixa                 varchar(30) NOT NULL,
    sequencial_produto           numeric NOT NULL REFERENCES norda_ven.produto,
    peso                         numeric NOT NULL DEFAULT 0,
    quantidade                   numeric,
    peso_padrao_real             numeric,
    tara_total                   numeric,
    tara_embalagem               numeric,
    tara_caixa                   numeric,
    tipo_embalagem               numeric,
    tipo_movimento               numeric,
    especie_movimento            varchar(10),
    origem                       varchar(2),
    origem_entrada_estoque       varchar(10),
    origem_saida_estoque         varchar(10),
    data_producao                timestamp(0),
    data_validade                timestamp(0),
    data_abate                   timestamp(0),
    data_congelamento            timestamp(0),
    data_etiqueta                timestamp(0),
    data_impressa                timestamp(0),
    data_montagem_pallet         timestamp(0),
    data_conferencia_pallet      timestamp(0),
    data_movimentacao_saida      timestamp(0),
    data_cancelamento            timestamp(0),
    id_tabela_pcp                numeric,
    id_item_tabela_pcp           numeric,
    id_linha_producao            numeric,
    id_local_producao            numeric,
    id_parametro_lote            numeric,
    numero_lote                  varchar(30),
    codigo_almoxarifado          numeric,
    id_endereco_almoxarifado     numeric,
    id_camara                    numeric,
    id_pallet                    numeric,
    id_pallet_expedicao          numeric,
    id_gancheira                 varchar(30),
    quantidade_gancheira         numeric,
    id_item_pedido_lote          numeric,
    item_pedido_lote_armazenagem numeric,
    id_ordem_venda               numeric,
    id_item_recepcao_produto     numeric,
    id_requisicao_produto_item   numeric,
    id_item_lote_devolucao       numeric,
    tipo_documento               varchar(10),
    numero_documento             varchar(30),
    id_rastreio_origem           numeric,
    codigo_sif                   varchar(20),
    sexo                         varchar(1),
    id_idioma                    numeric,
    procedencia                  numeric,
    id_lote_anterior             numeric,
    producao                     smallint,
    reprocessamento              smallint,
    reimpressao                  smallint,
    segunda_via                  smallint,
    estorno                      smallint,
    exclui_estoque               smallint,
    quarteio                     smallint,
    quarteio_sem_corte_menor     smallint,
    corte_menor                  smallint,
    desossa                      smallint,
    expedicao                    smallint,
    liberado                     smallint,
    liberado_saida               smallint,
    bloqueado                    smallint NOT NULL DEFAULT 0,
    cancelado                    smallint NOT NULL DEFAULT 0,
    expedido                     smallint NOT NULL DEFAULT 0,
    peso_expedido                numeric,
    id_motivo_estorno            numeric,
    usuario_criacao              varchar(60) DEFAULT session_user,
    usuario_cancelamento         varchar(60),
    usuario_conferencia_pallet   varchar(60),
    nome_terminal                varchar(100),
    codigo_empresa               numeric,
    -- transaction that created the unit (set by trigger): lets the delete
    -- rules see replacement units made in the same transaction
    transacao_criacao            bigint
);
CREATE INDEX lote_entrada_numero_caixa ON norda_pcp.lote_entrada (numero_caixa);
CREATE INDEX lote_entrada_gancheira ON norda_pcp.lote_entrada (id_gancheira) WHERE id_gancheira IS NOT NULL;
CREATE INDEX lote_entrada_pallet ON norda_pcp.lote_entrada (id_pallet) WHERE id_pallet IS NOT NULL;
CREATE INDEX lote_entrada_item_recepcao ON norda_pcp.lote_entrada (id_item_recepcao_produto) WHERE id_item_recepcao_produto IS NOT NULL;
CREATE INDEX lote_entrada_tabela ON norda_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX lote_entrada_produto ON norda_pcp.lote_entrada (sequencial_produto, data_producao);

-- Block history of units (read through norda_pcp.v_hist_bloqueio_lote_entrada).
CREATE TABLE norda_pcp.setor_industria (
    codigo_setor numeric PRIMARY KEY,
    descricao    varchar(100) NOT NULL
);
CREATE TABLE norda_pcp.motivo_bloqueio (
    codigo_motivo_bloqueio numeric PRIMARY KEY,
    descricao              varchar(100) NOT NULL
);
CREATE TABLE norda_pcp.historico_bloqueio_lote_entrada (
    id_historico_bloqueio  numeric PRIMARY KEY,
    id_lote_entrada        numeric NOT NULL,
    codigo_motivo_bloqueio numeric NOT NULL REFERENCES norda_pcp.motivo_bloqueio,
    codigo_setor           numeric NOT NULL REFERENCES norda_pcp.setor_industria,
    data_bloqueio          timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario                varchar(60),
    data_desbloqueio       timestamp(0)
);
CREATE INDEX historico_bloqueio_lote ON norda_pcp.historico_bloqueio_lote_entrada (id_lote_entrada);

CREATE VIEW norda_pcp.v_hist_bloqueio_lote_entrada AS
SELECT h.id_lote_entrada,
       h.codigo_motivo_bloqueio,
       m.descricao AS descricao_motivo_bloqueio,
       h.codigo_setor,
       s.descricao AS descricao_setor_industria,
       h.data_bloqueio,
       h.usuario
  FROM norda_pcp.historico_bloqueio_lote_entrada h
  JOIN norda_pcp.motivo_bloqueio m ON m.codigo_motivo_bloqueio = h.codigo_motivo_bloqueio
  JOIN norda_pcp.setor_industria s ON s.codigo_setor = h.codigo_setor
 WHERE h.data_desbloqueio IS NULL;

-- Quarters --------------------------------------------------------------------

CREATE TABLE norda_pcp.quarteio (
    id_quarteio              numeric PRIMARY KEY,
    id_registro_abate        numeric,
    id_carcaca_pesagem       numeric,
    banda                    numeric,
    sequencial_produto       numeric NOT NULL REFERENCES norda_ven.produto,
    tipo_peca                numeric,
    peso                     numeric NOT NULL DEFAULT 0,
    tara                     numeric,
    codigo_almoxarifado      numeric,
    id_endereco_almoxarifado numeric,
    data_movimentacao        timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_criacao          varchar(60) DEFAULT session_user,
    id_linha_producao        numeric,
    id_tabela_pcp            numeric,
    nome_terminal            varchar(100),
    forma_pesagem            varchar(1),
    origem                   varchar(1),
    id_lote_entrada          numeric,
    data_estorno             timestamp(0),
    usuario_estorno          varchar(60),
    -- the quarter that caused this one to be generated automatically
    id_quarteio_origem       numeric
);
CREATE INDEX quarteio_registro ON norda_pcp.quarteio (id_registro_abate, banda, tipo_peca);
CREATE INDEX quarteio_lote_entrada ON norda_pcp.quarteio (id_lote_entrada);

CREATE TABLE norda_pcp.tag_rfid (
    id_tag_rfid        numeric PRIMARY KEY,
    rfid               varchar(60) NOT NULL,
    identificacao      varchar(60),
    id_registro_abate  numeric,
    id_carcaca_pesagem numeric,
    banda              numeric,
    id_lote_entrada    numeric,
    codigo_empresa     numeric,
    usuario            varchar(60),
    data_operacao      timestamp(0)
);
CREATE INDEX tag_rfid_rfid ON norda_pcp.tag_rfid (rfid);
CREATE INDEX tag_rfid_registro ON norda_pcp.tag_rfid (id_registro_abate, banda);

-- Entry weighings -------------------------------------------------------------

CREATE TABLE norda_pec.pesagem_desossa (
    id_pesagem_desossa            numeric PRIMARY KEY,
    numero                        numeric NOT NULL,
    id_ordem_producao             numeric NOT NULL REFERENCES norda_pcp.ordem_producao,
    peso                          numeric NOT NULL,
    sequencial_produto            numeric NOT NULL REFERENCES norda_ven.produto,
    id_especie_gado               numeric,
    id_tipificacao_gado           numeric,
    id_qualidade_carcaca          numeric,
    id_parametro_lote             numeric,
    usuario                       varchar(60) NOT NULL DEFAULT session_user,
    data_movimento                timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    id_local_producao             numeric,
    forma_entrada                 varchar(1),
    id_lote_entrada               numeric,
    id_endereco_almoxarifado      numeric,
    id_registro_abate             numeric,
    banda                         numeric,
    etiqueta_rastreabilidade      varchar(60),
    tara_gancheira                numeric,
    tara_carretilha               numeric,
    tara_gancheira_produto        numeric,
    tara_carretilha_produto       numeric,
    id_recipiente_industrial      numeric,
    peso_recipiente               numeric,
    qtde_vara                     numeric,
    tara_total_vara               numeric,
    tara_balancim                 numeric,
    nome_terminal                 varchar(100),
    sq_conta_corrente_entrada     numeric,
    sq_conta_corrente_saida       numeric,
    codigo_material               numeric,
    pesagem_gerada_processo_autom smallint,
    id_tabela_pcp                 numeric,
    -- the cover-fat piece recorded for this weighing (inserir_registro_capote)
    id_pesagem_desossa_origem     numeric,
    -- transaction that recorded the weighing: the quarter and unit made by the
    -- same confirmation carry it (lote_entrada.transacao_criacao), so a
    -- reversal tells them from the ones the weighing only read
    transacao                     bigint DEFAULT txid_current()
);
-- A weighing's number is unique within its order (numbered by
-- norda_pec.pkg_pesagem_desossa_incluir_pesagem under a lock of the order).
CREATE UNIQUE INDEX pesagem_desossa_ordem ON norda_pec.pesagem_desossa (id_ordem_producao, numero);
CREATE INDEX pesagem_desossa_lote_entrada ON norda_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX pesagem_desossa_etiqueta ON norda_pec.pesagem_desossa (etiqueta_rastreabilidade);
CREATE INDEX pesagem_desossa_registro ON norda_pec.pesagem_desossa (id_registro_abate, banda);
CREATE INDEX pesagem_desossa_terminal ON norda_pec.pesagem_desossa (nome_terminal, data_movimento);
CREATE INDEX pesagem_desossa_data ON norda_pec.pesagem_desossa (data_movimento);

-- Count and weight of each order's weighings, kept by the statement triggers
-- of pesagem_desossa (60_triggers.sql): the station's totals read one row per
-- order instead of summing thousands of weighings after every confirmation.
CREATE TABLE norda_pec.pesagem_desossa_total (
    id_ordem_producao numeric PRIMARY KEY,
    qtde              bigint NOT NULL DEFAULT 0,
    peso              numeric NOT NULL DEFAULT 0
);

CREATE TABLE norda_pec.pesagem_desossa_log (
    id_pesagem_desossa_log numeric PRIMARY KEY DEFAULT nextval('norda_pec.sq_pesagem_desossa_log'),
    id_pesagem_desossa     numeric,
    id_ordem_producao      numeric NOT NULL,
    data                   timestamp(0) NOT NULL,
    username               varchar(60) NOT NULL,
    descricao              varchar(500),
    liberacao              numeric
);
CREATE INDEX pesagem_desossa_log_ordem ON norda_pec.pesagem_desossa_log (id_ordem_producao, data);

CREATE TABLE norda_pec.pesagem_desossa_saida_auto (
    id_pesagem_desossa_saida_auto numeric PRIMARY KEY,
    id_pesagem_desossa            numeric NOT NULL,
    id_lote_entrada               numeric NOT NULL,
    data_criacao                  timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    usuario                       varchar(60) DEFAULT session_user
);
CREATE INDEX pesagem_desossa_saida_auto_lote ON norda_pec.pesagem_desossa_saida_auto (id_lote_entrada);
CREATE INDEX pesagem_desossa_saida_auto_pesagem ON norda_pec.pesagem_desossa_saida_auto (id_pesagem_desossa);

-- Returns ---------------------------------------------------------------------

CREATE TABLE norda_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno numeric PRIMARY KEY,
    id_ordem_producao          numeric NOT NULL REFERENCES norda_pcp.ordem_producao,
    id_lote_entrada_lido       numeric NOT NULL,
    id_lote_entrada_retorno    numeric,
    peso_retorno               numeric NOT NULL,
    qtde_pecas_retorno         numeric,
    id_item_recepcao_produto   numeric,
    data_retorno               timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    usuario                    varchar(60) DEFAULT session_user,
    nome_terminal              varchar(100)
);
CREATE INDEX entrada_desossa_retorno_ordem ON norda_pec.entrada_desossa_retorno (id_ordem_producao);
CREATE INDEX entrada_desossa_retorno_lido ON norda_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX entrada_desossa_retorno_retorno ON norda_pec.entrada_desossa_retorno (id_lote_entrada_retorno);

-- Receptions ------------------------------------------------------------------

CREATE TABLE norda_ven.recepcao_produto (
    id_recepcao_produto   numeric PRIMARY KEY,
    codigo_empresa        numeric NOT NULL REFERENCES norda_fis.empresa,
    data_recepcao         timestamp(0) NOT NULL,
    tipo_recepcao         varchar(1),
    id_destino_abate      numeric,
    certificado_sanitario varchar(60),
    tipo_certificado      varchar(10),
    documento             varchar(30)
);

CREATE TABLE norda_ven.item_recepcao_produto (
    id_item_recepcao_produto  numeric PRIMARY KEY,
    id_recepcao_produto       numeric NOT NULL REFERENCES norda_ven.recepcao_produto,
    numero_caixa              varchar(30),
    sequencial_produto        numeric NOT NULL REFERENCES norda_ven.produto,
    sequencial_produto_origem numeric,
    peso                      numeric NOT NULL DEFAULT 0,
    peso_bruto                numeric,
    quantidade                numeric,
    tara_total                numeric,
    tara_embalagem            numeric,
    tara_caixa                numeric,
    data_producao             timestamp(0),
    data_validade             timestamp(0),
    data_abate                timestamp(0),
    sif                       varchar(20),
    banda                     numeric,
    id_registro_abate         numeric,
    id_gancheira              varchar(30),
    quantidade_gancheira      numeric,
    id_pallet                 numeric,
    etiqueta_fornecedor       varchar(100),
    forma_entrada             varchar(1),
    sequencia_rastreabilidade varchar(60),
    valor_ph                  numeric,
    resultado_classificacao   varchar(10),
    nome_terminal             varchar(100),
    usuario                   varchar(60),
    codigo_almoxarifado       numeric,
    id_endereco_almoxarifado  numeric
);
CREATE INDEX item_recepcao_produto_recepcao ON norda_ven.item_recepcao_produto (id_recepcao_produto);
CREATE INDEX item_recepcao_produto_numero ON norda_ven.item_recepcao_produto (numero_caixa);
CREATE INDEX item_recepcao_produto_produto ON norda_ven.item_recepcao_produto (sequencial_produto);

CREATE TABLE norda_ven.item_recepcao_material (
    id_item_recepcao_material numeric PRIMARY KEY,
    id_recepcao_produto       numeric NOT NULL REFERENCES norda_ven.recepcao_produto,
    codigo_material           numeric NOT NULL,
    quantidade                numeric
);
CREATE INDEX item_recepcao_material_recepcao ON norda_ven.item_recepcao_material (id_recepcao_produto, codigo_material);

CREATE TABLE norda_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado numeric PRIMARY KEY,
    id_recepcao_produto        numeric NOT NULL REFERENCES norda_ven.recepcao_produto,
    id_registro_abate          numeric,
    id_carcaca_pesagem         numeric,
    sequencial_produto         numeric,
    data_abate                 timestamp(0),
    data_producao              timestamp(0),
    data_validade              timestamp(0),
    id_especie                 numeric,
    id_tipificacao             numeric,
    id_qualidade               numeric,
    id_idade                   numeric,
    resultado_classificacao    varchar(10),
    valor_ph                   numeric,
    maturacao_sanitaria        numeric,
    sif                        varchar(20),
    lote                       varchar(30),
    documento                  varchar(30),
    tipo                       varchar(2),
    ignorar_recepcao           smallint,
    id_endereco_almoxarifado   numeric
);
CREATE INDEX recepcao_item_rastreado_recepcao ON norda_pcp.recepcao_item_rastreado (id_recepcao_produto);
CREATE INDEX recepcao_item_rastreado_carcaca ON norda_pcp.recepcao_item_rastreado (id_carcaca_pesagem);

-- Stock ledgers -----------------------------------------------------------------

CREATE TABLE norda_ven.conta_corrente_produto (
    sequencial_conta_corrente numeric PRIMARY KEY,
    sequencial_produto        numeric NOT NULL,
    codigo_almoxarifado       numeric,
    id_endereco_almoxarifado  numeric,
    quantidade                numeric NOT NULL DEFAULT 0,
    quantidade2               numeric,
    data_saldo                timestamp(0) NOT NULL,
    especie                   varchar(10),
    documento                 varchar(60),
    operacao                  varchar(1),
    codigo_tipo_movimentacao  numeric,
    historico                 varchar(200),
    id_lote_entrada           numeric,
    id_tabela_pcp             numeric,
    id_quarteio               numeric,
    id_pesagem_desossa        numeric,
    id_carcaca_pesagem        numeric,
    banda_carcaca             numeric,
    id_parametro_lote         numeric,
    id_linha_producao         numeric,
    id_registro_abate         numeric,
    id_item_recepcao_produto  numeric,
    codigo_empresa            numeric,
    usuario                   varchar(60) DEFAULT session_user,
    data_operacao             timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    -- transaction that recorded the entry: a unit's exit recorded in the
    -- transaction that cancels it stands for its consumption
    transacao                 bigint DEFAULT txid_current()
);
CREATE INDEX conta_corrente_produto_lote ON norda_ven.conta_corrente_produto (id_lote_entrada);
CREATE INDEX conta_corrente_produto_produto ON norda_ven.conta_corrente_produto (sequencial_produto, data_saldo);

CREATE TABLE norda_pcp.conta_corrente_lote (
    id_conta_corrente_lote   numeric PRIMARY KEY,
    id_lote_entrada          numeric NOT NULL,
    id_lote_entrada_origem   numeric,
    sequencial_produto       numeric,
    codigo_almoxarifado      numeric,
    numero_caixa             varchar(30),
    data_producao            timestamp(0),
    peso                     numeric,
    codigo_tipo_movimentacao numeric,
    especie                  varchar(10),
    operacao                 varchar(1),
    quantidade               numeric,
    data_criacao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario                  varchar(60) DEFAULT session_user
);
CREATE INDEX conta_corrente_lote_lote ON norda_pcp.conta_corrente_lote (id_lote_entrada);

-- Label worker and second copies ------------------------------------------------

CREATE TABLE norda_pcp.motivo_segunda_via (
    id_motivo_segunda_via numeric PRIMARY KEY,
    descricao             varchar(100) NOT NULL
);

CREATE TABLE norda_pcp.segunda_via (
    id_segunda_via        numeric PRIMARY KEY DEFAULT nextval('norda_pcp.sq_segunda_via'),
    id_lote_entrada       numeric NOT NULL,
    id_motivo_segunda_via numeric REFERENCES norda_pcp.motivo_segunda_via,
    estacao               varchar(100),
    data                  timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    usuario               varchar(60) DEFAULT session_user
);
CREATE INDEX segunda_via_lote ON norda_pcp.segunda_via (id_lote_entrada);

CREATE TABLE norda_pcp.producao_automatica (
    id_producao_automatica numeric PRIMARY KEY,
    id_lote_entrada        numeric,
    numero_caixa           varchar(30),
    string_plc             varchar(4000),
    mensagem_erro          varchar(4000),
    data                   timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    nome_terminal          varchar(100),
    usuario                varchar(60) DEFAULT session_user
);

CREATE TABLE norda_pcp.etiqueta_interna (
    id_etiqueta_interna numeric PRIMARY KEY,
    id_lote_entrada     numeric,
    numero_caixa        varchar(30),
    data                timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    nome_terminal       varchar(100)
);

CREATE TABLE norda_pcp.prateleira (
    id_prateleira  numeric PRIMARY KEY,
    descricao      varchar(100),
    tipo           varchar(1),
    codigo_empresa numeric
);

CREATE TABLE norda_pcp.item_prateleira (
    id_item_prateleira numeric PRIMARY KEY,
    id_prateleira      numeric NOT NULL REFERENCES norda_pcp.prateleira,
    id_lote_entrada    numeric,
    posicao            numeric
);

CREATE TABLE norda_pcp.lote_entrada_lote_abate (
    id_lote_entrada_lote_abate numeric PRIMARY KEY,
    id_lote_entrada            numeric NOT NULL,
    id_lote_abate              numeric,
    quantidade                 numeric
);
CREATE INDEX lote_entrada_lote_abate_lote ON norda_pcp.lote_entrada_lote_abate (id_lote_entrada);

CREATE TABLE norda_pcp.parametros_produto_retorno (
    id_parametros_produto_retorno numeric PRIMARY KEY,
    codigo_empresa                numeric,
    sequencial_produto            numeric,
    sequencial_produto_retorno    numeric
);

-- Printer graphics --------------------------------------------------------------

CREATE TABLE norda_pcp.pacote_grf (
    id_pacote_grf numeric PRIMARY KEY,
    descricao     varchar(100) NOT NULL
);

CREATE TABLE norda_pcp.arquivos_grf (
    id_arquivos_grf numeric PRIMARY KEY,
    id_pacote_grf   numeric NOT NULL REFERENCES norda_pcp.pacote_grf,
    nome_arquivo    varchar(200) NOT NULL,
    arquivo         bytea
);
CREATE INDEX arquivos_grf_pacote ON norda_pcp.arquivos_grf (id_pacote_grf);

CREATE TABLE norda_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao numeric PRIMARY KEY,
    id_arquivos_grf           numeric,
    nome_arquivo              varchar(200),
    descricao_pacote          varchar(100),
    data_impressao            timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_impressao         varchar(60),
    estacao_trabalho          varchar(100),
    porta_impressao           varchar(200)
);

-- Layout to graphics package links (the layouts themselves live with the labels).
CREATE TABLE IF NOT EXISTS norda_ven.layout_exp_grf (
    id_layout_exp numeric NOT NULL,
    id_pacote_grf numeric NOT NULL,
    PRIMARY KEY (id_layout_exp, id_pacote_grf)
);

-- Production stops ----------------------------------------------------------------

CREATE TABLE norda_pcp.categoria_parada (
    id_categoria_parada numeric PRIMARY KEY,
    descricao           varchar(100) NOT NULL
);

CREATE TABLE norda_pcp.categoria_parada_motivo (
    id_categoria_parada_motivo numeric PRIMARY KEY,
    id_categoria_parada        numeric NOT NULL REFERENCES norda_pcp.categoria_parada,
    descricao                  varchar(100) NOT NULL
);
CREATE INDEX categoria_parada_motivo_categoria ON norda_pcp.categoria_parada_motivo (id_categoria_parada);

CREATE TABLE norda_pcp.controle_parada_producao (
    id_controle_parada_producao numeric PRIMARY KEY,
    id_linha_producao           numeric,
    id_tabela_pcp               numeric,
    estacao_trabalho            varchar(100) NOT NULL,
    data_hora_inicio            timestamp(0) NOT NULL,
    data_hora_final             timestamp(0),
    operador                    varchar(60),
    origem_parada               smallint,   -- 0 entry, 1 exit
    id_categoria_parada_motivo  numeric REFERENCES norda_pcp.categoria_parada_motivo
);
CREATE INDEX controle_parada_producao_estacao ON norda_pcp.controle_parada_producao (estacao_trabalho, data_hora_final);

-- Cover-fat pieces recorded for weighings (inserir_registro_capote).
CREATE TABLE norda_pec.pesagem_desossa_capote (
    id_pesagem_desossa_capote numeric PRIMARY KEY,
    id_pesagem_desossa        numeric NOT NULL,
    sequencial_produto        numeric NOT NULL,
    peso                      numeric NOT NULL,
    data_movimento            timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario                   varchar(60) NOT NULL DEFAULT session_user
);
CREATE UNIQUE INDEX pesagem_desossa_capote_pesagem ON norda_pec.pesagem_desossa_capote (id_pesagem_desossa);
CREATE SEQUENCE norda_pec.sq_pesagem_desossa_capote;

-- Units deleted from stock, with the reason (written by the unit triggers).
CREATE TABLE norda_pcp.lote_entrada_excluido (
    id_lote_entrada    numeric NOT NULL,
    numero_caixa       varchar(30),
    sequencial_produto numeric,
    peso               numeric,
    motivo             varchar(500),
    usuario            varchar(60) NOT NULL DEFAULT session_user,
    data_exclusao      timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX lote_entrada_excluido_lote ON norda_pcp.lote_entrada_excluido (id_lote_entrada);
