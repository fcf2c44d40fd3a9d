/*
 * Shows the files of an EnvioGrf held by reference, one row each with a check box, and sends the
 * checked ones to the port given at construction. The table is rebuilt from m_envio.arquivos by
 * mostraArquivos whenever that list may have changed, and edits in the table are written back into
 * each file's selecionado flag. btnConfirmarClick hands Envia two callbacks: one logs a line and
 * redraws the table after each step, the other shows an error box. The EnvioGrf must outlive the
 * dialog, since only a reference is kept.
 */
#include "TF_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "DialogosPorta.h"
#include "EnvioGrf.h"
#include "data/CommonRoutines.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(EnvioGrf &envio, const QString &porta,
                                                                             QWidget *parent)
    : TF_Single_Form5(parent), sPorta(porta), m_envio(envio)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    MoveParaFim(toolBar(), B_Sair);
    onClick(btnConfirmar, [this] { btnConfirmarClick(); });

    auto *lblPorta = new QLabel(tr("Porta de impressão: %1").arg(sPorta), clientArea());
    lblPorta->setObjectName(QStringLiteral("lblPorta"));
    QFont negrito = lblPorta->font();
    negrito.setPointSize(12);
    negrito.setBold(true);
    lblPorta->setFont(negrito);

    m_arquivos = new QStandardItemModel(0, 5, this);
    m_arquivos->setHorizontalHeaderLabels({tr("Enviar"), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
    DBGrid1 = new QTableView(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_arquivos);
    PreparaGrade(DBGrid1);

    Memo1 = new QPlainTextEdit(clientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(140);

    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(lblPorta);
    v->addWidget(DBGrid1, 1);
    v->addWidget(Memo1);
    resize(920, 500);

    // itemChanged also fires while mostraArquivos fills the model, so m_mostrando drops those
    // echoes; only column 0 counts, and rows beyond the file list are ignored.
    connect(m_arquivos, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (m_mostrando || item->column() != 0 || item->row() >= m_envio.arquivos.size())
            return;
        m_envio.arquivos[item->row()].selecionado = item->checkState() == Qt::Checked;
    });
    // A click on any column but 0 toggles that row's file and redraws, so the whole row works as a
    // check box; column 0 is left to the check box itself, which already reports through
    // itemChanged.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() != 0 && i.row() < m_envio.arquivos.size()) {
            m_envio.arquivos[i.row()].selecionado = !m_envio.arquivos[i.row()].selecionado;
            mostraArquivos();
        }
    });
    mostraArquivos();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostraArquivos()
{
    // Set before the reset so the itemChanged signals of the new items are ignored.
    m_mostrando = true;
    // The current row is kept across the rebuild: with row 7 selected and only 3 files left,
    // qBound(0, 7, 2) puts the cursor on row 2.
    const int linha = DBGrid1->currentIndex().row();
    m_arquivos->setRowCount(0);
    for (const auto &a : m_envio.arquivos) {
        auto *marca = new QStandardItem;
        marca->setCheckable(true);
        marca->setCheckState(a.selecionado ? Qt::Checked : Qt::Unchecked);
        auto *id = new QStandardItem(QString::number(a.id));
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *status = new QStandardItem(a.status);
        // Only rows with a status get a colour: red while the file is still checked, green once it
        // is unchecked.
        if (!a.status.isEmpty())
            status->setForeground(a.selecionado ? QColor(0xc0, 0, 0) : QColor(0, 0x80, 0));
        m_arquivos->appendRow({marca, new QStandardItem(a.nome), id, new QStandardItem(a.descricaoPacote), status});
    }
    DBGrid1->setCurrentIndex(m_arquivos->index(qBound(0, linha, qMax(0, m_arquivos->rowCount() - 1)), 0));
    m_mostrando = false;
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    Memo1->clear();
    // Nothing is sent, and the log stays cleared, when no file is checked.
    if (!m_envio.AlgumArquivoSelecionado()) {
        CaixaMensagem(this, QMessageBox::Warning, tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    const QString terminal = ObtemNomeTerminal();
    // Envia returns the number of files that failed; the progress callback redraws after each line
    // so status changes show during the send.
    const int falhas = m_envio.Envia(
        sPorta, terminal,
        [this](const QString &linha) {
            Memo1->appendPlainText(linha);
            mostraArquivos();
        },
        [this](const QString &texto) { CaixaMensagem(this, QMessageBox::Critical, texto); });
    // Redrawn once more after the send, then the cursor goes back to the first row.
    mostraArquivos();
    DBGrid1->setCurrentIndex(m_arquivos->index(0, 0));
    if (falhas > 0)
        CaixaMensagem(this, QMessageBox::Warning,
                      tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        CaixaMensagem(this, QMessageBox::Information, tr("Procedimento de Envio concluído!"));
}
