/*
 * Builds and drives the production-entry list: the operator picks a line and a day, and the form
 * lists that line's orders together with what their weighings add up to. From the selected order
 * it opens the weighing station, prints, closes the order or deactivates its planning table. The
 * constructor only sets the texts of the Q_ member queries, and montaTela lays out the widgets and
 * wires each handler. The current Q_Linha row is the chosen line and the Q_PesagemDesossa cursor
 * is the chosen order; linha and ordem read them, and selecionaOrdem keeps cursor, grid and memo
 * in step. B_LocalizaClick is the refresh path: it checks the date, reopens parameters, orders and
 * scale settings, and restores the previous selection.
 */
#include "TF_PesagemDesossa.h"

#include "GradePesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaImpressao.h"

#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/ErrorGuard.h"
#include "data/SilentAbort.h"
#include "data/Transaction.h"
#include "data/TDataModule_Library.h"
#include "forms/base/EscalaTela.h"
#include "forms/dialogs/TCF_Login.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// QPointer becomes null by itself when the form is destroyed, so a stale form is never reached
// through it.
QPointer<TF_PesagemDesossa> F_PesagemDesossa;

namespace {

// The situation an operator sees for a planning row, from the package's text
// (D_SITUACAO_TABELA_PCP) and the first letter of its activation history.
const char *const kSituacaoTabelaPcp =
    "CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Iniciada' AND X.SITUACAO_HISTORICO ~ '^[[:alpha:]]$'"
    " AND X.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Programada'"
    " ELSE X.D_SITUACAO_TABELA_PCP END";
// Rules, checked in order. A 'Programada' table whose single-letter history is anything but A, E
// or S stays 'Programada'. History A or E is 'Ativa', whatever the package says. Any other single
// letter, S included, is 'Desativada'. An empty or longer history falls back to the package's own
// text. The same expression filters the rows in the outer WHERE, so the filter agrees with what
// the column shows.
const char *const kSituacaoOp =
    "CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Programada' AND X.SITUACAO_HISTORICO ~ '^[[:alpha:]]$'"
    " AND X.SITUACAO_HISTORICO NOT IN ('A', 'E', 'S') THEN 'Programada'"
    " WHEN X.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'"
    " WHEN X.SITUACAO_HISTORICO ~ '^[[:alpha:]]$' THEN 'Desativada'"
    " ELSE X.D_SITUACAO_TABELA_PCP END";

// Compared with SITUACAO_TABELA_PCP after kSituacaoTabelaPcp, so a started table without an active
// history no longer counts as started.
const QString kIniciada = QStringLiteral("Iniciada");

QPushButton *botao(QWidget *parent, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nome));
    // With autoDefault off, focus alone does not make the button the default one that Enter
    // presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(tr("Entrada Produção"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    Q_Linha.sql() << "SELECT /*PRG #5107*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO,"
                  << "       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO,"
                  << "       L.CODIGO_FABRICA, L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES,"
                  << "       TM.ESPECIE_RELACIONADA, L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA,"
                  << "       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, LE.DESCRICAO DESCRICAO_ETIQUETA, LE.ATIVO ETIQUETA_ATIVA,"
                  << "       L.GERA_MATERIA_PRIMA_PRODUTO, L.EXIBIR_QNTD_PROG_ENT_PROD, L.PERMITIR_SUBST_MP_ENT_PROD,"
                  << "       L.TIPO_PROCESSO, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA"
                  << "  FROM NORDA_PCP.LINHA_PRODUCAO L"
                  << "  JOIN NORDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA"
                  << "  JOIN NORDA_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"
                  << "       AND lower(trim(U.USUARIO)) = lower(session_user)"
                  << "  LEFT JOIN NORDA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES"
                  << "  LEFT JOIN NORDA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA"
                  << " WHERE NORDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
                  << "   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')"
                  << "   AND L.ATIVA = 1"
                  << "   AND (:VERSAO_CONTROLE_ESTOQUE::numeric = 1"
                  << "        OR (:VERSAO_CONTROLE_ESTOQUE::numeric = 2 AND COALESCE(L.FORMA_ENTRADA_PADRAO, 'X') <> 'M'))"
                  << " ORDER BY L.DESCRICAO";

    // The company's lowest-id deboning ('D') line: the preferred starting line, also handed to the
    // stop control.
    Q_LinhaPadrao.sql() << "SELECT /*PRG #5107*/ ID_LINHA_PRODUCAO"
                        << "  FROM NORDA_PCP.LINHA_PRODUCAO"
                        << " WHERE NORDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"
                        << "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"
                        << "   AND TIPO_PROCESSO = 'D'"
                        << " ORDER BY ID_LINHA_PRODUCAO"
                        << " LIMIT 1";

    // Feeds cmbProcessos, in sequence order, for lines with production stages.
    Q_Processo.sql() << "SELECT /*PRG #5107*/ P.ID_PROCESSO, P.DESCRICAO DESCRICAO_PROCESSO, LPP.SEQUENCIA,"
                     << "       LPP.PESAGEM_ENTRADA, LPP.PESAGEM_SAIDA,"
                     << "       CASE WHEN LPP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END DESCRICAO_ENTRADA,"
                     << "       CASE WHEN LPP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END DESCRICAO_SAIDA"
                     << "  FROM NORDA_PCP.PROCESSO P"
                     << "  JOIN NORDA_PCP.LINHA_PRODUCAO_PROCESSO LPP ON LPP.ID_PROCESSO = P.ID_PROCESSO"
                     << " WHERE LPP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
                     << " ORDER BY LPP.SEQUENCIA";

    Q_Parametros.sql() << "SELECT /*PRG #5107*/ CONTROLA_PRODUCAO_TERMINAL, RECLAS_PRODUTOS_ENTR_DESOSSA,"
                       << "       LOCALIZA_MATERIA_PRIMA_DESOSSA, UTILIZA_CONTROLE_PARADAS"
                       << "  FROM NORDA_PCP.PARAMETROS"
                       << " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

    // The LEFT JOINs keep the workstation's row when it has no default scale item, giving
    // ID_PARAMETRO_BALANCA_ITEM 0 and ROTINA 'F'. An item with a NULL PADRAO counts as default,
    // and LIMIT 1 keeps the lowest item id.
    Q_Parametro_Balanca.sql() << "SELECT /*PRG #5107*/ PB.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') ROTINA,"
                              << "       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) ID_PARAMETRO_BALANCA_ITEM"
                              << "  FROM NORDA_PCP.PARAMETRO_BALANCA PB"
                              << "  LEFT JOIN NORDA_PCP.PARAMETRO_BALANCA_ITEM PBI"
                              << "         ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA"
                              << "        AND COALESCE(PBI.PADRAO, 1) = 1"
                              << "  LEFT JOIN NORDA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"
                              << " WHERE PB.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                              << "   AND PB.ESTACAO = :ESTACAO"
                              << " ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"
                              << " LIMIT 1";

    // One row per order of the line and day, with what its weighings add up to.
    Q_PesagemDesossa.sql()
        << "SELECT /*PRG #5107*/ X.*,"
        << QStringLiteral("       %1 AS SITUACAO_TABELA_PCP,").arg(QLatin1String(kSituacaoTabelaPcp))
        << QStringLiteral("       %1 AS SITUACAO_OP").arg(QLatin1String(kSituacaoOp))
        << "  FROM ("
        << "SELECT ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE,"
        << "       ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA,"
        << "       ORDP.OBSERVACAO OBSERVACAO_ORDEM_PRODUCAO, ORDP.ID_TABELA_PCP,"
        << "       CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN COALESCE(PESD.PESO, 0)"
        << "            ELSE PESD.QTDE END PESADAS,"
        << "       :ID_LOCAL_PRODUCAO::numeric ID_LOCAL_PRODUCAO,"
        << "       CASE WHEN PAR.PRODUCAO_POR_LOCAL = 1 THEN LOC.ID_LOCAL_PRODUCAO || ' - ' || LOC.DESCRICAO"
        << "            ELSE PROC.DESCRICAO END DESCRICAO_LOCAL,"
        << "       PROC.DESCRICAO DESCRICAO_PROCEDENCIA,"
        << "       substr(NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(TPCP.ID_TABELA_PCP), 1, 30)"
        << "           D_SITUACAO_TABELA_PCP,"
        << "       substr(NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(TPCP.ID_TABELA_PCP), 1, 1)"
        << "           SITUACAO_HISTORICO,"
        << "       TPCP.ID_FAMILIA, FAM.DESCRICAO DESC_FAMILIA, TPCP.DESCRICAO DESCRICAO_TABELA_PCP, TPCP.OPERACAO,"
        << "       EXPO.ITENS * GREATEST(PESD.QTDE, 1) OP_EXPORTACAO,"
        << "       PROD.CODIGO_PRODUTO, PROD.DESCRICAO DESCRICAO_PRODUTO, PROD.FORMA_MOVIMENTACAO,"
        << "       PL.NUMERO_LOTE, PL.DESCRICAO DESCRICAO_LOTE, PL.ID_PARAMETRO_LOTE,"
        << "       TPCP.ORIGEM, NULL::numeric LOTE_ABATE, TPCP.LOTE_ABATE_ETIQUETA,"
        << "       TPCP.ID_TABELA_PCP || ' - ' || TPCP.DESCRICAO DESC_QUEBRA, TPCP.PRIORIDADE"
        << "  FROM NORDA_PCP.TABELA_PCP TPCP"
        << "  JOIN NORDA_PCP.LINHA_PRODUCAO LIN ON LIN.ID_LINHA_PRODUCAO = TPCP.ID_LINHA_PRODUCAO"
        << "  JOIN NORDA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_TABELA_PCP = TPCP.ID_TABELA_PCP"
        << "  JOIN NORDA_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA"
        << "  LEFT JOIN NORDA_PCP.FAMILIA FAM ON FAM.ID_FAMILIA = TPCP.ID_FAMILIA"
        << "  LEFT JOIN NORDA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA"
        << "  LEFT JOIN NORDA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = :ID_LOCAL_PRODUCAO"
        << "  LEFT JOIN NORDA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO"
        << "  LEFT JOIN NORDA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE"
        // Only weighings of the place take part; an order whose weighings all
        // belong to other places is left out.
        << "  CROSS JOIN LATERAL ("
        << "       SELECT COUNT(*) TODAS,"
        << "              COUNT(*) FILTER (WHERE COALESCE(P.ID_LOCAL_PRODUCAO, :ID_LOCAL_PRODUCAO) = :ID_LOCAL_PRODUCAO) QTDE,"
        << "              SUM(P.PESO) FILTER (WHERE COALESCE(P.ID_LOCAL_PRODUCAO, :ID_LOCAL_PRODUCAO) = :ID_LOCAL_PRODUCAO) PESO"
        << "         FROM NORDA_PEC.PESAGEM_DESOSSA P"
        << "        WHERE P.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO) PESD"
        << "  CROSS JOIN LATERAL ("
        << "       SELECT COUNT(*) ITENS FROM NORDA_PCP.ITEM_TABELA_PCP ITP"
        << "        WHERE ITP.ID_TABELA_PCP = TPCP.ID_TABELA_PCP AND ITP.ID_ORDEM_VENDA IS NOT NULL) EXPO"
        << " WHERE TPCP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
        << "   AND TPCP.DATA_PROGRAMACAO >= :Data_Desossa::date"
        << "   AND TPCP.DATA_PROGRAMACAO < :Data_Desossa::date + 1"
        << "   AND (COALESCE(LIN.TIPO_PROCESSO, ' ') <> 'T' OR TPCP.OPERACAO = 'R')"
        << "   AND (:ID_PROCESSO = 0 OR COALESCE(ORDP.ID_PROCESSO, 0) = :ID_PROCESSO)"
        << "   AND COALESCE(NORDA_PCP.PKG_LINHA_PRODUCAO_VISUALIZAOPTURNO(TPCP.ID_TABELA_PCP, TPCP.ID_LINHA_PRODUCAO, 'M'), 1) = 1"
        << "   AND (COALESCE(:CONTROLA_PRODUCAO_TERMINAL::numeric, 0) <> 1"
        << "        OR EXISTS (SELECT 1"
        << "                     FROM NORDA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"
        << "                     JOIN NORDA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA"
        << "                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO"
        << "                      AND PB.ESTACAO = :TERMINAL))"
        << "   AND (PESD.TODAS = 0 OR PESD.QTDE > 0)"
        << ") X"
        << QStringLiteral(" WHERE (:FILTRA_SITUACAO = 0 OR %1 IN (:PROGRAMADA, :ATIVA, :DESATIVADA))")
               .arg(QLatin1String(kSituacaoOp))
        << " ORDER BY X.PRIORIDADE, X.ID_TABELA_PCP,"
        << "          CASE WHEN trim(X.CODIGO_PRODUTO::text) ~ '^[0-9]{1,30}$' THEN trim(X.CODIGO_PRODUTO::text)::numeric END,"
        << "          X.CODIGO_PRODUTO, X.ID_ORDEM_PRODUCAO";

    // A manual closing's log row; B_EncerraClick writes it in the same transaction as
    // Q_Encerramento.
    Q_GravaLogEncerramento.sql()
        << "INSERT /*PRG #5107*/ INTO NORDA_PEC.PESAGEM_DESOSSA_LOG"
        << "       (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)"
        << "VALUES (nextval('norda_pec.sq_pesagem_desossa_log'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME,"
        << "        :DESCRICAO, :LIBERACAO, :ID_ORDEM_PRODUCAO)";

    Q_Encerramento.sql() << "UPDATE /*PRG #5107*/ NORDA_PCP.ORDEM_PRODUCAO"
                         << "   SET SITUACAO = :SITUACAO"
                         << " WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO";

    // Re-evaluates one table's situation with the grid's kSituacaoTabelaPcp rule; the derived
    // table has no FROM, so it always returns one row.
    Q_SituacaoTabelaPcp.sql()
        << QStringLiteral("SELECT /*PRG# 7994*/ %1 AS SITUACAO_TABELA_PCP").arg(QLatin1String(kSituacaoTabelaPcp))
        << "  FROM (SELECT substr(NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(:ID_TABELA_PCP), 1, 30)"
        << "                   D_SITUACAO_TABELA_PCP,"
        << "               substr(NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(:ID_TABELA_PCP), 1, 1)"
        << "                   SITUACAO_HISTORICO) X";

    // Calls the package's activate/deactivate routine with its fixed third argument;
    // B_EncerrarOPClick runs it inside a transaction.
    Q_AtivaDesativa.sql() << "SELECT /*PRG# 7994*/"
                          << "       NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_ATIVA_DESATIVA(:p_id_tabela_pcp, :p_motivo_parada, 'E')";

    montaTela();
    // The stop control is created after the widgets exist, and the global F_ControleParadaProducao
    // points at it while this form lives.
    m_controleParada = ControleParadaProducao::create(this);
    F_ControleParadaProducao = m_controleParada.get();
}

