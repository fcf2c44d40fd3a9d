/*
 * Tests the base forms (list, record, filter, single and weighing-station forms) by driving them
 * with simulated keys and clicks against norda.teste_cadastro, which SetUp creates with two rows.
 * A modal form or message box blocks the calling code, so each test registers a whenModal callback
 * before the blocking call (AlteraRegistro, NovoRegistro, ExcluiRegistro, exec), and the callback
 * acts on the window once it appears. Callbacks nest: one registered inside another answers the
 * message box that a keystroke raises from the form. Checks then read the dataset, the widgets and
 * the table itself through db.
 */
#include "FormTestUtil.h"
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CachedDataSet.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/QueryTableModel.h"
#include "data/CommonRoutines.h"
#include "forms/base/EscalaTela.h"
#include "forms/base/TF_Consult_Form5.h"
#include "forms/base/TF_DetailGrid5.h"
#include "forms/base/TF_Global_Form5.h"
#include "forms/base/TFilter5.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// ASSERT_NE inside a void helper only returns from the helper, so a non-message-box widget fails
// the test without clicking anything.
void clickButton(QWidget *box, QMessageBox::StandardButton which)
{
    auto *mb = qobject_cast<QMessageBox *>(box);
    ASSERT_NE(mb, nullptr);
    QTest::mouseClick(mb->button(which), Qt::LeftButton);
}

// A list form as the derived ones build it: a grid whose title click sorts.
class ListForm : public TF_Consult_Form5
{
public:
    // The object names match what child<>() looks up in the tests. A title click hands the model
    // and the clicked column to CliqueTitulo, which rewrites the query's SQL.
    explicit ListForm(Query *q) : model(q)
    {
        grid = new QTableView(clientArea());
        grid->setObjectName("DBGrid1");
        grid->setModel(&model);
        auto *edit = new QLineEdit(clientArea());
        edit->setObjectName("Edit1");
        auto *memo = new QPlainTextEdit(clientArea());
        memo->setObjectName("Memo1");
        auto *v = new QVBoxLayout(clientArea());
        v->addWidget(edit);
        v->addWidget(memo);
        v->addWidget(grid);
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int c) { CliqueTitulo(&model, c); });
    }
    QueryTableModel model;
    QTableView *grid;
};

} // namespace

// Each test starts from the same table, holding id 1 'Alcatra' and id 2 'Picanha'. The grant gives
// norda_user read and write rights on it.
class BaseFormsTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        db->exec("CREATE TABLE norda.teste_cadastro (id integer PRIMARY KEY, nome varchar(40) NOT NULL);"
                 "INSERT INTO norda.teste_cadastro VALUES (1, 'Alcatra'), (2, 'Picanha');"
                 "GRANT SELECT, INSERT, UPDATE, DELETE ON norda.teste_cadastro TO norda_user;");
    }
    ModalWatchdog watchdog;
};

