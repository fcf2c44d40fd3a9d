/*
 * Keeps a printer port in an editable combo of common port names. The value is read from PORT in
 * the section named after the dialog's objectName when the dialog is created, and written back,
 * trimmed, on every close through done, whether the dialog was accepted or rejected.
 */
#include "TF_PesagemQuarteioImpressora.h"

#include "ArquivoPortaImpressao.h"
#include "data/ErrorGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    setWindowTitle(tr("Impressora"));
    GroupBox1 = new QGroupBox(tr("Porta Impressora"), clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    ComboBox1->setToolTip(tr("Escolha a porta ou digite o caminho do dispositivo da impressora"));
    QFont grande = ComboBox1->font();
    grande.setPointSize(16);
    ComboBox1->setFont(grande);
    ComboBox1->setMinimumWidth(320);
    auto *g = new QVBoxLayout(GroupBox1);
    g->addWidget(ComboBox1);
    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(GroupBox1);
    v->addStretch();
    resize(400, 160);

    // Index 0 first, so porta() yields the first item as the default handed to leValor when no
    // port is stored yet.
    ComboBox1->setCurrentIndex(0);
    setPorta(ArquivoPortaImpressao::leValor(ArquivoPortaImpressao::caminhoPortIni(), objectName(), QStringLiteral("PORT"),
                                            porta()));
}

QString TF_PesagemQuarteioImpressora::porta() const
{
    return ComboBox1->currentText();
}

void TF_PesagemQuarteioImpressora::setPorta(const QString &porta)
{
    ComboBox1->setCurrentText(porta);
}

void TF_PesagemQuarteioImpressora::done(int result)
{
    // The write runs inside ErrorGuard::guard, and the base done is called after it to close the
    // dialog.
    ErrorGuard::guard([this] {
        ArquivoPortaImpressao::gravaValor(ArquivoPortaImpressao::caminhoPortIni(), objectName(), QStringLiteral("PORT"),
                                          porta().trimmed());
    });
    TF_Single_Form5::done(result);
}
