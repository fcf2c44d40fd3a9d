/*
 * Tests how the module attaches to a host connection, reads the hand-off rows, picks its language,
 * checks the clocks and shuts down. DBSync reads the norda.norda_session rows whose names start
 * with *BDE* in n_value order, turns each into a NAME=value entry in Database1's params with every
 * marker removed, and deletes those rows, leaving other rows and other connections' rows alone.
 * Ex_F_PesagemDesossa(true) compares the clock set through setLocalClock with DataHoraServidor. It
 * then either opens the weighing form modally or shows a message box, and ModalWatcher closes
 * whichever one appears. LibExit clears the global dialogs and the data module, leaves the host
 * connection open, and may be called twice.
 */
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_Erro.h"
#include "forms/dialogs/TF_PesquisaGlobal.h"
#include "forms/dialogs/TF_PesquisaGlobal2.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "forms/dialogs/TF_PesquisaGlobal5Report.h"
#include "host/EntradaModule.h"
#include "weighing/TF_PesagemDesossa.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes every modal window that comes up while fn runs and says what they were.
struct ModalWatcher {
    QStringList seen;
    QTimer timer;
    // Every 20 ms the watcher looks at the active modal widget. A message box is logged as
    // box:text and answered Ok. The weighing form is logged as form and rejected. Any other dialog
    // is rejected without a log entry. The timer is a member, so it stops when the watcher goes
    // out of scope.
    ModalWatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                seen << QStringLiteral("box:") + box->text();
                box->done(QMessageBox::Ok);
            } else if (auto *form = qobject_cast<TF_PesagemDesossa *>(w)) {
                seen << QStringLiteral("form");
                form->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
                dialog->reject();
            }
        });
        timer.start();
    }
};

QString execScalar(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    // Returns a null string both when the statement fails and when it returns no rows. A count
    // compared with "0" therefore fails in either case.
    QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

} // namespace

class LifecycleTest : public ModuleFixture {};