TEST_F(BaseFormsTest, EnterMovesFocusWrapsGridColumnsAndLeavesMemosAlone)
{
    // The constant 'x' column makes a third grid column, 0 to 2, so Enter from column 1 reaches
    // the last column and then wraps.
    Query q("SELECT id, nome, 'x' extra FROM norda.teste_cadastro ORDER BY id");
    q.open();
    ListForm form(&q);
    form.model.refresh();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *edit = child<QLineEdit>(&form, "Edit1");
    auto *memo = child<QPlainTextEdit>(&form, "Memo1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Return);
    // A memo keeps Enter for itself: it gets a newline, where a line edit passes focus on to the
    // next control.
    EXPECT_EQ(memo->toPlainText(), "\n");   // a new line, the focus stays
    EXPECT_EQ(form.focusWidget(), memo);

    form.grid->setFocus();
    // Row 1, column 1 is Picanha's name. Enter moves to column 2, then wraps to column 0 of the
    // same row instead of moving down.
    form.grid->setCurrentIndex(form.model.index(1, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex().column(), 2);
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex().column(), 0);   // wrapped from the last column
    EXPECT_EQ(form.grid->currentIndex().row(), 1);

    // Esc runs "Sair".
    QTest::keyClick(form.grid, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(BaseFormsTest, TitleClicksKeepOneOrderByAndAddTheWhereMarkerOnce)
{
    Query q;
    q.sql() << "SELECT id \"Código\", nome \"Descrição\"" << "FROM norda.teste_cadastro";
    q.open();
    ListForm form(&q);
    form.model.refresh();
    form.show();
    QHeaderView *header = form.grid->horizontalHeader();
    auto clickTitle = [&](int section) {
        // The click point is the middle of the section in viewport coordinates, because the
        // header's viewport is the widget that receives the click.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // Clicking Descrição twice and then Código must not stack markers or ORDER BY lines. Each
    // click replaces the single ORDER BY line, which stays last and quotes the column's alias.
    clickTitle(1);
    clickTitle(1);
    clickTitle(0);
    const QStringList lines = q.sql();
    EXPECT_EQ(lines.filter("/* Clausula WHERE */").size(), 1);
    EXPECT_EQ(lines.filter("/* Clausula ORDER BY */").size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression("^ORDER BY ")).size(), 1);
    EXPECT_EQ(lines.last(), "ORDER BY \"Código\"");
    // Sorted by Código, row 0 is id 1, so column 1 reads Alcatra.
    EXPECT_EQ(form.model.data(form.model.index(0, 1)).toString(), "Alcatra");
    clickTitle(1);
    EXPECT_EQ(q.sql().last(), "ORDER BY \"Descrição\"");
    EXPECT_TRUE(q.isOpen());
}

TEST(OrderByText, MarkerOnTheFirstLineDoesNotCountAndNamesAreQuoted)
{
    QStringList sql{"/* Clausula ORDER BY */ SELECT 1 a"};
    // Text that merely starts with the marker on the SELECT line is not taken as the marker. Both
    // marker lines are appended, followed by the ORDER BY line. The embedded quote is doubled: a"b
    // becomes "a""b".
    TF_Consult_Form5::ordenaPorCampo(sql, "a\"b");
    EXPECT_EQ(sql, (QStringList{"/* Clausula ORDER BY */ SELECT 1 a", "/* Clausula WHERE */",
                                "/* Clausula ORDER BY */", "ORDER BY \"a\"\"b\""}));
}

namespace {

// A record form: one field bound to NOME.
template <class Base> class FormularioCadastro : public Base
{
public:
    using Base::clientArea;
    using Base::FirstTabField;
    using Base::MainTable;
    // The using declarations above let the body name these dependent-base members without this->.
    // textEdited fires only on user typing, not on setText, so typing writes NOME into the main
    // table while the FormShow load below leaves the record unchanged.
    FormularioCadastro()
    {
        this->setWindowTitle("Cadastro");
        nome = new QLineEdit(clientArea());
        nome->setObjectName("Edit_Nome");
        grid = new QTableView(clientArea());
        grid->setObjectName("DBGrid1");
        auto *v = new QVBoxLayout(clientArea());
        v->addWidget(nome);
        v->addWidget(grid);
        FirstTabField = nome;
        QObject::connect(nome, &QLineEdit::textEdited, this,
                         [this](const QString &t) { MainTable->setValue("NOME", t); });
    }
    int shows = 0;
    QLineEdit *nome;
    QTableView *grid;

protected:
    // shows counts how often the on-show handler ran. The read-only test uses it to see that the
    // handler was detached.
    void FormShow() override
    {
        ++shows;
        nome->setText(MainTable->value("NOME").toString());
    }
};
using CadastroForm = FormularioCadastro<TF_DetailGrid5>;

void setUpDataSet(CachedDataSet &ds)
{
    // ORDER BY id puts Alcatra first, and that is the record the editing tests change. Modify and
    // delete find the row through :OLD_ID, the key as it was read.
    ds.selectQuery().sql() << "SELECT id, nome FROM norda.teste_cadastro ORDER BY id";
    ds.insertSql = "INSERT INTO norda.teste_cadastro (id, nome) VALUES (:ID, :NOME)";
    ds.modifySql = "UPDATE norda.teste_cadastro SET nome = :NOME WHERE id = :OLD_ID";
    ds.deleteSql = "DELETE FROM norda.teste_cadastro WHERE id = :OLD_ID";
    ds.open();
}

} // namespace

TEST_F(BaseFormsTest, EscOnAnEditedRecordAsksAndCancelKeepsTheEdits)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    QString asked;
    int step = 0;
    whenModal([&](QWidget *w) {
        ASSERT_EQ(w, &form);
        // End puts the cursor after "Alcatra", so the typed text appends and gives "Alcatra
        // Nobre".
        QTest::keyClick(form.nome, Qt::Key_End);
        QTest::keyClicks(form.nome, " Nobre");
        // Esc: the close check asks IDS_1; Cancel keeps the form and the edits.
        whenModal([&](QWidget *box) {
            asked = qobject_cast<QMessageBox *>(box)->text();
            clickButton(box, QMessageBox::Cancel);
            step = 1;
        }, &form);
        QTest::keyClick(form.nome, Qt::Key_Escape);
        // The message-box callback runs from the event loop, so events are spun here until it has
        // answered Cancel. Only then are the edits checked.
        while (step == 0)
            QApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.nome->text(), "Alcatra Nobre");
        EXPECT_EQ(ds.value("NOME").toString(), "Alcatra Nobre");
        // Esc again, now Yes: saved and closed.
        whenModal([&](QWidget *box) { clickButton(box, QMessageBox::Yes); step = 2; }, &form);
        QTest::keyClick(form.nome, Qt::Key_Escape);
    }, nullptr);
    // This call blocks until the second Esc, answered Yes, has saved and closed the form. Only
    // then does the row hold the edited name.
    form.AlteraRegistro(&ds);
    EXPECT_EQ(asked, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(step, 2);
    EXPECT_EQ(db->scalar("SELECT nome FROM norda.teste_cadastro WHERE id = 1").toString(), "Alcatra Nobre");
}

TEST_F(BaseFormsTest, SaveRunsOnCommitInTheTransactionAndRollsBackOnError)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    int commits = 0;
    // The first save inserts row 99 and then throws, so the whole save must roll back. The second
    // save inserts 99 again; had the first insert survived, that insert would clash on the primary
    // key. So a count of 2 for ids 3 and 99 proves the rollback.
    form.OnCommit = [&](int kind) {
        EXPECT_EQ(kind, 0);
        ++commits;
        Query q("INSERT INTO norda.teste_cadastro VALUES (99, 'do OnCommit')");
        q.execSql();
        if (commits == 1)
            throw ModuleError("falha no OnCommit");
    };
    whenModal([&](QWidget *) {
        // setText clears the edit without firing textEdited. The keyClicks that follow fire it,
        // which sets NOME to Fraldinha, and ID 3 gives the new row its key.
        form.nome->setText("");
        QTest::keyClicks(form.nome, "Fraldinha");
        ds.setValue("ID", 3);
        QTest::mouseClick(form.B_Grava, Qt::LeftButton);   // OnCommit fails: rolled back, form open
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(ds.state(), CachedDataSet::State::Edit);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.nome, Qt::Key_S, Qt::ControlModifier);   // Grava1: saved and closed
    });
    // The failed save shows the error window; close it.
    whenModal([](QWidget *w) { if (w->objectName() == "F_Erro") w->close(); }, &form);
    form.NovoRegistro(&ds);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda.teste_cadastro WHERE id IN (3, 99)").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT nome FROM norda.teste_cadastro WHERE id = 3").toString(), "Fraldinha");
}

