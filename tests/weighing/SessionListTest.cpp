/*
 * Tests of the weighing session list window, run through ListaFixture. Each test seeds rows with
 * SQL built by the helpers below and sends them in one db->exec batch. It then opens the list with
 * abreLista and checks the grid, the widgets, the watcher's captured messages or the database
 * after simulated clicks. Data and settings are written before abreLista because the window reads
 * them when it opens; tests that change settings later reset lista and open it again. The watcher
 * also answers dialogs for a test, through outraJanela and responderSim, so modal windows return
 * without a person.
 */
#include "ListaSupport.h"

#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "forms/dialogs/TCF_Login.h"
#include "weighing/GradePesagemDesossa.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"
#include "weighing/TF_PesagemDesossaImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using ::testing::_;
using ::testing::Return;

namespace {

// Compared exactly with the watcher's texts, including the space before the final "!". If the
// window's wording changes, this must change with it.
const QString kMensagemData = QStringLiteral("Data ordem não pode ser maior que a atual !");
// The trailing space belongs to the text the window shows and is part of the comparison.
const QString kNaoIniciada =
    QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ");

// A planning row of today on a line, with an optional activation letter.
QString planejamento(int id, int linha, const QString &operacao, const QString &situacao, const QString &historico)
{
    QString sql = QStringLiteral(
        "INSERT INTO norda_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, descricao, operacao,"
        " origem, prioridade, situacao, codigo_empresa, codigo_unidade_medida)"
        " VALUES (%1, %2, CURRENT_DATE, 'Planejamento %1', '%3', 'P', 0, '%4', 1, 'KG');")
                      .arg(id).arg(linha).arg(operacao, situacao);
    // A history letter adds one history row that reuses the planning id as its own id. The letter
    // serves as both situacao and tipo, and the row starts at 05:00 today. An empty letter writes
    // no history, which is the "no history" case used further down.
    if (!historico.isEmpty())
        sql += QStringLiteral("INSERT INTO norda_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp,"
                              " id_tabela_pcp, situacao, tipo, data_inicio)"
                              " VALUES (%1, %1, '%2', '%2', CURRENT_DATE + time '05:00');")
                   .arg(id).arg(historico);
    // Every statement ends in ';', so callers can concatenate several helpers into one exec.
    return sql;
}

// Builds an order of quantity 100, dated today, on company 1. An empty unit becomes SQL NULL and
// any other unit is quoted. The process is inserted unquoted, so the default "NULL" gives a null
// and "1" gives the number 1.
QString ordem(int id, int tabela, const QString &unidade, const QString &situacao = QStringLiteral("P"),
              const QString &processo = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO norda_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data,"
                          " quantidade, codigo_unidade_medida, situacao, sequencial_produto, id_procedencia, id_processo,"
                          " observacao)"
                          " VALUES (%1, %2, 1, CURRENT_DATE, 100, %3, '%4', 1, 1, %5, 'Observação %1');")
        .arg(id).arg(tabela)
        .arg(unidade.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + unidade + QLatin1Char('\''), situacao, processo);
}

// The weight is written with three decimals ('f', 3), so 10.5 becomes 10.500. The place is
// unquoted, and its default NULL means a weighing without a place. The weighing number equals its
// id.
QString pesagem(int id, int ordem, double peso, const QString &local = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                          " sequencial_produto, id_especie_gado, id_qualidade_carcaca, id_local_producao, tara_carretilha)"
                          " VALUES (%1, %1, %2, %3, 1, 1, 1, %4, 3.3);")
        .arg(id).arg(ordem).arg(peso, 0, 'f', 3).arg(local);
}

} // namespace

// Adds nothing to ListaFixture, which supplies lista, db, conn, watcher and the row-lookup helpers
// used below.
class SessionListTest : public ListaFixture {};

