#pragma once

#include "forms/base/TFilter5.h"

#include <QString>
#include <QVector>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// "Etiquetas Lidas": the traceability labels of a multi-piece hook rack,
// collected until the rack's piece count is reached. Modeless and on top of the
// station; never writes to the database.
class TF_PesagemDesossaLeituraEtiqueta : public TFilter5
{
    Q_OBJECT
public:
    struct Etiqueta
    {
        int ID_ETIQUETA = 0;
        qlonglong ID_REGISTRO_ABATE = 0;
        qlonglong ID_ESPECIE = 0, ID_TIPIFICACAO = 0, ID_QUALIDADE = 0;
        QString CODBAR_ETIQUETA;
        int BANDA = 0;
        int TIPO_PECA = 0;
        qlonglong ID_CARCACA_PESAGEM = 0;
        qlonglong ID_ENDERECO_ALMOXARIFADO = 0;
        qlonglong SEQUENCIAL_PRODUTO = 0;
        qlonglong ID_ORDEM_PRODUCAO = 0;
        qlonglong ID_LOTE_ENTRADA = 0;   // the label's stock unit as read (0: its quarter is found when weighed)
    };

    explicit TF_PesagemDesossaLeituraEtiqueta(QWidget *parent = nullptr);

    int qtd_registros = 0;
    const QVector<Etiqueta> &qEtq() const { return m_etiquetas; }
    bool contem(const QString &codigo) const;
    // Appends a label (its order of reading is set here) and refreshes the summary.
    void adiciona(Etiqueta e);
    void AtualizaResumoEtiquetas();
    // The station's LerCodigoBarraAcumulado: a typed code goes to the station's reading.
    std::function<void(const QString &)> LerCodigoBarraAcumulado;
    // The station's manual entry with a keyboard reader: typing is the only way in.
    bool manualObrigatorio = false;

    QLineEdit *edtCodBarManual;
    QCheckBox *cbCodBarManual;
    QTableWidget *grdEtq;
    QLabel *lblGancheira;
    QLabel *lblLidas;
    QLabel *lblRestantes;

    // Closed with "&Cancela": the station starts a fresh list at its next code.
    bool cancelado() const { return m_cancelado; }
    void edtCodBarManualExit();
    void cbCodBarManualClick();

protected:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVector<Etiqueta> m_etiquetas;
    bool m_escolheu = false;
    bool m_cancelado = false;
};
