/*
 * Gives every form a vertical layout with a client area, and puts a toolbar strip above it on
 * first use. It also adds a layer that handles focus and keys. While a form is shown with key
 * preview on or exit handlers registered, it is an application-wide event filter, which hideEvent
 * and the destructor remove. The filter runs a field's exit handler on focus-out and passes key
 * presses at the focused control to FormKeyPress, both inside ErrorGuard. ExecutaOnExit runs the
 * focused field's handler on demand, and gridEnter and enterAsTab make Enter work like Tab.
 */
#include "TFormBase.h"

#include "EscalaTela.h"

#include "data/ErrorGuard.h"
#include "data/TDataModule_Library.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormBase::TFormBase(QWidget *parent) : QDialog(parent), m_layout(new QVBoxLayout(this)), m_client(new QWidget(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_client->setObjectName(QStringLiteral("Panel_Client"));
    m_layout->addWidget(m_client, 1);
    // Calendars and Qt's own texts of the form follow the module's language.
    setLocale(TDataModule_Library::localeIdioma());
}

void TFormBase::setVisible(bool visible)
{
    // Runs on every show, before the dialog becomes visible.
    if (visible)
        EscalaTela::aplica(this);
    QDialog::setVisible(visible);
}

TFormBase::~TFormBase()
{
    // Covers a form destroyed while its filter is still installed.
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
}

QToolBar *TFormBase::createToolBar()
{
    // The first call builds the strip and later calls return the same toolbar, so addToolButton
    // can call it each time.
    if (m_toolBar)
        return m_toolBar;
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *top = new QFrame(panel);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(2);
    v->addWidget(top);
    m_toolBar = new QToolBar(panel);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    v->addWidget(m_toolBar);
    auto *separator = new QFrame(panel);
    separator->setObjectName(QStringLiteral("Panel_Separator_1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    v->addWidget(separator);
    auto *bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Raised);
    v->addWidget(bevel);
    // Index 0 places the strip above the client area added in the constructor.
    m_layout->insertWidget(0, panel);
    return m_toolBar;
}

QToolButton *TFormBase::addToolButton(const QString &name, const QString &caption, const QString &hint)
{
    createToolBar();
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setMinimumWidth(64);
    m_toolBar->addWidget(button);
    return button;
}

void TFormBase::addToolDivider(const QString &name)
{
    createToolBar();
    QAction *a = m_toolBar->addSeparator();
    if (!name.isEmpty())
        a->setObjectName(name);
}

void TFormBase::setToolButtonVisible(QToolButton *button, bool visible)
{
    // A widget on a QToolBar is shown and hidden through its QAction; setting the button itself is
    // the fallback when no action holds it.
    for (QAction *a : m_toolBar->actions()) {
        if (m_toolBar->widgetForAction(a) == button) {
            a->setVisible(visible);
            return;
        }
    }
    button->setVisible(visible);
}

void TFormBase::onClick(QToolButton *button, std::function<void()> handler)
{
    // The handler is copied into the lambda, so the caller's function object need not outlive the
    // connection.
    connect(button, &QToolButton::clicked, this, [handler] { ErrorGuard::guard(handler); });
}

void TFormBase::setFormMenu(QMenu *menu)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu is deleted.
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) { menu->popup(mapToGlobal(pos)); });
    // Shortcuts of the menu work while the form is active.
    addActions(menu->actions());
}

void TFormBase::setOnExit(QWidget *control, std::function<void()> handler)
{
    // The form's application-wide filter sees the control's focus-out while the form is shown.
    m_onExit.insert(control, std::move(handler));
}

