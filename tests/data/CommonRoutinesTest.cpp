/*
 * Exercises the module's shared helper routines against a live test database and, where no
 * database is needed, on their own. Fixture tests run with the module's data module loaded and set
 * up data through the fixture's `db` handle. The helpers are then checked through the module's own
 * connection. Plain `TEST` cases run with no module loaded and cover the fallback paths: the
 * terminal name, the text helpers, widget enabling, and the company name for "all companies".
 * Several tests compare sessions to show that per-session state, such as the `clausula_in` lists,
 * stays private to one station.
 */
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CachedDataSet.h"
#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "host/EntradaModule.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Adds nothing of its own. Tests declared with it get `ModuleFixture`'s `db` handle and a loaded
// `DataModule_Library` whose `Database1` is the module's connection.
class CommonRoutinesTest : public ModuleFixture {};

TEST_F(CommonRoutinesTest, ServerFactsComeFromTheSession)
{
    EXPECT_EQ(UsuarioBanco(), TestCluster::operatorRole());
    // `qAbs` accepts a server clock up to five seconds ahead of or behind the local one.
    EXPECT_LE(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 5);
    DataModule_Library->SetEmpresa(7);
    // `EmpresaAtual` is read back as a number, so the company set just before must come back as 7.
    EXPECT_EQ(EmpresaAtual().toDouble(), 7.0);
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));
}

TEST_F(CommonRoutinesTest, ProximoSequencialTrimsTheNameAndNamesAMissingSequence)
{
    // The grant is needed because `ProximoSequencial` runs on the module's connection as
    // `norda_user`, not as the role that created the sequence.
    db->exec("create sequence norda_pcp.sq_teste start 41; grant usage on sequence norda_pcp.sq_teste to norda_user");
    // Surrounding spaces and the tab are trimmed, and the first call returns the start value 41.
    EXPECT_EQ(ProximoSequencial("  norda_pcp.sq_teste \t"), 41.0);
    // The upper-case name reaches the same sequence because PostgreSQL folds unquoted identifiers
    // to lower case, so the count goes on to 42.
    EXPECT_EQ(ProximoSequencial("NORDA_PCP.SQ_TESTE"), 42.0);
    try {
        ProximoSequencial("  norda_pcp.sq_nada  ");
        FAIL() << "no error";
    } catch (const ModuleError &e) {
        // The message carries the trimmed name, not the padded one that was passed.
        EXPECT_EQ(e.message(), QStringLiteral("Sequence norda_pcp.sq_nada não existe!"));
    }
    // Inside the caller's transaction the failure leaves the transaction usable.
    Database &conn = DataModule_Library->Database1;
    conn.startTransaction();
    // If this failure left the caller's transaction aborted, the next call would fail too instead
    // of returning 43.
    EXPECT_THROW(ProximoSequencial("norda_pcp.sq_nada"), ModuleError);
    EXPECT_EQ(ProximoSequencial("norda_pcp.sq_teste"), 43.0);
    conn.commit();
}

