/*
 * Runs a search dialog that wraps the caller's SELECT as SELECT * FROM ( ... ) PESQUISA, followed
 * by WHERE and ORDER BY marker lines, so filters and orders can be rewritten in place. Open builds
 * that statement, binds the caller's parameters and opens it. It then sets up or hides the
 * word-search panel according to Style, runs the dialog and returns one 1-based column of the
 * current row. Localizar replaces the WHERE block with one predicate on the chosen column, bound
 * to :PESQUISA_VALOR, and accepts when exactly one row is left. A column title click hands the
 * ORDER BY to TF_Consult_Form5::ordenaPorCampo. Every reopen goes through reabre, and
 * FechaConsulta closes the query when Open returns.
 */
#include "TF_PesquisaGlobal5.h"

#include "data/ErrorGuard.h"
#include "forms/base/SqlText.h"
#include "forms/base/TF_Consult_Form5.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {
// The marker lines are SQL comments, so the database ignores them; localiza uses both to find
// where to place or replace the WHERE block.
const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
} // namespace

// Searches from the end, so the last line containing the marker wins; returns -1 when no line
// does.
int TF_PesquisaGlobal5::lastLineWith(const QStringList &lines, const QString &marker)
{
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : TFormBase(parent), model(&Query)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(tr("Pesquisa "));
    setModal(true);
    setKeyPreview(true);
    B_OK = addToolButton(QStringLiteral("B_OK"), tr("&OK"), QString());
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString());
    addToolDivider();
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    // Localizar stays disabled until the search box holds text.
    B_Localiza->setEnabled(false);
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), tr("&Tabela"), QString());
    setToolButtonVisible(B_Tabela, false);

    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({tr("Iniciado"), tr("Finalizado"), tr("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    auto *g = new QGridLayout(Panel1);
    g->addWidget(Word_Search, 0, 0, 1, 3);
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(ComboBox2, 1, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    g->addLayout(radios, 1, 2);

    DBGrid1 = new QTableView(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->verticalHeader()->hide();
    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(Panel1);
    v->addWidget(DBGrid1, 1);
    resize(720, 480);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(tr("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->addAction(tr("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1 = PopupMenu1->addAction(tr("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    setFormMenu(PopupMenu1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = PopupMenu2->addAction(tr("Localizar"));
    Localizar2->setObjectName(QStringLiteral("Localizar2"));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    // Menu and Enter searches run only while the Localizar button is enabled and visible, so they
    // do nothing with an empty box or with the search panel off.
    auto localizar = [this] {
        ErrorGuard::guard([this] {
            if (B_Localiza->isEnabled() && B_Localiza->isVisible())
                B_LocalizaClick();
        });
    };
    onClick(B_OK, [this] { accept(); });
    onClick(B_Cancela, [this] { reject(); });
    onClick(B_Localiza, [this] { B_LocalizaClick(); });
    connect(Localizar1, &QAction::triggered, this, localizar);
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    // After a search from the box's menu or by Enter, focus moves to the grid unless the dialog
    // has already closed on a single match.
    connect(Localizar2, &QAction::triggered, this, [this, localizar] {
        localizar();
        if (isVisible())
            DBGrid1->setFocus();
    });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ErrorGuard::guard([this, c] { DBGrid1TitleClick(c); }); });
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  TPesquisaStyle Style, const QString &OrderField)
{
    return Open(SQL, QVariantMap(), ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, const QVariantMap &params, int ResultField, int DefaultField,
                                  int DefaultOperator, TPesquisaStyle Style, const QString &OrderField)
{
    // Each line of SQL becomes one line of the statement; the caller's parameters are bound after
    // montaConsulta has cleared the old ones.
    montaConsulta(SQL.split(QLatin1Char('\n')), OrderField);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        Query.setParam(it.key(), it.value());
    m_resultField = ResultField;
    // Declared before reabre, so the query is closed and the model emptied on every exit, also
    // when opening throws. The returned value is read before this guard runs.
    FechaConsulta fecha{this};
    reabre();
    configuraEstilo(Style, DefaultField, DefaultOperator);
    if (exec() != Accepted)
        return QVariant();
    return valorLinhaAtual(m_resultField);
}

void TF_PesquisaGlobal5::montaConsulta(const QStringList &linhas, const QString &OrderField)
{
    Query.close();
    Query.clearParams();
    Query.sql().clear();
    Query.sql() << QStringLiteral("SELECT * FROM (");
    Query.sql() << linhas;
    // PostgreSQL names every subquery in FROM.
    Query.sql() << QStringLiteral(") PESQUISA") << whereMarker << orderMarker;
    // An OrderField adds its ORDER BY after the order marker; an empty or blank one leaves the
    // statement without ORDER BY.
    if (!OrderField.trimmed().isEmpty())
        Query.sql() << QStringLiteral("ORDER BY ") + identificadorSql(OrderField.trimmed());
    Word_Search->clear();
}

TF_PesquisaGlobal5::FechaConsulta::~FechaConsulta()
{
    form->Query.close();
    form->model.refresh();
}

void TF_PesquisaGlobal5::configuraEstilo(TPesquisaStyle Style, int DefaultField, int DefaultOperator)
{
    if (Style == pgWordSearch) {
        setToolButtonVisible(B_Localiza, true);
        Panel1->show();
        Localizar1->setEnabled(true);
        ComboBox1->clear();
        for (int c = 0; c < Query.fieldCount(); ++c)
            ComboBox1->addItem(Query.fieldName(c));
        // Both indexes are 1-based and clamped: DefaultField 0 selects the first field and 99 the
        // last, and DefaultOperator 3 selects Contendo. The field index is taken before ROWID
        // entries are removed from the list.
        ComboBox1->setCurrentIndex(qBound(0, DefaultField - 1, ComboBox1->count() - 1));
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(qBound(0, DefaultOperator - 1, ComboBox2->count() - 1));
        // The tag tells showEvent whether to focus the search box (1) or the grid (0).
        setProperty("tag", 1);
    } else {
        setToolButtonVisible(B_Localiza, false);
        Panel1->hide();
        Localizar1->setEnabled(false);
        setProperty("tag", 0);
    }
}

QVariant TF_PesquisaGlobal5::valorLinhaAtual(int resultField) const
{
    const QModelIndex current = DBGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // No rows gives a null result; otherwise the value comes from the current row, or from row 0
    // when no cell is current.
    if (Query.recordCount() == 0)
        return QVariant();
    return Query.valueAt(row, resultField - 1);
}

void TF_PesquisaGlobal5::reabre()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard runs even if Query.open throws. It refreshes the model, hides any ROWID column,
    // selects the first row and restores the cursor. reabre does not close the query itself, so
    // callers close it first.
    struct Restore {
        TF_PesquisaGlobal5 *f;
        ~Restore()
        {
            f->model.refresh();
            for (int c = 0; c < f->model.columnCount(); ++c)
                f->DBGrid1->setColumnHidden(c, f->model.fieldName(c).toUpper() == QLatin1String("ROWID"));
            if (f->model.rowCount() > 0)
                f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(0, 0));
            QApplication::restoreOverrideCursor();
        }
    } restore{this};
    Query.open();
}

// Returns the condition text and binds the trimmed value to :PESQUISA_VALOR. Example: Contendo
// with 'ab' gives 'LIKE :PESQUISA_VALOR' bound to '%ab%', and '>=' with '10' gives '>=
// :PESQUISA_VALOR' bound to '10'. An operator outside the list falls back to '='. Operator names
// match in both translated and untranslated form.
QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    const QString param = QStringLiteral(":PESQUISA_VALOR");
    QString condicao;
    QString bound = v;
    if (operador == tr("Contendo") || operador == QLatin1String("Contendo")) {
        condicao = QStringLiteral("LIKE ") + param;
        bound = QLatin1Char('%') + v + QLatin1Char('%');
    } else if (operador == tr("Iniciado") || operador == QLatin1String("Iniciado")) {
        condicao = QStringLiteral("LIKE ") + param;
        bound = v + QLatin1Char('%');
    } else if (operador == tr("Finalizado") || operador == QLatin1String("Finalizado")) {
        condicao = QStringLiteral("LIKE ") + param;
        bound = QLatin1Char('%') + v;
    } else {
        static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                             QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
        condicao = (comparacoes.contains(operador) ? operador : QStringLiteral("=")) + QLatin1Char(' ') + param;
    }
    Query.setParam(QStringLiteral("PESQUISA_VALOR"), bound);
    return condicao;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    localiza();
    // A search that leaves exactly one row accepts it at once.
    if (Query.recordCount() == 1)
        accept();
}

void TF_PesquisaGlobal5::localiza()
{
    QStringList &sql = Query.sql();
    const int where = lastLineWith(sql, whereMarker);
    const int order = lastLineWith(sql, orderMarker);
    // The new WHERE goes where the old marker was; without one it goes before the order marker,
    // and without that at the end.
    int insertAt = where >= 0 ? where : (order >= 0 ? order : sql.size());
    if (where >= 0 && order > where) {
        for (int i = where; i < order; ++i)
            sql.removeAt(where);
    }
    const QString coluna = identificadorSql(ComboBox1->currentText());
    const QString operador = ComboBox2->currentText();
    // The first three operators (Iniciado, Finalizado, Contendo) use LIKE.
    const bool like = ComboBox2->currentIndex() <= 2;
    QString expressao;
    QString valor = Word_Search->text();
    // Maiúsculas and Minúsculas compare the column cast to text in that case and change the typed
    // value to match. Idêntico casts only for the LIKE operators and keeps the value as typed.
    if (RadioMaiuscula->isChecked()) {
        expressao = QStringLiteral("Upper(") + coluna + QStringLiteral("::text)");
        valor = valor.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        expressao = QStringLiteral("Lower(") + coluna + QStringLiteral("::text)");
        valor = valor.toLower();
    } else {
        expressao = like ? coluna + QStringLiteral("::text") : coluna;
    }
    sql.insert(insertAt, whereMarker);
    // Predicado binds the value and returns only the operator part, so the typed text reaches the
    // database as a bound parameter.
    sql.insert(insertAt + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + Predicado(operador, valor));
    Query.close();
    reabre();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    const QString field = model.fieldName(column);
    if (field.isEmpty())
        return;
    // The query is closed before the statement changes; TF_Consult_Form5::ordenaPorCampo rewrites
    // the ordering itself.
    Query.close();
    TF_Consult_Form5::ordenaPorCampo(Query.sql(), field);
    reabre();
}

bool TF_PesquisaGlobal5::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // Enter in the search box runs the Localizar menu action, which also moves focus to the grid.
    // Enter elsewhere accepts the current row, and other keys go on to normal handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (target == Word_Search) {
        Localizar2->trigger();
        return true;
    }
    accept();
    return true;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // With the search panel shown, the box gets focus with its text selected; otherwise the grid
    // gets focus.
    if (property("tag").toInt() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
