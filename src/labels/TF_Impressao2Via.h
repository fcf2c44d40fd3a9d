#pragma once

#include "data/Query.h"
#include "forms/base/TFilter5.h"

#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_ImpressaoEtiquetasMensagem;

// Second copy ("2ª Via") of a unit's label: shows the unit, which must still be in stock,
// and collects the reason. The caller sets idLoteEntrada, runs the dialog and, on OK,
// starts the label worker for a second copy with motivo(). Nothing is written here.
class TF_Impressao2Via : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_Impressao2Via(QWidget *parent = nullptr);

    QVariant idLoteEntrada;

    // Opens the unit first: a unit that is gone, consumed, shipped or on an order gets
    // its message and the dialog is not shown (Rejected).
    int exec() override;
    // Leaving the dialog (Cancela, Esc, the window's close) never checks the reason.
    void reject() override;

    // The reason typed or chosen, as a number (null when there is none).
    QVariant motivo() const;

    // The reason check: looks the typed code up. False (after its message) when the code
    // is not a reason, which stops the action that asked for the check.
    bool VerificaMotivo();
    void btnMotivoClick();

    ::Query Q_Etiqueta;
    QLabel *lblMotivoEstorno;
    QLineEdit *edtMotivo;
    QToolButton *btnMotivo;
    QLabel *txtMotivo;
    QGroupBox *grpDetalhes;
    TF_ImpressaoEtiquetasMensagem *mensagem;

protected:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;

private:
    bool abreEtiqueta();
    void mostraMensagem(const QString &texto);
    void preencheDetalhes();

    QString m_verificado;     // text of edtMotivo the last check accepted
    bool m_cancelando = false;
};
