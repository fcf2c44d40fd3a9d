#pragma once

#include "TFormBase.h"

#include <QMessageBox>
#include <QPointer>
#include <QVector>
#include <functional>

class CachedDataSet;
class QAction;
class QMenu;
class QToolButton;

// The record-editing form: the caller hands it the dataset that holds the record
// through NovoRegistro, AlteraRegistro, ExcluiRegistro or ConsultaRegistro.
// Saving and deleting run in a transaction with the OnCommit hook inside it.
class TF_DetailGrid5 : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    // Entry points: each shows the form modally and returns when it closes.
    int NovoRegistro(CachedDataSet *table);
    int AlteraRegistro(CachedDataSet *table);
    void ExcluiRegistro(CachedDataSet *table, bool ask, QMessageBox::StandardButton answer = QMessageBox::No);
    int ConsultaRegistro(CachedDataSet *table);

    void Grava();
    void Cancela();
    void Novo();
    void Altera();

    CachedDataSet *MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the save (0) or delete (1) transaction.
    std::function<void(int)> OnCommit = [](int) {};
    std::function<void()> OnCancel = [] {};
    QPointer<QWidget> FirstTabField;
    bool SaveObjectsNow = false;

    struct TSavedObject {
        QPointer<QObject> object;
        QString className;
        bool state = false;
    };
    // Entry 0 stands for the form's on-show handler; controls from 1 on.
    QVector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool onShowDetached() const { return m_onShowDetached; }

    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    QMenu *PopupMenu2;   // for the grids of derived forms
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    static QString IDS_0();
    static QString IDS_1();

protected:
    // The form's on-show handler (prepares the record); detached in read-only mode.
    virtual void FormShow() {}
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // The close check: false keeps the form open.
    bool FormCloseQuery();

private:
    void LeRestricoes();
    void RestauraObjetos();
    void AplicaSomenteLeitura();
    int mostra();
    void cancelaPendente();
    // Changes worth asking about: a record that really changed, or rows posted earlier.
    bool alteracoesPendentes();

    bool m_onShowDetached = false;
    int m_reabrir = 0;   // the state (CachedDataSet::State) to reopen an untouched record in
};

// Base of the weighing station form: no "Novo" or "Grava".
class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);

protected:
    void B_GravaClick() override {}
};
