#pragma once

#include "data/Query.h"
#include "data/QueryTableModel.h"
#include "forms/base/TFormBase.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;
class QAction;
class QMenu;

enum TPesquisaStyle { pgSingle = 0, pgWordSearch = 1 };

// The module's search dialog: the caller's SELECT in a grid, narrowed by one
// column and a comparison, sorted by a clicked title; returns one column of the
// chosen row (null when cancelled).
//
// Statement kept in Query during a run, one line each:
//   SELECT * FROM (  /  the caller's statement  /  ) PESQUISA  /  /* Clausula WHERE */
//   [WHERE ...]  /  /* Clausula ORDER BY */  /  [ORDER BY ...]
// The searched value always goes as a bind parameter, the column as a quoted identifier.
class TF_PesquisaGlobal5 : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  TPesquisaStyle Style, const QString &OrderField = QString());
    // The same with the caller's values bound to its statement's :NAME parameters.
    QVariant Open(const QString &SQL, const QVariantMap &params, int ResultField, int DefaultField,
                  int DefaultOperator, TPesquisaStyle Style, const QString &OrderField = QString());

    // The comparison part of the condition for an operator text of ComboBox2 and a
    // value; binds the value (trimmed) as the text parameter PESQUISA_VALOR of Query.
    QString Predicado(const QString &operador, const QString &valor);

    // Search (also F3 and Enter in the search box): exactly one row found is taken at once.
    virtual void B_LocalizaClick();

    ::Query Query;
    QueryTableModel model;
    QWidget *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QTableView *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Localiza;
    QToolButton *B_Tabela;
    QMenu *PopupMenu1;
    QAction *Localizar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar2;

protected:
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void showEvent(QShowEvent *event) override;
    void DBGrid1TitleClick(int column);
    void reabre();

    // Steps of a run: the statement around the caller's lines, the search panel of
    // the style, the result column of the current row.
    void montaConsulta(const QStringList &linhas, const QString &OrderField);
    void configuraEstilo(TPesquisaStyle Style, int DefaultField, int DefaultOperator);
    QVariant valorLinhaAtual(int resultField) const;
    // Puts the typed condition in the statement and reopens it.
    void localiza();
    static int lastLineWith(const QStringList &lines, const QString &marker);
    // Closes the query when a run ends, however it ends.
    struct FechaConsulta {
        TF_PesquisaGlobal5 *form;
        ~FechaConsulta();
    };

private:
    int m_resultField = 1;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