TEST_F(BaseFormsTest, ReadOnlyModeDisablesSavingAndNovoRegistroRestoresIt)
{
    // This restriction row for the operator role makes AlteraRegistro open the form read-only.
    // Saving and New are disabled, Exit stays enabled, the grid takes no edits, FormShow is
    // skipped, and Esc closes without asking.
    db->exec(QStringLiteral("INSERT INTO norda.usuario_restricao VALUES ('%1', 0, 1, 0)").arg(TestCluster::operatorRole()));
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    bool wasReadOnly = false;
    whenModal([&](QWidget *) {
        wasReadOnly = !form.B_Grava->isEnabled() && !form.B_Novo->isEnabled() && !form.Grava1->isEnabled()
                      && !form.Novo1->isEnabled() && form.B_Sair->isEnabled() && form.Sair1->isEnabled()
                      && form.grid->editTriggers() == QAbstractItemView::NoEditTriggers;
        EXPECT_EQ(form.shows, 0);   // the on-show handler is detached
        QTest::keyClicks(form.nome, "X");
        QTest::keyClick(form.nome, Qt::Key_Escape);   // never asks
    });
    form.AlteraRegistro(&ds);
    EXPECT_TRUE(wasReadOnly);
    EXPECT_TRUE(form.NO_Update);
    EXPECT_FALSE(form.isVisible());
    // A second read-only use in a row.
    whenModal([&](QWidget *) { QTest::keyClick(form.nome, Qt::Key_Escape); });
    form.AlteraRegistro(&ds);
    EXPECT_FALSE(form.B_Grava->isEnabled());

    bool restored = false;
    whenModal([&](QWidget *) {
        restored = form.B_Grava->isEnabled() && form.B_Novo->isEnabled() && form.Grava1->isEnabled()
                   && form.Novo1->isEnabled() && form.grid->editTriggers() != QAbstractItemView::NoEditTriggers;
        EXPECT_EQ(form.shows, 1);
        form.reject();
    });
    // NovoRegistro, under the same restriction, turns saving and grid editing back on and runs
    // FormShow again, so shows becomes 1.
    form.NovoRegistro(&ds);
    EXPECT_TRUE(restored);
    EXPECT_EQ(form.SavedObjectsCount, 0);
}