TF_PesagemDesossa::~TF_PesagemDesossa()
{
    // Another form may have put its own control in the global meanwhile; only a pointer still
    // aimed at ours is cleared before ours is released.
    if (F_ControleParadaProducao == m_controleParada.get())
        F_ControleParadaProducao = nullptr;
    m_controleParada.reset();
}

void TF_PesagemDesossa::montaTela()
{
    auto *principal = new QVBoxLayout(clientArea());

    // Toolbar, left to right: start and stop panels, Sair, then the list's buttons.
    pnlIniciar = new QFrame(this);
    pnlIniciar->setObjectName(QStringLiteral("pnlIniciar"));
    // corDelphi turns the numeric colour into a QColor. The object-name selector limits the
    // background to the frame, so the button inside keeps its own look.
    pnlIniciar->setStyleSheet(QStringLiteral("QFrame#pnlIniciar { background: %1; }")
                                  .arg(PesagemDesossaModel::corDelphi(1023488).name()));
    btnIniciar = botao(pnlIniciar, "btnIniciar", tr("I&niciar"));
    (new QHBoxLayout(pnlIniciar))->addWidget(btnIniciar);
    pnlParar = new QFrame(this);
    pnlParar->setObjectName(QStringLiteral("pnlParar"));
    pnlParar->setStyleSheet(QStringLiteral("QFrame#pnlParar { background: %1; }")
                                .arg(PesagemDesossaModel::corDelphi(204).name()));
    btnParar = botao(pnlParar, "btnParar", tr("&Parar"));
    (new QHBoxLayout(pnlParar))->addWidget(btnParar);
    // Both panels and a separator go in front of the toolbar's first existing action, so they sit
    // at its left end.
    QAction *primeira = toolBar()->actions().value(0);
    toolBar()->insertWidget(primeira, pnlIniciar);
    // The stop panel's toolbar action is kept because, inside a toolbar, the panel is shown and
    // hidden through its action; FormShow sets it.
    m_acaoParar = toolBar()->insertWidget(primeira, pnlParar);
    toolBar()->insertSeparator(primeira);
    B_Encerra = addToolButton(QStringLiteral("B_Encerra"), tr("Encerrar Ordem"), QString());
    B_EncerrarOP = addToolButton(QStringLiteral("B_EncerrarOP"), tr("Finalizar"), QString());
    b_detalhe->setText(tr("Detalhes"));
    // b_detalhe is relabelled and hidden, but still opens the station through onClick below.
    setToolButtonVisible(b_detalhe, false);

    // Filters.
    auto *filtros = new QHBoxLayout;
    auto *lblLinha = new QLabel(tr("Linha"), this);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    lblLinha->setBuddy(DBLookupComboBox2);
    auto *lblData = new QLabel(tr("Data"), this);
    AdrockDateTimeEdit1 = new QDateEdit(this);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    AdrockDateTimeEdit1->setMinimumDate(QDate(1900, 1, 1));
    // Starting at the minimum date makes FormShow's comparison with the server's day differ, so
    // FormShow sets the date and the dateChanged connection runs the first search.
    AdrockDateTimeEdit1->setDate(AdrockDateTimeEdit1->minimumDate());
    // Leaving the field validates the date, but only after the first show.
    setOnExit(AdrockDateTimeEdit1, [this] {
        if (m_mostrado)
            VerificaData();
    });
    lblData->setBuddy(AdrockDateTimeEdit1);
    lblProcesso = new QLabel(tr("Processo"), this);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(this);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    cmbProcessos->setMinimumWidth(180);
    lblProcesso->setBuddy(cmbProcessos);
    lblTerminal = new QLabel(tr("Terminal"), this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLabel(this);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    QFont negrito = txtTerminal->font();
    negrito.setBold(true);
    txtTerminal->setFont(negrito);
    // The terminal captions stay hidden until B_LocalizaClick finds terminal control switched on.
    lblTerminal->hide();
    txtTerminal->hide();

    pnlFiltraSituacao = new QFrame(this);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    pnlFiltraSituacao->setFrameShape(QFrame::StyledPanel);
    chkProgramada = new QCheckBox(tr("Programada"), pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(tr("Ativa"), pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(tr("Desativada"), pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    auto *situacoes = new QHBoxLayout(pnlFiltraSituacao);
    situacoes->addWidget(chkProgramada);
    situacoes->addWidget(chkIniciado);
    situacoes->addWidget(chkEncerrada);
    // Shown only for lines of process 'I' by AplicaConfiguracaoLinha; its boxes become the
    // :PROGRAMADA, :ATIVA and :DESATIVADA values.
    pnlFiltraSituacao->hide();

    // The legend says in words what the row colours mean.
    lblLegenda = new QLabel(tr("Programado"), this);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegendaIniciada = new QLabel(tr("Iniciada"), this);
    lblLegendaIniciada->setObjectName(QStringLiteral("lblLegendaIniciada"));
    lblLegendaEncerrada = new QLabel(tr("Encerrada"), this);
    lblLegendaEncerrada->setObjectName(QStringLiteral("lblLegendaEncerrada"));
    const auto corLegenda = [](QLabel *l, const QColor &c) {
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(c.name()));
    };
    corLegenda(lblLegenda, PesagemDesossaModel::corPendente());
    corLegenda(lblLegendaIniciada, PesagemDesossaModel::corIniciada());
    corLegenda(lblLegendaEncerrada, PesagemDesossaModel::corEncerrada());

    filtros->addWidget(lblLinha);
    filtros->addWidget(DBLookupComboBox2);
    filtros->addWidget(lblData);
    filtros->addWidget(AdrockDateTimeEdit1);
    filtros->addWidget(lblProcesso);
    filtros->addWidget(cmbProcessos);
    filtros->addWidget(lblTerminal);
    filtros->addWidget(txtTerminal);
    filtros->addWidget(pnlFiltraSituacao);
    filtros->addStretch();
    auto *legenda = new QLabel(tr("Legenda:"), this);
    filtros->addWidget(legenda);
    filtros->addWidget(lblLegenda);
    filtros->addWidget(lblLegendaIniciada);
    filtros->addWidget(lblLegendaEncerrada);
    principal->addLayout(filtros);

    // The order grid with its footer.
    cxGrid1 = new QTreeView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBBandedTableView1 = new PesagemDesossaModel(this);
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1->setHeader(new CabecalhoBandas(cxGrid1));
    cxGrid1->setModel(cxGrid1DBBandedTableView1);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setIndentation(0);
    cxGrid1->setItemsExpandable(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAllColumnsShowFocus(true);
    // Title-click sort, ascending then descending, with its arrow; none until a title is clicked.
    cxGrid1->header()->setSortIndicator(-1, Qt::AscendingOrder);
    cxGrid1->header()->setSortIndicatorShown(true);
    cxGrid1->setSortingEnabled(true);
    cxGrid1->header()->setStretchLastSection(false);
    QPalette pal = cxGrid1->palette();
    // Setting both the active and the inactive groups keeps the highlight colour while the window
    // is out of focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, PesagemDesossaModel::corDelphi(6956042));
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(pal);
    const QList<QPair<QString, int>> larguras = {
        {QStringLiteral("ID_TABELA_PCP"), 70}, {QStringLiteral("DESCRICAO_LOCAL"), 150},
        {QStringLiteral("DESCRICAO_TABELA_PCP"), 170}, {QStringLiteral("CODIGO_PRODUTO"), 70},
        {QStringLiteral("DESCRICAO_PRODUTO"), 240}, {QStringLiteral("QUANTIDADE"), 90},
        {QStringLiteral("PESADAS"), 90}, {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 45},
        {QStringLiteral("DATA_ABATE"), 85}, {QStringLiteral("PLACA"), 80},
        {QStringLiteral("SITUACAO_TABELA_PCP"), 95}, {QStringLiteral("SITUACAO_OP"), 95}};
    // Widths for the module's font size.
    for (const auto &l : larguras)
        cxGrid1->setColumnWidth(PesagemDesossaModel::coluna(l.first), int(l.second * EscalaTela::fator()));
    // SITUACAO stays in the model for linhaAtualMudou and B_EncerraClick, but is never shown.
    cxGrid1->setColumnHidden(PesagemDesossaModel::coluna(QStringLiteral("SITUACAO")), true);
    cxGrid1->setColumnHidden(PesagemDesossaModel::coluna(QStringLiteral("DESC_QUEBRA")), true);
    // DESC_QUEBRA gets its narrow width while hidden; AjustaGrade shows it for 'I' lines.
    cxGrid1->setColumnWidth(PesagemDesossaModel::coluna(QStringLiteral("DESC_QUEBRA")), 24);
    rodape = new RodapeGrade(cxGrid1, cxGrid1DBBandedTableView1, this);
    rodape->setObjectName(QStringLiteral("rodape"));
    principal->addWidget(cxGrid1, 1);
    principal->addWidget(rodape);

    // Read-only memo that shows the selected order's observation, filled by linhaAtualMudou.
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(60);
    principal->addWidget(DBMemo1);

    // Opened maximised: the list is read from a distance, standing.
    // Without a window manager to maximise it, the whole screen is its size all the same.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        resize(tela->availableGeometry().size());
    else
        resize(1100, 600);
    setWindowState(windowState() | Qt::WindowMaximized);
    DBLookupComboBox2->setFocus();

    // Wiring: every handler runs behind the error guard.
    const auto guarded = [this](void (TF_PesagemDesossa::*fn)()) {
        // The returned lambda holds its own copies of this and fn; the [&] inside refers only to
        // those.
        return [this, fn] { ErrorGuard::guard([&] { (this->*fn)(); }); };
    };
    // A new index applies that line's configuration at once. The search runs only on activated,
    // which Qt emits for a user's pick and not for a setCurrentIndex in code.
    connect(DBLookupComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        ErrorGuard::guard([&] { selecionaLinha(i); });
    });
    connect(DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this, guarded(&TF_PesagemDesossa::B_LocalizaClick));
    connect(cmbProcessos, qOverload<int>(&QComboBox::activated), this, guarded(&TF_PesagemDesossa::B_LocalizaClick));
    // Date changes search only once the form has been shown; FormShow's setDate relies on this to
    // run the first search.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        if (m_mostrado)
            ErrorGuard::guard([&] { B_LocalizaClick(); });
    });
    for (QCheckBox *c : {chkProgramada, chkIniciado, chkEncerrada})
        connect(c, &QCheckBox::clicked, this, guarded(&TF_PesagemDesossa::B_LocalizaClick));
    connect(btnIniciar, &QPushButton::clicked, this, guarded(&TF_PesagemDesossa::btnIniciarClick));
    onClick(b_detalhe, [this] { btnIniciarClick(); });
    connect(cxGrid1, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        // Group captions map to no query row (a negative value), so double-clicking them opens
        // nothing.
        if (cxGrid1DBBandedTableView1->linhaQuery(i) >= 0)
            ErrorGuard::guard([&] { btnIniciarClick(); });
    });
    onClick(b_imprime, [this] { b_imprimeClick(); });
    onClick(B_Encerra, [this] { B_EncerraClick(); });
    onClick(B_EncerrarOP, [this] { B_EncerrarOPClick(); });
    connect(btnParar, &QPushButton::clicked, this, guarded(&TF_PesagemDesossa::btnPararClick));
    // The grid's current row moves the query cursor; selecionaOrdem sets the grid index back only
    // when it differs, so the two do not call each other in a loop.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                const int linha = cxGrid1DBBandedTableView1->linhaQuery(atual);
                if (linha >= 0)
                    selecionaOrdem(linha);
            });
    // With nothing open yet, this empties the memo and disables printing.
    linhaAtualMudou();
}

