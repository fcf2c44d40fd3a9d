#pragma once

#include "data/Query.h"
#include "data/QueryTableModel.h"
#include "forms/base/TF_Global_Form5.h"
#include "forms/report/TReport.h"

class QLabel;
class QTableView;
class QToolButton;

// The accounting inconsistencies that stopped an online accounting step, with their report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    // Opens Q_Inconsistencia and refreshes the grid and the row count.
    void abreConsulta();
    void B_ImprimeClick();

    Query Q_Inconsistencia;
    QueryTableModel model;
    TReport Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    QToolButton *B_Imprime;
    QTableView *DBGrid1;
    QLabel *L_Total;
};