// n_value gives the order LANGUAGE, DEFAULT COMPANY, XY. All three markers are stripped from
// *BDE*X*BDE*Y*BDE*, so that name becomes XY. OUTRO has no marker and is the one row left.
TEST_F(LifecycleTest, HandOffRowsAreReadInOrderWithTheMarkerRemovedAndDeleted)
{
    // Written out of order: the module must follow n_value, not insertion order.
    const char *rows[][3] = {
        {"*BDE*DEFAULT COMPANY", "2", "1"},
        {"*BDE*LANGUAGE", "1", "2"},
        {"*BDE*X*BDE*Y*BDE*", "3", "z"},
        {"OUTRO", "0", "fica"},
    };
    for (auto &row : rows) {
        PGresult *r = PQexecParams(conn, "insert into norda.norda_session (name, n_value, c_value) values ($1, $2, $3)",
                                   3, nullptr, row, nullptr, nullptr, 0);
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(conn);
        PQclear(r);
    }
    EntradaModule::DBSync(conn);
    const Database &db = TDataModule_Library::instance()->Database1;
    EXPECT_EQ(db.params(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=1", "XY=z"}));
    EXPECT_EQ(db.handle(), conn);
    EXPECT_EQ(execScalar(conn, "select count(*) from norda.norda_session where name like '*BDE*%'"), "0");
    EXPECT_EQ(execScalar(conn, "select count(*) from norda.norda_session"), "1");
    EXPECT_EQ(DataModule_Library->language(), 2);

    // A second attach without new rows: empty list, Portuguese.
    EntradaModule::DBSync(conn);
    EXPECT_TRUE(TDataModule_Library::instance()->Database1.params().isEmpty());
    EXPECT_EQ(DataModule_Library->language(), 1);
}

TEST_F(LifecycleTest, HandOffRowsOfAnotherConnectionAreNeitherReadNorDeleted)
{
    PGconn *other = db->connect(TestCluster::operatorRole());
    PGresult *r = PQexec(other, "insert into norda.norda_session (name, n_value, c_value) values ('*BDE*LANGUAGE', 1, '3')");
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(other);
    PQclear(r);
    EntradaModule::DBSync(conn);
    EXPECT_TRUE(TDataModule_Library::instance()->Database1.params().isEmpty());
    EXPECT_EQ(execScalar(other, "select count(*) from norda.norda_session"), "1");
    PQfinish(other);
}

TEST_F(LifecycleTest, LanguageSelectsTheTranslation)
{
    const char *source = "Data/hora do servidor é muito diferente do computador local.";
    struct Case { QString value; int language; bool translated; };
    // A value that is not a number, or an empty one, gives language 1 and the untranslated
    // Portuguese text.
    for (const Case &c : {Case{"2", 2, true}, Case{"3", 3, true}, Case{"abc", 1, false}, Case{"", 1, false}}) {
        writeHandOff({{"*BDE*LANGUAGE", c.value}});
        EntradaModule::DBSync(conn);
        EXPECT_EQ(DataModule_Library->language(), c.language) << c.value.toStdString();
        const QString text = QCoreApplication::translate("EntradaModule", source);
        EXPECT_EQ(text != QString::fromUtf8(source), c.translated) << c.value.toStdString();
        if (c.language == 2)
            EXPECT_TRUE(text.startsWith(QStringLiteral("La fecha"))) << text.toStdString();
    }
}

// Exactly three hours either way still opens the form, and one second more shows the box. After
// each call F_PesagemDesossa is null again.
TEST_F(LifecycleTest, ModalListChecksTheClocksWithAnInclusiveThreeHourBound)
{
    // Inside a transaction the server clock stands still, so the difference is exact.
    PQclear(PQexec(conn, "BEGIN"));
    const QDateTime server = DataHoraServidor();
    struct Case { qint64 offsetSecs; bool opens; };
    const Case cases[] = {{3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {0, true}};
    for (const Case &c : cases) {
        EntradaModule::setLocalClock([&] { return server.addSecs(c.offsetSecs); });
        ModalWatcher watcher;
        EntradaModule::Ex_F_PesagemDesossa(true);
        ASSERT_FALSE(watcher.seen.isEmpty()) << c.offsetSecs;
        if (c.opens) {
            EXPECT_EQ(watcher.seen.first(), QStringLiteral("form")) << c.offsetSecs;
        } else {
            EXPECT_EQ(watcher.seen, QStringList{QStringLiteral("box:Data/hora do servidor é muito diferente do computador local.")})
                << c.offsetSecs;
        }
        EXPECT_TRUE(F_PesagemDesossa.isNull()) << "the modal form is destroyed before returning";
    }
    PQclear(PQexec(conn, "ROLLBACK"));
}

TEST_F(LifecycleTest, ModelessListOpensWithoutClockCheck)
{
    // A 1990 clock would fail the check, yet the modeless form still opens and no clock message
    // appears.
    EntradaModule::setLocalClock([] { return QDateTime(QDate(1990, 1, 1), QTime(0, 0)); });
    ModalWatcher watcher;
    EntradaModule::Ex_F_PesagemDesossa(false);
    ASSERT_FALSE(F_PesagemDesossa.isNull());
    EXPECT_TRUE(F_PesagemDesossa->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(watcher.seen.join(' ').contains(QStringLiteral("box:Data/hora")));
    F_PesagemDesossa->close();
}

TEST_F(LifecycleTest, LibExitReleasesEverythingInOrderAndTwiceIsHarmless)
{
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_NE(DataModule_Library, nullptr);
    EntradaModule::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    // The second LibExit finds nothing loaded and must not fail.
    EntradaModule::LibExit();
    EXPECT_FALSE(EntradaModule::loaded());
    // The host's connection survives the module.
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    EXPECT_EQ(execScalar(conn, "select 1"), "1");
}

// The bound is inclusive to the millisecond: 3 h passes, while 3 h plus or minus 1 ms fails.
TEST(Lifecycle, ThreeHourBoundInMilliseconds)
{
    const QDateTime t(QDate(2026, 1, 1), QTime(12, 0));
    EXPECT_FALSE(EntradaModule::clocksTooFarApart(t, t.addSecs(3 * 3600)));
    EXPECT_FALSE(EntradaModule::clocksTooFarApart(t, t.addSecs(-3 * 3600)));
    EXPECT_TRUE(EntradaModule::clocksTooFarApart(t, t.addMSecs(3 * 3600 * 1000 + 1)));
    EXPECT_TRUE(EntradaModule::clocksTooFarApart(t, t.addMSecs(-3 * 3600 * 1000 - 1)));
}

// The session's time zone is the plant's; the workstation may be anywhere (the same
// tests run under several TZ values). The check compares instants, so a server far
// east or west of the workstation still passes with both clocks right.
TEST_F(LifecycleTest, ModalClockCheckComparesInstantsWhateverTheTimeZones)
{
    EntradaModule::setLocalClock(nullptr);
    // These zones span UTC+14 (Kiritimati) to UTC-12 (Etc/GMT+12 uses the POSIX sign). The form
    // must open in every zone.
    for (const char *zone : {"Pacific/Kiritimati", "Etc/GMT+12", "America/Sao_Paulo", "Asia/Kolkata", "UTC"}) {
        PQclear(PQexec(conn, QByteArray("SET TIME ZONE '") + zone + "'"));
        ASSERT_EQ(execScalar(conn, "show timezone"), QString::fromLatin1(zone));
        ModalWatcher watcher;
        EntradaModule::Ex_F_PesagemDesossa(true);
        ASSERT_FALSE(watcher.seen.isEmpty()) << zone;
        EXPECT_EQ(watcher.seen.first(), QStringLiteral("form")) << zone << ": " << watcher.seen.join('|').toStdString();
    }
}

TEST_F(LifecycleTest, ServerClockIsThePlantTimeCutToTheSecond)
{
    // A server clock at hh:mm:ss.5 or later must not become the next second (nor, at
    // 23:59:59.6, the next day). Inside a transaction now() stands still: look for one
    // that started in the second half of a second.
    PQclear(PQexec(conn, "SET TIME ZONE 'Asia/Kolkata'"));
    bool seenLateFraction = false;
    // The test tries up to 200 transactions, 37 ms apart, until now() falls at .5 s or later
    // within its second. For a server time of 10:00:00.7, the expected result is 10:00:00.000 on
    // the same date, with offset 19800 s (+05:30).
    for (int attempt = 0; attempt < 200 && !seenLateFraction; ++attempt) {
        PQclear(PQexec(conn, "BEGIN"));
        const double fraction = execScalar(conn, "select extract(microseconds from now())::bigint % 1000000").toDouble();
        if (fraction >= 500000) {
            seenLateFraction = true;
            const QDateTime server = DataHoraServidor();
            EXPECT_EQ(server.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                      execScalar(conn, "select to_char(now(), 'YYYY-MM-DD HH24:MI:SS.000')"));
            EXPECT_EQ(server.date(), QDate::fromString(execScalar(conn, "select current_date::text"), Qt::ISODate));
            EXPECT_EQ(server.offsetFromUtc(), 5 * 3600 + 1800);
            EXPECT_EQ(server.toMSecsSinceEpoch(),
                      execScalar(conn, "select (extract(epoch from date_trunc('second', now())) * 1000)::bigint").toLongLong());
        }
        PQclear(PQexec(conn, "ROLLBACK"));
        if (!seenLateFraction)
            QTest::qWait(37);
    }
    EXPECT_TRUE(seenLateFraction);
}
