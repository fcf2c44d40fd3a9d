#include "TF_PesagemDesossaImpressao.h"

#include "TF_PesagemDesossa.h"

#include "data/ErrorGuard.h"
#include "data/ModuleError.h"
#include "data/SilentAbort.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(TF_PesagemDesossa *lista)
    : QDialog(lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    auto *layout = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    B_Visualiza = new QPushButton(tr("&Visualiza"), this);
    B_Visualiza->setObjectName(QStringLiteral("B_Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime = new QPushButton(tr("&Imprime"), this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Sair = new QPushButton(tr("&Sair"), this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    for (QPushButton *b : {B_Visualiza, B_Imprime, B_Sair}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);

    RadioGroup1 = new QGroupBox(tr("Tipo de Impressão do Relatório"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAnalitico = new QRadioButton(tr("&Analítico"), RadioGroup1);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbSintetico = new QRadioButton(tr("&Sintético (Resumo)"), RadioGroup1);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbAnalitico->setChecked(true);
    auto *tipos = new QHBoxLayout(RadioGroup1);
    tipos->addWidget(rbAnalitico);
    tipos->addWidget(rbSintetico);
    layout->addWidget(RadioGroup1);
    ckBoxQuebra = new QCheckBox(tr("Fazer Quebra Pela Qualidade da Carcaça"), this);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    layout->addWidget(ckBoxQuebra);

    connect(B_Visualiza, &QPushButton::clicked, this, [this] { ErrorGuard::guard([&] { Imprime(false); }); });
    connect(B_Imprime, &QPushButton::clicked, this, [this] { ErrorGuard::guard([&] { Imprime(true); }); });
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::reject);
}

int TF_PesagemDesossaImpressao::itemIndex() const
{
    return rbSintetico->isChecked() ? 1 : 0;
}

RelatorioPesagemDesossa::Parametros TF_PesagemDesossaImpressao::parametros() const
{
    RelatorioPesagemDesossa::Parametros p;
    p.codigoEmpresa = m_lista->ordem(QStringLiteral("CODIGO_EMPRESA"));
    p.ordemProducao = m_lista->ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    p.dataDesossa = m_lista->AdrockDateTimeEdit1->date();
    p.quebraQualidade = ckBoxQuebra->isChecked();
    p.sintetico = itemIndex() == 1;
    return p;
}

void TF_PesagemDesossaImpressao::Imprime(bool porImpressora)
{
    if (m_botaoClicado)
        throw SilentAbort();   // a second click while the report runs is dropped
    m_botaoClicado = true;
    struct Fim {
        TF_PesagemDesossaImpressao *f;
        ~Fim()
        {
            f->relatorio.fecha();
            f->m_botaoClicado = false;
        }
    } fim{this};

    if (!relatorio.abre(parametros())) {
        QMessageBox box(QMessageBox::Information, windowTitle(), tr("Não há nada a ser impresso!!!"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MostraMensagem"));
        box.exec();
        throw SilentAbort();
    }
    if (porImpressora) {
        QPrinter printer(QPrinter::HighResolution);
        if (!printer.isValid())
            throw ModuleError(tr("Nenhuma impressora disponível para imprimir o relatório."));
        relatorio.desenha(&printer);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("F_Preview"));
    preview.setWindowTitle(tr("Visualização"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { ErrorGuard::guard([&] { relatorio.desenha(p); }); });
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}
