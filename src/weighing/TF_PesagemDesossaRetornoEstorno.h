#pragma once

#include "data/Query.h"
#include "forms/base/TFilter5.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TF_PesagemDesossaRetorno;

// "Estorno Pesagem": undoes one return of the order the return form shows (its
// return row and the unit it created). The dialog closes after every OK.
class TF_PesagemDesossaRetornoEstorno : public TFilter5
{
    Q_OBJECT
public:
    TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno &retorno, QWidget *parent = nullptr);

    Query Q_DadosEtiqueta;
    QString CodBarra;
    QRadioButton *rdbEntradaLeitor;
    QRadioButton *rdbEntradaManual;
    QRadioButton *rdbUltimaPesagem;
    QRadioButton *rdbEtiqueta;
    QLineEdit *edtEtiqueta;
    QToolButton *btnPesquisar;
    QGroupBox *grpDetalhes;
    QLabel *lblProduto;
    QLabel *lblDataProducao;
    QLabel *lblDataValidade;
    QLabel *lblPecas;
    QLabel *lblPeso;

    // Loads the order's returns and makes the row of the label current (the newest
    // without a label); the current row's label, empty when there is none.
    QString CarregaRetornos(const QString &etiqueta);
    void ProcessaEtiqueta();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void SpeedButton2Click() override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;

private:
    void selecionaEntrada(bool leitor);
    void mostraDetalhes();
    void mensagem(const QString &texto);

    TF_PesagemDesossaRetorno &m_retorno;
    bool m_mostrado = false;
};
