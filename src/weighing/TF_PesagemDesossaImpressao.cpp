/*
 * A print dialog for the deboning weighing report. It offers analytic or synthetic output and a
 * break by carcass quality. The preview and print events both run Imprime, which opens
 * RelatorioPesagemDesossa with parameters taken partly from the parent list and partly from this
 * dialog. It then prints to the chosen printer or shows a preview, and a scope guard closes the
 * report on every way out.
 */
#include "TF_PesagemDesossaImpressao.h"

#include "TF_PesagemDesossa.h"

#include "data/ModuleError.h"
#include "data/SilentAbort.h"
#include "forms/base/TF_Preview.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(TF_PesagemDesossa *lista)
    : TF_Print_Form5(lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    auto *layout = new QVBoxLayout(clientArea());
    RadioGroup1 = new QGroupBox(tr("Tipo de Impressão do Relatório"), clientArea());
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
    ckBoxQuebra = new QCheckBox(tr("Fazer Quebra Pela Qualidade da Carcaça"), clientArea());
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    layout->addWidget(ckBoxQuebra);

    // One handler serves both buttons; the sender tells them apart.
    const auto imprime = [this](QObject *sender) { Imprime(sender == B_Imprime); };
    // The sender is B_Imprime for printing; any other sender means preview.
    EventoVisualizaFilho = imprime;
    EventoImprimeFilho = imprime;
}

int TF_PesagemDesossaImpressao::itemIndex() const
{
    // 0 is analytic and 1 is synthetic, which parametros turns into the sintetico flag.
    return rbSintetico->isChecked() ? 1 : 0;
}

// Company, production order and date are read from the parent list when printing, so they reflect
// whatever that list shows at that moment.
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

// A PDF output counts only when it has a file name; any other output needs a valid printer with a
// name.
bool TF_PesagemDesossaImpressao::temImpressora(const QPrinter &printer)
{
    // Without any printer Qt falls back to a PDF writer with no file to write.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

void TF_PesagemDesossaImpressao::Imprime(bool porImpressora)
{
    // The destructor closes the report on every exit: a normal return, SilentAbort, ModuleError,
    // or the end of the preview.
    struct Fim {
        TF_PesagemDesossaImpressao *f;
        ~Fim() { f->relatorio.fecha(); }
    } fim{this};

    // An empty report shows the message and then throws SilentAbort to end the action without a
    // further error.
    if (!relatorio.abre(parametros())) {
        MostraMensagemPadrao(tr("Não há nada a ser impresso!!!"), 12, false);
        throw SilentAbort();
    }
    TReport &r = relatorio.relatorio();
    if (porImpressora) {
        // The printer chosen in the print setup (the default one unless changed), or a file.
        QPrinter *printer = PrintDialog1()->printer();
        if (!temImpressora(*printer))
            throw ModuleError(tr("Nenhuma impressora disponível para imprimir o relatório."));
        r.print(*printer);
        return;
    }
    // Without a printer request the report opens in a preview owned by this dialog.
    TF_Preview preview(this);
    preview.Execute(&r);
}