// ---------------------------------------------------------------- context

QVariant TF_PesagemDesossa::linha(const QString &campo) const
{
    // A null QVariant before the lines are read or when there are none, so toInt and toString give
    // 0 and empty.
    if (!Q_Linha.isOpen() || Q_Linha.eof())
        return {};
    return Q_Linha.value(campo);
}

bool TF_PesagemDesossa::temOrdemSelecionada() const
{
    return Q_PesagemDesossa.isOpen() && !Q_PesagemDesossa.eof();
}

QVariant TF_PesagemDesossa::ordem(const QString &campo) const
{
    // A null QVariant without a selected order: ids read 0 and text comparisons fail.
    return temOrdemSelecionada() ? Q_PesagemDesossa.value(campo) : QVariant();
}

void TF_PesagemDesossa::selecionaOrdem(int linhaQuery)
{
    // Out-of-range rows are ignored. The cursor moves first and the grid follows. Comparing the
    // column-0 sibling leaves the index alone when another cell of the same row is current.
    if (!Q_PesagemDesossa.isOpen() || linhaQuery < 0 || linhaQuery >= Q_PesagemDesossa.recordCount())
        return;
    Q_PesagemDesossa.setRecNo(linhaQuery);
    const QModelIndex i = cxGrid1DBBandedTableView1->indiceDaLinha(linhaQuery);
    if (i.isValid() && cxGrid1->currentIndex().siblingAtColumn(0) != i)
        cxGrid1->setCurrentIndex(i);
    linhaAtualMudou();
}