TEST_F(SessionListTest, OpensOnTheDefaultLineOfTodayWithThatLinesSettings)
{
    abreLista();
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Entrada Produção"));
    // The default line is 1. The date comes from the server clock (DataHoraServidor), not from the
    // workstation.
    EXPECT_EQ(lista->linha("ID_LINHA_PRODUCAO").toLongLong(), 1);
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), DataHoraServidor().date());
    // The default line has production steps: the first process is chosen and filters the orders.
    EXPECT_FALSE(lista->cmbProcessos->isHidden());
    // Process 1 is preselected. Order 1021 belongs to it, while 1051 (process 2) and 1991
    // (yesterday) stay out.
    EXPECT_EQ(lista->cmbProcessos->currentData().toLongLong(), 1);
    EXPECT_GE(linhaDaOrdem(1021), 0);
    EXPECT_EQ(linhaDaOrdem(1051), -1);       // process 2
    EXPECT_EQ(linhaDaOrdem(1991), -1);       // yesterday
    lista->cmbProcessos->setCurrentIndex(lista->cmbProcessos->findData(2));
    // setCurrentIndex does not emit activated, because Qt emits that signal only on user
    // interaction. The test emits it itself so the list filters again as it would after a real
    // choice.
    emit lista->cmbProcessos->activated(lista->cmbProcessos->currentIndex());
    EXPECT_GE(linhaDaOrdem(1051), 0);
    EXPECT_EQ(linhaDaOrdem(1021), -1);

    const auto oculta = [&](const char *campo) {
        // Maps a field name to its grid column through the model and asks the tree view whether
        // that column is hidden.
        return lista->cxGrid1->isColumnHidden(PesagemDesossaModel::coluna(QLatin1String(campo)));
    };
    EXPECT_FALSE(oculta("QUANTIDADE"));
    EXPECT_TRUE(oculta("CODIGO_UNIDADE_MEDIDA"));
    EXPECT_FALSE(oculta("DATA_ABATE"));
    EXPECT_FALSE(oculta("PLACA"));
    EXPECT_FALSE(oculta("ID_TABELA_PCP"));
    EXPECT_TRUE(oculta("SITUACAO_TABELA_PCP"));   // yield control is off in the demo plant
    EXPECT_TRUE(oculta("SITUACAO_OP"));
    EXPECT_TRUE(oculta("SITUACAO"));
    EXPECT_TRUE(lista->pnlFiltraSituacao->isHidden());
    EXPECT_TRUE(lista->B_EncerrarOP->isHidden());
    EXPECT_FALSE(lista->B_Encerra->isHidden());
    EXPECT_FALSE(lista->pnlParar->isHidden());    // the demo plant uses stop control
    EXPECT_TRUE(lista->b_detalhe->isHidden());
    EXPECT_TRUE(lista->btnIniciar->isEnabled());
    EXPECT_EQ(lista->cxGrid1DBBandedTableView1->grupos(), QStringList());

    // A kind "M" line without steps, planned quantity or raw-material units.
    escolheLinha(4);
    EXPECT_TRUE(lista->cmbProcessos->isHidden());
    EXPECT_TRUE(oculta("QUANTIDADE"));
    EXPECT_TRUE(oculta("CODIGO_UNIDADE_MEDIDA"));
    EXPECT_TRUE(oculta("DATA_ABATE"));
    EXPECT_GE(linhaDaOrdem(4011), 0);
    escolheLinha(3);   // raw material as product: the unit shows
    EXPECT_FALSE(oculta("CODIGO_UNIDADE_MEDIDA"));
    // Neither opening the list nor switching lines may show a message. On failure, every text seen
    // is printed, joined by "|".
    EXPECT_TRUE(watcher.vistos.isEmpty()) << watcher.textos().join("|").toStdString();
}

TEST_F(SessionListTest, OpensOnThePlantDayInPlantTimeWhateverTheWorkstationDate)
{
    // The plant's zone is the session's. Pick one where today is another day than on the
    // workstation (between UTC-12 and UTC+14 one of the two always is).
    QDate diaPlanta;
    // The Etc names invert the sign, so Etc/GMT+12 is UTC-12 and Etc/GMT-14 is UTC+14. Each try
    // sets the fixture connection's session zone and reads current_date back as ISO text.
    for (const char *zona : {"Etc/GMT+12", "Etc/GMT-14"}) {
        PQclear(PQexec(conn, QByteArray("SET TIME ZONE '") + zona + "'"));
        PGresult *r = PQexec(conn, "select current_date::text");
        diaPlanta = QDate::fromString(QString::fromLatin1(PQgetvalue(r, 0, 0)), Qt::ISODate);
        PQclear(r);
        if (diaPlanta != QDate::currentDate())
            break;
    }
    // If neither zone moved the day, the test cannot show that the workstation date is ignored, so
    // it stops here.
    ASSERT_NE(diaPlanta, QDate::currentDate());
    abreLista();
    // The list, opened after the zone change, takes its day from the session's current_date rather
    // than from QDate::currentDate().
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), diaPlanta);
    // The plant's day is not in the future.
    EXPECT_FALSE(watcher.textos().contains(kMensagemData)) << watcher.textos().join("|").toStdString();
}

TEST_F(SessionListTest, TomorrowIsRefusedAndTheFocusStaysOnTheDate)
{
    abreLista();
    ASSERT_GE(linhaDaOrdem(1021), 0);
    const QDate hoje = DataHoraServidor().date();
    // The calendar offers no day after today.
    EXPECT_EQ(lista->AdrockDateTimeEdit1->maximumDate(), hoje);
    lista->AdrockDateTimeEdit1->setDate(hoje.addDays(1));
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), hoje);
    EXPECT_TRUE(watcher.vistos.isEmpty());

    // A later day that reaches the field anyway (the limit lifted, as when the
    // workstation's clock runs ahead of the server's) is refused: the field goes
    // back to the day of the rows on screen, which stay, and the focus stays there.
    lista->AdrockDateTimeEdit1->setMaximumDate(hoje.addDays(7));
    lista->AdrockDateTimeEdit1->setFocus();
    lista->AdrockDateTimeEdit1->setDate(hoje.addDays(1));
    ASSERT_EQ(watcher.textos(), QStringList{kMensagemData});
    EXPECT_EQ(lista->focusWidget(), lista->AdrockDateTimeEdit1);
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), hoje);
    // After the refusal, the window sets the maximum back to today.
    EXPECT_EQ(lista->AdrockDateTimeEdit1->maximumDate(), hoje);
    EXPECT_GE(linhaDaOrdem(1021), 0);
    // Leaving the date or searching again finds nothing to refuse.
    QApplication::setActiveWindow(lista.get());
    lista->AdrockDateTimeEdit1->setFocus();
    lista->B_Localiza->setFocus();
    QTest::qWait(50);
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(watcher.textos().count(kMensagemData), 1);
    EXPECT_GE(linhaDaOrdem(1021), 0);
    // Yesterday is fine.
    lista->AdrockDateTimeEdit1->setDate(hoje.addDays(-1));
    EXPECT_EQ(watcher.textos().count(kMensagemData), 1);
    EXPECT_GE(linhaDaOrdem(1991), 0);
}