TEST_F(CommonRoutinesTest, BuscaValorAddsTheConditionAsASecondLine)
{
    // With an empty condition only one line is built, and the key is bound as parameter `:1`.
    EXPECT_EQ(BuscaValorSql("NORDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", QString()),
              QStringList{"SELECT RAZAO_SOCIAL FROM NORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"});
    // The condition gets its own `AND (...)` line. The parentheses keep its `OR` from escaping the
    // key match, giving `K = :1 AND (X = 1 OR Y = 2)`.
    EXPECT_EQ(BuscaValorSql("T", "A", "K", "X = 1 OR Y = 2"),
              (QStringList{"SELECT A FROM T WHERE K = :1", "AND (X = 1 OR Y = 2)"}));

    // Each case covers a key given as a number or as text, a condition that keeps or drops the
    // row, and a missing key. A dropped row or a missing key both yield an invalid `QVariant`, not
    // an error.
    struct Case { QVariant key; QString condition; QVariant expected; };
    const QList<Case> cases = {
        {1, QString(), QStringLiteral("Frigorífico Demonstração Ltda")},
        {QStringLiteral("1"), QStringLiteral("SIF = '1234' OR SIF IS NULL"), QStringLiteral("Frigorífico Demonstração Ltda")},
        {1, QStringLiteral("SIF = '9999'"), QVariant()},
        {999, QString(), QVariant()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuscaValor("NORDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", c.key, c.condition), c.expected)
            << c.condition.toStdString();
}

TEST_F(CommonRoutinesTest, LeConfigReadsTheOneRowOrNull)
{
    EXPECT_EQ(LeConfig("VERSAO_CONTROLE_ESTOQUE").toDouble(), 1.0);
    db->exec("delete from norda.config_norda");
    // Once the single configuration row is gone, `LeConfig` returns null rather than throwing.
    EXPECT_TRUE(LeConfig("VERSAO_CONTROLE_ESTOQUE").isNull());
}

TEST_F(CommonRoutinesTest, InsereClausulaInPicksTheColumnByType)
{
    // Each case gives the value passed in, the column it must be stored in, and that column's text
    // form in PostgreSQL.
    struct Case { QVariant value; const char *column; QString stored; };
    const QList<Case> cases = {
        {QVariant(int(12)), "numero", "12"},
        {QVariant(qlonglong(1234567890123)), "numero", "1234567890123"},
        {QVariant(12.5), "numero", "12.5"},
        {QVariant(QDate(2026, 5, 6)), "data", "2026-05-06 00:00:00"},
        {QVariant(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9))), "data", "2026-05-06 07:08:09"},
        {QVariant(QStringLiteral("O'Brien")), "caracter", "O'Brien"},
    };
    // Clearing key 33 first makes the count after the loop equal the number of accepted values.
    LimpaClausulaIn(33);
    for (const Case &c : cases) {
        InsereClausulaIn(33, c.value);
        // Sorting by `ctid` descending reads the row this pass just inserted. Casting to `text`
        // shows the stored form; for example, a `QDate` lands in `data` as a timestamp at
        // midnight.
        Query q(QStringLiteral("select %1::text v from norda.clausula_in where chave = 33 order by ctid desc limit 1").arg(c.column));
        q.open();
        EXPECT_EQ(q.asString("v"), c.stored) << c.column;
    }
    // A `bool`, an invalid `QVariant` and a string list are all refused with the same message, and
    // none of them adds a row.
    for (const QVariant &bad : {QVariant(true), QVariant(), QVariant(QStringList{"a"})}) {
        try {
            InsereClausulaIn(33, bad);
            ADD_FAILURE() << "accepted " << bad.typeName();
        } catch (const ModuleError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // The lists are private to the module's session: counted on its own connection.
    auto count = [] {
        // This `Query` has no connection argument, so it counts through the module's session,
        // where the list is visible.
        Query q(QStringLiteral("select count(*) n from norda.clausula_in where chave = 33"));
        q.open();
        return q.asInteger(QStringLiteral("n"));
    };
    // Six accepted values give six rows; the refused ones added nothing.
    EXPECT_EQ(count(), cases.size());
    LimpaClausulaIn(33);
    EXPECT_EQ(count(), 0);
}

TEST_F(CommonRoutinesTest, ClausulaInListsOfTwoStationsDoNotMix)
{
    // Another station fills the same key on its own session, before and after this one.
    PGconn *other = db->connect(TestCluster::operatorRole());
    auto otherRuns = [&](const char *sql) {
        PGresult *r = PQexec(other, sql);
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQerrorMessage(other);
        // Only row-returning statements yield their first cell; commands return an empty string.
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return v;
    };
    // The other station's 500 and 501 exist before this station clears key 33. The clear must
    // leave them alone, and the other station's later delete must not touch 1 and 2.
    otherRuns("insert into norda.clausula_in (chave, numero) values (33, 500), (33, 501)");
    LimpaClausulaIn(33);
    InsereClausulaIn(33, 1);
    InsereClausulaIn(33, 2);
    otherRuns("delete from norda.clausula_in where chave = 33");
    otherRuns("insert into norda.clausula_in (chave, numero) values (33, 502)");

    Query mine(QStringLiteral("select string_agg(numero::text, ',' order by numero) v from norda.clausula_in "
                              "where chave = 33"));
    mine.open();
    // This session sees only its own two values, not 502.
    EXPECT_EQ(mine.asString(QStringLiteral("v")), QStringLiteral("1,2"));
    EXPECT_EQ(otherRuns("select string_agg(numero::text, ',' order by numero) from norda.clausula_in where chave = 33"),
              QStringLiteral("502"));
    // The filter the layouts use reads this station's list only.
    Query filtro(QStringLiteral("select count(*) n from generate_series(1, 600) g "
                                "where g in (select numero from norda.clausula_in where chave = 33)"));
    filtro.open();
    EXPECT_EQ(filtro.asInteger(QStringLiteral("n")), 2);
    PQfinish(other);
}

TEST(CommonRoutines, NomeEmpresaForNoCompanyNeedsNoDatabase)
{
    // Requires that no module is loaded. Company 0 or a negative number returns the "all" label
    // without any query, while a real company needs the database and throws.
    ASSERT_FALSE(EntradaModule::loaded());
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_THROW(NomeEmpresa(1), ModuleError);
}

TEST(CommonRoutines, ObtemNomeTerminalFallsBackToTheComputerName)
{
    // The upper-cased computer name is the expected fallback.
    const QString computer = NomeComputador().toUpper();
    struct Case { const char *clientName; QString expected; };
    // Unset, blank, `Console`, a three-letter name, a `?` and a non-ASCII byte all fall back. An
    // accepted name is trimmed and upper-cased.
    const QList<Case> cases = {
        {nullptr, computer},
        {"   ", computer},
        {"Console", computer},
        {"abc", computer},
        {"est?cao", computer},
        {"est\xc3\xbf" "cao", computer},
        {"estacao", QStringLiteral("ESTACAO")},
        {"  balanca01  ", QStringLiteral("BALANCA01")},
    };
    for (const Case &c : cases) {
        if (c.clientName)
            qputenv("ClientName", c.clientName);
        else
            qunsetenv("ClientName");
        EXPECT_EQ(ObtemNomeTerminal(), c.expected) << (c.clientName ? c.clientName : "(unset)");
    }
    // Unsets the variable so later tests do not inherit the last case.
    qunsetenv("ClientName");
    EXPECT_LE(computer.size(), 15);
}

TEST(CommonRoutines, TextHelpers)
{
    // Every occurrence is replaced in one pass, and the inserted `XX` is not searched again.
    EXPECT_EQ(SubstituiTexto("aXbXc", "X", "XX"), QStringLiteral("aXXbXXc"));
    // Matches do not overlap: the first two `a`s become one `a` and the last `a` is kept, giving
    // `aa`.
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "a"), QStringLiteral("aa"));
    // An empty search string leaves the text as it is, instead of matching everywhere.
    EXPECT_EQ(SubstituiTexto("abc", "", "z"), QStringLiteral("abc"));

    // The SQL is held as one line per newline. The marker is replaced wherever it occurs in each
    // line, so `sql()` compares as a list.
    Query q(QStringLiteral("select 1\n/* ClausulaIN */ and 2\nx /* ClausulaIN */"), nullptr);
    SubstituiNoSQL(q, "/* ClausulaIN */", "IN (1)");
    EXPECT_EQ(q.sql(), (QStringList{"select 1", "IN (1) and 2", "x IN (1)"}));

    struct Case { QByteArray hex; QString text; };
    // Each case pairs hex input with the text expected from `HexParaTexto`; empty input gives
    // empty text.
    const QList<Case> cases = {
        {"41004200", "AB"},
        {"E700E300", QString::fromUtf8("çã")},
        {"410042", "A"},            // odd last byte dropped
        {"410042004", "AB"},        // odd digit dropped
        {"4100ZZ004300", "A"},      // stops at the first bad pair
        {"", ""},
        {"AC20", QString::fromUtf8("€")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexParaTexto(c.hex), c.text) << c.hex.constData();
}

