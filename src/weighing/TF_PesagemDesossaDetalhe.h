#pragma once

#include "ContextoEstacao.h"
#include "EtiquetaEstacao.h"
#include "GanchosEstacao.h"
#include "LeituraEstacao.h"
#include "ProdutoEstacao.h"
#include "RegrasModoEntrada.h"
#include "TaraEstacao.h"
#include "TotaisEstacao.h"
#include "data/Query.h"
#include "devices/ComPort.h"
#include "devices/DispositivosBalanca.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "forms/base/TF_DetailGrid5.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;
class QToolButton;
class QueryTableModel;
class TF_PesagemDesossa;
class TF_PesagemQuarteioImpressora;

// The weighing station ("Detalhes Entrada Produção") for one order of the
// session list: the scale's weight, tare and net on the big black panel, the
// product, lot and classification inputs, the tares, the four input modes, the
// totals of the product, planning table and day and the history of the order.
// The rules live in plain classes (RegrasModoEntrada, LeituraEstacao,
// ProdutoEstacao, TaraEstacao, TotaisEstacao); the form wires them to its
// controls. Work done outside the station plugs in through GanchosEstacao.
class Transaction;

class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    // What the list handed over when the station was opened.
    struct Contexto
    {
        QVariant idOrdemProducao;
        QVariant idTabelaPcp;
        QVariant codigoEmpresa;
        QVariant idLinhaProducao;
        QVariant idProcesso;
        QDate dataDesossa;
        qlonglong localProducao = 0;
        QString nomeTerminal;
        QString aliasTerminal;
        int numeroDecimais = 2;
    };
    const Contexto &contexto() const { return m_contexto; }
    TF_PesagemDesossa *lista() const { return m_lista; }
    // The rules' view of the order being weighed (follows the order switch).
    const ContextoEstacao &estacao() const { return m_ctx; }
    GanchosEstacao &ganchos() { return *m_ganchos; }
    // The station refused to open (its order is not in its order list).
    bool recusada() const { return m_recusada; }

    // ------------------------------------------------------------ state
    int versaoControleEstoque = 1;
    int utiliza_rendimento = 0;
    int exigeMateriaPrimaOP = 0;
    int utiliza_controle_producao = 0;
    bool habilitadoUE = false;
    bool ProcessoEtiqueta = true;
    QString arquivo_balanca;
    QString Usuario_conectado;
    QString nomeTerminal;
    TParametrizacaoPeriferico parametroPeriferico;
    TParametrosLeituraFixa parametrosFixos;
    TBalanca objBalanca;
    RegrasModoEntrada::Permissoes permissoes;
    int indexFormaEntradaAntigo = -1;
    bool verifica_forma_entrada = true;
    bool PermiteGravar = false;
    bool leitor_usb = false;
    bool erroUSB = false;
    bool tara_fixa = false;
    bool v_erro = false;
    bool AtualizouOrdem = false;
    bool ValidandoPallet = false;
    bool vLendoPallet = false;
    bool utiliza_rfid = false;
    bool lendo_gancheira = false;
    // An ordinary pallet is being fed label by label inside its transaction.
    bool lendo_pallet = false;
    // Ordinary pallets fed so far: tells one pallet's units from the next pallet's.
    quint64 palletsAlimentados = 0;
    // The confirmation running now was pressed by the label reading itself (a hook
    // rack's or pallet's label): the only one allowed while a rack or pallet is read.
    bool confirmandoLeitura = false;
    // The confirmation running now was started by a scale packet (a print-ticket scale's ticket).
    bool confirmandoPacote = false;
    QString vFormaMovimentacao;
    QString vUltimoCodigoBarraConfirmado;
    QString Mensagem;
    QString codigoProdutoOld;
    qlonglong id_parametro_lote = 0;
    qlonglong numero_carcaca = 1;
    double FpLayout = 0;
    double id_tabela_pcp_tendal = 0;
    int v_apuracao_quantidade_expedida = 0;
    QString v_tipo_classificacao = QStringLiteral("CSO");
    QString PastaTemp;
    Weight PesoMedioProduto;
    Weight PesoMinimo;
    Weight PesoMinimoBalanca;
    Weight tara_carretilha_produto;
    Weight tara_gancheira_produto;
    Weight vTaraCarretilha;
    Weight vTaraBalancim;
    Weight vtaraVara;
    TaraEstacao taras;
    // Pesando, Nova_Pesagem and Peso_Gravar live in the reading state.
    LeituraEstacao leitura;
    EtiquetaEstacao etiqueta;
    // The quarter printer dialog ("&Impressora"): its port() is the port of the station's labels.
    TF_PesagemQuarteioImpressora *F_PesagemQuarteioImpressora = nullptr;

    // ------------------------------------------------------------ statements
    Query Q_OrdemProducao;
    Query qryBalanca;
    Query Q_Funcionario;
    Query Q_Parametros;
    Query Q_Enderecamento;
    Query Q_Especie;
    Query Q_SiglaTipificacao;
    Query Q_QualidadeCarcaca;
    Query Q_RecipienteIndustrial;
    Query Q_Grf;   // graphics packages of the station's label layouts (value list 33)
    TotaisEstacao totais;

    // ------------------------------------------------------------ devices
    TDispositivosBalanca dispositivos;
    TComPort ComPortLeitor{QStringLiteral("ComPortLeitor")};
    TComDataPacket DataPacketLeitor{QStringLiteral("DataPacketLeitor")};

    // ------------------------------------------------------------ controls
    QGroupBox *cxRadioGroup1;
    QButtonGroup *grupoFormaEntrada;
    QComboBox *cmbOrdemProducao;
    QLabel *txtOrdemProducao;
    QLabel *lblTerminal;
    QLabel *txtTerminal;
    QComboBox *cmbBalanca;
    QLabel *lblBalanca;
    QFrame *Panel9;
    QLabel *Label8;      // gross
    QLabel *Label19;     // tare
    QLabel *Label22;     // net
    QLabel *lblEstado;   // reading state in words
    QLabel *lblAguardandoPesagem;
    QLineEdit *Edit2;    // weight to record
    QLineEdit *Edit1;    // piece number
    QLineEdit *Edit3;    // product
    QToolButton *SpeedButton1;
    QLabel *Label13;
    QLineEdit *Edit4;    // lot
    QToolButton *SpeedButton12;
    QLabel *Label16;
    QFrame *pnlDadosEspecie;
    QComboBox *DBLookupComboBox1;
    QComboBox *DBLookupComboBox2;
    QComboBox *DBLookupComboBox3;
    QFrame *Panel_Enderecamento;
    QComboBox *DBLookupComboBox4;
    QFrame *Panel_Etiqueta;
    QLineEdit *Edit6;
    QCheckBox *CheckBox2;
    QPushButton *btnOp;
    QFrame *Panel3;
    QFrame *pnlTaraGancheira;
    QLabel *Label25;
    QLineEdit *NumEdit1;
    QCheckBox *cbGancheira;
    QSpinBox *SpinGancheira;
    QLabel *lblTaraGancheira;
    QLineEdit *edtTaraGancheira;
    QCheckBox *chkBalancim;
    QLineEdit *edtTaraBalancim;
    QFrame *pnlRecipienteIndustrial;
    QComboBox *cmbRecipienteIndustrial;
    QSpinBox *edtVaras;
    QLabel *lblRecipiente;
    QLabel *lblVara;
    QLabel *lblTotalTara;
    QFrame *pnlQtdManual;
    QSpinBox *nEdtQtdManual;
    QCheckBox *CheckBox1;
    QCheckBox *ChkPesagemManual;
    QCheckBox *b_Liga;
    QPushButton *B_Confirma;
    QPushButton *SpeedButton10;   // F1
    QPushButton *SpeedButton9;    // F2
    QPushButton *SpeedButton8;    // F3
    QPushButton *SpeedButton7;    // F4
    QPushButton *SpeedButton6;    // F6
    QPushButton *SpeedButton5;    // F7
    QPushButton *SpeedButton4;    // F8
    QPushButton *SpeedButton2;    // F9
    QPushButton *SpeedButton3;    // F10
    QPushButton *SpeedButton11;   // Alt+F10
    QPushButton *SpeedButton13;   // F11
    QFrame *ToolBar2 = nullptr;   // the function keys
    QFrame *pnlParar;
    QPushButton *b_parar;
    QLabel *Label28;
    QTimer *Timer1;
    QFrame *pnlMensagem;
    QLabel *lblMensagem;
    QFrame *pnlProgresso;
    QProgressBar *ProgressBarProgressoValidacao;
    QToolButton *B_ConfLeitor;
    QToolButton *b_Impressora;
    QToolButton *btnRetornarMateriaPrima;
    QToolButton *B_CarregarGRF;
    QFrame *Panel11;
    QFrame *pnlTotalProduto = nullptr;
    QFrame *pnlTotalOP = nullptr;
    QFrame *pnlTotalDIA = nullptr;
    QLabel *lblUnidadeProduto;
    QLabel *lblUnidadeProdutoRestante;
    QTableView *DBGrid1;
    QueryTableModel *modeloPrincipal;

    // ------------------------------------------------------------ operations
    int formaEntrada() const;
    // Sets the mode as the program does: the switch runs at once when the index changes.
    void setFormaEntrada(int modo);
    void cxRadioGroup1Editing();
    void cxRadioGroup1Click();
    void cmbBalancaClick();
    void ExibeSeletorBalanca();
    void ExibeEnderecamento();
    void AbreLeitorSerial();
    void LeitorDescartaNulos();
    void LeitorLimpaBuffer();
    void ConfiguraBalancaGenerica();
    void setLiga(bool ligado);
    void b_LigaOn();
    void b_LigaOff();
    void ChkPesagemManualClick();
    void Edit2Exit();
    void IniciaPesagemAposLeitura();
    void B_ConfLeitorClick();
    void B_ConfirmaClick();

    // Product and tares.
    void Edit3Exit();
    void SpeedButton1Click();
    void habilitaPaineisTara(const QString &vCodigoProduto);
    void setTaraRecipiente();
    void SugereUltimoRecipiente();
    void CarregaTarasFixas();
    bool ValidaFamiliaProduto(const QString &codigo);
    // The same check on the family values read with the weighing.
    bool ValidaFamiliaProduto(const QString &codigo, const ProdutoEstacao::FamiliaLida &lida);
    bool ProdutoSobra(const QString &codigo);
    void AplicaExigenciaLeitura();
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void cbGancheiraClick();
    void SpinGancheiraChange();
    void SpeedButton4Click(bool pelaTecla = true);
    void SpeedButton2Click(bool pelaTecla = true);
    void chkBalancimClick();
    void nEdtQtdManualExit();
    void Edit4Exit();
    void SpeedButton12Click();
    // The open lot-grouped codes of the product, fed to the label field.
    void btnOpClick();
    // The label field's code goes to the barcode reading.
    void Edit6Exit();
    // Tare and net displays from the numeric tares.
    void MostraTaraLiquido(bool quatroDigitos = false);

    // Totals, history, log and order control.
    void AtualizaGrids();
    // Commits a weighing's transaction and reads, in the COMMIT's round trip, the totals and
    // history the next AtualizaGrids shows.
    void ConfirmaELeGrids(Transaction &t);
    // The totals only (the pieces-left check reads them), without the history.
    void AtualizaTotais();
    void LimpaDados();
    // LimpaDados without reopening the history, for callers that refresh it right after.
    void LimpaCampos();
    void GravaLog();
    void TocarSom(int tipo);
    void SpeedButton10Click();
    void b_pararClick();
    void cmbOrdemProducaoClick();
    // Label-graphics list 33 and Q_Grf for the layouts of the current order.
    void CarregaGraficos();
    // Every input of the station disabled but "&Sair" (an order that may not be weighed).
    void preparaTravada();
    void AtualizaNumeroCarcaca();
    void TestaNumeracaoPecas();

    // Scale events.
    void ComDataPacketBalancaPacket(const QString &pacote);
    void ssClientBalancaRead(const QString &texto);
    // How many packets were read (one reading at a time; a newer packet replaces a pending one).
    int leiturasProcessadas() const { return m_leiturasProcessadas; }

    // The weights the station works with.
    Weight pesoBrutoMostrado() const { return m_brutoMostrado; }
    static Weight pesoDoTexto(const QString &texto);