TEST_F(SessionListTest, ReportOfARefusedDayUsesTheDayOnScreen)
{
    // Order 1021 closed with weighings today: after a refused later day the
    // report still reads today's rows.
    db->exec("UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1021");
    abreLista();
    selecionaOrdem(1021);
    lista->AdrockDateTimeEdit1->setMaximumDate(DataHoraServidor().date().addDays(7));
    // Three days ahead gets past the widget limit, so the window's check refuses it.
    lista->AdrockDateTimeEdit1->setDate(DataHoraServidor().date().addDays(3));
    ASSERT_EQ(watcher.textos(), QStringList{kMensagemData});
    EXPECT_EQ(lista->ordem("ID_ORDEM_PRODUCAO").toLongLong(), 1021);
    TF_PesagemDesossaImpressao relatorio(lista.get());
    // The print dialog takes its parameters from the list. The date must be the one still on
    // screen, the server's today, not the refused day.
    EXPECT_EQ(relatorio.parametros().dataDesossa, DataHoraServidor().date());
    // abre returning true shows the report query runs with those parameters. fecha releases it
    // before the dialog goes out of scope.
    EXPECT_TRUE(relatorio.relatorio.abre(relatorio.parametros()));
    relatorio.relatorio.fecha();
}

TEST_F(SessionListTest, OpensMaximisedWithTheColoursNamedInTheLegend)
{
    abreLista();
    EXPECT_TRUE(lista->windowState() & Qt::WindowMaximized);
    // Yield control is off in the demo plant: pending (black), started (green), closed (grey).
    struct Caso { QLabel *rotulo; const char *texto; QColor cor; };
    // Each case pairs a legend label with its expected text and the colour the model uses for that
    // situation; the text is decoded as UTF-8.
    const Caso casos[] = {
        {lista->lblLegenda, "Pendente", PesagemDesossaModel::corPendente()},
        {lista->lblLegendaIniciada, "Iniciada", PesagemDesossaModel::corIniciada()},
        {lista->lblLegendaEncerrada, "Encerrada", PesagemDesossaModel::corEncerrada()},
    };
    for (const Caso &c : casos) {
        EXPECT_TRUE(c.rotulo->isVisible()) << c.texto;
        EXPECT_EQ(c.rotulo->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.rotulo->palette().color(QPalette::WindowText), c.cor) << c.texto;
    }
    // Each colour of the legend is the one its rows are drawn in.
    EXPECT_EQ(lista->cxGrid1DBBandedTableView1->corTexto(linhaDaOrdem(1041)), PesagemDesossaModel::corEncerrada());
    EXPECT_EQ(lista->cxGrid1DBBandedTableView1->corTexto(linhaDaOrdem(1021)), PesagemDesossaModel::corIniciada());
}

