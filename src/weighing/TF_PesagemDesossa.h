#pragma once

#include "data/Query.h"
#include "forms/base/TF_Consult_Form5.h"
#include "stops/ControleParadaProducao.h"

#include <QMessageBox>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QAction;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;
class PesagemDesossaModel;
class RodapeGrade;

// The deboning entry session list ("Entrada Produção"): the production orders of
// one line and day with what has been weighed of each. From here the operator
// opens the weighing station, prints the weighing report, closes an order with a
// supervisor's release, finishes an order's entry and starts a production stop.
// Its public state is the working context the station and its dialogs read.
class TF_PesagemDesossa : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    // Working context.
    QString NomeTerminal;
    QString AliasTerminal;
    bool UsandoLocalProducao = false;
    qlonglong LocalProducao = 0;
    bool parametro_balanca = false;
    int numero_decimais = 2;
    int v_utiliza_rendimento = 0;

    Query Q_Linha;
    Query Q_LinhaPadrao;
    Query Q_Processo;
    Query Q_Parametros;
    Query Q_Parametro_Balanca;
    Query Q_PesagemDesossa;
    Query Q_GravaLogEncerramento;
    Query Q_Encerramento;
    Query Q_SituacaoTabelaPcp;      // freshness check
    Query Q_AtivaDesativa;          // finishing an order's entry

    QComboBox *DBLookupComboBox2;
    QDateEdit *AdrockDateTimeEdit1;
    QLabel *lblProcesso;
    QComboBox *cmbProcessos;
    QLabel *lblTerminal;
    QLabel *txtTerminal;
    QFrame *pnlFiltraSituacao;
    QCheckBox *chkProgramada;
    QCheckBox *chkIniciado;
    QCheckBox *chkEncerrada;
    QTreeView *cxGrid1;
    PesagemDesossaModel *cxGrid1DBBandedTableView1;
    RodapeGrade *rodape;
    QPlainTextEdit *DBMemo1;
    QFrame *pnlIniciar;
    QPushButton *btnIniciar;
    QFrame *pnlParar;
    QPushButton *btnParar;
    QToolButton *B_Encerra;
    QToolButton *B_EncerrarOP;
    QLabel *lblLegenda;             // legend: the row colours in words
    QLabel *lblLegendaIniciada;
    QLabel *lblLegendaEncerrada;

    // The selected line's column (null when there is no line).
    QVariant linha(const QString &campo) const;
    // The selected order's column (null when the list is empty).
    QVariant ordem(const QString &campo) const;
    bool temOrdemSelecionada() const;
    // Selects the order row of the list query by its row number.
    void selecionaOrdem(int linhaQuery);

    // Handlers.
    void FormShow();
    void B_LocalizaClick() override;
    void btnIniciarClick();
    void b_imprimeClick();
    void B_EncerraClick();
    void B_EncerrarOPClick();
    void btnPararClick();
    void VerificaData();
    // Opens the order list of a line and day (the search's query step); the
    // situations are the "Programada", "Ativa" and "Desativada" filter values, "X" when off.
    void AbreOrdens(qlonglong idLinha, const QDate &dia, qlonglong controlaTerminal, qlonglong idProcesso,
                    bool filtraSituacao, const QStringList &situacoes);
    // The planning row's current derived situation, read anew from the database.
    QString SituacaoTabelaPcpAtual(qlonglong idTabelaPcp);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The supervisor's release for the manual close; true when it was given.
    virtual bool LiberacaoSupervisor();

private:
    void montaTela();
    void abreLinhas();
    void selecionaLinha(int indice);
    void AplicaConfiguracaoLinha(bool linhaMudou);
    void ProcuraLocalProducao();
    void AbreParametros();
    void AbreParametroBalanca();
    void AjustaGrade();
    void linhaAtualMudou();
    // Loads the grid from the list query, in the title-click order in force.
    void carregaGrade(bool agrupado);
    // The list-query row of an order, -1 when it is not listed.
    int linhaDaOrdem(const QVariant &idOrdemProducao) const;
    // The calendar offers no day after the server's today.
    void limitaData(const QDate &hoje);
    // A message box with its icon and a single OK (the list's refusals); the
    // plain messages go through the standard message window (MostraMensagemPadrao).
    void mensagem(QMessageBox::Icon icone, const QString &texto);
    QString mensagemLocalProducao() const;

    std::unique_ptr<ControleParadaProducao> m_controleParada;
    QAction *m_acaoParar = nullptr;
    bool m_mostrado = false;
    bool m_verificandoData = false;
    bool m_carregandoLinhas = false;
    QDate m_dataAceita;             // the day of the rows on screen
    qlonglong m_linhaPadrao = 0;
};

extern QPointer<TF_PesagemDesossa> F_PesagemDesossa;