void TF_PesagemDesossa::linhaAtualMudou()
{
    DBMemo1->setPlainText(ordem(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString());
    // Printing is offered only for an order in situation 'A'; without a selected order it is
    // disabled.
    b_imprime->setEnabled(ordem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A"));
}

void TF_PesagemDesossa::mensagem(QMessageBox::Icon icone, const QString &texto)
{
    // A local, modal box with the form's title; exec returns only when the operator confirms.
    QMessageBox box(icone, windowTitle(), texto, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("CaixaMensagem"));
    box.exec();
}

QString TF_PesagemDesossa::mensagemLocalProducao() const
{
    return tr("Nenhum \"Local de Produção\" cadastrado para o usuário ") + UsuarioBanco() + QStringLiteral(".")
           + QStringLiteral("\r") + tr(" Informe o Local de Produção nos Parâmetros para continuar !");
}

// ---------------------------------------------------------------- show

void TF_PesagemDesossa::showEvent(QShowEvent *event)
{
    TF_Consult_Form5::showEvent(event);
    // The base handler always runs. Setup runs once, on a show the program itself causes, not on a
    // spontaneous one from the window system. If FormShow fails before setting m_mostrado, the
    // next show tries again.
    if (m_mostrado || event->spontaneous())
        return;
    ErrorGuard::guard([&] { FormShow(); });
}

void TF_PesagemDesossa::FormShow()
{
    // Upper-cased once and compared as ESTACAO by Q_Parametro_Balanca and as :TERMINAL by the
    // order list.
    NomeTerminal = ObtemNomeTerminal().toUpper();
    abreLinhas();

    Q_LinhaPadrao.close();
    Q_LinhaPadrao.setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    Q_LinhaPadrao.open();
    m_linhaPadrao = Q_LinhaPadrao.isEmpty() ? 0 : Q_LinhaPadrao.asInteger(QStringLiteral("ID_LINHA_PRODUCAO"));
    // Offers the default line when it is among the user's; otherwise the first line offered.
    int indice = DBLookupComboBox2->findData(m_linhaPadrao);
    if (indice < 0 && DBLookupComboBox2->count() > 0)
        indice = 0;   // the default line is not one of the user's: start on the first one offered
    // abreLinhas leaves the index at -1, so any valid index differs and fires currentIndexChanged.
    // The else branch therefore runs only when no line is offered, and applies the configuration
    // to that empty state.
    if (indice >= 0 && indice != DBLookupComboBox2->currentIndex())
        DBLookupComboBox2->setCurrentIndex(indice);
    else
        AplicaConfiguracaoLinha(false);

    // Must follow the line choice, because the place of production is looked up for the current
    // line's company.
    ProcuraLocalProducao();

    // Set before the date change so that dateChanged runs the search; when the field already holds
    // today, the search is called directly.
    m_mostrado = true;
    const QDate hoje = DataHoraServidor().date();   // the plant's day
    if (AdrockDateTimeEdit1->date() != hoje)
        AdrockDateTimeEdit1->setDate(hoje);   // runs the search
    else
        ErrorGuard::guard([&] { B_LocalizaClick(); });

    // Read after the first search, which built the grid with whatever value the field held.
    // AjustaGrade and carregaGrade below rebuild it with the value just read, keeping the current
    // row.
    v_utiliza_rendimento = LeConfig(QStringLiteral("utiliza_rendimento")).toInt();
    setToolButtonVisible(B_Encerra, v_utiliza_rendimento != 1);
    lblLegenda->setText(v_utiliza_rendimento == 1 ? tr("Programado") : tr("Pendente"));
    // Green rows (started orders) exist only without yield control: the legend names the colours in use.
    lblLegendaIniciada->setVisible(v_utiliza_rendimento != 1);
    AjustaGrade();
    if (Q_PesagemDesossa.isOpen()) {
        const int atual = Q_PesagemDesossa.recNo();
        carregaGrade(cxGrid1DBBandedTableView1->agrupado());
        if (cxGrid1DBBandedTableView1->agrupado())
            cxGrid1->expandAll();
        selecionaOrdem(atual);
    }

    // Opened here only if the search did not get that far, for instance when it stopped on a
    // refused date or a missing place of production.
    if (!Q_Parametros.isOpen())
        AbreParametros();
    const bool paradas = !Q_Parametros.isEmpty()
                         && Q_Parametros.value(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1;
    // The stop panel's action is visible only when the company uses stop control; the stop control
    // is then handed the default line.
    m_acaoParar->setVisible(paradas);
    if (paradas && m_controleParada)
        m_controleParada->gerenciarParada(ControleParadaProducao::Programa::EntradaProducao, m_linhaPadrao);
}

void TF_PesagemDesossa::abreLinhas()
{
    Q_Linha.close();
    // Bound with the configured stock-control version, which decides which lines Q_Linha lists.
    Q_Linha.setParam(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), LeConfig(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    Q_Linha.open();
    // m_carregandoLinhas makes selecionaLinha ignore the index changes that clear and addItem
    // cause. The index is then left at -1, so the next real choice always fires.
    m_carregandoLinhas = true;
    DBLookupComboBox2->clear();
    for (int r = 0; r < Q_Linha.recordCount(); ++r)
        DBLookupComboBox2->addItem(Q_Linha.valueAt(r, Q_Linha.fieldIndex(QStringLiteral("DESCRICAO"))).toString(),
                                   Q_Linha.valueAt(r, Q_Linha.fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO"))).toLongLong());
    DBLookupComboBox2->setCurrentIndex(-1);
    m_carregandoLinhas = false;
}

void TF_PesagemDesossa::selecionaLinha(int indice)
{
    // Ignores the refill, an empty choice and an index beyond the rows; otherwise combo index and
    // Q_Linha record number are the same.
    if (m_carregandoLinhas || indice < 0 || indice >= Q_Linha.recordCount())
        return;
    Q_Linha.setRecNo(indice);
    AplicaConfiguracaoLinha(true);
}

void TF_PesagemDesossa::AplicaConfiguracaoLinha(bool linhaMudou)
{
    // A line with stages shows the process combo, filled from Q_Processo, with its first process
    // selected. Without stages the combo is emptied and hidden, so B_LocalizaClick passes process
    // 0, which the order list reads as every process.
    const bool etapas = linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    cmbProcessos->clear();
    if (etapas) {
        Q_Processo.close();
        Q_Processo.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
        Q_Processo.open();
        for (int r = 0; r < Q_Processo.recordCount(); ++r)
            cmbProcessos->addItem(
                Q_Processo.valueAt(r, Q_Processo.fieldIndex(QStringLiteral("DESCRICAO_PROCESSO"))).toString(),
                Q_Processo.valueAt(r, Q_Processo.fieldIndex(QStringLiteral("ID_PROCESSO"))).toLongLong());
        cmbProcessos->setCurrentIndex(cmbProcessos->count() > 0 ? 0 : -1);
    }
    // The unit column is shown only for lines that generate raw material per product.
    cxGrid1->setColumnHidden(PesagemDesossaModel::coluna(QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
                             linha(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")).toInt() != 1);
    pnlFiltraSituacao->setVisible(linha(QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I"));
    // The stop control hears of a new line only when the user changed it and the stop panel is not
    // hidden. isHidden reads the panel's own state, which holds before the form is on screen.
    if (linhaMudou && !pnlParar->isHidden() && m_controleParada)
        m_controleParada->atualizaLinhaProducao(linha(QStringLiteral("ID_LINHA_PRODUCAO")).toLongLong());
}

void TF_PesagemDesossa::ProcuraLocalProducao()
{
    // The current line's company decides both reads; with no line the parameter is null.
    const QVariant empresa = linha(QStringLiteral("CODIGO_EMPRESA"));
    Database &db = TDataModule_Library::instance()->Database1;
    // Both reads fall back to their defaults when they find nothing or fail.
    UsandoLocalProducao = false;
    try {
        UsandoLocalProducao = db.guardedBySavepoint([&] {
            Query q(&db);
            q.sql() << "SELECT /*PRG #5107*/ COALESCE(PRODUCAO_POR_LOCAL, 0) PRODUCAO_POR_LOCAL"
                    << "  FROM NORDA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
            q.open();
            // Only a PRODUCAO_POR_LOCAL of exactly 1 turns place control on; a company without
            // parameters has none.
            return !q.isEmpty() && q.asInteger(QStringLiteral("PRODUCAO_POR_LOCAL")) == 1;
        });
    } catch (const std::exception &) {
    }
    // LocalProducao is 0 without place control. It is -1 when places are used but the user has
    // none or the read failed, and otherwise the place id. -1 makes B_LocalizaClick and
    // btnIniciarClick refuse with mensagemLocalProducao.
    LocalProducao = 0;
    if (!UsandoLocalProducao)
        return;
    LocalProducao = -1;
    try {
        LocalProducao = db.guardedBySavepoint([&] {
            Query q(&db);
            q.sql() << "SELECT /*PRG #5107*/ LPU.ID_LOCAL_PRODUCAO"
                    << "  FROM NORDA_PCP.LOCAL_PRODUCAO_USUARIO LPU"
                    << "  JOIN NORDA_PCP.PARAMETROS P ON P.ID_PARAMETROS = LPU.ID_PARAMETROS"
                    << " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                    << "   AND upper(LPU.USUARIO) = upper(:USUARIO)"
                    << " ORDER BY LPU.ID_LOCAL_PRODUCAO LIMIT 1";
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
            // The database user is matched ignoring case; with several places, the lowest id wins.
            q.setParam(QStringLiteral("USUARIO"), UsuarioBanco());
            q.open();
            return q.isEmpty() || q.isNull(QStringLiteral("ID_LOCAL_PRODUCAO"))
                       ? qlonglong(-1) : q.asInteger(QStringLiteral("ID_LOCAL_PRODUCAO"));
        });
    } catch (const std::exception &) {
    }
}

// ---------------------------------------------------------------- search

void TF_PesagemDesossa::VerificaData()
{
    // m_verificandoData stops re-entry while the message box is up and the field is being reset,
    // since either can move focus and call this again.
    if (m_verificandoData)
        return;
    const QDate hoje = DataHoraServidor().date();
    // A date on or before the server's day is accepted and remembered as the last good date. The
    // maximum is then set to today, which is at least the accepted date.
    if (AdrockDateTimeEdit1->date() <= hoje) {
        m_dataAceita = AdrockDateTimeEdit1->date();
        limitaData(hoje);
        return;
    }
    m_verificandoData = true;
    // Fim clears the flag on every way out, the throw included.
    struct Fim { bool &f; ~Fim() { f = false; } } fim{m_verificandoData};
    mensagem(QMessageBox::Critical, tr("Data ordem não pode ser maior que a atual !"));
    // The field goes back to the day of the rows on screen, which every action uses.
    {
        const QSignalBlocker bloqueio(AdrockDateTimeEdit1);
        // Falls back to today when no good date was remembered or the remembered one is now after
        // the server's day.
        AdrockDateTimeEdit1->setDate(m_dataAceita.isValid() && m_dataAceita <= hoje ? m_dataAceita : hoje);
    }
    limitaData(hoje);
    AdrockDateTimeEdit1->setFocus();
    // SilentAbort stops the caller here, so a search never runs with the refused date.
    throw SilentAbort();
}

void TF_PesagemDesossa::limitaData(const QDate &hoje)
{
    const QSignalBlocker bloqueio(AdrockDateTimeEdit1);
    // The maximum never drops below the field's date, so setting it cannot clamp the date shown.
    // For example, with today the 10th and the 12th typed, the maximum becomes the 12th until
    // VerificaData resets the field.
    AdrockDateTimeEdit1->setMaximumDate(qMax(hoje, AdrockDateTimeEdit1->date()));
}

bool TF_PesagemDesossa::eventFilter(QObject *watched, QEvent *event)
{
    // The form's filter sees the application's events while it is shown. Before the
    // calendar opens, today may have changed since the last search.
    if (watched == AdrockDateTimeEdit1 && event->type() == QEvent::MouseButtonPress && m_mostrado)
        ErrorGuard::guard([&] { limitaData(DataHoraServidor().date()); });
    return TF_Consult_Form5::eventFilter(watched, event);
}

void TF_PesagemDesossa::AbreParametros()
{
    Q_Parametros.close();
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros.open();
}

void TF_PesagemDesossa::AbreParametroBalanca()
{
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.setParam(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametro_Balanca.setParam(QStringLiteral("ESTACAO"), NomeTerminal);
    Q_Parametro_Balanca.open();
    // parametro_balanca tells whether the workstation has a row; without one, two decimals and an
    // empty alias are used.
    parametro_balanca = !Q_Parametro_Balanca.isEmpty();
    numero_decimais = 2;
    AliasTerminal.clear();
    if (parametro_balanca) {
        if (!Q_Parametro_Balanca.isNull(QStringLiteral("NUMERO_DECIMAIS")))
            numero_decimais = int(Q_Parametro_Balanca.asInteger(QStringLiteral("NUMERO_DECIMAIS")));
        AliasTerminal = Q_Parametro_Balanca.asString(QStringLiteral("NOME_ALIAS"));
    }
    txtTerminal->setText(AliasTerminal);
}

void TF_PesagemDesossa::B_LocalizaClick()
{
    // The date is the only field with an exit check, and it is this search's
    // first step: running it here instead of taking the focus away shows a
    // refused date once.
    VerificaData();
    // The order the operator was on stays selected when it is listed again.
    const QVariant selecionada = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));

    // Clearing first means a refused search leaves an empty grid and a disabled start button.
    Q_PesagemDesossa.close();
    cxGrid1DBBandedTableView1->limpa();
    btnIniciar->setEnabled(false);
    linhaAtualMudou();

    // The refusal comes after the grid was emptied, so a user without a place of production sees
    // no orders.
    if (UsandoLocalProducao && LocalProducao == -1) {
        mensagem(QMessageBox::Critical, mensagemLocalProducao());
        throw SilentAbort();
    }

    AbreParametros();
    // Read from the current line's company; a company without parameters counts as 0, which lists
    // orders of every terminal.
    const qlonglong controlaTerminal =
        Q_Parametros.isEmpty() ? 0 : Q_Parametros.asInteger(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    lblTerminal->setVisible(controlaTerminal != 0);
    txtTerminal->setVisible(controlaTerminal != 0);

    // Situations filter only while the panel is shown ('I' lines). An unchecked box passes 'X',
    // which no situation equals. With only Ativa checked, for example, the values are 'X',
    // 'Ativa', 'X', and only rows whose SITUACAO_OP is 'Ativa' are kept.
    const bool filtra = !pnlFiltraSituacao->isHidden();
    const QString x = QStringLiteral("X");
    AbreOrdens(linha(QStringLiteral("ID_LINHA_PRODUCAO")).toLongLong(), AdrockDateTimeEdit1->date(), controlaTerminal,
               !cmbProcessos->isHidden() && cmbProcessos->currentIndex() >= 0 ? cmbProcessos->currentData().toLongLong()
                                                                              : qlonglong(0),
               filtra,
               {chkProgramada->isChecked() ? QStringLiteral("Programada") : x,
                chkIniciado->isChecked() ? QStringLiteral("Ativa") : x,
                chkEncerrada->isChecked() ? QStringLiteral("Desativada") : x});

    btnIniciar->setEnabled(!Q_PesagemDesossa.isEmpty());
    // Scale settings are re-read on every search, for the current line's company.
    AbreParametroBalanca();
    AjustaGrade();
    // The id remembered before closing is looked for among the new rows; when it is gone, the
    // first row chosen by AjustaGrade stays selected.
    const int linhaSelecionada = linhaDaOrdem(selecionada);
    if (linhaSelecionada >= 0)
        selecionaOrdem(linhaSelecionada);
}

int TF_PesagemDesossa::linhaDaOrdem(const QVariant &idOrdemProducao) const
{
    // A null id, meaning nothing was selected before, or a closed query gives -1 at once;
    // otherwise the rows are scanned in order.
    if (idOrdemProducao.isNull() || !Q_PesagemDesossa.isOpen())
        return -1;
    const int campo = Q_PesagemDesossa.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (int r = 0; r < Q_PesagemDesossa.recordCount(); ++r)
        if (Q_PesagemDesossa.valueAt(r, campo).toLongLong() == idOrdemProducao.toLongLong())
            return r;
    return -1;
}

void TF_PesagemDesossa::carregaGrade(bool agrupado)
{
    cxGrid1DBBandedTableView1->carrega(Q_PesagemDesossa, agrupado, v_utiliza_rendimento);
    // The arrow of the title-click order survives the reload.
    const QSignalBlocker bloqueio(cxGrid1->header());
    // Blocking the header's signals keeps setSortIndicator from starting a sort of its own; the
    // column and direction come from the model.
    cxGrid1->header()->setSortIndicator(cxGrid1DBBandedTableView1->colunaOrdem(), cxGrid1DBBandedTableView1->ordem());
}

void TF_PesagemDesossa::AbreOrdens(qlonglong idLinha, const QDate &dia, qlonglong controlaTerminal, qlonglong idProcesso,
                                   bool filtraSituacao, const QStringList &situacoes)
{
    // Every named parameter is set on each open; a situation list shorter than three is padded
    // with 'X'.
    Q_PesagemDesossa.close();
    Q_PesagemDesossa.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), idLinha);
    Q_PesagemDesossa.setParam(QStringLiteral("Data_Desossa"), dia);
    // Bound even when it is 0 or -1. COALESCE(P.ID_LOCAL_PRODUCAO, :ID_LOCAL_PRODUCAO) makes
    // weighings without a place count for whichever value is bound.
    Q_PesagemDesossa.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), LocalProducao);
    Q_PesagemDesossa.setParam(QStringLiteral("TERMINAL"), NomeTerminal);
    Q_PesagemDesossa.setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controlaTerminal);
    Q_PesagemDesossa.setParam(QStringLiteral("ID_PROCESSO"), idProcesso);
    Q_PesagemDesossa.setParam(QStringLiteral("FILTRA_SITUACAO"), filtraSituacao ? 1 : 0);
    Q_PesagemDesossa.setParam(QStringLiteral("PROGRAMADA"), situacoes.value(0, QStringLiteral("X")));
    Q_PesagemDesossa.setParam(QStringLiteral("ATIVA"), situacoes.value(1, QStringLiteral("X")));
    Q_PesagemDesossa.setParam(QStringLiteral("DESATIVADA"), situacoes.value(2, QStringLiteral("X")));
    Q_PesagemDesossa.open();
}

void TF_PesagemDesossa::AjustaGrade()
{
    const auto mostra = [this](const char *campo, bool visivel) {
        cxGrid1->setColumnHidden(PesagemDesossaModel::coluna(QLatin1String(campo)), !visivel);
    };
    // Column visibility follows the current line's TIPO_PROCESSO. Slaughter date and plate show
    // only for 'D', the planning-table columns for every type but 'I', and SITUACAO_OP and the
    // grouping column only for 'I'.
    const QString tipo = linha(QStringLiteral("TIPO_PROCESSO")).toString();
    const bool tipoI = tipo == QLatin1String("I");
    mostra("QUANTIDADE", linha(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")).toInt() == 1);
    mostra("DATA_ABATE", tipo == QLatin1String("D"));
    mostra("PLACA", tipo == QLatin1String("D"));
    mostra("ID_TABELA_PCP", !tipoI);
    mostra("DESCRICAO_TABELA_PCP", !tipoI);
    // The table situation column appears only with yield control on and outside 'I' lines.
    mostra("SITUACAO_TABELA_PCP", !tipoI && v_utiliza_rendimento == 1);
    mostra("SITUACAO_OP", tipoI);
    mostra("DESC_QUEBRA", tipoI);
    setToolButtonVisible(B_EncerrarOP, tipoI);

    if (Q_PesagemDesossa.isOpen()) {
        // 'I' lines are loaded grouped; the other line types are loaded flat.
        carregaGrade(tipoI);

        if (tipoI) {
            // The group captions span the row from the grouping column.
            for (int g = 0; g < cxGrid1DBBandedTableView1->rowCount(); ++g)
                cxGrid1->setFirstColumnSpanned(g, QModelIndex(), true);
            cxGrid1->expandAll();
        }
        // Selects the first data row in the model's order; B_LocalizaClick may then move to the
        // remembered order.
        if (!Q_PesagemDesossa.isEmpty())
            selecionaOrdem(cxGrid1DBBandedTableView1->primeiraLinhaQuery());
    }
    linhaAtualMudou();
}

// ---------------------------------------------------------------- actions

void TF_PesagemDesossa::btnIniciarClick()
{
    auto *estacao = new TF_PesagemDesossaDetalhe(this);
    // F_PesagemDesossaDetalhe points at the station while it runs. Libera deletes the station on
    // every way out, refusals included, and then refreshes the list inside ErrorGuard::guard.
    F_PesagemDesossaDetalhe = estacao;
    struct Libera {
        TF_PesagemDesossa *lista;
        TF_PesagemDesossaDetalhe *estacao;
        ~Libera()
        {
            delete estacao;
            ErrorGuard::guard([&] { lista->B_LocalizaClick(); });
        }
    } libera{this, estacao};

    // Only a listed situation of 'Iniciada' opens the station. With no selected order the text is
    // empty, so the same refusal is shown.
    if (ordem(QStringLiteral("SITUACAO_TABELA_PCP")).toString() != kIniciada) {
        mensagem(QMessageBox::Warning,
                 tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
        throw SilentAbort();
    }
    if (UsandoLocalProducao && LocalProducao == -1) {
        mensagem(QMessageBox::Critical, mensagemLocalProducao());
        throw SilentAbort();
    }
    // Modal: control comes back here, and to Libera's refresh, only when the station closes.
    estacao->exec();
}

void TF_PesagemDesossa::b_imprimeClick()
{
    if (!temOrdemSelecionada())
        return;
    TF_PesagemDesossaImpressao relatorio(this);
    relatorio.exec();
}

bool TF_PesagemDesossa::LiberacaoSupervisor()
{
    TF_LoginLiberacaoPesagemDesossa login(this);
    login.exec();
    // Conected tells whether a supervisor signed in; closing the dialog without signing in gives
    // false.
    return login.Conected;
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (!temOrdemSelecionada())
        return;
    // Read before the login and written into the log text with a trailing space, so the log
    // records the situation as it was listed.
    const QString situacao = ordem(QStringLiteral("SITUACAO")).toString();
    const QString log = QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacao + QStringLiteral(" ");
    if (!LiberacaoSupervisor())
        return;
    // An order already in 'A' is refused after the login, and nothing is written.
    if (situacao == QLatin1String("A")) {
        MostraMensagemPadrao(tr("Ordem Já Encerrada ou Finalizada Automaticamente!"), 12, true);
        return;
    }
    // The log row and the status change go together or not at all.
    Transaction transaction(TDataModule_Library::instance()->Database1);
    // The log concerns no particular weighing, so ID_PESAGEM_DESOSSA and LIBERACAO are both 0.
    Q_GravaLogEncerramento.setParam(QStringLiteral("ID_PESAGEM_DESOSSA"), 0);
    Q_GravaLogEncerramento.setParam(QStringLiteral("DATA"), DataHoraServidor());
    Q_GravaLogEncerramento.setParam(QStringLiteral("USERNAME"), UsuarioBanco());
    Q_GravaLogEncerramento.setParam(QStringLiteral("DESCRICAO"), log);
    Q_GravaLogEncerramento.setParam(QStringLiteral("LIBERACAO"), 0);
    Q_GravaLogEncerramento.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    Q_GravaLogEncerramento.execSql();
    Q_Encerramento.setParam(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    Q_Encerramento.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    Q_Encerramento.execSql();
    transaction.commit();
    // The closed order shows its new state (and stays selected).
    B_LocalizaClick();
}

QString TF_PesagemDesossa::SituacaoTabelaPcpAtual(qlonglong idTabelaPcp)
{
    Q_SituacaoTabelaPcp.close();
    Q_SituacaoTabelaPcp.setParam(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    Q_SituacaoTabelaPcp.open();
    // The derived table always returns one row, so the value is read without a check.
    return Q_SituacaoTabelaPcp.asString(QStringLiteral("SITUACAO_TABELA_PCP"));
}

void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (!temOrdemSelecionada())
        return;
    // The planning table of the selected order; the confirmation names it as the O.P.
    const qlonglong idTabelaPcp = ordem(QStringLiteral("ID_TABELA_PCP")).toLongLong();
    const QString op = QString::number(idTabelaPcp);
    QMessageBox pergunta(QMessageBox::Question, windowTitle(),
                         tr("Deseja desativar a Entrada da Produção da O.P. ") + op + QStringLiteral(" ? "),
                         QMessageBox::Yes | QMessageBox::No, this);
    pergunta.setObjectName(QStringLiteral("MensagemConfirmacao"));
    pergunta.setDefaultButton(QMessageBox::No);
    if (pergunta.exec() != QMessageBox::Yes)
        return;

    const QString situacao = ordem(QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    // The situation is re-read from the database with the grid's rule. When another program
    // changed it since the search, the operator is told and the list refreshed instead of acting
    // on the old value.
    if (SituacaoTabelaPcpAtual(idTabelaPcp) != situacao) {
        mensagem(QMessageBox::Warning,
                 tr("Atenção!") + tr("A OP ") + op
                     + tr(" pode ter sido alterada por outro programa e não está com a situação correta! "
                          "Para prosseguir é necessário atualizar a tela."));
        B_LocalizaClick();
        return;
    }
    // Only a started table is deactivated; this check uses the listed value, which the comparison
    // above has just confirmed.
    if (situacao != kIniciada) {
        mensagem(QMessageBox::Critical,
                 tr("Atenção! A O. P. ") + op + tr(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    Transaction transaction(TDataModule_Library::instance()->Database1);
    Q_AtivaDesativa.setParam(QStringLiteral("p_id_tabela_pcp"), idTabelaPcp);
    // Deactivation is recorded under a fixed stop reason.
    Q_AtivaDesativa.setParam(QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada"));
    Q_AtivaDesativa.execSql();
    transaction.commit();
    B_LocalizaClick();
}

void TF_PesagemDesossa::btnPararClick()
{
    // Does nothing while the stop panel is hidden. The selected order's table, 0 without a
    // selection, is handed to the stop control before the stop starts.
    if (pnlParar->isHidden() || !m_controleParada)
        return;
    m_controleParada->setIdTabelaPCP(ordem(QStringLiteral("ID_TABELA_PCP")).toLongLong());
    m_controleParada->ativaParadaProducao();
}
