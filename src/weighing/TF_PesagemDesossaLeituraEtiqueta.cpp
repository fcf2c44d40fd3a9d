/*
 * Collects the labels read for one hook rack in a modeless dialog that stays on top of the
 * station. The station adds each accepted label with adiciona, which numbers it, appends it to the
 * grid and refreshes the Gancheira/Lidas/Restantes counters from qtd_registros. A code typed in
 * manual mode does not go into the list directly: it is handed to the LerCodigoBarraAcumulado
 * callback, and the station decides whether to add it. The dialog closes only through OK, which
 * needs at least qtd_registros labels, or Cancel, which sets cancelado().
 */
#include "TF_PesagemDesossaLeituraEtiqueta.h"

#include "forms/dialogs/TF_Mensagem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    setWindowTitle(tr("Etiquetas Lidas"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *v = new QVBoxLayout(clientArea());
    auto *manual = new QHBoxLayout;
    manual->addWidget(new QLabel(tr("Etiqueta Manual"), clientArea()));
    edtCodBarManual = new QLineEdit(clientArea());
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setEnabled(false);
    // Typing is forced to upper case, and the cursor position is restored because setText would
    // move it to the end. textEdited fires only on user edits, so this setText does not trigger
    // the handler again.
    connect(edtCodBarManual, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtCodBarManual->cursorPosition();
        edtCodBarManual->setText(t.toUpper());
        edtCodBarManual->setCursorPosition(pos);
    });
    connect(edtCodBarManual, &QLineEdit::returnPressed, this, [this] { edtCodBarManualExit(); });
    manual->addWidget(edtCodBarManual, 1);
    cbCodBarManual = new QCheckBox(tr("F12 - Manual "), clientArea());
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    connect(cbCodBarManual, &QCheckBox::toggled, this, [this] { cbCodBarManualClick(); });
    manual->addWidget(cbCodBarManual);
    v->addLayout(manual);
    grdEtq = new QTableWidget(0, 2, clientArea());
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    grdEtq->verticalHeader()->hide();
    v->addWidget(grdEtq, 1);
    auto *resumo = new QGridLayout;
    // Builds one of the three large bold counter labels; "000" is only what shows until
    // AtualizaResumoEtiquetas first runs.
    const auto valor = [this](const char *nome) {
        auto *l = new QLabel(QStringLiteral("000"), clientArea());
        l->setObjectName(QLatin1String(nome));
        QFont f = l->font();
        f.setPointSize(20);
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblGancheira = valor("lblGancheira");
    lblLidas = valor("lblLidas");
    lblRestantes = valor("lblRestantes");
    resumo->addWidget(new QLabel(tr("Gancheira"), clientArea()), 0, 0);
    resumo->addWidget(new QLabel(tr("Lidas"), clientArea()), 0, 1);
    resumo->addWidget(new QLabel(tr("Restantes"), clientArea()), 0, 2);
    resumo->addWidget(lblGancheira, 1, 0);
    resumo->addWidget(lblLidas, 1, 1);
    resumo->addWidget(lblRestantes, 1, 2);
    v->addLayout(resumo);
    resize(480, 420);
}

// A linear, exact and case-sensitive comparison over the labels read so far, so the station can
// turn away a code that is already in the list.
bool TF_PesagemDesossaLeituraEtiqueta::contem(const QString &codigo) const
{
    for (const Etiqueta &e : m_etiquetas)
        if (e.CODBAR_ETIQUETA == codigo)
            return true;
    return false;
}

void TF_PesagemDesossaLeituraEtiqueta::adiciona(Etiqueta e)
{
    // ID_ETIQUETA is always overwritten with the 1-based reading order, whatever the caller set;
    // the third label added gets 3.
    e.ID_ETIQUETA = int(m_etiquetas.size()) + 1;
    m_etiquetas.append(e);
    const int linha = grdEtq->rowCount();
    grdEtq->insertRow(linha);
    grdEtq->setItem(linha, 0, new QTableWidgetItem(QString::number(e.ID_ETIQUETA)));
    grdEtq->setItem(linha, 1, new QTableWidgetItem(e.CODBAR_ETIQUETA));
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    // Each counter is zero-padded to three digits. With 12 pieces on the rack and 5 labels read,
    // it shows "012", "005" and "007".
    const auto f = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    lblGancheira->setText(f(qtd_registros));
    lblLidas->setText(f(int(m_etiquetas.size())));
    lblRestantes->setText(f(qtd_registros - int(m_etiquetas.size())));
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick()
{
    if (cbCodBarManual->isChecked()) {
        edtCodBarManual->setEnabled(true);
        edtCodBarManual->setFocus();
    } else {
        edtCodBarManual->clear();
        edtCodBarManual->setEnabled(false);
    }
}

// The callback alone decides whether the code is accepted. The field is cleared only when the list
// actually grew, so a rejected code stays on screen to be corrected.
void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const QString codigo = edtCodBarManual->text().trimmed();
    if (codigo.isEmpty() || !LerCodigoBarraAcumulado)
        return;
    const int antes = int(m_etiquetas.size());
    LerCodigoBarraAcumulado(codigo);
    if (int(m_etiquetas.size()) != antes) {
        edtCodBarManual->clear();
        // Focus returns to the field only when manual entry is mandatory, because then typing is
        // the only way to enter a label.
        if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && manualObrigatorio)
            edtCodBarManual->setFocus();
    }
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    // OK is refused while fewer labels than pieces have been read; reading more than qtd_registros
    // does not block it.
    if (m_etiquetas.size() < qtd_registros) {
        MostraMensagem(tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!")
                               .arg(m_etiquetas.size()).arg(qtd_registros)
                           + QLatin1Char('\r') + tr("Cancele a operação ou complete a leitura!"),
                       20);
        return;
    }
    m_escolheu = true;
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    // Cancel also counts as a choice, so closeEvent lets the window close, and m_cancelado tells
    // the station to start a new list.
    m_escolheu = true;
    m_cancelado = true;
    TFilter5::SpeedButton1Click();
}

bool TF_PesagemDesossaLeituraEtiqueta::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // F12 toggles manual entry, but not when showEvent has disabled the box because manual entry
    // is mandatory.
    if (event->key() == Qt::Key_F12 && cbCodBarManual->isEnabled()) {
        cbCodBarManual->setChecked(!cbCodBarManual->isChecked());
        return true;
    }
    // Enter in the manual field is left unhandled here instead of going to TFilter5's key
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && target == edtCodBarManual)
        return false;
    return TFilter5::FormKeyPress(event, target);
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Every show resets the choice flag and the result, so closeEvent blocks the frame's close
    // button again until OK or Cancel is pressed.
    m_escolheu = false;
    setResult(0);
    if (manualObrigatorio) {
        cbCodBarManual->setChecked(true);
        cbCodBarManual->setEnabled(false);
    } else {
        cbCodBarManual->setEnabled(true);
    }
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *event)
{
    // Only OK or Cancel close the list; the window frame does not.
    if (!m_escolheu && result() == 0) {
        // The close is ignored and a message is shown; the labels read so far stay in the list.
        event->ignore();
        MostraMensagem(tr("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!"), 20);
        return;
    }
    TFilter5::closeEvent(event);
}
