/*
 * Tests the global search dialogs against a five-row product table created in SetUp. Each test
 * first registers a whenModal handler, then calls the dialog's Open. While Open is running, the
 * handler drives the dialog by typing, clicking or pressing keys, and records what it sees. After
 * Open returns, the test checks the returned value and the SQL lines held in the dialog's Query.
 * The report variant gets its settings from a TParametrosPesquisa, returns a list of values, and
 * adds tick boxes and a filter on an active/inactive column.
 */
#include "FormTestUtil.h"
#include "support/ModuleFixture.h"

#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "forms/dialogs/TF_PesquisaGlobal.h"
#include "forms/dialogs/TF_PesquisaGlobal2.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "forms/dialogs/TF_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// SetUp adds five products, three of whose descriptions start with Costela (codes 10, 11 and 14).
// Picanha D'Ouro, with its embedded quote, is what the quoting test searches for.
class SearchTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        db->exec("CREATE TABLE norda.teste_produto (codigo integer PRIMARY KEY, descricao varchar(60));"
                 "INSERT INTO norda.teste_produto VALUES (10, 'Costela Ripa'), (11, 'Costela Minga'),"
                 " (12, 'Picanha D''Ouro'), (13, 'Paleta'), (14, 'Costela Janela');"
                 "GRANT SELECT ON norda.teste_produto TO norda_user;");
    }
    // The third column carries the row's ctid as text under the title ROWID. The column test
    // expects that column to be present in the grid but hidden, and absent from the field list.
    const QString sql = QStringLiteral(
        "SELECT codigo \"Código\", descricao \"Descrição\", ctid::text ROWID FROM norda.teste_produto");
    ModalWatchdog watchdog;

    // Counts the statement lines that begin with the given prefix, such as "WHERE " or "ORDER BY
    // ". A repeated search that appended a second condition would make the count 2.
    static int linesStartingWith(const QStringList &lines, const QString &start)
    {
        int n = 0;
        for (const QString &l : lines)
            n += l.startsWith(start) ? 1 : 0;
        return n;
    }
};

// Only Picanha D'Ouro contains D'OU, so Return finds one row and the dialog accepts at once. Open
// then yields column 1 of that row, the code 12.
TEST_F(SearchTest, OneRowFoundClosesWithItsValueAndAQuoteIsJustAValue)
{
    TF_PesquisaGlobal5 *dlg = F_PesquisaGlobal5;
    QStringList statement;
    whenModal([&](QWidget *) {
        EXPECT_EQ(dlg->focusWidget(), dlg->Word_Search);
        EXPECT_FALSE(dlg->B_Localiza->isEnabled());
        QTest::keyClicks(dlg->Word_Search, "d'ou");
        EXPECT_TRUE(dlg->B_Localiza->isEnabled());
        // This is captured while the dialog is open. It shows that the caller's SELECT is wrapped
        // as a subquery, whose first line is "SELECT * FROM (".
        statement = dlg->Query.sql();
        QTest::keyClick(dlg->Word_Search, Qt::Key_Return);   // one row: accepted at once
    });
    const QVariant v = dlg->Open(sql, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(v.toLongLong(), 12);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->Query.isOpen());
    // The value never became part of the statement.
    EXPECT_FALSE(dlg->Query.sql().join("\n").contains("OU"));
    // The typed text is upper-cased and wrapped in % for the default operator 3 (Contendo), and it
    // is passed only as the bound parameter.
    EXPECT_EQ(dlg->Query.param("PESQUISA_VALOR").toString(), "%D'OU%");
    EXPECT_EQ(statement.first(), "SELECT * FROM (");
}

