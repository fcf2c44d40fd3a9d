/*
 * Dialog for choosing GRF packages to send to the label printer. Abre fills envio and copies its
 * packages and layouts into two item models shown on tabs. envio.pacotes is the source of truth:
 * check edits, row clicks and the selection buttons write to it, and mostraPacotes rebuilds the
 * grid from it. m_mostrando mutes the itemChanged handler during that rebuild. Sending needs a
 * selected port and loaded files, then passes envio to TF_ImpressaoEtiquetaInternaGRF_Enviar. done
 * clears the EnvioGrf value lists on every close.
 */
#include "TF_ImpressaoEtiquetaInternaGRF.h"

#include "ArquivoPortaImpressao.h"
#include "DialogosPorta.h"
#include "TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "TF_PortaImpressao.h"
#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QTableView *grade(QWidget *pai, const char *nome, QStandardItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setModel(modelo);
    PreparaGrade(g);
    return g;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    btnPorta = addToolButton(QStringLiteral("btnPorta"), tr("&Porta"), tr("Porta Impressora"));
    // "&Arquivos", "&Porta" and "&Sair" side by side from the left.
    MoveParaFim(toolBar(), B_Sair);
    onClick(btnConfirmar, [this] { btnConfirmarClick(); });
    onClick(btnPorta, [this] { btnPortaClick(); });

    m_pacotes = new QStandardItemModel(0, 3, this);
    m_pacotes->setHorizontalHeaderLabels({tr("Enviar"), tr("Código Pacote"), tr("Descrição Pacote")});
    m_layouts = new QStandardItemModel(0, 2, this);
    m_layouts->setHorizontalHeaderLabels({tr("Código"), tr("Descrição")});

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *pagPacotes = new QWidget;
    pagPacotes->setObjectName(QStringLiteral("tsPacotes"));
    DBGridPacotes = grade(pagPacotes, "DBGridPacotes", m_pacotes);
    btnSelecionarTodos = new QPushButton(tr("Selecionar Todos"), pagPacotes);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), pagPacotes);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(tr("Inverter Seleção"), pagPacotes);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) {
        b->setMinimumHeight(36);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    auto *vp = new QVBoxLayout(pagPacotes);
    vp->addWidget(DBGridPacotes, 1);
    vp->addLayout(botoes);
    PageControl1->addTab(pagPacotes, tr("Pacotes"));

    auto *pagLayouts = new QWidget;
    pagLayouts->setObjectName(QStringLiteral("tsLayouts"));
    DBGridLayouts = grade(pagLayouts, "DBGridLayouts", m_layouts);
    auto *vl = new QVBoxLayout(pagLayouts);
    vl->addWidget(DBGridLayouts);
    PageControl1->addTab(pagLayouts, tr("Layouts Utilizados"));

    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(PageControl1);
    resize(640, 460);

    // The change runs under ErrorGuard, and the grid is redrawn whether or not it failed, so the
    // checks always match envio.
    auto marca = [this](std::function<void()> f) {
        ErrorGuard::guard([&] { f(); });
        mostraPacotes();
    };
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this, marca] { marca([this] { envio.SelecionaTodos(true); }); });
    connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this, marca] { marca([this] { envio.SelecionaTodos(false); }); });
    connect(btnInverterSelecao, &QPushButton::clicked, this, [this, marca] { marca([this] { envio.InverteSelecao(); }); });
    // The check is taken at once.
    connect(m_pacotes, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // Ignored during a rebuild, because each appended checked item would otherwise write back.
        // Also ignored for columns other than the check and for rows past the list.
        if (m_mostrando || item->column() != 0 || item->row() >= envio.pacotes.size())
            return;
        envio.pacotes[item->row()].selecionado = item->checkState() == Qt::Checked;
    });
    // A click anywhere on a row, or the space bar, toggles its check.
    connect(DBGridPacotes, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Clicks on the check column are left to the checkbox and itemChanged, so a click there
        // does not toggle twice.
        if (i.column() != 0 && i.row() < envio.pacotes.size()) {
            envio.pacotes[i.row()].selecionado = !envio.pacotes[i.row()].selecionado;
            mostraPacotes();
        }
    });
}

int TF_ImpressaoEtiquetaInternaGRF::exec()
{
    // When loading fails, the dialog is not shown and the result is Rejected.
    if (!ErrorGuard::guard([this] { Abre(); }))
        return Rejected;
    return TF_Single_Form5::exec();
}

void TF_ImpressaoEtiquetaInternaGRF::Abre()
{
    envio.Abre();
    m_layouts->setRowCount(0);
    for (const EnvioGrf::Layout &l : envio.layouts) {
        auto *codigo = new QStandardItem(QString::number(l.id));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_layouts->appendRow({codigo, new QStandardItem(l.descricao)});
    }
    mostraPacotes();
    btnConfirmar->setEnabled(!envio.pacotes.isEmpty());
    PageControl1->setCurrentIndex(0);
    DBGridPacotes->setFocus();
}

void TF_ImpressaoEtiquetaInternaGRF::mostraPacotes()
{
    m_mostrando = true;
    // The current row is saved because clearing the model drops the current index. If row 3 was
    // current and at least four packages remain, row 3 is current again.
    const int linha = DBGridPacotes->currentIndex().row();
    m_pacotes->setRowCount(0);
    for (const EnvioGrf::Pacote &p : envio.pacotes) {
        auto *marca = new QStandardItem;
        marca->setCheckable(true);
        marca->setCheckState(p.selecionado ? Qt::Checked : Qt::Unchecked);
        auto *codigo = new QStandardItem(QString::number(p.id));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pacotes->appendRow({marca, codigo, new QStandardItem(p.descricao)});
    }
    if (linha >= 0 && linha < m_pacotes->rowCount())
        DBGridPacotes->setCurrentIndex(m_pacotes->index(linha, 0));
    m_mostrando = false;
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    porta.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // The package list is cleared at the start of each attempt, including attempts the checks
    // below stop.
    LimpaClausulaIn(EnvioGrf::ChavePacotes);
    const QString porta = ArquivoPortaImpressao::lePortaSelecionada();
    if (porta.isEmpty()) {
        CaixaMensagem(this, QMessageBox::Critical, tr("A porta de impressão não foi selecionada!"));
        return;
    }
    // A false result means no selected package has a file to send.
    if (!envio.CarregaArquivos()) {
        CaixaMensagem(this, QMessageBox::Warning, tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(envio, porta, this);
    enviar.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::done(int result)
{
    // However the dialog closes, its value lists go with it.
    ErrorGuard::guard([] {
        LimpaClausulaIn(EnvioGrf::ChaveLayouts);
        LimpaClausulaIn(EnvioGrf::ChavePacotes);
    });
    TF_Single_Form5::done(result);
}
