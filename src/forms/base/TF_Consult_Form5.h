#pragma once

#include "TF_Global_Form5.h"

class Query;
class QPrintDialog;
class QueryTableModel;

// A list form: search, details, print and chart buttons, and sorting by a clicked column title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;
    QPrintDialog *PrintDialog1();

    // Re-sorts the grid's query by the clicked column (ascending) and reopens it.
    static void CliqueTitulo(QueryTableModel *model, int column);
    // The same on a query's text: the ORDER BY marker and line replaced, the WHERE
    // marker added once when the text has no ORDER BY marker yet.
    static void ordenaPorCampo(QStringList &sql, const QString &field);

protected:
    virtual void B_LocalizaClick();

private:
    QPrintDialog *m_printDialog = nullptr;
};
