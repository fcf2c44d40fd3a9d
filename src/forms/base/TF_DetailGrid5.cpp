/*
 * Implements the modal record-editing form and one derived weighing form. Each entry point stores
 * the caller's dataset in MainTable, reads the insert/update/delete restrictions, puts the record
 * into the needed state and runs the dialog through mostra. When mostra returns, any record still
 * being edited is cancelled. Saving and deleting post, apply the updates, call OnCommit and commit
 * in one transaction, and the cached updates are committed only after the database commit. Every
 * close passes through done and FormCloseQuery, which asks whether to save real changes, while
 * read-only mode keeps the controls' states in SavedObjects for RestauraObjetos to give back.
 */
#include "TF_DetailGrid5.h"

#include "data/CachedDataSet.h"
#include "data/CommonRoutines.h"
#include "data/Transaction.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    B_Novo = addToolButton(QStringLiteral("B_Novo"), tr("&Novo"), tr("Gravar e inserir um registro"));
    B_Grava = addToolButton(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar e fechar a tela"));
    addToolDivider();
    B_Sair = addToolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    onClick(B_Novo, [this] { B_NovoClick(); });
    onClick(B_Grava, [this] { B_GravaClick(); });
    onClick(B_Sair, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addAction(tr("&Novo"));
    Novo1->setObjectName(QStringLiteral("Novo1"));
    Novo1->setShortcut(QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addAction(tr("&Grava"));
    Grava1->setObjectName(QStringLiteral("Grava1"));
    Grava1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // The actions press the toolbar buttons, so each shortcut goes through the same handler as its
    // button, including an overridden one.
    connect(Novo1, &QAction::triggered, this, [this] { B_Novo->click(); });
    connect(Grava1, &QAction::triggered, this, [this] { B_Grava->click(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    setFormMenu(PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(tr("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(tr("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(tr("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // A derived form adds these to its grid; their shortcuts then work only there.
    for (QAction *a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetShortcut);

    // Holds entry 0 and up to 512 controls: remember stops storing once SavedObjectsCount + 1
    // reaches the size.
    SavedObjects.resize(513);
    FirstTabField = nullptr;
}

QString TF_DetailGrid5::IDS_0() { return tr("Deseja excluir registro?"); }
QString TF_DetailGrid5::IDS_1() { return tr("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid5::LeRestricoes()
{
    Query q(QStringLiteral(
        "SELECT coalesce(norda.pkg_norda_get_no_insert(),0) NO_INSERT, "
        "coalesce(norda.pkg_norda_get_no_update(),0) NO_UPDATE, "
        "coalesce(norda.pkg_norda_get_no_delete(),0) NO_DELETE"));
    q.open();
    // A null restriction becomes 0 through coalesce, so only a value of exactly 1 turns it on.
    NO_Insert = q.asFloat(QStringLiteral("NO_INSERT")) == 1;
    NO_Update = q.asFloat(QStringLiteral("NO_UPDATE")) == 1;
    NO_Delete = q.asFloat(QStringLiteral("NO_DELETE")) == 1;
}

void TF_DetailGrid5::RestauraObjetos()
{
    m_onShowDetached = false;
    // Only entries 1 through SavedObjectsCount are restored and entry 0 is left as it is. A
    // control destroyed since then has a null QPointer and is skipped.
    for (int i = 1; i <= SavedObjectsCount && i < SavedObjects.size(); ++i) {
        TSavedObject &s = SavedObjects[i];
        if (!s.object)
            continue;
        // Actions and widgets get their enabled state back. A grid remembered as read-only stays
        // without edit triggers, and one that was editable gets double-click, edit-key and any-key
        // editing.
        if (auto *a = qobject_cast<QAction *>(s.object))
            a->setEnabled(s.state);
        else if (auto *grid = qobject_cast<QAbstractItemView *>(s.object))
            grid->setEditTriggers(s.state ? QAbstractItemView::NoEditTriggers
                                          : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                | QAbstractItemView::AnyKeyPressed);
        else if (auto *w = qobject_cast<QWidget *>(s.object))
            w->setEnabled(s.state);
        // Each entry is emptied so a later read-only pass starts with no stale entries.
        s = TSavedObject();
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid5::AplicaSomenteLeitura()
{
    // Detaches the on-show handler: showEvent checks this flag right after calling here, so
    // FormShow does not run for a read-only record.
    m_onShowDetached = true;
    SaveObjectsNow = false;
    // Already read-only from an earlier call: keep the states remembered then,
    // or NovoRegistro would give the controls back their disabled state.
    if (SavedObjectsCount > 0)
        return;
    SavedObjects[0] = TSavedObject{this, QStringLiteral("OnShow"), true};
    auto remember = [this](QObject *o, const char *cls, bool state) {
        // When the list is full the control is refused and keeps its current state, rather than
        // being disabled with no way back.
        if (SavedObjectsCount + 1 >= SavedObjects.size())
            return false;
        SavedObjects[++SavedObjectsCount] = TSavedObject{o, QString::fromLatin1(cls), state};
        return true;
    };
    for (QToolButton *b : findChildren<QToolButton *>()) {
        // B_Sair stays usable so the form can still be closed; unnamed buttons are left alone.
        if (b == B_Sair || b->parent() == nullptr || !b->objectName().size())
            continue;
        if (remember(b, "TSpeedButton", b->isEnabled()))
            b->setEnabled(false);
    }
    for (QAction *a : findChildren<QAction *>()) {
        // Likewise Sair1 (Esc) stays enabled.
        if (a == Sair1 || a->isSeparator() || a->objectName().isEmpty())
            continue;
        if (remember(a, "TMenuItem", a->isEnabled()))
            a->setEnabled(false);
    }
    for (QAbstractItemView *g : findChildren<QAbstractItemView *>()) {
        // Skips the list views inside combo box popups and views that belong to other windows.
        if (g->inherits("QComboBoxListView") || g->window() != this)
            continue;
        // For grids the remembered state is whether they were already read-only, the opposite
        // sense of the button and action entries.
        const bool readOnly = g->editTriggers() == QAbstractItemView::NoEditTriggers;
        if (remember(g, "TDBGrid", readOnly))
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    SaveObjectsNow = false;
}

int TF_DetailGrid5::mostra()
{
    struct After {
        TF_DetailGrid5 *form;
        // Runs on every return from exec: a record the form left in Edit or Insert is cancelled,
        // however the form closed.
        ~After() { form->cancelaPendente(); }
    } after{this};
    return exec();
}

void TF_DetailGrid5::cancelaPendente()
{
    if (!MainTable)
        return;
    const auto st = MainTable->state();
    if (st == CachedDataSet::State::Edit || st == CachedDataSet::State::Insert)
        MainTable->cancel();
}

int TF_DetailGrid5::NovoRegistro(CachedDataSet *table)
{
    MainTable = table;
    LeRestricoes();
    // A form reused after a read-only AlteraRegistro gets its controls back before the new record
    // is inserted.
    RestauraObjetos();
    SaveObjectsNow = false;
    Novo();
    return mostra();
}

int TF_DetailGrid5::AlteraRegistro(CachedDataSet *table)
{
    MainTable = table;
    LeRestricoes();
    m_onShowDetached = false;
    // In read-only mode showEvent then disables the controls and skips FormShow.
    if (NO_Update)
        SaveObjectsNow = true;
    Altera();
    return mostra();
}

void TF_DetailGrid5::ExcluiRegistro(CachedDataSet *table, bool ask, QMessageBox::StandardButton answer)
{
    MainTable = table;
    LeRestricoes();
    // Without ask, the caller's answer decides, and the default No deletes nothing.
    if (ask)
        answer = QMessageBox::question(this, windowTitle(), IDS_0(), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Delete, applyUpdates and OnCommit(1) run inside one transaction. Any exception rolls it
    // back, drops the cached updates through Cancela and is raised again.
    Transaction transaction(*MainTable->selectQuery().database());
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        OnCommit(1);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        Cancela();
        throw;
    }
    // Cached updates are marked committed only after the database commit has succeeded.
    MainTable->commitUpdates();
}

int TF_DetailGrid5::ConsultaRegistro(CachedDataSet *table)
{
    MainTable = table;
    // The previous enabled states are kept, so a form that already had saving turned off keeps it
    // off after the view.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Its destructor gives the four controls back their states when mostra returns.
    struct Restore {
        TF_DetailGrid5 *f;
        bool grava, novo, grava1, novo1;
        ~Restore()
        {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } restore{this, grava, novo, grava1, novo1};
    return mostra();
}

void TF_DetailGrid5::Grava()
{
    Transaction transaction(*MainTable->selectQuery().database());
    try {
        const auto st = MainTable->state();
        // Only a record still being edited or inserted needs posting; rows posted earlier are just
        // applied.
        if (st == CachedDataSet::State::Edit || st == CachedDataSet::State::Insert)
            MainTable->post();
        MainTable->applyUpdates();
        OnCommit(0);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        // After the rollback the record is put back into edit so the user can correct it and save
        // again; the exception still reaches the caller.
        if (MainTable->state() == CachedDataSet::State::Browse && MainTable->hasCurrentRecord())
            MainTable->edit();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid5::B_NovoClick()
{
    // If Grava raises, no new record is inserted and the form keeps the current one.
    ExecutaOnExit();
    Grava();
    MainTable->insert();
    // FormShow prepares the new record unless the on-show handler is detached.
    if (!m_onShowDetached)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when Grava did not raise; accept then goes through done and the close check.
    accept();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    return enterAsTab(event, target);
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // Read-only mode is applied before the on-show check, so FormShow is skipped in that mode.
    if (SaveObjectsNow)
        AplicaSomenteLeitura();
    if (!m_onShowDetached)
        ErrorGuard::guard([this] { FormShow(); });
    // The first field gets the focus only if it still exists, is enabled and accepts focus.
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

bool TF_DetailGrid5::alteracoesPendentes()
{
    const auto st = MainTable->state();
    const bool editando = st == CachedDataSet::State::Edit || st == CachedDataSet::State::Insert;
    // When not editing, only rows posted earlier and not yet applied count.
    if (!editando)
        return MainTable->updatesPending();
    if (RegistroAlterado(MainTable))
        return true;
    // A record opened for editing and left as it was is no change: only rows
    // posted earlier count. The untouched record is dropped (an empty new record
    // would otherwise be saved as a row of nulls) and reopened if the form stays.
    MainTable->cancel();
    if (MainTable->updatesPending()) {
        m_reabrir = int(st);
        return true;
    }
    return false;
}

bool TF_DetailGrid5::FormCloseQuery()
{
    // With no table, or on a read-only form, the form closes without asking.
    if (!MainTable || NO_Update)
        return true;
    const auto st = MainTable->state();
    if (st == CachedDataSet::State::Edit || st == CachedDataSet::State::Insert)
        ExecutaOnExit();
    // Reset before alteracoesPendentes, which sets it only when it dropped an untouched record.
    m_reabrir = int(CachedDataSet::State::Browse);
    if (!alteracoesPendentes())
        return true;
    const auto answer = QMessageBox::question(this, windowTitle(), IDS_1(),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    bool fecha = true;
    // Cancel keeps the form open, Yes keeps it open when the guarded save fails, and No drops
    // every cached update and closes.
    if (answer == QMessageBox::Cancel)
        fecha = false;
    else if (answer == QMessageBox::Yes)
        fecha = ErrorGuard::guard([this] { Grava(); });
    else
        Cancela();
    // If the form stays open after an untouched record was dropped, that record is reopened in its
    // old state. Example: an empty insert with rows posted earlier is cancelled, the user answers
    // Cancel, and Novo inserts a fresh record.
    if (!fecha && MainTable->state() == CachedDataSet::State::Browse) {
        if (m_reabrir == int(CachedDataSet::State::Insert))
            Novo();
        else if (m_reabrir == int(CachedDataSet::State::Edit) && MainTable->hasCurrentRecord())
            Altera();
    }
    return fecha;
}

void TF_DetailGrid5::done(int result)
{
    // A check that raises (a field's exit validation, a failed read) keeps the
    // form open with the edits: closing would drop them.
    bool ok = false;
    // Every accept, reject and window close of the dialog reaches done, so no path skips the close
    // check.
    ErrorGuard::guard([&] { ok = FormCloseQuery(); });
    if (ok)
        TFormBase::done(result);
}

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_PesagemDesossaDetalhe"));
    // Only the toolbar buttons are hidden; B_GravaClick is overridden to do nothing.
    setToolButtonVisible(B_Novo, false);
    setToolButtonVisible(B_Grava, false);
}