void TFormBase::ExecutaOnExit()
{
    // Only the focused control's handler runs; with no focus, or no handler registered for that
    // control, nothing happens.
    QWidget *control = focusWidget();
    if (!control)
        return;
    const auto it = m_onExit.constFind(control);
    if (it == m_onExit.constEnd()) {
        return;
    }
    // Copied out of the hash so that a handler that changes m_onExit does not destroy the function
    // it is running in.
    const std::function<void()> handler = it.value();
    // Makes eventFilter skip the focus-out that clearFocus raises, so the handler runs once here
    // and not twice.
    m_detachedExit = control;
    struct Reattach {
        TFormBase *form;
        QPointer<QWidget> control;
        // Runs even when the handler throws: the guard is cleared, and the focus returns unless
        // the handler deleted, disabled or hid the control.
        ~Reattach()
        {
            form->m_detachedExit = nullptr;
            if (control && control->isEnabled() && control->isVisible())
                control->setFocus(Qt::OtherFocusReason);
        }
    } reattach{this, control};
    control->clearFocus();
    handler();
}

void TFormBase::clearActiveControl()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

bool TFormBase::isMultiLineEdit(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

void TFormBase::gridEnter(QAbstractItemView *grid)
{
    QAbstractItemModel *model = grid->model();
    // No model, or no columns: there is nothing to move to.
    if (!model || model->columnCount() == 0)
        return;
    QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (model->rowCount() == 0)
        return;
    const int columns = model->columnCount();
    // -1 when nothing is current makes the first step land on column 0.
    int column = current.isValid() ? current.column() : -1;
    // The next visible column, from the last back to the first.
    auto *table = qobject_cast<QTableView *>(grid);
    // With 4 columns, current column 3 and column 0 hidden, the loop tries 0, then 1, and stops at
    // 1. If every column is hidden it ends after 4 steps back on column 3. For a view that is not
    // a QTableView, the first step always stops.
    for (int step = 0; step < columns; ++step) {
        column = (column + 1) % columns;
        if (!table || !table->isColumnHidden(column))
            break;
    }
    grid->setCurrentIndex(model->index(row, column));
}

bool TFormBase::moveToNextControl()
{
    // Follows Qt's tab order; false when no widget took the focus.
    return focusNextPrevChild(true);
}

bool TFormBase::enterAsTab(QKeyEvent *event, QWidget *target)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *grid = qobject_cast<QAbstractItemView *>(target)) {
        gridEnter(grid);
        return true;
    }
    // A multi-line edit keeps Enter for a new line, so the key is passed on to it.
    if (isMultiLineEdit(target))
        return false;
    moveToNextControl();
    return true;
}

bool TFormBase::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // By default no key is handled, so every key reaches its control.
    return false;
}

bool TFormBase::eventFilter(QObject *watched, QEvent *event)
{
    // The focus-out is never consumed (false is returned), so the control still loses the focus as
    // usual.
    if (event->type() == QEvent::FocusOut && watched->isWidgetType()
        && m_onExit.contains(static_cast<QWidget *>(watched)) && watched != m_detachedExit) {
        auto *w = static_cast<QWidget *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving the window (another window or a menu) is not leaving the field, and
        // neither is the focus moving on because the program disabled the field: its
        // value was already taken (a label field locks itself while its code is read).
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w->isEnabled()) {
            const std::function<void()> handler = m_onExit.value(w);
            ErrorGuard::guard(handler);
        }
        return false;
    }
    // Other events, or any key while key preview is off, go to QDialog's own filter.
    if (event->type() != QEvent::KeyPress || !m_keyPreview || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    // The filter sees the whole application, so keys for other windows, or keys arriving while
    // this form is hidden, are left alone.
    if (target->window() != this || !isVisible())
        return false;
    // A key the focused control ignored travels up to its parents: preview it only
    // where it starts, at the form's focused control (or the form itself).
    if (target != (focusWidget() ? focusWidget() : this))
        return false;
    bool handled = false;
    // If FormKeyPress throws, handled stays false and the key goes on to the control.
    ErrorGuard::guard([&] { handled = FormKeyPress(static_cast<QKeyEvent *>(event), target); });
    return handled;
}

void TFormBase::showEvent(QShowEvent *event)
{
    // The filter is installed only when the form uses it, and only once per show.
    if (!m_filterInstalled && (m_keyPreview || !m_onExit.isEmpty())) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    QDialog::showEvent(event);
}

void TFormBase::hideEvent(QHideEvent *event)
{
    // Removed on hide so a hidden form sees no events; the next show installs it again.
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    QDialog::hideEvent(event);
}
