#pragma once

#include "EstornoEtiquetas.h"
#include "devices/ComPort.h"
#include "devices/Rotinas.h"
#include "forms/base/TFilter5.h"

#include <QHash>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Informe o Número da Etiqueta....": the operator reads or types the label to
// reverse and sees what will go. A single label is confirmed into the station's
// reversal record and reversed by the station after the dialog closes; a hook
// rack is reversed here, label by label. The dialog reads with its own reader port.
class TF_PesagemDesossaDetalheEstorno : public TFilter5
{
    Q_OBJECT
public:
    TF_PesagemDesossaDetalheEstorno(EtiquetaEstorno &etiqueta, qlonglong idOrdemProducao, int versaoControleEstoque,
                                    QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    QString DadosEntrada;
    QString etiqueta_gancheira;
    TParametrizacaoPeriferico parametroPeriferico;
    TComPort ComPort3{QStringLiteral("ComPort3")};
    TComDataPacket ComDataPacket1{QStringLiteral("ComDataPacket1")};

    QRadioButton *chkLeitor;
    QRadioButton *chkManual;
    QLineEdit *edtEtiqueta;
    QGroupBox *grpDetalhes;
    QLabel *ComLed3;
    QToolButton *btnConfigurar;
    QHash<QString, QLabel *> detalhe;   // value labels by field
    // What a hook-rack reversal done inside the dialog left for the station.
    EstornoEtiquetas::Desfecho desfecho;

    // A code from the port or the label field.
    void processaCodigo(const QString &codigo);
    void LeEtiquetaEstorno();
    void LimpaDetalhesEstorno();

    // The label number a stock label carries, cut by the barcode layout of its length
    // (with the plant code when the company prints it); nullopt when no layout exists for
    // the length, empty when the code is shorter than the layout says.
    static std::optional<QString> NumeroCaixaDoCodigo(const QString &codigo);

protected:
    void showEvent(QShowEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void done(int result) override;

private:
    void recusa(const QString &texto);
    void mostra(const QString &campo, const QString &valor);
    void fechaPorta();
    void selecionaEntrada(bool leitor);
    void configuraPorta();

    EtiquetaEstorno &m_etiqueta;
    qlonglong m_idOrdemProducao;
    int m_versaoControleEstoque;
    bool m_mostrado = false;
};
