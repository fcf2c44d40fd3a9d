/*
 * Drives the module's dialog windows through their modal loops and checks what they show, return
 * and leave in the test database. Each test arms whenModal before the call that opens a dialog
 * with exec(), so the queued poll finds the window once its event loop runs and answers it with
 * keys or clicks. A whenModal armed inside another, with the outer window as notThis, answers a
 * second window opened from the first. The fixture's helpers raise a database error, register an
 * accounting inconsistency and read one integer.
 */
#include "FormTestUtil.h"
#include "data/CommonRoutines.h"
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/DatabaseError.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TCF_Login.h"
#include "forms/dialogs/TF_Erro.h"
#include "forms/dialogs/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TF_MensagensPesagemDesossa.h"
#include "forms/dialogs/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/dialogs/TF_VerificaSenha.h"
#include "forms/dialogs/TocadorSom.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class DialogsTest : public ModuleFixture
{
protected:
    // Built with each fixture, so its timer starts with every test: after 20 s it reports a
    // failure and closes whatever modal window is open, turning a missed dialog into a failure
    // instead of a hang.
    ModalWatchdog watchdog;

    // The error a statement raises on the module's connection.
    static DatabaseError erroDe(const QString &sql)
    {
        // The statement is expected to throw, and the caught DatabaseError is returned by value so
        // callers can read message(). If it runs without error, the test is marked failed and a
        // DatabaseError built from QString() is returned so the caller can still go on.
        try {
            Query q(sql);
            q.execSql();
        } catch (const DatabaseError &e) {
            return e;
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return DatabaseError(QString());
    }

    static void registraInconsistencia(const QString &especie, const QString &descricao)
    {
        // Only the species and description vary. The timestamp, the leading 1 and the two codes
        // are fixed, and the PDF test looks for that timestamp's date in its output.
        Query q("SELECT norda_fis.pkg_inconsistencia_contabil_registra(1, :DATA, 'CH-1', :ESPECIE, 'DOC-7', :DESCRICAO)");
        q.setParam("DATA", QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        q.setParam("ESPECIE", especie);
        q.setParam("DESCRICAO", descricao);
        q.execSql();
    }

    // Reads the first column of the current row, so the statement must return at least one row.
    // The integer from asInteger is narrowed to int.
    static int scalarInt(const QString &sql)
    {
        Query q(sql);
        q.open();
        return int(q.asInteger(q.fieldName(0)));
    }
};

// The child table has a primary key, a foreign key, a check and a NOT NULL column, each failing in
// its own way. Only the check constraint gets a row in erro_mensagem, so its text comes from
// there. The other expected texts carry the constraint or table name from the error.
TEST_F(DialogsTest, FriendlyMessagesForKnownErrorsAndUnknownTextsUnchanged)
{
    db->exec("CREATE TABLE norda.t_pai (id int PRIMARY KEY);"
             "CREATE TABLE norda.t_filho (id int PRIMARY KEY, pai int CONSTRAINT fk_filho_pai REFERENCES norda.t_pai,"
             "  qtd int CONSTRAINT ck_filho_qtd CHECK (qtd > 0), nome text NOT NULL);"
             "INSERT INTO norda.t_pai VALUES (1); INSERT INTO norda.t_filho VALUES (1, 1, 1, 'a');"
             "GRANT ALL ON norda.t_pai, norda.t_filho TO norda_user;"
             "INSERT INTO norda.erro_mensagem (tipo, chave, mensagem) VALUES"
             " ('CHECK', 'ck_filho_qtd', 'A quantidade deve ser maior que zero.');");
    struct Case { QString sql; QString expected; };
    // Cases: a duplicate key, a missing parent, deleting a parent that still has children, a
    // failed check, a null in a NOT NULL column, and division by zero. The last one is a RAISE
    // EXCEPTION whose own text must come back unchanged.
    const QList<Case> cases = {
        {"INSERT INTO norda.t_pai VALUES (1)", "Registro já cadastrado: já existe um registro com estes dados (t_pai_pkey)."},
        {"INSERT INTO norda.t_filho VALUES (2, 9, 1, 'b')", "Referência inválida: o registro informado não existe (fk_filho_pai)."},
        {"DELETE FROM norda.t_pai", "O registro não pode ser excluído ou alterado: existem registros dependentes em t_filho (fk_filho_pai)."},
        {"INSERT INTO norda.t_filho VALUES (3, 1, 0, 'c')", "A quantidade deve ser maior que zero."},
        {"INSERT INTO norda.t_filho VALUES (4, 1, 1, NULL)", "Campo obrigatório não informado: nome (t_filho)."},
        {"SELECT 1/0", "Divisão por zero."},
        {"DO $$ BEGIN RAISE EXCEPTION 'Lote 123 já foi estornado.'; END $$", "Lote 123 já foi estornado."},
    };
    // The SQL is streamed into the failure output so a failing case can be told apart from the
    // others.
    for (const Case &c : cases) {
        const DatabaseError e = erroDe(c.sql);
        EXPECT_EQ(TF_Erro::MensagemAmigavel(e.message()), c.expected) << c.sql.toStdString();
    }
    // Text that matches no known error pattern is returned as given.
    EXPECT_EQ(TF_Erro::MensagemAmigavel("qualquer texto desconhecido"), "qualquer texto desconhecido");
}

TEST_F(DialogsTest, TranslateShowsTheFriendlyTextAlsoInsideAnAbortedTransactionAndCopiesTheTechnicalText)
{
    // An explicit transaction makes the failing insert leave the module's connection in the
    // aborted state, which is the situation this test covers.
    Database &dbm = TDataModule_Library::instance()->Database1;
    dbm.startTransaction();
    // Both rows use id 1, so the single INSERT fails with a duplicate-key error inside the open
    // transaction.
    const DatabaseError e = erroDe("INSERT INTO norda_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_ordem_producao,"
                                   " data, username) VALUES (1, 1, LOCALTIMESTAMP(0), 'x'), (1, 1, LOCALTIMESTAMP(0), 'x')");
    // Without the aborted state the test would only repeat the plain case, so it stops here if the
    // state is not reached.
    ASSERT_EQ(PQtransactionStatus(dbm.handle()), PQTRANS_INERROR);
    QString shown, copied;
    // Armed before the error is raised. Inside the running dialog it reads the shown text, fires
    // the copy action, reads the clipboard and closes with Return.
    whenModal([&](QWidget *w) {
        EXPECT_EQ(w, F_Erro);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        shown = F_Erro->Memo1->toPlainText();
        F_Erro->Copiarinformaestcnicas1->trigger();
        copied = QApplication::clipboard()->text();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);   // "Fechar"
    });
    ErrorGuard::guard([&] { throw e; });   // the module-wide guard routes it to Translate
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_TRUE(shown.startsWith("Registro já cadastrado")) << shown.toStdString();
    // The copied text is a header, the shown text, a blank line, a second header and the raw
    // database message.
    EXPECT_EQ(copied, "****** Mensagem Exibida ******\n" + shown + "\n\n****** Mensagem Técnica ******\n" + e.message());
    EXPECT_TRUE(e.message().contains("duplicate key value"));
    // The module's connection works again.
    EXPECT_EQ(scalarInt("SELECT 7"), 7);
}

TEST_F(DialogsTest, CtbOnlineShowsTheInconsistenciesAndLeavesTheTableEmpty)
{
    registraInconsistencia("NF ENTRADA", "Conta contábil não cadastrada para o produto 4711");
    registraInconsistencia("NF SAIDA", "Centro de custo inativo");
    int rows = -1;
    QString total;
    whenModal([&](QWidget *w) {
        auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        ASSERT_NE(form, nullptr);
        rows = form->DBGrid1->model()->rowCount();
        total = form->L_Total->text();
        EXPECT_EQ(form->windowTitle(), "Inconsistências Contábeis");
        QTest::keyClick(form->DBGrid1, Qt::Key_Escape);
    });
    // A message containing CTB_ONLINE is expected to open the inconsistency window, listing the
    // two rows registered above, in place of a plain error text.
    F_Erro->Translate(ModuleError("ORA-20001: erro na contabilização CTB_ONLINE: ver inconsistências"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(total, "Total: 2");
    EXPECT_FALSE(F_Erro->isVisible());
    // After the window closes, both the recorded and the pending inconsistency tables are expected
    // to be empty.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_fis.inconsistencia_contabil_pendente"), 0);
}

TEST_F(DialogsTest, CtbOnlineWithNothingNotedShowsNoWindow)
{
    bool anyWindow = false;
    // The poll gives up after 300 ms, and qWait(350) lets it run its whole course before the flag
    // is read.
    whenModal([&](QWidget *w) { anyWindow = true; w->close(); }, nullptr, 300);
    F_Erro->Translate(ModuleError("CTB_ONLINE"));
    QTest::qWait(350);
    EXPECT_FALSE(anyWindow);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(DialogsTest, InconsistencyReportPdfHoldsTitleHeaderAndRows)
{
    // Company 1 is selected so the report header has a company name to print.
    TDataModule_Library::instance()->SetEmpresa(1);
    registraInconsistencia("NF ENTRADA", "Conta contábil não cadastrada para o produto 4711");
    registraInconsistencia("NF SAIDA", "Centro de custo inativo");
    // Records the registered entries through the package's grava function before the form opens
    // its query.
    Query grava("SELECT norda_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    grava.execSql();
    TF_ProcessarContabilizacaoInconsistencia form;
    form.abreConsulta();
    QTemporaryDir dir;
    form.Relatorio.exportPdf(dir.filePath("inc.pdf"));
    const QString text = pdfText(dir.filePath("inc.pdf"));
    // Both ends of the period are expected to be the server's current date, so the date is taken
    // from DataHoraServidor rather than the local clock.
    const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
    EXPECT_TRUE(text.contains("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));
    EXPECT_TRUE(text.contains("Período:"));
    EXPECT_TRUE(text.contains(hoje + " a " + hoje));
    // The description wraps inside its column.
    EXPECT_TRUE(text.contains("Conta contábil"));
    EXPECT_TRUE(text.contains("para o produto"));
    // Matches "4711" alone on a line, indented by spaces. This shows the description's last word
    // was wrapped onto a following line inside its column.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s+4711\\s*\\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Centro de custo inativo"));
    EXPECT_TRUE(text.contains("NF ENTRADA"));
    EXPECT_TRUE(text.contains("14/12/2026"));
    EXPECT_TRUE(text.contains("Norda - Sistemas Corporativos - RB"));
    EXPECT_TRUE(text.contains("Pag.: 1"));
    EXPECT_TRUE(text.contains("Emissão:"));
}

TEST_F(DialogsTest, MissingSoundFileBeeps)
{
    // Points the configured error sound at a path that does not exist. caminhoSomErro is expected
    // to read back exactly that path.
    db->exec("UPDATE norda.config_norda SET caminho_som_erro = '/nao/existe/Erro.wav'");
    EXPECT_EQ(TocadorSom::caminhoSomErro(), "/nao/existe/Erro.wav");
    // bipes counts fallback beeps. Each call that cannot play the file is expected to add one.
    const int before = TocadorSom::bipes();
    EXPECT_EQ(TocadorSom::SomErro(), TocadorSom::Resultado::Bipe);
    EXPECT_EQ(TocadorSom::bipes(), before + 1);
    // The message dialogs sound it when shown.
    whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_F5); });
    MostraMensagem("Caixa já pesada!", 28);
    // Showing the message makes a second beep, one more than after SomErro alone.
    EXPECT_EQ(TocadorSom::bipes(), before + 2);
    // A broken file (not a WAV) never raises.
    QTemporaryDir dir;
    QFile f(dir.filePath("ruim.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um wav");
    f.close();
    // No expectation follows. The test passes as long as this call does not throw.
    TocadorSom::tocar(f.fileName());
}

TEST_F(DialogsTest, MostraMensagemShowsTheLinesPanelAtTheGivenSize)
{
    QString text;
    int size = 0;
    bool panel1Hidden = false;
    whenModal([&](QWidget *w) {
        auto *form = qobject_cast<TF_Mensagem *>(w);
        text = form->lblPnlMsg->text();
        size = form->lblPnlMsg->font().pointSize();
        // Set only when Panel1 is hidden and the lines panel is shown, which is the layout
        // MostraMensagem is expected to choose.
        panel1Hidden = !form->Panel1->isVisible() && form->pnlMsgLinhas->isVisible();
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::mouseClick(form->btnOkMsg, Qt::LeftButton);
    });
    MostraMensagem("Produto não pertence à ordem!", 36);
    EXPECT_EQ(text, "Produto não pertence à ordem!");
    EXPECT_EQ(size, 36);
    EXPECT_TRUE(panel1Hidden);
}

TEST_F(DialogsTest, BoxPanelButtonsAndF5)
{
    struct Case { const char *button; int key; int result; };
    // SpeedButton2 accepts, SpeedButton3 rejects, and F5 with no button accepts. key is only read
    // when button is null.
    const QList<Case> cases = {{"SpeedButton2", 0, QDialog::Accepted}, {"SpeedButton3", 0, QDialog::Rejected},
                               {nullptr, Qt::Key_F5, QDialog::Accepted}};
    for (const Case &c : cases) {
        // A new dialog for each case, so no state carries over between them.
        TF_Mensagem m;
        m.setPanel1Caption("Confirma a pesagem?");
        m.LProduto->setText("Costela");
        bool linesHidden = false;
        whenModal([&](QWidget *) {
            // Giving LProduto text does not show it: with a Panel1 caption set, the lines panel
            // and LProduto are both expected to be hidden.
            linesHidden = !m.pnlMsgLinhas->isVisible() && !m.LProduto->isVisible();
            if (c.button)
                QTest::mouseClick(child<QPushButton>(&m, c.button), Qt::LeftButton);
            else
                QTest::keyClick(&m, Qt::Key(c.key));
        });
        EXPECT_EQ(m.exec(), c.result);
        EXPECT_TRUE(linesHidden);
    }
}

TEST_F(DialogsTest, MostraMensagemPadraoOnlyOk)
{
    bool onlyOk = false;
    QString text;
    whenModal([&](QWidget *w) {
        auto *f = qobject_cast<TF_MensagemPadrao *>(w);
        // Passing false is expected to hide the Sim and Não buttons and leave only OK.
        onlyOk = f->btnOk->isVisible() && !f->btnSim->isVisible() && !f->btnNao->isVisible();
        text = f->lblMsg->text();
        QTest::keyClick(f->btnOk, Qt::Key_Return);
    });
    MostraMensagemPadrao("  Ordem encerrada.  ", 20, false);
    EXPECT_TRUE(onlyOk);
    // The surrounding spaces of the message are expected to be trimmed.
    EXPECT_EQ(text, "Ordem encerrada.");
}

TEST_F(DialogsTest, LabelPrintingQuestionResults)
{
    struct Case { const char *button; bool esc; int resultado; int code; };
    // resultado is expected to be 6, 7, 7 and 1 for SpeedButton2, SpeedButton3, Esc and
    // SpeedButton1. SpeedButton1 accepts like SpeedButton2 but sets a different resultado.
    const QList<Case> cases = {{"SpeedButton2", false, 6, QDialog::Accepted},
                               {"SpeedButton3", false, 7, QDialog::Rejected},
                               {nullptr, true, 7, QDialog::Rejected},
                               {"SpeedButton1", false, 1, QDialog::Accepted}};
    TF_ImpressaoEtiquetasMensagem m;   // one instance reused, as its callers do
    m.setPanel1Caption("Imprimir a etiqueta novamente?");
    for (const Case &c : cases) {
        whenModal([&](QWidget *) {
            // Esc is sent to SpeedButton2. The dialog is expected to reject and set resultado to
            // 7, the same as SpeedButton3.
            if (c.esc)
                QTest::keyClick(m.SpeedButton2, Qt::Key_Escape);
            else
                QTest::mouseClick(child<QPushButton>(&m, c.button), Qt::LeftButton);
        });
        // Because the instance is reused, resultado must be set again on every exec. The change
        // from 7 to 1 in the last case shows this.
        EXPECT_EQ(m.exec(), c.code);
        EXPECT_EQ(m.resultado, c.resultado);
    }
}

TEST_F(DialogsTest, ReleaseLoginAcceptsTheSupervisorAndClosesSilentlyOnAWrongPassword)
{
    const QString supervisor = TestCluster::supervisorRole();
    {
        TF_LoginLiberacaoPesagemDesossa login;
        QString prefilled;
        whenModal([&](QWidget *) {
            prefilled = login.Edit1->text();
            // When shown, the dialog is expected to fill in the operator's role and put focus on
            // the password field.
            EXPECT_EQ(login.focusWidget(), login.Edit2);
            login.Edit1->setText(supervisor);
            QTest::keyClicks(login.Edit2, TestCluster::password(supervisor));
            QTest::keyClick(login.Edit2, Qt::Key_Return);
        });
        login.exec();
        EXPECT_EQ(prefilled, TestCluster::operatorRole());
        EXPECT_TRUE(login.Conected);
        EXPECT_EQ(login.Username, supervisor);
        // UserCode is expected to be the role's oid from pg_roles.
        EXPECT_EQ(login.UserCode, db->scalar(QStringLiteral("SELECT oid FROM pg_roles WHERE rolname = '%1'").arg(supervisor)).toLongLong());
        // The typed password is expected to be cleared after a successful login.
        EXPECT_TRUE(login.Edit2->text().isEmpty());
    }
    // Wrong and empty passwords (the test cluster's password file holds the right one: it must not count).
    for (const QString &password : {QStringLiteral("errada"), QString()}) {
        TF_LoginLiberacaoPesagemDesossa login;
        bool messageShown = false;
        whenModal([&](QWidget *) {
            login.Edit1->setText(supervisor);
            QTest::keyClicks(login.Edit2, password);
            // Armed before Return, with the login dialog as notThis and a 1000 ms limit, to catch
            // any message box a failed login might open.
            whenModal([&](QWidget *w) { messageShown = true; w->close(); }, &login, 1000);
            QTest::keyClick(login.Edit2, Qt::Key_Return);
        });
        login.exec();
        // Gives a late message box time to appear before messageShown is read.
        QTest::qWait(50);
        EXPECT_FALSE(login.Conected);
        EXPECT_FALSE(messageShown);
        EXPECT_TRUE(login.Username.isEmpty());
    }
}

namespace {
// Sets environment variables for the life of the object, then puts the old values back.
class AmbienteTemporario
{
public:
    void define(const char *nome, const QByteArray &valor)
    {
        // Saves the old value and whether the variable was set before overwriting it. Defining the
        // same name twice records two entries.
        m_antigos.append({nome, qgetenv(nome), qEnvironmentVariableIsSet(nome)});
        qputenv(nome, valor);
    }
    ~AmbienteTemporario()
    {
        // Restoring in reverse order writes the earliest saved value last. A name defined twice
        // therefore ends up with its value from before the first define.
        for (auto it = m_antigos.crbegin(); it != m_antigos.crend(); ++it) {
            if (it->definido)
                qputenv(it->nome, it->valor);
            else
                qunsetenv(it->nome);
        }
    }

private:
    // nome is kept as a raw pointer, so the string passed to define must outlive the object. Here
    // only string literals are passed.
    struct Antigo { const char *nome; QByteArray valor; bool definido; };
    QList<Antigo> m_antigos;
};
} // namespace

TEST_F(DialogsTest, ReleaseLoginChecksOnlyWhatWasTypedAndTakesTheUserInAnyCase)
{
    const QString supervisor = TestCluster::supervisorRole();
    const QString senha = TestCluster::password(supervisor);
    ASSERT_FALSE(senha.isEmpty());
    // The environment holds the supervisor's password twice: libpq's variable and a service file.
    QTemporaryDir pasta;
    const QString servicos = pasta.filePath("pg_service.conf");
    {
        QFile f(servicos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[entrada_teste]\nuser=%1\npassword=%2\n").arg(supervisor, senha).toUtf8());
    }
    // Declared after pasta, so it is destroyed first: the environment is restored before the
    // temporary service file is deleted.
    AmbienteTemporario ambiente;
    ambiente.define("PGPASSWORD", senha.toUtf8());
    ambiente.define("PGSERVICEFILE", servicos.toUtf8());
    ambiente.define("PGSERVICE", "entrada_teste");

    struct Caso { QString usuario; QString senha; bool aceito; };
    // An empty or wrong password must be refused even though PGPASSWORD and the service file both
    // hold the right one. The name is accepted in upper case and with surrounding spaces.
    const QList<Caso> casos = {
        {supervisor, QString(), false},
        {supervisor, QStringLiteral("errada"), false},
        {supervisor.toUpper(), senha, true},
        {QStringLiteral(" ") + supervisor.toUpper() + QStringLiteral(" "), senha, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario.toStdString() + " / " + (c.senha.isEmpty() ? "empty" : "typed"));
        // Checks the function directly and then through the dialog, which must agree with it.
        EXPECT_EQ(TCheckConnection::verifica(c.usuario, c.senha), c.aceito);
        TF_LoginLiberacaoPesagemDesossa login;
        whenModal([&](QWidget *) {
            login.Edit1->setText(c.usuario);
            QTest::keyClicks(login.Edit2, c.senha);
            QTest::keyClick(login.Edit2, Qt::Key_Return);
        });
        login.exec();
        EXPECT_EQ(login.Conected, c.aceito);
        if (c.aceito) {
            // Recorded as the database user it is.
            EXPECT_EQ(login.Username, supervisor);
            // (on the module's connection: a new one would pick up the environment's password)
            EXPECT_EQ(login.UserCode, scalarInt(QStringLiteral("SELECT oid::int FROM pg_roles WHERE rolname = '%1'")
                                                    .arg(supervisor)));
        }
    }
}

TEST_F(DialogsTest, VerificaSenhaRetriesAfterAWrongPasswordAndEscAttemptsTheLogin)
{
    const QString supervisor = TestCluster::supervisorRole();
    TF_VerificaSenha dlg;
    QString message;
    bool stillOpen = false;
    whenModal([&](QWidget *) {
        EXPECT_EQ(dlg.Usuario->text(), TestCluster::operatorRole().toUpper());
        dlg.Usuario->setText(supervisor.toUpper());
        QTest::keyClicks(dlg.Senha, "errada");
        // Answers the mismatch message box opened from the dialog, keeping its text for the check
        // below.
        whenModal([&](QWidget *box) {
            message = qobject_cast<QMessageBox *>(box)->text();
            clickButton(box);
        }, &dlg);
        QTest::keyClick(dlg.Senha, Qt::Key_Return);
        // Read after Return comes back, when the message box has already been closed by the inner
        // watcher. The dialog is expected to stay up, not connected.
        stillOpen = dlg.isVisible() && !dlg.Conectou;
        EXPECT_EQ(dlg.focusWidget(), dlg.Senha);
        // Esc in the password box logs in, as Enter does.
        QTest::keyClicks(dlg.Senha, TestCluster::password(supervisor));
        QTest::keyClick(dlg.Senha, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(message, "Senha e usuário não combinam !");
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dlg.Conectou);
    EXPECT_EQ(dlg.Usuario->text(), supervisor.toUpper());
}

TEST_F(DialogsTest, WeighingWarningNeedsTheSupervisor)
{
    const QString supervisor = TestCluster::supervisorRole();
    int cancelou = -1;
    QList<int> log;
    // The dialog writes its cancel flag through this pointer. It starts at -1 so the check on
    // showing proves the dialog set it to 0.
    TF_MensagensPesagemDesossa m(&cancelou);
    // GravaLog receives 1 when the supervisor releases the warning and 0 when it is cancelled. The
    // list records each call in order.
    m.GravaLog = [&](int liberado) { log << liberado; };
    m.Label1->setText("Peso acima do limite da caixa!");
    whenModal([&](QWidget *) {
        EXPECT_EQ(cancelou, 0);
        // Esc does nothing.
        QTest::keyClick(m.B_Continuar, Qt::Key_Escape);
        EXPECT_TRUE(m.isVisible());
        // A cancelled login leaves the warning open with Cancelou 0.
        whenModal([&](QWidget *w) { QTest::keyClick(qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(w)->Edit2, Qt::Key_Escape); }, &m);
        QTest::mouseClick(m.B_Continuar, Qt::LeftButton);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(cancelou, 0);
        // A wrong password too.
        whenModal([&](QWidget *w) {
            auto *l = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(w);
            l->Edit1->setText(supervisor);
            QTest::keyClicks(l->Edit2, "errada");
            QTest::keyClick(l->Edit2, Qt::Key_Return);
        }, &m);
        QTest::mouseClick(m.B_Continuar, Qt::LeftButton);
        EXPECT_TRUE(m.isVisible());
        // Neither the cancelled login nor the wrong password called GravaLog.
        EXPECT_TRUE(log.isEmpty());
        // The supervisor releases it.
        whenModal([&](QWidget *w) {
            auto *l = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(w);
            l->Edit1->setText(supervisor);
            QTest::keyClicks(l->Edit2, TestCluster::password(supervisor));
            QTest::keyClick(l->Edit2, Qt::Key_Return);
        }, &m);
        QTest::mouseClick(m.B_Continuar, Qt::LeftButton);
    });
    EXPECT_EQ(m.exec(), QDialog::Accepted);
    EXPECT_EQ(cancelou, 0);
    EXPECT_EQ(log, QList<int>{1});

    // Cancelar and the close box both report a cancel.
    whenModal([&](QWidget *) { QTest::mouseClick(m.B_Cancelar, Qt::LeftButton); });
    m.exec();
    EXPECT_EQ(cancelou, 1);
    EXPECT_EQ(log, (QList<int>{1, 0}));
    // Reset so the close-box case shows its own effect rather than the 1 left by Cancelar.
    cancelou = 0;
    whenModal([&](QWidget *) { m.close(); });
    m.exec();
    EXPECT_EQ(cancelou, 1);
}

TEST_F(DialogsTest, AnErrorWhileTheErrorWindowIsUpGetsAWindowOfItsOwn)
{
    QString inner, outer;
    whenModal([&](QWidget *first) {
        outer = F_Erro->Memo1->toPlainText();
        // The inner watcher skips the first window, so it answers only a second, separate error
        // window.
        whenModal([&](QWidget *second) {
            inner = second->findChild<QPlainTextEdit *>("Memo1")->toPlainText();
            EXPECT_NE(second, first);
            qobject_cast<QDialog *>(second)->accept();
        }, first);
        // Raised while F_Erro is already showing. The test expects a new window with its own Memo1
        // and the outer one untouched.
        F_Erro->Translate(ModuleError("segundo erro"));
        F_Erro->accept();
    });
    F_Erro->Translate(ModuleError("primeiro erro"));
    EXPECT_EQ(outer, "primeiro erro");
    EXPECT_EQ(inner, "segundo erro");
}