TEST(CommonRoutines, HabilitaControlesMakesEditsReadOnlyAndDisablesTheRest)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *panel = new QGroupBox(&form);
    auto *inner = new QLineEdit(panel);
    auto *button = new QPushButton(panel);
    auto *check = new QCheckBox(panel);
    auto *combo = new QComboBox(&form);
    auto *grid = new QTableView(&form);
    auto *label = new QLabel(&form);

    // Children are reached recursively, so the edit inside the group box is affected too. Edits
    // stay enabled but read-only; buttons, check boxes, combos and tables are disabled; labels and
    // the group box keep their state.
    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(inner->isReadOnly());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(panel->isEnabled());

    // Passing `true` undoes every change made by `false`.
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(inner->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(CommonRoutinesTest, RegistroAlteradoComparesValuesAsText)
{
    // A null dataset, one not yet opened, and one in browse state all count as unchanged.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    CachedDataSet ds;
    EXPECT_FALSE(RegistroAlterado(&ds));
    // The columns cover a number, text, a null and a blob, so each comparison path is reached.
    ds.selectQuery().setSql("select 1::numeric as id, 'x'::varchar as nome, null::varchar as obs, '\\x00'::bytea as foto");
    ds.open();
    EXPECT_FALSE(RegistroAlterado(&ds));   // browse

    ds.edit();
    ds.setValue("nome", QStringLiteral("x"));
    // An `int` 1 written over a `numeric` 1 is unchanged, because both compare as the text `1`.
    ds.setValue("id", 1);
    EXPECT_FALSE(RegistroAlterado(&ds)) << "set to the value it had";
    ds.setValue("nome", QStringLiteral("y"));
    EXPECT_TRUE(RegistroAlterado(&ds));
    ds.cancel();

    ds.edit();
    ds.setValue("foto", QByteArray("\0", 1));
    EXPECT_TRUE(RegistroAlterado(&ds)) << "a written blob counts even with the same bytes";
    ds.cancel();

    ds.insert();
    // A new record with no fields set is unchanged; setting any field makes it changed.
    EXPECT_FALSE(RegistroAlterado(&ds));
    ds.setValue("obs", QStringLiteral("nova"));
    EXPECT_TRUE(RegistroAlterado(&ds));
}

TEST(DataModule, GridTranslationFileNextToTheProgramIsLoadedWhenPresent)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    // The file is removed first so that the first data module is created without it.
    QFile::remove(path);
    {
        TDataModule_Library dm;
        dm.DataModuleCreate();
        EXPECT_FALSE(dm.localizerActive());
        // With no file, `gridText` returns the default it was given.
        EXPECT_EQ(dm.gridText("GroupByBox", "Arraste"), QStringLiteral("Arraste"));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second section of the file counts, whatever the names' order.
    f.write("[Portuguese]\nGroupByBox=Arraste aqui\n[English]\nGroupByBox=Drag here\n");
    f.close();
    TDataModule_Library dm;
    dm.DataModuleCreate();
    // Removing the file right after `DataModuleCreate` shows that it is read during creation.
    QFile::remove(path);
    EXPECT_TRUE(dm.localizerActive());
    // The value comes from the second section, `[English]`, even though `[Portuguese]` comes
    // first.
    EXPECT_EQ(dm.gridText("GroupByBox", "x"), QStringLiteral("Drag here"));
}

TEST_F(CommonRoutinesTest, LogotipoEmpresaLoadsThePictureOrNothing)
{
    // The seed data stores no logo for the current company.
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no logo stored";

    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The PNG is passed as hex and turned into `bytea` with `decode`.
    db->exec(QStringLiteral("update norda_fis.empresa set logotipo = decode('%1', 'hex') where codigo_empresa = 1")
                 .arg(QString::fromLatin1(png.toHex())));
    const QImage read = LogotipoEmpresa();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(8, 4));
    // The red fill survives the PNG round trip, which shows the bytes were decoded as an image.
    EXPECT_EQ(read.pixelColor(0, 0), QColor(Qt::red));

    db->exec("update norda_fis.empresa set logotipo = 'nao e imagem'::bytea where codigo_empresa = 1");
    // Bytes that are not an image give a null image rather than an exception.
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    DataModule_Library->SetEmpresa(99);
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no row for the current company";
}

TEST_F(CommonRoutinesTest, AtualizaUsoLayoutStampsTheLayoutOnTheNamedConnection)
{
    db->exec("update norda_ven.layout_exp set data_utilizacao = null where id_layout_exp = 101");
    // The layout is stamped through the connection named `Data_Base`.
    AtualizaUsoLayout("Data_Base", 101);
    EXPECT_FALSE(db->scalar("select data_utilizacao from norda_ven.layout_exp where id_layout_exp = 101").isNull());
    db->exec("update norda_ven.layout_exp set data_utilizacao = null where id_layout_exp = 102");
    // An unknown connection name throws before stamping, so layout 102 stays null.
    EXPECT_THROW(AtualizaUsoLayout("Outra_Base", 102), ModuleError);
    EXPECT_TRUE(db->scalar("select data_utilizacao from norda_ven.layout_exp where id_layout_exp = 102").isNull());
}