protected:
    void FormShow() override;
    void B_SairClick() override;
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    // The function keys and the totals follow the window's width.
    void ajustaLayoutLargura();
    // The history grid reopened on the current order's newest page.
    void reabreHistorico();
    // abre() opens the history (with whatever is read together with it).
    void reabreHistorico(const std::function<void()> &abre);
    TotaisEstacao::ParametrosTotal parametrosTotal() const;
    void totaisAbertos();

private:
    void montaTela();
    // Shrinks the weight displays' font, when the window is narrow, so that the
    // widest weight still fits its column (never above the size they were given).
    void ajustaFontePesos();
    int m_tamanhoMaximoPesos = 0;
    QPushButton *botaoFuncao(QWidget *barra, const char *nome, const QString &texto);
    void abreOrdens();
    bool localizaOrdem(qlonglong idOrdemProducao);
    void carregaContexto();
    QVariant ordemAtual(const QString &campo) const;
    QVariant linhaLista(const QString &campo) const;
    QVariant ordemLista(const QString &campo) const;
    void abreListas();
    void leFuncionario();
    void mostraTotais();
    // Arranges the history's columns; larguras: their widths before a reopening (none: fit to
    // every row), novas: the rows at the top that are new since then.
    void ajustaGrade(const QHash<QString, int> &larguras, int novas);
    void aplicaLeitura(const LeituraEstacao::Resultado &r);
    void processaPacote(const QString &texto, bool serial);
    void processaPendente();
    LeituraEstacao::Entrada entradaLeitura() const;
    void mostraEstadoLeitura();
    void recusa(const QString &texto, int tamanhoFonte = 20);
    void fechaEstacao();
    bool layoutRecipiente() const;
    void leTarasDosCampos();
    void escreveTarasNosCampos();

    TF_PesagemDesossa *m_lista;
    Contexto m_contexto;
    ContextoEstacao m_ctx;
    qlonglong m_ordemHistorico = 0;   // the order the history was last opened for
    std::unique_ptr<GanchosEstacao> m_ganchos;
    bool m_recusada = false;
    bool m_fechada = false;
    bool m_alterandoGancheira = false;
    bool m_trocandoModo = false;
    int m_modoAtual = 0;
    QList<QWidget *> m_teclas;    // the function keys and the stop panel, in order
    bool m_totaisEmColuna = false;
    bool m_totaisArrumados = false;
    int m_tamanhoTotais = 13;
    Weight m_brutoMostrado;
    // One reading at a time: the newest packet waits while one is handled.
    std::optional<std::pair<QString, bool>> m_pendente;
    bool m_processando = false;
    bool m_agendado = false;
    int m_leiturasProcessadas = 0;
};

extern QPointer<TF_PesagemDesossaDetalhe> F_PesagemDesossaDetalhe;