// Open is called with result field 2 (Descrição), default field 2 and operator 1 (Iniciado).
// Costela matches codes 10, 11 and 14, and the second row in that order is 11, Costela Minga.
TEST_F(SearchTest, SearchingTwiceKeepsOneConditionAndRowidIsNeverShown)
{
    TF_PesquisaGlobal5 *dlg = F_PesquisaGlobal5;
    QStringList columns;
    QList<bool> hidden;
    int rowsAfterFirst = 0, rowsAfterSecond = 0, whereLines = 0;
    whenModal([&](QWidget *) {
        for (int i = 0; i < dlg->ComboBox1->count(); ++i)
            columns << dlg->ComboBox1->itemText(i);
        for (int c = 0; c < dlg->model.columnCount(); ++c)
            hidden << dlg->DBGrid1->isColumnHidden(c);
        EXPECT_EQ(dlg->ComboBox2->currentText(), "Iniciado");
        QTest::keyClicks(dlg->Word_Search, "costela");
        QTest::mouseClick(dlg->B_Localiza, Qt::LeftButton);
        rowsAfterFirst = dlg->model.rowCount();
        dlg->Word_Search->clear();
        // The trailing space is dropped and the text is upper-cased, so F3 finds the same three
        // rows. The old condition is replaced rather than added to.
        QTest::keyClicks(dlg->Word_Search, "COSTELA ");   // trimmed
        QTest::keyClick(dlg->Word_Search, Qt::Key_F3);
        rowsAfterSecond = dlg->model.rowCount();
        whereLines = linesStartingWith(dlg->Query.sql(), "WHERE ");
        EXPECT_EQ(dlg->Query.sql().filter("/* Clausula WHERE */").size(), 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->DBGrid1->currentIndex().row(), 0);
        // Down to the second row and Enter: that row's value.
        dlg->DBGrid1->setFocus();
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Down);
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
    });
    const QVariant v = dlg->Open(sql, 2, 2, 1, pgWordSearch, "Código");
    EXPECT_EQ(columns, (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(hidden, (QList<bool>{false, false, true}));
    EXPECT_EQ(rowsAfterFirst, 3);
    EXPECT_EQ(rowsAfterSecond, 3);
    EXPECT_EQ(whereLines, 1);
    EXPECT_EQ(v.toString(), "Costela Minga");
}

// With Contendo, "a" matches all five descriptions. After Escape, the next Open shows all five
// rows again, with no WHERE line and an empty search box.
TEST_F(SearchTest, CancelReturnsNullAndTheNextOpenStartsClean)
{
    TF_PesquisaGlobal5 *dlg = F_PesquisaGlobal5;
    whenModal([&](QWidget *) {
        QTest::keyClicks(dlg->Word_Search, "a");
        dlg->ComboBox2->setCurrentIndex(2);   // Contendo
        QTest::mouseClick(dlg->B_Localiza, Qt::LeftButton);
        ASSERT_EQ(dlg->model.rowCount(), 5);
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dlg->Open(sql, 1, 2, 3, pgWordSearch).isNull());

    int rows = 0, whereLines = -1;
    QString search;
    whenModal([&](QWidget *) {
        rows = dlg->model.rowCount();
        whereLines = linesStartingWith(dlg->Query.sql(), "WHERE ");
        search = dlg->Word_Search->text();
        QTest::mouseClick(dlg->B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(dlg->Open(sql, 1, 2, 3, pgWordSearch).isNull());
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(whereLines, 0);
    EXPECT_TRUE(search.isEmpty());
}

// Operators are numbered from 1 in ComboBox2 order: 1 Iniciado, 2 Finalizado, 3 Contendo, 4 "=", 7
// ">". Finalizado with "a" under RadioMaiuscula matches four descriptions, all except Picanha
// D'Ouro. RadioIdentico keeps case, so "costela" finds none. RadioMinuscula lower-cases PALETA to
// match Paleta.
TEST_F(SearchTest, CaseOptionsAndComparisons)
{
    struct Case { const char *radio; int op; QString value; int rows; };
    const QList<Case> cases = {
        {"RadioMaiuscula", 2, "a", 4},      // Finalizado
        {"RadioIdentico", 3, "costela", 0}, // Contendo, case kept
        {"RadioIdentico", 3, "Costela", 3},
        {"RadioMinuscula", 1, "PALETA", 1}, // Iniciado, lower
        {"RadioIdentico", 4, "13", 1},      // "=" on a numeric column, the value as text
        {"RadioIdentico", 7, "12", 2},      // ">"
    };
    for (const Case &c : cases) {
        TF_PesquisaGlobal5 dlg;
        int rows = -1;
        whenModal([&](QWidget *) {
            child<QRadioButton>(&dlg, c.radio)->setChecked(true);
            // Index 0 is Código and index 1 is Descrição, so the numeric comparisons run on the
            // code column.
            dlg.ComboBox1->setCurrentIndex(c.op >= 4 ? 0 : 1);
            dlg.ComboBox2->setCurrentIndex(c.op - 1);
            QTest::keyClicks(dlg.Word_Search, c.value);
            dlg.B_LocalizaClick();
            // A search that finds exactly one row closes the dialog with that row, so an invisible
            // dialog counts as one row.
            rows = dlg.isVisible() ? dlg.model.rowCount() : 1;
            if (dlg.isVisible())
                dlg.reject();
        });
        dlg.Open(sql, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(rows, c.rows) << c.radio << " " << c.op << " " << c.value.toStdString();
    }
}

// Two clicks on the Descrição title leave one WHERE and one ORDER BY. The last statement line
// orders by the quoted title without DESC, and Costela Janela sorts first among the three Costela
// rows.
TEST_F(SearchTest, TitleClickSortsAndKeepsTheCondition)
{
    TF_PesquisaGlobal5 *dlg = F_PesquisaGlobal5;
    QString first, orderLine;
    int whereLines = 0, orderLines = 0;
    whenModal([&](QWidget *) {
        QTest::keyClicks(dlg->Word_Search, "costela");
        QTest::keyClick(dlg->Word_Search, Qt::Key_F3);
        QHeaderView *h = dlg->DBGrid1->horizontalHeader();
        // The click lands 5 pixels inside section 1, halfway down the header.
        const QPoint at(h->sectionViewportPosition(1) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        first = dlg->model.data(dlg->model.index(0, 1)).toString();
        orderLine = dlg->Query.sql().last();
        whereLines = linesStartingWith(dlg->Query.sql(), "WHERE ");
        orderLines = linesStartingWith(dlg->Query.sql(), "ORDER BY ");
        dlg->reject();
    });
    dlg->Open(sql, 1, 2, 1, pgWordSearch, "Código");
    EXPECT_EQ(first, "Costela Janela");
    EXPECT_EQ(orderLine, "ORDER BY \"Descrição\"");
    EXPECT_EQ(whereLines, 1);
    EXPECT_EQ(orderLines, 1);
}

// In pgSingle style the search panel and search button are hidden, Localizar1 is disabled and
// focus starts in the grid. With ORDER BY codigo DESC, row 0 is code 14, so the double-click
// returns its column 2, Costela Janela.
TEST_F(SearchTest, ListOnlyStyleAndTheOlderDialog)
{
    TF_PesquisaGlobal5 *dlg = F_PesquisaGlobal5;
    bool panelHidden = false;
    whenModal([&](QWidget *) {
        panelHidden = !dlg->Panel1->isVisible() && !dlg->B_Localiza->isVisible() && !dlg->Localizar1->isEnabled();
        EXPECT_EQ(dlg->focusWidget(), dlg->DBGrid1);
        const QPoint cell = dlg->DBGrid1->visualRect(dlg->model.index(0, 1)).center();
        QTest::mouseClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(dlg->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    });
    EXPECT_EQ(dlg->Open(sql + " ORDER BY codigo DESC", 2, 1, 1, pgSingle).toString(), "Costela Janela");
    EXPECT_TRUE(panelHidden);

    TF_PesquisaGlobal2 *old = F_PesquisaGlobal2;
    whenModal([&](QWidget *) {
        QTest::keyClicks(old->Word_Search, "pal");
        QTest::mouseClick(old->B_Pesquisa, Qt::LeftButton);
    });
    // F_PesquisaGlobal2 with Iniciado finds only Paleta for "pal", so the single row is returned
    // at once as code 13.
    EXPECT_EQ(old->Open(sql, 1, 2, 1, pgWordSearch).toLongLong(), 13);
}

// The injected name must appear only as a double-quoted identifier, with its inner quote doubled
// and a ::text cast. The typed value stays the :PESQUISA_VALOR parameter. The statement fails when
// run, so the click runs inside ErrorGuard::guard, and a second handler closes any F_Erro window.
TEST_F(SearchTest, AColumnNameReachesTheStatementOnlyQuoted)
{
    TF_PesquisaGlobal5 dlg;
    QString where;
    whenModal([&](QWidget *) {
        // A column name as hostile as data can make it.
        dlg.ComboBox1->addItem("x\") OR 1=1 --");
        dlg.ComboBox1->setCurrentIndex(dlg.ComboBox1->count() - 1);
        QTest::keyClicks(dlg.Word_Search, "a");
        ErrorGuard::guard([&] { dlg.B_LocalizaClick(); });
        where = dlg.Query.sql().filter(QRegularExpression("^WHERE ")).value(0);
        dlg.reject();
    });
    whenModal([](QWidget *w) { if (w->objectName() == "F_Erro") w->close(); }, &dlg);
    dlg.Open(sql, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(where, "WHERE Upper(\"x\"\") OR 1=1 --\"::text) LIKE :PESQUISA_VALOR");
}

// F_PesquisaGlobal is used with a caller-written statement that names its own :WordSearch
// parameter. The typed " costela " becomes %COSTELA%. Each title click rewrites the single ORDER
// BY line: first ascending (Costela Janela first), then descending (Costela Ripa first). Return
// then yields row 0's code 10, and Results holds that row's columns by title.
TEST_F(SearchTest, CallerPreparedSearchFillsWordSearchAndTogglesTheOrder)
{
    TF_PesquisaGlobal *dlg = F_PesquisaGlobal;
    dlg->Query.sql().clear();
    dlg->Query.sql() << "SELECT codigo \"Código\", descricao \"Descrição\" FROM norda.teste_produto"
                     << "WHERE upper(descricao) LIKE :WordSearch" << "ORDER BY codigo";
    dlg->Query.clearParams();
    QStringList firsts;
    int rows = 0;
    whenModal([&](QWidget *) {
        QTest::keyClicks(dlg->Word_Search, " costela ");
        QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
        rows = dlg->model.rowCount();
        QHeaderView *h = dlg->DBGrid1->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(1) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        firsts << dlg->model.data(dlg->model.index(0, 1)).toString();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        firsts << dlg->model.data(dlg->model.index(0, 1)).toString();
        EXPECT_EQ(dlg->Query.sql().filter(QRegularExpression("^ORDER BY")).size(), 1);
        dlg->DBGrid1->setFocus();
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
    });
    const QVariant v = dlg->Open(1);
    EXPECT_EQ(dlg->Query.param("WordSearch").toString(), "%COSTELA%");
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(firsts, (QStringList{"Costela Janela", "Costela Ripa"}));
    EXPECT_EQ(v.toLongLong(), 10);
    EXPECT_EQ(dlg->Results.value("Descrição").toString(), "Costela Ripa");
}

namespace {

// Rows come from an inline VALUES list. ATIVO is 1 for 20 and 22, 0 for 21 and NULL for 23.
const QString sqlCortes = QStringLiteral(
    "SELECT codigo \"Código\", descricao \"Descrição\", ativo \"ATIVO\""
    "  FROM (VALUES (20, 'Alcatra', 1), (21, 'Acém', 0), (22, 'Maminha', 1), (23, 'Cupim', NULL))"
    "       t(codigo, descricao, ativo) ORDER BY 1");

// The codes listed in the report search's grid, and those ticked.
QList<qlonglong> codigos(TF_PesquisaGlobal5Report *dlg, bool soMarcados = false)
{
    // With soMarcados, only rows whose column 0 check state is Checked are listed. Otherwise every
    // row in the grid is listed.
    QList<qlonglong> out;
    const QAbstractItemModel *m = dlg->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (!soMarcados || m->data(m->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked)
            out << m->data(m->index(r, 0)).toLongLong();
    }
    return out;
}

QList<qlonglong> comoCodigos(const QVariantList &valores)
{
    QList<qlonglong> out;
    for (const QVariant &v : valores)
        out << v.toLongLong();
    return out;
}

} // namespace

// nomeCampoAtivo is lower-case while the column title is ATIVO. At first only Ativos is ticked,
// giving 20 and 22. Toggling the two boxes gives both, inactive only (21 and the NULL 23), none,
// and then both again.
TEST_F(SearchTest, ReportSearchFiltersByTheActiveColumnAndReturnsEveryTickedRow)
{
    TF_PesquisaGlobal5Report *dlg = F_PesquisaGlobal5Report;
    ASSERT_NE(dlg, nullptr);
    TParametrosPesquisa p;
    p.Sql = sqlCortes;
    p.ResultField = 1;
    p.DefaultField = 2;
    p.DefaultOperator = 3;
    p.nomeCampoAtivo = "ativo";   // the column's name in any case
    bool painel = false;
    QList<QList<qlonglong>> listados;
    QList<qlonglong> marcadosAntesDoOk;
    bool abertoAposBusca = false;
    whenModal([&](QWidget *) {
        painel = dlg->chkAtivos->isVisible() && dlg->chkInativos->isVisible();
        listados << codigos(dlg);                // Ativos only, at first
        dlg->chkInativos->click();
        listados << codigos(dlg);                // both
        dlg->chkAtivos->click();
        listados << codigos(dlg);                // Inativos only (null counts as inactive)
        dlg->chkInativos->click();
        listados << codigos(dlg);                // neither
        dlg->chkAtivos->click();
        dlg->chkInativos->click();
        listados << codigos(dlg);                // both again

        QTest::mouseClick(dlg->B_SelecionarTodos, Qt::LeftButton);
        listados << codigos(dlg, true);
        QTest::mouseClick(dlg->B_DesmarcarTodos, Qt::LeftButton);
        listados << codigos(dlg, true);
        // Space ticks the current row (Maminha); inverting then ticks the others.
        dlg->DBGrid1->setFocus();
        dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(2, 1));
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Space);
        listados << codigos(dlg, true);
        QTest::mouseClick(dlg->B_InverterSelecao, Qt::LeftButton);
        listados << codigos(dlg, true);
        // A search that finds one row ticks it and leaves the dialog open for more.
        dlg->Word_Search->setFocus();
        QTest::keyClicks(dlg->Word_Search, "mami");
        QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
        abertoAposBusca = dlg->isVisible();
        marcadosAntesDoOk = codigos(dlg, true);
        QTest::mouseClick(dlg->B_OK, Qt::LeftButton);
    });
    const QVariantList escolhidos = dlg->Open(p);
    EXPECT_TRUE(painel);
    const QList<QList<qlonglong>> esperados = {
        {20, 22}, {20, 21, 22, 23}, {21, 23}, {}, {20, 21, 22, 23},
        {20, 21, 22, 23}, {}, {22}, {20, 21, 23},
    };
    EXPECT_EQ(listados, esperados);
    EXPECT_TRUE(abertoAposBusca);
    EXPECT_EQ(marcadosAntesDoOk, QList<qlonglong>{22});
    // Rows ticked before the search still count: in the order they were ticked.
    EXPECT_EQ(comoCodigos(escolhidos), (QList<qlonglong>{20, 21, 23, 22}));
    EXPECT_FALSE(dlg->Query.isOpen());
}

// Each case reuses the shared report dialog. The grid lists codes 10 to 14, so row 2 is code 12.
TEST_F(SearchTest, ReportSearchWithoutAnActiveColumnHidesTheFilterAndCancelReturnsNothing)
{
    TF_PesquisaGlobal5Report *dlg = F_PesquisaGlobal5Report;
    struct Caso { QString campoAtivo; bool multipla; bool confirma; QList<qlonglong> esperado; };
    const QList<Caso> casos = {
        {"SITUACAO", true, true, {12}},    // a column the result lacks; nothing ticked: the current row
        {QString(), false, true, {12}},    // one row only, no tick boxes
        {QString(), true, false, {}},      // cancelled
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campoAtivo.toStdString() + (c.multipla ? " multiple" : " single"));
        TParametrosPesquisa p;
        p.Sql = sql + " ORDER BY 1";
        p.DefaultField = 2;
        p.nomeCampoAtivo = c.campoAtivo;
        p.utilizaMultiplasSelecao = c.multipla;
        // The starting values are the opposite of what each case expects, so a handler that never
        // ran makes the checks fail.
        bool painel = true, botoes = !c.multipla;
        int linhas = 0;
        whenModal([&](QWidget *) {
            painel = dlg->PanelAtivo->isVisible();
            botoes = dlg->B_SelecionarTodos->isVisible() && dlg->B_InverterSelecao->isVisible();
            linhas = dlg->DBGrid1->model()->rowCount();
            dlg->DBGrid1->setFocus();
            dlg->DBGrid1->setCurrentIndex(dlg->DBGrid1->model()->index(2, 1));
            QTest::keyClick(dlg->DBGrid1, c.confirma ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(comoCodigos(dlg->Open(p)), c.esperado);
        EXPECT_FALSE(painel);
        EXPECT_EQ(botoes, c.multipla);
        EXPECT_EQ(linhas, 5);
    }
}