TEST_F(SessionListTest, TitleClickSortIsShownAndKeptOverRefreshes)
{
    abreLista();
    QTreeView *grade = lista->cxGrid1;
    QHeaderView *cabecalho = grade->header();
    const int coluna = PesagemDesossaModel::coluna("DESCRICAO_PRODUTO");
    // Reads the product description of every model row in display order, so it reflects whatever
    // sort is active.
    const auto mostradas = [&] {
        QStringList out;
        for (int r = 0; r < lista->cxGrid1DBBandedTableView1->rowCount(); ++r)
            out << lista->cxGrid1DBBandedTableView1->index(r, coluna).data().toString();
        return out;
    };
    ASSERT_GT(mostradas().size(), 2);
    const QStringList daConsulta = mostradas();
    QStringList crescente = daConsulta;
    std::sort(crescente.begin(), crescente.end());
    // If the query already returned the descriptions sorted, a click could not show any change.
    ASSERT_NE(daConsulta, crescente) << "the demo rows are already in that order";

    // The middle of the column's header section, 4 px above the header's bottom edge.
    // sectionViewportPosition already accounts for horizontal scrolling.
    const QPoint titulo(cabecalho->sectionViewportPosition(coluna) + cabecalho->sectionSize(coluna) / 2,
                        cabecalho->height() - 4);
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, titulo);
    // The expected order comes from QString's operator<, so the demo descriptions must sort the
    // same way under the grid's comparison.
    EXPECT_EQ(mostradas(), crescente);
    EXPECT_TRUE(cabecalho->isSortIndicatorShown());
    EXPECT_EQ(cabecalho->sortIndicatorSection(), coluna);

    // A refresh (the search, the station closing) keeps the order and its arrow.
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(mostradas(), crescente);
    EXPECT_EQ(cabecalho->sortIndicatorSection(), coluna);

    // A second click: descending, kept as well.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, titulo);
    QStringList decrescente = crescente;
    std::reverse(decrescente.begin(), decrescente.end());
    // Searching after the second click checks that the descending order survives a reload too.
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(mostradas(), decrescente);
    EXPECT_EQ(cabecalho->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(SessionListTest, CompanyWorkingByPlaceWithoutAPlaceForTheUserListsNothingAndOpensNoStation)
{
    // Turns on production by place and removes every place of the operator, matching the role name
    // without regard to case.
    db->exec("UPDATE norda_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1;"
             "DELETE FROM norda_pcp.local_producao_usuario WHERE lower(usuario) = lower('" + TestCluster::operatorRole() + "');");
    abreLista();
    // The message embeds the operator's role name and breaks its line with a carriage return. Only
    // the first message seen is compared.
    const QString esperado = QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário ")
                             + TestCluster::operatorRole()
                             + QStringLiteral(".\r Informe o Local de Produção nos Parâmetros para continuar !");
    ASSERT_FALSE(watcher.vistos.isEmpty());
    EXPECT_EQ(watcher.vistos.first().texto, esperado);
    EXPECT_TRUE(lista->UsandoLocalProducao);
    // -1 marks "no place". The query is never opened, so the grid has no rows and starting is
    // disabled.
    EXPECT_EQ(lista->LocalProducao, -1);
    EXPECT_FALSE(lista->Q_PesagemDesossa.isOpen());
    EXPECT_EQ(lista->cxGrid1DBBandedTableView1->linhas(), 0);
    EXPECT_FALSE(lista->btnIniciar->isEnabled());
    // Forcing the button on and clicking it shows that the start handler itself refuses, not
    // merely the disabled button.
    lista->btnIniciar->setEnabled(true);
    QTest::mouseClick(lista->btnIniciar, Qt::LeftButton);
    EXPECT_FALSE(watcher.viu(QStringLiteral("F_PesagemDesossaDetalhe")));
}

TEST_F(SessionListTest, PlaceOfTheUserNamesTheOriginAndFiltersTheWeighings)
{
    db->exec("UPDATE norda_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1;"
             + planejamento(9001, 1, "R", "I", "A") + ordem(90011, 9001, "UN", "P", "1") + ordem(90012, 9001, "UN", "P", "1")
             + pesagem(90001, 90011, 10, "1") + pesagem(90002, 90011, 10, "2") + pesagem(90003, 90011, 10)
             + pesagem(90004, 90012, 10, "2"));
    abreLista();
    EXPECT_EQ(lista->LocalProducao, 1);
    EXPECT_EQ(valorDaOrdem(90011, "DESCRICAO_LOCAL").toString(), QStringLiteral("1 - Sala de Desossa 1"));
    EXPECT_EQ(valorDaOrdem(90011, "PESADAS").toDouble(), 2);   // its own place and the one without place
    EXPECT_EQ(linhaDaOrdem(90012), -1);                        // weighed only at another place
}

TEST_F(SessionListTest, RailLineListsOnlyOperationR)
{
    db->exec(planejamento(9002, 2, "C", "I", "A") + ordem(90021, 9002, "KG") + planejamento(9003, 2, "R", "I", "A")
             + ordem(90031, 9003, "KG") + planejamento(9004, 1, "C", "I", "A") + ordem(90041, 9004, "KG", "P", "1"));
    abreLista();
    EXPECT_GE(linhaDaOrdem(90041), 0);   // other kinds list every operation
    escolheLinha(2);
    EXPECT_EQ(linhaDaOrdem(90021), -1);
    EXPECT_GE(linhaDaOrdem(90031), 0);
    EXPECT_GE(linhaDaOrdem(2011), 0);
    for (int r = 0; r < lista->Q_PesagemDesossa.recordCount(); ++r)
        EXPECT_EQ(lista->Q_PesagemDesossa.valueAt(r, lista->Q_PesagemDesossa.fieldIndex("OPERACAO")).toString(), "R");
}

TEST_F(SessionListTest, WeighedCountsPiecesExceptInKilograms)
{
    // 90051 is in UN with two weighings, 90052 in KG with 1010.5 and 20.25, and 90053 has no unit
    // and one weighing.
    db->exec(planejamento(9005, 1, "R", "I", "A") + ordem(90051, 9005, "UN", "P", "1") + ordem(90052, 9005, "KG", "P", "1")
             + ordem(90053, 9005, "", "P", "1") + pesagem(90011, 90051, 10.5) + pesagem(90012, 90051, 20.25)
             + pesagem(90013, 90052, 1010.5) + pesagem(90014, 90052, 20.25) + pesagem(90015, 90053, 7));
    abreLista();
    EXPECT_DOUBLE_EQ(valorDaOrdem(90051, "PESADAS").toDouble(), 2);
    // Kilograms sum the weights: 1010.5 + 20.25 = 1030.75. Other units count weighings, so 90051
    // gives 2.
    EXPECT_DOUBLE_EQ(valorDaOrdem(90052, "PESADAS").toDouble(), 1030.75);
    EXPECT_DOUBLE_EQ(valorDaOrdem(90053, "PESADAS").toDouble(), 1);   // no unit counts as "UN"
    // Shown as whole numbers with thousands separators, summed in the footer.
    PesagemDesossaModel *m = lista->cxGrid1DBBandedTableView1;
    const int realizada = PesagemDesossaModel::coluna("PESADAS");
    const QModelIndex kg = m->indiceDaLinha(linhaDaOrdem(90052)).siblingAtColumn(realizada);
    // The cell rounds 1030.75 to 1031 and formats it with the current locale's grouping, "1,031"
    // in English or "1.031" in Portuguese.
    EXPECT_EQ(m->data(kg).toString(), QLocale().toString(1031));
    // The footer sums the raw values of every loaded row and then rounds with qRound64. It is not
    // a sum of the rounded cells.
    double soma = 0;
    for (int r = 0; r < lista->Q_PesagemDesossa.recordCount(); ++r)
        soma += lista->Q_PesagemDesossa.valueAt(r, lista->Q_PesagemDesossa.fieldIndex("PESADAS")).toDouble();
    EXPECT_EQ(m->textoRodape(realizada), QLocale().toString(qRound64(soma)));
    // A text column has no footer total.
    EXPECT_EQ(m->textoRodape(PesagemDesossaModel::coluna("DESCRICAO_PRODUTO")), QString());
}

TEST_F(SessionListTest, KindILineGroupsByPlanningRowAndFiltersBySituation)
{
    abreLista();
    escolheLinha(3);
    EXPECT_FALSE(lista->pnlFiltraSituacao->isHidden());
    EXPECT_FALSE(lista->B_EncerrarOP->isHidden());
    // Defaults for this line kind: programmed is unticked, while started and closed are ticked.
    EXPECT_FALSE(lista->chkProgramada->isChecked());
    EXPECT_TRUE(lista->chkIniciado->isChecked());
    EXPECT_TRUE(lista->chkEncerrada->isChecked());
    // The planning id column is hidden here because the rows are grouped by planning row instead.
    EXPECT_TRUE(lista->cxGrid1->isColumnHidden(PesagemDesossaModel::coluna("ID_TABELA_PCP")));
    EXPECT_FALSE(lista->cxGrid1->isColumnHidden(PesagemDesossaModel::coluna("SITUACAO_OP")));
    // 301 programmed (not ticked), 302 active, 303 deactivated.
    EXPECT_EQ(linhaDaOrdem(3011), -1);
    EXPECT_GE(linhaDaOrdem(3021), 0);
    EXPECT_GE(linhaDaOrdem(3031), 0);
    EXPECT_EQ(valorDaOrdem(3021, "SITUACAO_OP").toString(), "Ativa");
    EXPECT_EQ(valorDaOrdem(3031, "SITUACAO_OP").toString(), "Desativada");
    PesagemDesossaModel *m = lista->cxGrid1DBBandedTableView1;
    EXPECT_TRUE(m->agrupado());
    // Group labels read "id - description - situation", with the situation in lower case.
    EXPECT_EQ(m->grupos(), (QStringList{"302 - Industrializados - ativa", "303 - Industrializados - desativada"}));
    // On a grouped line the model's top-level rows are the groups, and each one must come
    // expanded.
    for (int g = 0; g < m->rowCount(); ++g)
        EXPECT_TRUE(lista->cxGrid1->isExpanded(m->index(g, 0)));

    // The deactivated planning row 303 counts as closed. Unticking closed leaves only the two
    // orders of 302.
    QTest::mouseClick(lista->chkEncerrada, Qt::LeftButton);
    EXPECT_EQ(ordensListadas(), (QStringList{"3021", "3022"}));
    // Ticking programmed brings 3011 back as "Programada". 3031 stays out because closed is still
    // unticked.
    QTest::mouseClick(lista->chkProgramada, Qt::LeftButton);
    EXPECT_GE(linhaDaOrdem(3011), 0);
    EXPECT_EQ(valorDaOrdem(3011, "SITUACAO_OP").toString(), "Programada");
    EXPECT_EQ(linhaDaOrdem(3031), -1);
}

TEST_F(SessionListTest, DerivedSituationsFollowTheActivationHistory)
{
    // Each case gives the planning situation letter, the history letter (empty for none) and the
    // two texts expected. History A or E makes the order "Ativa". S makes it "Desativada" and
    // shows the planning row as "Programada" even when its letter is I. The unknown X falls back
    // to the letter's own text.
    struct Caso { int tabela; QString situacao; QString historico; QString situacaoPcp; QString situacaoOp; };
    const QList<Caso> casos = {
        {9101, "I", "", "Iniciada", "Iniciada"},        // no history: the package's own text in both
        {9102, "P", "", "Programada", "Programada"},
        {9103, "C", "", "Concluída", "Concluída"},
        {9104, "I", "A", "Iniciada", "Ativa"},
        {9105, "I", "E", "Iniciada", "Ativa"},
        {9106, "I", "S", "Programada", "Desativada"},
        {9107, "P", "S", "Programada", "Desativada"},
        {9108, "P", "X", "Programada", "Programada"},
    };
    QString sql;
    for (const Caso &c : casos)
        sql += planejamento(c.tabela, 1, "R", c.situacao, c.historico) + ordem(c.tabela * 10, c.tabela, "KG", "P", "1");
    db->exec(sql);
    abreLista();
    for (const Caso &c : casos) {
        EXPECT_EQ(valorDaOrdem(c.tabela * 10, "SITUACAO_TABELA_PCP").toString(), c.situacaoPcp) << c.tabela;
        EXPECT_EQ(valorDaOrdem(c.tabela * 10, "SITUACAO_OP").toString(), c.situacaoOp) << c.tabela;
        // The window's lookup for one planning row must give the same text as the column.
        EXPECT_EQ(lista->SituacaoTabelaPcpAtual(c.tabela), c.situacaoPcp) << c.tabela;
    }
}

TEST_F(SessionListTest, RowColoursFollowTheOrderAndPlanningSituation)
{
    // 9201 is programmed with a pending order and a closed one. 9202 is started with an active
    // history. 9203 is concluded.
    db->exec(planejamento(9201, 1, "R", "P", "") + ordem(92011, 9201, "KG", "P", "1") + ordem(92012, 9201, "KG", "A", "1")
             + planejamento(9202, 1, "R", "I", "A") + ordem(92021, 9202, "KG", "P", "1")
             + planejamento(9203, 1, "R", "C", "") + ordem(92031, 9203, "KG", "P", "1"));
    abreLista();
    PesagemDesossaModel *m = lista->cxGrid1DBBandedTableView1;
    const auto cor = [&](int ordemId) {
        // The row's foreground colour, read at the index indiceDaLinha gives for the query row.
        return m->data(m->indiceDaLinha(linhaDaOrdem(ordemId)), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(cor(92011), QColor(Qt::black));
    EXPECT_EQ(cor(92012), QColor(128, 128, 128));
    EXPECT_EQ(cor(92021), QColor(0, 128, 0));
    // A pending order on a concluded planning row gets no colour of its own, which is an invalid
    // QColor, so the view uses its palette.
    EXPECT_FALSE(cor(92031).isValid());
    // The focused row: white on dark blue.
    EXPECT_EQ(lista->cxGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(lista->cxGrid1->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    // With yield control every pending order is black and the planning situation shows.
    db->exec("UPDATE norda.config_norda SET utiliza_rendimento = 1");
    // The setting is read on opening, so the window is destroyed and built again. m must be
    // fetched again because the old model went away with the old window.
    lista.reset();
    abreLista();
    m = lista->cxGrid1DBBandedTableView1;
    EXPECT_EQ(cor(92021), QColor(Qt::black));
    // With yield control the manual close button is hidden.
    EXPECT_TRUE(lista->B_Encerra->isHidden());
    EXPECT_FALSE(lista->cxGrid1->isColumnHidden(PesagemDesossaModel::coluna("SITUACAO_TABELA_PCP")));
}

TEST_F(SessionListTest, PrintIsEnabledOnlyOnClosedOrdersAndTheMemoFollowsTheRow)
{
    abreLista();
    ASSERT_GT(lista->Q_PesagemDesossa.recordCount(), 1);
    bool viuA = false, viuP = false;
    for (int r = 0; r < lista->Q_PesagemDesossa.recordCount(); ++r) {
        // The window's own selecionaOrdem takes a query row index here; the fixture's
        // selecionaOrdem, used elsewhere, takes an order id.
        lista->selecionaOrdem(r);
        const QString situacao = lista->ordem("SITUACAO").toString();
        viuA |= situacao == "A";
        viuP |= situacao == "P";
        EXPECT_EQ(lista->b_imprime->isEnabled(), situacao == "A") << r;
        EXPECT_EQ(lista->DBMemo1->toPlainText(), lista->ordem("OBSERVACAO_ORDEM_PRODUCAO").toString());
    }
    // Without both a closed and a pending order among the demo rows, the loop would test only one
    // branch.
    EXPECT_TRUE(viuA && viuP);
}

TEST_F(SessionListTest, OpeningTheStationIsRefusedForOrdersNotStarted)
{
    db->exec(planejamento(9301, 1, "R", "P", "") + ordem(93011, 9301, "KG", "P", "1"));
    abreLista();
    selecionaOrdem(93011);
    QTest::mouseClick(lista->btnIniciar, Qt::LeftButton);
    EXPECT_EQ(watcher.textos(), QStringList{kNaoIniciada});
    EXPECT_FALSE(watcher.viu(QStringLiteral("F_PesagemDesossaDetalhe")));
    // The station pointer stays null because no station was created.
    EXPECT_TRUE(F_PesagemDesossaDetalhe.isNull());
    EXPECT_TRUE(lista->Q_PesagemDesossa.isOpen());   // searched again afterwards
}

TEST_F(SessionListTest, StartedOrderOpensTheStationWithTheListsContextAndRefreshesAfterwards)
{
    abreLista();
    selecionaOrdem(1021);
    TF_PesagemDesossaDetalhe::Contexto visto;
    // Runs for each dialog the watcher sees. For the station, it copies the context and inserts a
    // 5 kg weighing while the station is open. It then rejects the dialog so the modal run
    // returns.
    watcher.outraJanela = [&](QDialog *d) {
        if (auto *estacao = qobject_cast<TF_PesagemDesossaDetalhe *>(d)) {
            visto = estacao->contexto();
            db->exec(pesagem(93101, 1021, 5));   // weighed while the station was open
        }
        d->reject();
    };
    const double antes = valorDaOrdem(1021, "PESADAS").toDouble();
    // The centre of the planning id cell of the current row. One click and then a double click
    // there open the station from the grid.
    const QPoint ponto = lista->cxGrid1->visualRect(lista->cxGrid1->currentIndex().siblingAtColumn(
        PesagemDesossaModel::coluna("ID_TABELA_PCP"))).center();
    QTest::mouseClick(lista->cxGrid1->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->cxGrid1->viewport(), Qt::LeftButton, {}, ponto);
    ASSERT_TRUE(watcher.viu(QStringLiteral("F_PesagemDesossaDetalhe"))) << watcher.textos().join("|").toStdString();
    EXPECT_EQ(visto.idOrdemProducao.toLongLong(), 1021);
    EXPECT_EQ(visto.idTabelaPcp.toLongLong(), 102);
    EXPECT_EQ(visto.idLinhaProducao.toLongLong(), 1);
    EXPECT_EQ(visto.idProcesso.toLongLong(), 1);
    EXPECT_EQ(visto.dataDesossa, DataHoraServidor().date());
    // 0 here, where the demo company does not work by place; the by-place test with no place for
    // the user gets -1.
    EXPECT_EQ(visto.localProducao, 0);
    EXPECT_EQ(visto.nomeTerminal, lista->NomeTerminal);
    EXPECT_TRUE(F_PesagemDesossaDetalhe.isNull());   // released after the run
    // The list searches again once the station closes, so the weighing written meanwhile is
    // counted.
    EXPECT_DOUBLE_EQ(valorDaOrdem(1021, "PESADAS").toDouble(), antes + 5);
    // The order that was opened is still the selected one, in the grid as well.
    EXPECT_EQ(lista->ordem("ID_ORDEM_PRODUCAO").toLongLong(), 1021);
    // linhaQuery maps the grid's current index back to a query row, which must still be 1021's
    // after the reload.
    EXPECT_EQ(lista->cxGrid1DBBandedTableView1->linhaQuery(lista->cxGrid1->currentIndex()), linhaDaOrdem(1021));
    // If 1021 were row 0, a selection that fell back to the first row would pass the checks above
    // by accident.
    ASSERT_NE(linhaDaOrdem(1021), 0) << "the order must not be the first row for this check";
}

TEST_F(SessionListTest, ManualCloseLogsAndClosesPendingOrdersOnly)
{
    abreLista();
    // Counts every log row; the test compares the count before and after each click.
    const auto logs = [&] { return db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa_log").toInt(); };
    const int antes = logs();

    // An order already closed: the message, and nothing written.
    selecionaOrdem(1041);
    QTest::mouseClick(lista->B_Encerra, Qt::LeftButton);
    // The release is requested even when the order turns out to be closed already.
    EXPECT_EQ(lista->pedidosLiberacao, 1);
    EXPECT_EQ(watcher.textos(), QStringList{"Ordem Já Encerrada ou Finalizada Automaticamente!"});
    EXPECT_TRUE(watcher.viu(QStringLiteral("F_MensagemPadrao")));
    EXPECT_EQ(logs(), antes);

    // No release: nothing happens.
    lista->liberar = false;
    selecionaOrdem(1021);
    QTest::mouseClick(lista->B_Encerra, Qt::LeftButton);
    EXPECT_EQ(logs(), antes);
    EXPECT_EQ(db->scalar("SELECT situacao FROM norda_pcp.ordem_producao WHERE id_ordem_producao = 1021").toString(), "P");

    // Released: the log row and the new status.
    lista->liberar = true;
    QTest::mouseClick(lista->B_Encerra, Qt::LeftButton);
    EXPECT_EQ(logs(), antes + 1);
    EXPECT_EQ(db->scalar("SELECT situacao FROM norda_pcp.ordem_producao WHERE id_ordem_producao = 1021").toString(), "A");
    // The description records the previous situation, followed by a space. The log also holds the
    // user, liberacao 0 and weighing id 0.
    EXPECT_EQ(db->scalar("SELECT descricao || '|' || username || '|' || liberacao || '|' || id_pesagem_desossa"
                         " FROM norda_pec.pesagem_desossa_log WHERE id_ordem_producao = 1021"
                         "   AND descricao LIKE 'ENCERRAMENTO MANUAL%'").toString(),
              "ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P |" + TestCluster::operatorRole() + "|0|0");
    // The closed-order message from the start is the only one; a successful close adds none.
    EXPECT_EQ(watcher.vistos.size(), 1);
    // The list shows the order closed, still selected, and it can be printed now.
    EXPECT_EQ(valorDaOrdem(1021, "SITUACAO").toString(), "A");
    EXPECT_EQ(lista->ordem("ID_ORDEM_PRODUCAO").toLongLong(), 1021);
    EXPECT_TRUE(lista->b_imprime->isEnabled());
}

TEST_F(SessionListTest, ManualCloseAsksTheSupervisorsLogin)
{
    abreLista();
    // With loginReal set, the release goes through the real login dialog, which the handler below
    // fills in.
    lista->loginReal = true;
    selecionaOrdem(1021);
    QString senha = QStringLiteral("errada");
    watcher.outraJanela = [&](QDialog *d) {
        auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(d);
        // An ASSERT inside the lambda ends only the lambda, not the test.
        ASSERT_NE(login, nullptr) << d->objectName().toStdString();
        login->Edit1->setText(TestCluster::supervisorRole());
        login->Edit2->setText(senha);
        // Pressing OK through its handler checks the typed supervisor role and password.
        login->B_OkClick();
    };
    const auto situacao = [&] {
        return db->scalar("SELECT situacao FROM norda_pcp.ordem_producao WHERE id_ordem_producao = 1021").toString();
    };
    QTest::mouseClick(lista->B_Encerra, Qt::LeftButton);
    EXPECT_EQ(situacao(), "P");   // a wrong password releases nothing
    senha = TestCluster::password(TestCluster::supervisorRole());
    QTest::mouseClick(lista->B_Encerra, Qt::LeftButton);
    EXPECT_EQ(situacao(), "A");
    // One release request per click, whether the password was wrong or right.
    EXPECT_EQ(lista->pedidosLiberacao, 2);
}

TEST_F(SessionListTest, FinishingAnOrdersEntryWritesTheActivationHistory)
{
    abreLista();
    escolheLinha(3);
    selecionaOrdem(3021);
    const auto historico = [&] {
        // Lists the history as "situation[:reason]" in id order; coalesce drops the colon when
        // there is no reason, as in "A,S:Produção Finalizada".
        return db->scalar("SELECT string_agg(situacao || coalesce(':' || motivo, ''), ','"
                          " ORDER BY id_historico_horas_tabela_pcp) FROM norda_pcp.historico_horas_tabela_pcp"
                          " WHERE id_tabela_pcp = 302").toString();
    };
    ASSERT_EQ(historico(), "A");

    // Answers No to the confirmation, so the history must not change.
    watcher.responderSim = false;
    QTest::mouseClick(lista->B_EncerrarOP, Qt::LeftButton);
    EXPECT_EQ(watcher.textos(), QStringList{"Deseja desativar a Entrada da Produção da O.P. 302 ? "});
    EXPECT_EQ(historico(), "A");

    watcher.responderSim = true;
    QTest::mouseClick(lista->B_EncerrarOP, Qt::LeftButton);
    EXPECT_EQ(historico(), "A,S:Produção Finalizada");
    EXPECT_EQ(valorDaOrdem(3021, "SITUACAO_OP").toString(), "Desativada");   // searched again
    // Visible from another session: the change was committed.
    PGconn *outra = db->connect(TestCluster::ownerRole());
    PGresult *r = PQexec(outra, "SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 302");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "2");
    PQclear(r);
    PQfinish(outra);
}

TEST_F(SessionListTest, FinishingIsRefusedForStaleOrNotStartedRows)
{
    abreLista();
    escolheLinha(3);
    // Another program deactivated the row after the list read it.
    selecionaOrdem(3021);
    // Acts as another program after the list read 302 as active: it ends the active history row at
    // 06:00, adds an S row and sets the planning row back to P.
    db->exec("UPDATE norda_pcp.historico_horas_tabela_pcp SET data_fim = CURRENT_DATE + time '06:00' WHERE id_tabela_pcp = 302;"
             "INSERT INTO norda_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao,"
             " tipo, data_inicio) VALUES (9401, 302, 'S', 'E', CURRENT_DATE + time '06:00');"
             "UPDATE norda_pcp.tabela_pcp SET situacao = 'P' WHERE id_tabela_pcp = 302");
    QTest::mouseClick(lista->B_EncerrarOP, Qt::LeftButton);
    // The stale-row warning is the second message seen.
    ASSERT_EQ(watcher.vistos.size(), 2);
    EXPECT_EQ(watcher.vistos[1].texto,
              "Atenção!A OP 302 pode ter sido alterada por outro programa e não está com a situação correta!"
              " Para prosseguir é necessário atualizar a tela.");
    // Still two rows, the original A and the inserted 9401, so nothing was written.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 302").toInt(), 2);

    // A programmed row, read fresh: refused.
    QTest::mouseClick(lista->chkProgramada, Qt::LeftButton);
    selecionaOrdem(3011);
    QTest::mouseClick(lista->B_EncerrarOP, Qt::LeftButton);
    EXPECT_EQ(watcher.vistos.last().texto, "Atenção! A O. P. 301 não esta iniciada. Por favor, verifique!");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 301").toInt(), 0);
}

TEST_F(SessionListTest, TerminalControlListsOnlyOrdersOfThisWorkstation)
{
    abreLista();
    // The terminal name is taken from a first opening. That window is then destroyed so the next
    // one reads the new parameters.
    const QString terminal = lista->NomeTerminal;
    lista.reset();
    // This workstation gets scale 9501 with three decimals, and a second scale belongs to another
    // station. 1021 is tied to this scale, 1022 to the other one, and 1023 to none, so both of the
    // last two must stay out.
    db->exec("UPDATE norda_pcp.parametros SET controla_producao_terminal = 1 WHERE codigo_empresa = 1;"
             "DELETE FROM norda_pcp.parametro_balanca WHERE estacao = '" + terminal + "';"
             "INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias, numero_decimais)"
             " VALUES (9501, 1, '" + terminal + "', 'Balança da desossa', 3), (9502, 1, 'OUTRA', 'Outra', 2);"
             "INSERT INTO norda_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) VALUES (1021, 9501), (1022, 9502);");
    abreLista();
    EXPECT_GE(linhaDaOrdem(1021), 0);
    EXPECT_EQ(linhaDaOrdem(1022), -1);
    EXPECT_EQ(linhaDaOrdem(1023), -1);
    EXPECT_FALSE(lista->txtTerminal->isHidden());
    EXPECT_EQ(lista->txtTerminal->text(), "Balança da desossa");
    EXPECT_TRUE(lista->parametro_balanca);
    EXPECT_EQ(lista->numero_decimais, 3);
    EXPECT_EQ(lista->AliasTerminal, "Balança da desossa");
}

TEST_F(SessionListTest, StopButtonsDriveTheStopControl)
{
    ControleParadaMock *mock = nullptr;
    ControleParadaProducao::setFactory([&](QWidget *) {
        auto m = std::make_unique<ControleParadaMock>();
        mock = m.get();
        EXPECT_CALL(*mock, atualizaLinhaProducao(1));
        EXPECT_CALL(*mock, gerenciarParada(ControleParadaProducao::Programa::EntradaProducao, 1));
        return m;
    });
    abreLista();
    ASSERT_NE(mock, nullptr);
    EXPECT_EQ(F_ControleParadaProducao, mock);
    ::testing::Mock::VerifyAndClearExpectations(mock);

    selecionaOrdem(1031);
    {
        ::testing::InSequence s;
        // InSequence requires the planning id of order 1031 (103) to be set before the stop is
        // activated.
        EXPECT_CALL(*mock, setIdTabelaPCP(103));
        EXPECT_CALL(*mock, ativaParadaProducao());
    }
    QTest::mouseClick(lista->btnParar, Qt::LeftButton);
    ::testing::Mock::VerifyAndClearExpectations(mock);

    // Switching lines passes the new line id to the stop control.
    EXPECT_CALL(*mock, atualizaLinhaProducao(3));
    escolheLinha(3);
    ::testing::Mock::VerifyAndClearExpectations(mock);
    lista.reset();
    // Destroying the list clears the global pointer, so it does not point at the mock after the
    // mock is gone.
    EXPECT_EQ(F_ControleParadaProducao, nullptr);
}

TEST_F(SessionListTest, WithoutStopControlTheStopPanelIsHidden)
{
    // Turns stop control off for every company row in the parameters table.
    db->exec("UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0");
    abreLista();
    EXPECT_TRUE(lista->pnlParar->isHidden());
}
