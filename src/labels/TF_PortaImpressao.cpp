/*
 * Lets the operator pick or type the printer port and stores it through ArquivoPortaImpressao. The
 * combo starts empty and is filled on each show with the stored port, if there is one. OK trims
 * the text, refuses an empty port with an error box, stores the port and accepts; Sair closes
 * without storing.
 */
#include "TF_PortaImpressao.h"

#include "ArquivoPortaImpressao.h"
#include "DialogosPorta.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    b_OK = addToolButton(QStringLiteral("b_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"));
    // OK first, then Sair.
    MoveParaFim(toolBar(), B_Sair);
    onClick(b_OK, [this] { b_OKClick(); });

    GroupBox1 = new QGroupBox(tr("Porta"), clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"),
                         QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("COM1"),
                         QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    // Index -1 leaves nothing preselected, so with no stored port the combo is empty and OK
    // refuses it until a port is chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setToolTip(tr("Escolha a porta ou digite o caminho do dispositivo da impressora"));
    QFont grande = ComboBox1->font();
    grande.setPointSize(16);
    ComboBox1->setFont(grande);
    ComboBox1->setMinimumWidth(320);
    auto *ajuda = new QLabel(tr("GENERIC: fila de impressão \"Generic\"; PRN: impressora padrão;\n"
                                "LPTn / COMn: porta da impressora; ou o caminho de um dispositivo."), GroupBox1);
    ajuda->setObjectName(QStringLiteral("lblAjuda"));
    auto *g = new QVBoxLayout(GroupBox1);
    g->addWidget(ComboBox1);
    g->addWidget(ajuda);
    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(GroupBox1);
    v->addStretch();
    resize(420, 200);
}

void TF_PortaImpressao::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Read on every show rather than once in the constructor, so a port stored since the last time
    // the dialog was shown appears; a null string means none is stored, while an empty non-null
    // one is still applied.
    const QString porta = ArquivoPortaImpressao::lePortaSelecionada();
    if (!porta.isNull())
        ComboBox1->setCurrentText(porta);
    ComboBox1->setFocus();
}

void TF_PortaImpressao::b_OKClick()
{
    // Trimmed first, so text made only of spaces counts as no port.
    const QString porta = ComboBox1->currentText().trimmed();
    if (porta.isEmpty()) {
        CaixaMensagem(this, QMessageBox::Critical, tr("A porta de impressão não foi selecionada!"));
        return;
    }
    ArquivoPortaImpressao::gravaPortaSelecionada(porta);
    accept();
}
