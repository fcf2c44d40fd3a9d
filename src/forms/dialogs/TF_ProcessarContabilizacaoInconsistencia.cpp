/*
 * Lists the accounting inconsistencies in a read-only grid and prints them as an A4 report. The
 * constructor sets the query text, the grid captions, the layout and the report bands, but opens
 * nothing: abreConsulta opens Q_Inconsistencia, shows and orders six columns and sets the row
 * count. The report reads the same query, so printing shows whatever abreConsulta loaded.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "data/CommonRoutines.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), model(&Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    onClick(B_Imprime, [this] { B_ImprimeClick(); });

    // The grid shows DESCRICAO, the error text cut to 250 characters, while the report prints the
    // whole DESCRICAO_ERRO.
    Q_Inconsistencia.sql() << QStringLiteral("SELECT I.*, substr(I.DESCRICAO_ERRO, 1, 250) DESCRICAO")
                           << QStringLiteral("  FROM NORDA_FIS.INCONSISTENCIA_CONTABILIZACAO I")
                           << QStringLiteral(" ORDER BY I.DATA, I.ESPECIE");
    model.setCaption(QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"));
    model.setCaption(QStringLiteral("DATA"), tr("Data"));
    model.setCaption(QStringLiteral("CHAVE"), tr("Chave"));
    model.setCaption(QStringLiteral("ESPECIE"), tr("Espécie"));
    model.setCaption(QStringLiteral("DOCUMENTO"), tr("Documento"));
    model.setCaption(QStringLiteral("DESCRICAO"), tr("Descrição"));

    DBGrid1 = new QTableView(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    L_Total = new QLabel(clientArea());
    L_Total->setObjectName(QStringLiteral("L_Total"));
    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(DBGrid1, 1);
    v->addWidget(L_Total);
    resize(900, 500);

    const QVariant empresa = EmpresaAtual();
    // A null current company is looked up as company 0.
    sEmpresaContabil = NomeEmpresa(empresa.isNull() ? 0 : empresa.toDouble());
    const QString hoje = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    // The period runs from the server's date to the same date, written as dd/MM/yyyy.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;

    // The report: A4, title, company and period, the rows, emission and page.
    Relatorio.title = tr("Relação Inconsistências Contabilização");
    Relatorio.setDataSource(&Q_Inconsistencia);
    const double w = Relatorio.printableWidth();
    // Height 20 fits the title at 0, the two lines at 9 and 14, and the rule at 19.5.
    Relatorio.pageHeader.height = 20;
    Relatorio.pageHeader.label({0, 0, w, 8}, Relatorio.title, Qt::AlignCenter, 13, true)
        .label({0, 9, 20, 5}, tr("Empresa:"), Qt::AlignLeft | Qt::AlignVCenter, 0, true)
        .expression({20, 9, w - 20, 5}, [this] { return sEmpresaContabil; })
        .label({0, 14, 20, 5}, tr("Período:"), Qt::AlignLeft | Qt::AlignVCenter, 0, true)
        .expression({20, 14, w - 20, 5}, [this] { return sPeriodoContabil; })
        .line(0, 19.5, w);
    Relatorio.addColumn(tr("Empresa"), QStringLiteral("CODIGO_EMPRESA"), 17, TReport::Format::integer());
    Relatorio.addColumn(tr("Espécie"), QStringLiteral("ESPECIE"), 25);
    Relatorio.addColumn(tr("Documento"), QStringLiteral("DOCUMENTO"), 25);
    // The description takes the width the other five columns leave (17+25+25+20+30 = 117); with w
    // = 190 it gets 73.
    Relatorio.addColumn(tr("Descrição"), QStringLiteral("DESCRICAO_ERRO"), w - 17 - 25 - 25 - 20 - 30,
                        TReport::Format::text(), Qt::AlignLeft | Qt::AlignTop, true);
    Relatorio.addColumn(tr("Data"), QStringLiteral("DATA"), 20, TReport::Format::date());
    Relatorio.addColumn(tr("Chave"), QStringLiteral("CHAVE"), 30);
    Relatorio.pageFooter.height = 7;
    Relatorio.pageFooter.line(0, 0.5, w)
        .label({0, 1, 80, 5}, tr("Norda - Sistemas Corporativos - RB"))
        .system({80, 1, 60, 5}, TReport::System::PrintDateTime, tr("Emissão:") + QLatin1Char(' '), Qt::AlignCenter)
        .system({w - 40, 1, 40, 5}, TReport::System::PageNumber, tr("Pag.:") + QLatin1Char(' '), Qt::AlignRight);
}

void TF_ProcessarContabilizacaoInconsistencia::abreConsulta()
{
    Q_Inconsistencia.open();
    model.refresh();
    const QStringList shown{QStringLiteral("codigo_empresa"), QStringLiteral("data"), QStringLiteral("chave"),
                            QStringLiteral("especie"), QStringLiteral("documento"), QStringLiteral("descricao")};
    // Names are compared in lower case, so any field outside the six listed ones is hidden,
    // whatever its case.
    for (int c = 0; c < model.columnCount(); ++c)
        DBGrid1->setColumnHidden(c, !shown.contains(model.fieldName(c).toLower()));
    // Grid order: Empresa, Data, Chave, Espécie, Documento, Descrição.
    QHeaderView *h = DBGrid1->horizontalHeader();
    // Each wanted field is moved into visual slot i in turn, which yields the order shown above;
    // fields the query lacks are skipped.
    for (int i = 0; i < shown.size(); ++i) {
        const int logical = model.fieldColumn(shown[i]);
        if (logical >= 0)
            h->moveSection(h->visualIndex(logical), i);
    }
    DBGrid1->resizeColumnsToContents();
    // The total counts every row of the query, not only the visible columns.
    L_Total->setText(tr("Total:") + QLatin1Char(' ') + QString::number(Q_Inconsistencia.recordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio.print();
}
