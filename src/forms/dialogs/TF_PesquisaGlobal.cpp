/*
 * Runs a search dialog over a Query the caller has already written with a :WordSearch parameter.
 * Open resets the search state, opens the query and runs the dialog modally. On OK it copies the
 * current row into Results and returns one 1-based column. The Pesquisa button or F3 rewrites
 * :WordSearch from the typed text and reopens. Clicking a column title rewrites the statement's
 * ORDER BY, toggling between ascending and descending. reabre is the one place that reopens the
 * query and resets the grid to its first row.
 */
#include "TF_PesquisaGlobal.h"

#include "data/ErrorGuard.h"
#include "forms/base/SqlText.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : TFormBase(parent), model(&Query)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(tr("Pesquisa "));
    setModal(true);
    setKeyPreview(true);
    B_OK = addToolButton(QStringLiteral("B_OK"), tr("&OK"), QString());
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString());
    addToolDivider();
    B_Pesquisa = addToolButton(QStringLiteral("B_Pesquisa"), tr("&Pesquisa"), tr("Localiza um registro"));
    Word_Search = new QLineEdit(clientArea());
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(clientArea());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({tr("Conteúdo"), tr("Iniciado por"), tr("Finalizado por")});
    DBGrid1 = new QTableView(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    auto *row = new QHBoxLayout;
    row->addWidget(Word_Search, 1);
    row->addWidget(ComboBox1);
    auto *v = new QVBoxLayout(clientArea());
    v->addLayout(row);
    v->addWidget(DBGrid1, 1);
    resize(720, 480);
    onClick(B_OK, [this] { accept(); });
    onClick(B_Cancela, [this] { reject(); });
    onClick(B_Pesquisa, [this] { B_PesquisaClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ErrorGuard::guard([this, c] { DBGrid1TitleClick(c); }); });
}

QString TF_PesquisaGlobal::mensagemErroFiltro() { return tr("Erro no filtro!"); }

// The guard runs after Query.open even if it throws. It refreshes the model, selects the first row
// when there is one, and always restores the wait cursor.
void TF_PesquisaGlobal::reabre()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        TF_PesquisaGlobal *f;
        ~Restore()
        {
            f->model.refresh();
            if (f->model.rowCount() > 0)
                f->DBGrid1->setCurrentIndex(f->model.index(0, 0));
            QApplication::restoreOverrideCursor();
        }
    } restore{this};
    Query.close();
    Query.open();
}

QVariant TF_PesquisaGlobal::Open(int ResultField)
{
    Results.clear();
    m_orderColumn.clear();
    m_descending = false;
    Word_Search->clear();
    // A query opened for the first time matches everything, because an unset :WordSearch becomes
    // %.
    if (Query.param(QStringLiteral("WordSearch")).isNull())
        Query.setParam(QStringLiteral("WordSearch"), QStringLiteral("%"));
    // The query is closed and the model emptied whenever Open leaves; the return value is read
    // before this guard runs.
    struct CloseQuery {
        TF_PesquisaGlobal *f;
        ~CloseQuery()
        {
            f->Query.close();
            f->model.refresh();
        }
    } closeQuery{this};
    reabre();
    if (exec() != Accepted || Query.recordCount() == 0)
        return QVariant();
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current cell, row 0 is used. ResultField is 1-based, so 1 returns the first column.
    const int r = current.isValid() ? current.row() : 0;
    for (int c = 0; c < Query.fieldCount(); ++c)
        Results.insert(Query.fieldName(c), Query.valueAt(r, c));
    return Query.valueAt(r, ResultField - 1);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // Example: text ' abc' with Iniciado por (index 1) binds 'ABC%'. Finalizado por binds '%ABC',
    // and Conteúdo or any other index binds '%ABC%'.
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString padrao;
    switch (ComboBox1->currentIndex()) {
    case 1: padrao = texto + QLatin1Char('%'); break;
    case 2: padrao = QLatin1Char('%') + texto; break;
    default: padrao = QLatin1Char('%') + texto + QLatin1Char('%'); break;
    }
    Query.setParam(QStringLiteral("WordSearch"), padrao);
    reabre();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    const QString field = model.fieldName(column);
    if (field.isEmpty())
        return;
    // Clicking the same column toggles the order: first click ascending, second descending, third
    // ascending again. A different column starts ascending.
    const bool descending = field == m_orderColumn && !m_descending;
    const QStringList before = Query.sql();
    QStringList &sql = Query.sql();
    int line = -1;
    // The last line starting with ORDER BY is replaced; when there is none, the clause is
    // appended.
    for (int i = sql.size() - 1; i >= 0; --i) {
        if (sql[i].trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) {
            line = i;
            break;
        }
    }
    const QString order = QStringLiteral("ORDER BY ") + identificadorSql(field)
                          + (descending ? QStringLiteral(" DESC") : QString());
    if (line >= 0)
        sql[line] = order;
    else
        sql << order;
    try {
        reabre();
        m_orderColumn = field;
        m_descending = descending;
    } catch (...) {
        Query.sql() = before;
        reabre();
        QMessageBox::warning(this, windowTitle(), mensagemErroFiltro());
    }
}

bool TF_PesquisaGlobal::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // F3 searches. Enter in the search box searches and moves focus to the grid. Enter anywhere
    // else accepts the current row. Other keys return false for normal handling.
    if (event->key() == Qt::Key_F3) {
        B_PesquisaClick();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (target == Word_Search) {
        B_PesquisaClick();
        DBGrid1->setFocus();
        return true;
    }
    accept();
    return true;
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    Word_Search->setFocus();
}
