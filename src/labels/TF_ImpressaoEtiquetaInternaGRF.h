#pragma once

#include "EnvioGrf.h"
#include "forms/base/TF_Global_Form5.h"

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

// "Selecionar Pacotes GRF": the graphics packages, with those the layouts of the layout
// list need already checked, and the layouts themselves. "&Arquivos" goes on to the files
// of the checked packages and their sending; "&Porta" chooses the printer port.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);

    // Opens the packages and layouts (Abre), then shows the dialog.
    int exec() override;
    void Abre();

    EnvioGrf envio;

    QToolButton *btnConfirmar;
    QToolButton *btnPorta;
    QTabWidget *PageControl1;
    QTableView *DBGridPacotes;
    QTableView *DBGridLayouts;
    QPushButton *btnSelecionarTodos;
    QPushButton *btnDesmarcarTodos;
    QPushButton *btnInverterSelecao;

    void btnConfirmarClick();
    void btnPortaClick();

    void done(int result) override;

private:
    void mostraPacotes();
    QStandardItemModel *m_pacotes;
    QStandardItemModel *m_layouts;
    bool m_mostrando = false;
};