TEST_F(BaseFormsTest, ConsultaRegistroDisablesSavingOnlyWhileShown)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    bool disabled = false;
    whenModal([&](QWidget *) {
        disabled = !form.B_Grava->isEnabled() && !form.B_Novo->isEnabled() && !form.Grava1->isEnabled();
        form.reject();
    });
    // Saving is disabled only while ConsultaRegistro shows the form. Once it returns, the buttons
    // and menu items are enabled again.
    form.ConsultaRegistro(&ds);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(form.B_Grava->isEnabled());
    EXPECT_TRUE(form.Novo1->isEnabled());
}

TEST_F(BaseFormsTest, ExcluiRegistroDeletesOnlyOnYes)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    int deletes = 0;
    form.OnCommit = [&](int kind) { deletes += kind; };
    // With false, no question is shown; the answer passed in decides, and neither No nor Cancel
    // deletes anything. With true, the question is shown, and Yes deletes one row. The kinds
    // passed to OnCommit add up to 1.
    form.ExcluiRegistro(&ds, false, QMessageBox::No);
    form.ExcluiRegistro(&ds, false, QMessageBox::Cancel);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda.teste_cadastro").toInt(), 2);
    QString asked;
    whenModal([&](QWidget *box) {
        asked = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, QMessageBox::Yes);
    });
    form.ExcluiRegistro(&ds, true);
    EXPECT_EQ(asked, "Deseja excluir registro?");
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda.teste_cadastro").toInt(), 1);
}

