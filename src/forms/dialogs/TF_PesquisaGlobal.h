#pragma once

#include "data/Query.h"
#include "data/QueryTableModel.h"
#include "forms/base/TFormBase.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;

// The oldest search dialog: the caller writes Query itself, with a text parameter
// :WordSearch that the search fills ("%text%", "text%" or "%text", upper case).
// Open returns one column of the chosen row and keeps all of them in Results.
class TF_PesquisaGlobal : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QVariant Open(int ResultField);
    void B_PesquisaClick();

    ::Query Query;
    QueryTableModel model;
    QVariantMap Results;   // field name -> value of the chosen row
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QTableView *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Pesquisa;

    static QString mensagemErroFiltro();

protected:
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void showEvent(QShowEvent *event) override;
    void DBGrid1TitleClick(int column);

private:
    void reabre();
    QString m_orderColumn;
    bool m_descending = false;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
