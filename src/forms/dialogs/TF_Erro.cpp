#include "TF_Erro.h"

#include "data/ModuleError.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Erro"));
    m_message->setObjectName(QStringLiteral("Label_Mensagem"));
    m_message->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
}

void TF_Erro::Translate(const std::exception &error)
{
    const auto *moduleError = dynamic_cast<const ModuleError *>(&error);
    m_message->setText(moduleError ? moduleError->message() : QString::fromLocal8Bit(error.what()));
    exec();
}