TEST_F(BaseFormsTest, FilterOkAndCancelCloseWithTheirResults)
{
    TFilter5 dlg;
    auto *a = new QLineEdit(dlg.clientArea());
    auto *b = new QPlainTextEdit(dlg.clientArea());
    auto *v = new QVBoxLayout(dlg.clientArea());
    v->addWidget(a);
    v->addWidget(b);
    whenModal([&](QWidget *) {
        a->setFocus();
        // The filter moves focus on Enter even from a memo, unlike ListForm, and the memo stays
        // empty. SpeedButton2 then accepts the dialog and SpeedButton1 rejects it.
        QTest::keyClick(a, Qt::Key_Return);
        EXPECT_EQ(dlg.focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Return);   // a memo gets no exception here
        EXPECT_NE(dlg.focusWidget(), b);
        EXPECT_TRUE(b->toPlainText().isEmpty());
        QTest::mouseClick(dlg.SpeedButton2, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    whenModal([&](QWidget *) { QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
}

TEST_F(BaseFormsTest, WeighingBaseHidesNewAndSave)
{
    TCF_PesagemDesossaDetalhe form;
    form.show();
    EXPECT_FALSE(form.B_Novo->isVisible());
    EXPECT_FALSE(form.B_Grava->isVisible());
    EXPECT_TRUE(form.B_Sair->isVisible());
}

TEST_F(BaseFormsTest, MessagesInTheThreeLanguages)
{
    struct Case { int language; QString ids0; QString ids1; QString sair; };
    // Languages 2, 3 and 1 map to Spanish, English and Portuguese. The language is held by the
    // shared library instance, so Portuguese runs last and leaves language 1 set for the tests
    // after it.
    const QList<Case> cases = {
        {2, "Desea borrar el registro?", "Desea gravar el registro?", "&Salir"},
        {3, "Do you delete record?", "Do you save record?", "&Exit"},
        {1, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?", "&Sair"},
    };
    for (const Case &c : cases) {
        TDataModule_Library::instance()->setLanguage(c.language);
        EXPECT_EQ(TF_DetailGrid5::IDS_0(), c.ids0);
        EXPECT_EQ(TF_DetailGrid5::IDS_1(), c.ids1);
        TF_DetailGrid5 form;
        EXPECT_EQ(form.B_Sair->text(), c.sair);
    }
}

TEST_F(BaseFormsTest, SaveRunsTheFieldsExitValidationOnceFirst)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    CadastroForm form;
    int exits = 0;
    // The exit handler runs once before the save, even though Ctrl+S follows while the field still
    // has focus. Its uppercase value is what gets written.
    form.setOnExit(form.nome, [&] {
        ++exits;
        form.MainTable->setValue("NOME", form.nome->text().toUpper());
    });
    whenModal([&](QWidget *) {
        form.nome->setFocus();
        QTest::keyClick(form.nome, Qt::Key_End);
        QTest::keyClicks(form.nome, " fatiada");
        QTest::keyClick(form.nome, Qt::Key_S, Qt::ControlModifier);
    });
    form.AlteraRegistro(&ds);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(db->scalar("SELECT nome FROM norda.teste_cadastro WHERE id = 1").toString(), "ALCATRA FATIADA");
}

TEST_F(BaseFormsTest, ClosingARecordNobodyChangedNeitherAsksNorWrites)
{
    // As the weighing station's base and as a plain record form; opened new or for editing.
    struct Caso { const char *nome; bool estacao; bool novo; QString digitado; };
    const QList<Caso> casos = {
        {"new record, untouched", false, true, QString()},
        {"record opened, untouched", false, false, QString()},
        {"record retyped as it was", false, false, "Alcatra"},
        {"station, new record", true, true, QString()},
        {"station, record opened", true, false, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CachedDataSet ds;
        setUpDataSet(ds);
        std::unique_ptr<TF_DetailGrid5> form;
        QLineEdit *nome = nullptr;
        if (c.estacao) {
            auto *f = new FormularioCadastro<TCF_PesagemDesossaDetalhe>;
            nome = f->nome;
            form.reset(f);
        } else {
            auto *f = new CadastroForm;
            nome = f->nome;
            form.reset(f);
        }
        // The inner callback may still be waiting after this iteration ends, so it holds a shared
        // copy of the string instead of a reference to a local.
        auto perguntou = std::make_shared<QString>();
        whenModal([&](QWidget *w) {
            ASSERT_EQ(w, form.get());
            // Retyping "Alcatra" over "Alcatra" leaves the value as it was, and the close check
            // must treat that as unchanged.
            if (!c.digitado.isEmpty()) {
                nome->clear();
                QTest::keyClicks(nome, c.digitado);
            }
            // Should the check ask, answer Yes: that is what would write a row. (A watcher
            // still waiting when the form has closed may meet the next case's form: only a
            // message box is answered.)
            whenModal([perguntou](QWidget *box) {
                if (auto *mb = qobject_cast<QMessageBox *>(box)) {
                    *perguntou = mb->text();
                    QTest::mouseClick(mb->button(QMessageBox::Yes), Qt::LeftButton);
                }
            }, w, 1000);
            QTest::keyClick(nome, Qt::Key_Escape);
        });
        if (c.novo)
            form->NovoRegistro(&ds);
        else
            form->AlteraRegistro(&ds);
        // This short wait lets a late message box, if one came, be answered and recorded before
        // the checks.
        QTest::qWait(50);
        EXPECT_TRUE(perguntou->isEmpty()) << perguntou->toStdString();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(db->scalar("SELECT count(*) FROM norda.teste_cadastro").toInt(), 2);
        // A save of an untouched new record would insert a row with an empty name, so this count
        // must stay 0.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM norda.teste_cadastro WHERE nome IS NULL OR nome = ''").toInt(), 0);
    }
}

TEST_F(BaseFormsTest, AFieldCheckThatFailsWhileClosingKeepsTheFormAndItsEdits)
{
    CachedDataSet ds;
    setUpDataSet(ds);
    FormularioCadastro<TCF_PesagemDesossaDetalhe> form;
    bool recusa = true;
    // While recusa is true, leaving the field throws. Esc must then show F_Erro and keep the form
    // open in Edit state with "Alcatra X".
    form.setOnExit(form.nome, [&] {
        if (recusa)
            throw ModuleError("Nome inválido");
    });
    QString erro;
    bool abertoComEdicao = false;
    QString perguntou;
    whenModal([&](QWidget *) {
        form.nome->setFocus();
        QTest::keyClick(form.nome, Qt::Key_End);
        QTest::keyClicks(form.nome, " X");
        // Esc: the field's check raises; its error is shown and the form stays.
        whenModal([&](QWidget *w) {
            erro = w->objectName();
            w->close();
        }, &form);
        QTest::keyClick(form.nome, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!erro.isEmpty(), 5000);
        QTest::qWait(50);
        abertoComEdicao = form.isVisible() && ds.state() == CachedDataSet::State::Edit
                          && ds.value("NOME").toString() == "Alcatra X";
        // Once the field is accepted the close check asks as usual; No closes without saving.
        recusa = false;
        form.activateWindow();
        whenModal([&](QWidget *box) {
            perguntou = qobject_cast<QMessageBox *>(box)->text();
            clickButton(box, QMessageBox::No);
        }, &form);
        QTest::keyClick(form.nome, Qt::Key_Escape);
    });
    form.AlteraRegistro(&ds);
    EXPECT_EQ(erro, "F_Erro");
    EXPECT_TRUE(abertoComEdicao);
    EXPECT_EQ(perguntou, "Dados alterados. Deseja gravar o registro?");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(db->scalar("SELECT nome FROM norda.teste_cadastro WHERE id = 1").toString(), "Alcatra");
}
TEST_F(BaseFormsTest, TheWorkstationsFontScaleGrowsEveryBaseFormAndWhatItsControlsSet)
{
    // The scale is looked up for the row whose estacao is this terminal's name in upper case.
    // EscalaTela is reloaded from that row, and the resulting factor is returned.
    const auto escala = [&](const QString &valor) {
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', escala_fonte = %2"
                                " WHERE id_parametro_balanca = 1")
                     .arg(ObtemNomeTerminal().toUpper(), valor));
        EscalaTela::carrega(TDataModule_Library::instance()->Database1);
        return EscalaTela::fator();
    };
    // The setting, its default when unset, and a value out of reason falling back to the default.
    EXPECT_DOUBLE_EQ(escala(QStringLiteral("2")), 2.0);
    EXPECT_DOUBLE_EQ(escala(QStringLiteral("NULL")), EscalaTela::kPadrao);
    // The check constraint would reject 9, so it is dropped to store 9 and show that the loader
    // itself falls back to kPadrao.
    db->exec("ALTER TABLE norda_pcp.parametro_balanca DROP CONSTRAINT parametro_balanca_escala_fonte_check");
    EXPECT_DOUBLE_EQ(escala(QStringLiteral("9")), EscalaTela::kPadrao);
    // 1.25 is left as the active factor for the forms below.
    EXPECT_DOUBLE_EQ(escala(QStringLiteral("1.25")), 1.25);

    const double base = QApplication::font().pointSizeF();
    struct Caso { const char *nome; std::function<TFormBase *()> cria; };
    const Caso casos[] = {
        {"TF_Single_Form5", [] { return new TF_Single_Form5; }},
        {"TF_Consult_Form5", [] { return new TF_Consult_Form5; }},
        {"TFilter5", [] { return new TFilter5; }},
        {"TF_DetailGrid5", [] { return new TF_DetailGrid5; }},
    };
    for (const Caso &c : casos) {
        std::unique_ptr<TFormBase> form(c.cria());
        // The plain label inherits the form's font, which becomes base times 1.25. The large
        // label's own 20 points is scaled too, 20 × 1.25 = 25, and it stays bold.
        auto *simples = new QLabel(QStringLiteral("texto"), form->clientArea());
        auto *grande = new QLabel(QStringLiteral("12.345 kg"), form->clientArea());
        QFont f = grande->font();
        f.setPointSizeF(20);
        f.setBold(true);
        grande->setFont(f);
        form->show();
        EXPECT_NEAR(simples->font().pointSizeF(), base * 1.25, 0.01) << c.nome;
        EXPECT_NEAR(grande->font().pointSizeF(), 25, 0.01) << c.nome;
        EXPECT_TRUE(grande->font().bold()) << c.nome;
        // Showing again scales nothing twice.
        form->hide();
        form->show();
        EXPECT_NEAR(grande->font().pointSizeF(), 25, 0.01) << c.nome;
        EXPECT_NEAR(form->font().pointSizeF(), base * 1.25, 0.01) << c.nome;
    }
}

TEST_F(BaseFormsTest, QtsOwnTextsAndCalendarsFollowTheModulesLanguage)
{
    struct Caso { int idioma; const char *sim; QLocale::Language lingua; };
    const Caso casos[] = {
        {2, "&Sí", QLocale::Spanish},
        {3, "&Yes", QLocale::English},
        {1, "&Sim", QLocale::Portuguese},
    };
    for (const Caso &c : casos) {
        TDataModule_Library::instance()->setLanguage(c.idioma);
        // Qt's own "&Yes" in the QPlatformTheme context follows the module's language, and a new
        // form's locale matches it. Portuguese runs last so language 1 stays set.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.sim)) << c.idioma;
        TF_Single_Form5 form;
        EXPECT_EQ(form.locale().language(), c.lingua) << c.idioma;
    }
}
