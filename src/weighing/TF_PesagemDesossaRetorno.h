#pragma once

#include "LeituraRetorno.h"
#include "RetornoMateriaPrima.h"
#include "devices/ComPort.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "labels/TEtiqueta.h"
#include "forms/base/TF_Global_Form5.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class QueryTableModel;
class TF_PesagemDesossaDetalhe;
class TF_PesagemQuarteioImpressora;

// "Pesagem Retorno de Matéria-Prima": the unit that had entered deboning is read,
// what goes back is weighed on the station's scale, and a new unit with its return
// row is recorded; its label is printed by the label worker once committed.
class TF_PesagemDesossaRetorno : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaRetorno(TF_PesagemDesossaDetalhe &estacao, QWidget *parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    LeituraRetorno leitura;
    RetornoMateriaPrima retorno;
    bool Estorno = false;
    QString CodBarra;
    QString nomeTerminal;
    // Holds the label printer port: read from PORTIMPRESSORA.INI when shown, written back on close.
    TF_PesagemQuarteioImpressora *F_QuarteioImpressora;
    qlonglong idOrdemProducao = 0;   // the order the returns are recorded for
    qlonglong codigoEmpresa = 0;     // the line's company

    TComPort ComPortBalanca{QStringLiteral("ComPortBalanca")};
    TComDataPacket ComDataPacketBalanca{QStringLiteral("ComDataPacketBalanca")};
    TClientSocket ssClientBalanca{QStringLiteral("ssClientBalanca")};
    TComPort ComPortLeitor{QStringLiteral("ComPortLeitor")};
    TComDataPacket ComDataPacketLeitor{QStringLiteral("ComDataPacketLeitor")};

    QToolButton *btnAbrirPesagem;
    QToolButton *btnEstorno;
    QToolButton *btnSegundaViaGarrao;
    QLineEdit *edtProduto;
    QLabel *lblDescricaoProduto;
    QCheckBox *chkManual;
    QLineEdit *edtManualID;
    QLabel *lblDataProducao;
    QLabel *lblDataValidade;
    QLabel *lblPesoEtiqueta;
    QLabel *lblPesoBruto;
    QLabel *lblTara;
    QLabel *lblLiquido;
    QLabel *lblPesagemDesativada;
    QLabel *lblAguardandoPesagem;
    QSpinBox *edtPecas;
    QCheckBox *chkPesagemAuto;
    QLineEdit *edtTara;
    QPushButton *btnConfirma;
    QLabel *LedConfirma;
    QLabel *lblMensagem;
    QTableView *DBGrid;
    QueryTableModel *modelo;

    bool pesagemAberta() const;
    void btnAbrirPesagemClick();
    void Atualiza_Grids();
    void ReiniciaPesagem(bool limpaMensagem = true);
    void ValidaProduto();
    void ProcessaEtiqueta();
    void btnConfirmaClick(bool doPacote = false);
    void btnEstornoClick();
    void btnSegundaViaGarraoClick();
    // A packet from the scale (serial or network): read TempoEspera ms after it arrived,
    // the newest one only, never while another is being handled.
    void recebePacote(const QString &texto, bool serial);
    void LeituraGenerica(const QString &texto);
    void LeitorPacote(const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;

private:
    void aplicaManual();
    void abreLeitor();
    void fechaLeitor();
    void confirmaHabilitado(bool on);
    void imprime(const RetornoMateriaPrima::Gravado &g);
    // The label of a return unit from a row that brings its product, layout and dates.
    TEtiqueta etiquetaRetorno(const Query &q) const;
    void imprimeSegundaVia(const QVariant &idMotivo);
    Weight tara() const;
    // Runs a step that needs the reader and the weighing closed, and gives them back
    // afterwards (also when the step fails).
    void comPesagemFechada(const std::function<void()> &passo);
    void agendaLeitura();
    void lePendente();

    TF_PesagemDesossaDetalhe &m_estacao;
    bool m_mostrado = false;
    std::optional<std::pair<QString, bool>> m_pendente;   // newest packet, from the serial port
    bool m_agendado = false;
    bool m_lendo = false;
};
