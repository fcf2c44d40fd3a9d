/*
 * Runs one deboning weighing station for a single production order, starting from the context of
 * the order list that opened it. The constructor copies the list's line, order and terminal into
 * m_contexto and builds the screen. FormShow then opens the orders, finds the list's order and
 * loads parameters, scales, readers, lists and the starting input mode. carregaContexto fills
 * m_ctx, which the product, tare, totals and search code read, so it must run after the order row
 * is current. Scale packets go through processaPacote, processaPendente, LeituraEstacao and
 * aplicaLeitura into hook calls that confirm or reverse weighings, and done or the destructor ends
 * in fechaEstacao.
 */
#include "TF_PesagemDesossaDetalhe.h"

#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "data/FormatoNumerico.h"
#include "data/QueryTableModel.h"
#include "data/SilentAbort.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "forms/dialogs/TocadorSom.h"
#include "labels/ArquivoPortaImpressao.h"
#include "labels/EnvioGrf.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "stops/ControleParadaProducao.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

// Set to null by QPointer when the window is destroyed; the destructor also clears it, but only
// while it still points at this window.
QPointer<TF_PesagemDesossaDetalhe> F_PesagemDesossaDetalhe;

namespace {

// Colours of the net weight, the reading state, the stop panel and the open/close key; mudaCor and
// corTexto take them as text.
const char *const kVerde = "#1b8a2f";
const char *const kVermelho = "#d01c1c";
const char *const kAmarelo = "#f2c200";

// Style-sheet form of a colour, used on widgets whose colour changes rarely (the confirmation
// line, the waiting text, the F1 key). mudaCor is used for the labels that change with each
// packet.
QString corTexto(const char *cor) { return QStringLiteral("color: %1;").arg(QLatin1String(cor)); }

// The weight and state colours follow every scale packet: they are the label's palette, as a
// style sheet set for them restyles the label and relays out its panel on each change.
void mudaCor(QWidget *w, const char *cor)
{
    const QColor c{QLatin1String(cor)};
    QPalette p = w->palette();
    // Returning early when the colour is already set keeps each packet from setting a palette that
    // has not changed.
    if (p.color(QPalette::WindowText) == c)
        return;
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// The object names given here are how mostraTotais and ajustaLayoutLargura find the totals labels
// again, so renaming one breaks those lookups.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QLineEdit *campo(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QFrame *painel(QWidget *pai, const char *nome)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    return f;
}

// Read-only fields get the button colour as background; the style sheet is only replaced when it
// differs, so repeated calls with the same state do not restyle the field.
void somenteLeitura(QLineEdit *e, bool ro)
{
    e->setReadOnly(ro);
    const QString folha = ro ? QStringLiteral("background: palette(button);") : QString();
    if (e->styleSheet() != folha)
        e->setStyleSheet(folha);
}

// Hidden, disabled or non-focusable targets are skipped without error, so callers can aim at
// fields whose panel may be hidden in the current mode.
void focaSePuder(QWidget *w)
{
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
}

// The history's weight with three decimals and the piece number with four digits.
class FormatoGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by ajustaGrade after every reopening of the history; -1 matches no column, so nothing is
    // reformatted until then.
    int colunaPeso = -1;
    int colunaNumero = -1;
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QVariant v = indice.data(Qt::DisplayRole);
        // Null cells keep the default text, so a missing weight shows blank and not zero. Weights
        // use the module's locale with three decimals, right aligned on a light background.
        if (indice.column() == colunaPeso && !v.isNull()) {
            opcao->text = FormatoNumerico::locale().toString(v.toDouble(), 'f', 3);
            opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            opcao->backgroundBrush = QColor(0xC1, 0xF3, 0xF9);
        } else if (indice.column() == colunaNumero && !v.isNull()) {
            // The width of 4 is a minimum: 7 shows as "0007" and 12345 stays "12345".
            opcao->text = QStringLiteral("%1").arg(v.toLongLong(), 4, 10, QLatin1Char('0'));
        }
    }
};

// The F1 key's text is also its state: several routines compare SpeedButton10's text with these
// two constants to tell whether reading is open (kEncerrar) or closed (kAbrir), so the texts must
// stay unique.
const QString kAbrir = QStringLiteral("F1-&Abrir");
const QString kEncerrar = QStringLiteral("F1-E&ncerrar");

} // namespace

// Text that does not parse gives a default Weight instead of an error, so an empty or mistyped
// field reads as no weight.
Weight TF_PesagemDesossaDetalhe::pesoDoTexto(const QString &texto)
{
    return Weight::parse(texto).value_or(Weight());
}

// The list's context is copied once; later moves in the list do not reach the station except
// through cmbOrdemProducaoClick. With no list, m_contexto keeps its defaults and the order lookup
// in FormShow fails.
TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent), m_lista(lista), m_ganchos(GanchosEstacao::create())
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes Entrada Produção"));
    if (lista) {
        m_contexto.idOrdemProducao = lista->ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
        m_contexto.idTabelaPcp = lista->ordem(QStringLiteral("ID_TABELA_PCP"));
        m_contexto.codigoEmpresa = lista->linha(QStringLiteral("CODIGO_EMPRESA"));
        // The company comes from the line first and from the order only when the line gives none.
        if (m_contexto.codigoEmpresa.isNull())
            m_contexto.codigoEmpresa = lista->ordem(QStringLiteral("CODIGO_EMPRESA"));
        m_contexto.idLinhaProducao = lista->linha(QStringLiteral("ID_LINHA_PRODUCAO"));
        // A hidden process selector means the line has no production stages; idProcesso then stays
        // null and abreOrdens filters on process 0 (all).
        if (!lista->cmbProcessos->isHidden())
            m_contexto.idProcesso = lista->cmbProcessos->currentData();
        m_contexto.dataDesossa = lista->AdrockDateTimeEdit1->date();
        m_contexto.localProducao = lista->LocalProducao;
        m_contexto.nomeTerminal = lista->NomeTerminal;
        m_contexto.aliasTerminal = lista->AliasTerminal;
        m_contexto.numeroDecimais = lista->numero_decimais;
    }

    // Creation: the module's number format, the temporary folder, the scale parser.
    AjustaSeparadoresDecimais();
    PastaTemp = PastaTemporaria();
    montaTela();
    Label8->setText(QStringLiteral("0"));

    // Serial and network scale readings both end in processaPacote; the second argument tells them
    // apart (true for serial).
    connect(&dispositivos, &TDispositivosBalanca::pacoteBalanca, this,
            [this](const QString &p) { ErrorGuard::guard([&] { ComDataPacketBalancaPacket(p); }); });
    connect(&dispositivos, &TDispositivosBalanca::leituraRede, this,
            [this](const QString &t) { ErrorGuard::guard([&] { ssClientBalancaRead(t); }); });
    DataPacketLeitor.includeStrings = false;
    // Codes from the serial barcode reader go straight to the reading hook, the same route as a
    // typed label in Edit6Exit.
    connect(&DataPacketLeitor, &TComDataPacket::pacote, this, [this](const QString &codigo) {
        ErrorGuard::guard([&] { m_ganchos->LeituraCodigoBarras(*this, codigo); });
    });
    // Leaving the label field with a code in it (typed, or by a keyboard reader's Enter).
    setOnExit(Edit6, [this] { Edit6Exit(); });
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // fechaEstacao runs at most once (m_fechada), so calling it here after done has already closed
    // the station does nothing more.
    fechaEstacao();
    if (F_PesagemDesossaDetalhe == this)
        F_PesagemDesossaDetalhe = nullptr;
}

// ---------------------------------------------------------------- screen

QPushButton *TF_PesagemDesossaDetalhe::botaoFuncao(QWidget *barra, const char *nome, const QString &texto)
{
    // Function keys never take focus, so pressing one leaves focus in the entry field being typed
    // in.
    auto *b = new QPushButton(texto, barra);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(48);
    QFont f = b->font();
    f.setPointSize(12);
    f.setBold(true);
    b->setFont(f);
    // Every key made here joins m_teclas, the list ajustaLayoutLargura arranges into rows; a key
    // created another way must be added to it by hand, as pnlParar is.
    m_teclas << b;
    return b;
}

void TF_PesagemDesossaDetalhe::montaTela()
{
    B_ConfLeitor = addToolButton(QStringLiteral("B_ConfLeitor"), tr("&Leitor"), tr("Configurar a porta do leitor"));
    b_Impressora = addToolButton(QStringLiteral("b_Impressora"), tr("&Impressora"), tr("Impressora de etiquetas de quarteio"));
    btnRetornarMateriaPrima = addToolButton(QStringLiteral("btnRetornarMateriaPrima"), tr("&Retornar Matéria-Prima"),
                                            tr("Retornar matéria-prima para a câmara"));
    B_CarregarGRF = addToolButton(QStringLiteral("B_CarregarGRF"), tr("&Carregar GRF"), tr("Carregar gráficos na impressora"));
    // The printer, return and graphics buttons only forward to hooks; the reader button works here
    // (B_ConfLeitorClick).
    onClick(B_ConfLeitor, [this] { B_ConfLeitorClick(); });
    onClick(b_Impressora, [this] { m_ganchos->DialogoImpressora(*this); });
    onClick(btnRetornarMateriaPrima, [this] { m_ganchos->RetornoMateriaPrima(*this); });
    onClick(B_CarregarGRF, [this] { m_ganchos->CarregaGrf(*this); });

    QWidget *area = clientArea();
    auto *principal = new QVBoxLayout(area);
    principal->setContentsMargins(6, 6, 6, 6);
    principal->setSpacing(6);
    QFont fonteCampo = font();
    fonteCampo.setPointSize(13);
    // Children created afterwards inherit this 13-point font; the larger panels below copy it and
    // change the size.
    area->setFont(fonteCampo);

    // Order, terminal, scale and input mode.
    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo(area, "lblOrdemProducao", tr("Ordem Produção")));
    cmbOrdemProducao = new QComboBox(area);
    cmbOrdemProducao->setObjectName(QStringLiteral("cmbOrdemProducao"));
    // The drop-down is wider than the combo so the order description, cut to 200 characters by the
    // query, can be read.
    cmbOrdemProducao->view()->setMinimumWidth(500);
    cmbOrdemProducao->setMinimumWidth(360);
    topo->addWidget(cmbOrdemProducao, 1);
    txtOrdemProducao = rotulo(area, "txtOrdemProducao", QString());
    QFont negrito = fonteCampo;
    negrito.setBold(true);
    txtOrdemProducao->setFont(negrito);
    topo->addWidget(txtOrdemProducao);
    lblTerminal = rotulo(area, "lblTerminal", tr("Terminal"));
    txtTerminal = rotulo(area, "txtTerminal", QString());
    topo->addWidget(lblTerminal);
    topo->addWidget(txtTerminal);
    lblBalanca = rotulo(area, "lblBalanca", tr("Balança"));
    cmbBalanca = new QComboBox(area);
    cmbBalanca->setObjectName(QStringLiteral("cmbBalanca"));
    cmbBalanca->setMinimumWidth(220);
    topo->addWidget(lblBalanca);
    topo->addWidget(cmbBalanca);
    principal->addLayout(topo);

    // The title stands in the row of the modes: one line less above the weights.
    cxRadioGroup1 = new QGroupBox(area);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // The button ids 0 to 3 follow nomesModos and are the mode numbers formaEntrada returns and
    // compares with RegrasModoEntrada's constants, so this list's order decides which radio means
    // which mode.
    grupoFormaEntrada = new QButtonGroup(this);
    auto *modos = new QHBoxLayout(cxRadioGroup1);
    modos->setContentsMargins(6, 2, 6, 2);
    QLabel *tituloModos = rotulo(cxRadioGroup1, "lblFormaEntrada", tr("Forma Entrada"));
    tituloModos->setFont(negrito);
    modos->addWidget(tituloModos);
    const QStringList nomesModos{tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")};
    for (int i = 0; i < nomesModos.size(); ++i) {
        auto *r = new QRadioButton(nomesModos.at(i), cxRadioGroup1);
        r->setObjectName(QStringLiteral("cxRadioGroup1Item%1").arg(i));
        grupoFormaEntrada->addButton(r, i);
        modos->addWidget(r);
    }
    // A checked first button keeps checkedId from being -1 before FormShow chooses the mode.
    grupoFormaEntrada->button(0)->setChecked(true);
    // The operator's change: remember the mode before it, then switch.
    connect(grupoFormaEntrada, &QButtonGroup::idPressed, this, [this](int) { cxRadioGroup1Editing(); });
    connect(grupoFormaEntrada, &QButtonGroup::idClicked, this, [this](int id) {
        // Clicking the mode already in force runs no switch.
        if (id != m_modoAtual)
            ErrorGuard::guard([&] { setFormaEntrada(id); });
    });
    principal->addWidget(cxRadioGroup1);

    // The black weight panel: the largest text of the station.
    Panel9 = painel(area, "Panel9");
    Panel9->setStyleSheet(QStringLiteral("QFrame#Panel9 { background: black; border-radius: 6px; }"));
    // Row 0 holds the titles, row 1 the gross, tare, "=" and net values, row 2 the reading state
    // and row 3 the waiting text.
    auto *pesos = new QGridLayout(Panel9);
    QFont titulo = fonteCampo;
    titulo.setPointSize(18);
    titulo.setBold(true);
    QFont grande = fonteCampo;
    grande.setPointSize(64);
    grande.setBold(true);
    grande.setStyleHint(QFont::Monospace);
    const QStringList cabecalhos{tr("Bruto"), tr("Tara"), QString(), tr("Líquido")};
    const char *nomesCab[] = {"lblBruto", "lblTara", "lblIgual", "lblLiquido"};
    for (int i = 0; i < 4; ++i) {
        QLabel *c = rotulo(Panel9, nomesCab[i], cabecalhos.at(i));
        c->setFont(titulo);
        c->setAlignment(Qt::AlignCenter);
        pesos->addWidget(c, 0, i);
    }
    // Label8 is the gross, Label19 the tare and Label22 the net; ajustaFontePesos sizes all three
    // alike.
    Label8 = rotulo(Panel9, "Label8", QStringLiteral("0.0"));
    Label19 = rotulo(Panel9, "Label19", QStringLiteral("-0.000"));
    Label22 = rotulo(Panel9, "Label22", QStringLiteral("0.0"));
    for (QLabel *l : {Label8, Label19, Label22}) {
        l->setFont(grande);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The column's width comes from the window, not from the text: the font follows it.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(200);
    }
    QFont igual = grande;
    igual.setPointSize(40);
    auto *sinal = rotulo(Panel9, "lblSinalIgual", QStringLiteral("="));
    sinal->setFont(igual);
    pesos->addWidget(Label8, 1, 0);
    pesos->addWidget(Label19, 1, 1);
    pesos->addWidget(sinal, 1, 2);
    pesos->addWidget(Label22, 1, 3);
    // Column 2 (the "=" sign) gets no stretch, so the three values share the extra width equally.
    pesos->setColumnStretch(0, 3);
    pesos->setColumnStretch(1, 3);
    pesos->setColumnStretch(3, 3);
    lblEstado = rotulo(Panel9, "lblEstado", QString());
    lblEstado->setFont(titulo);
    lblEstado->setAlignment(Qt::AlignCenter);
    pesos->addWidget(lblEstado, 2, 0, 1, 4);
    // Shown only for ticket-protocol scales (cmbBalancaClick), which send a weight only when the
    // scale prints one.
    lblAguardandoPesagem = rotulo(Panel9, "lblAguardandoPesagem", tr("Aguardando Pesagem ..."));
    lblAguardandoPesagem->setFont(titulo);
    lblAguardandoPesagem->setStyleSheet(corTexto(kAmarelo));
    lblAguardandoPesagem->setAlignment(Qt::AlignCenter);
    lblAguardandoPesagem->hide();
    pesos->addWidget(lblAguardandoPesagem, 3, 0, 1, 4);
    // White on the black panel; the weight and state labels change to their colours (mudaCor).
    for (QLabel *l : Panel9->findChildren<QLabel *>())
        mudaCor(l, "white");
    principal->addWidget(Panel9);

    // Confirmation line and reading messages.
    Label28 = rotulo(area, "Label28", tr("Peso Confirmado!"));
    QFont confirmado = titulo;
    confirmado.setPointSize(22);
    Label28->setFont(confirmado);
    Label28->setStyleSheet(corTexto(kVerde));
    Label28->hide();
    // Hides the confirmation line three seconds after it is started and stops itself, so it fires
    // once per start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Label28->hide();
        Timer1->stop();
    });
    pnlMensagem = painel(area, "pnlMensagem");
    auto *msg = new QHBoxLayout(pnlMensagem);
    lblMensagem = rotulo(pnlMensagem, "lblMensagem", tr("Mensagem de Leitura"));
    lblMensagem->setFont(confirmado);
    msg->addWidget(lblMensagem);
    // The pallet's progress floats over the history grid (placed when shown).
    pnlProgresso = painel(area, "pnlProgresso");
    pnlProgresso->setFrameShape(QFrame::Box);
    pnlProgresso->setAutoFillBackground(true);
    auto *prog = new QVBoxLayout(pnlProgresso);
    QLabel *lblProgresso = rotulo(pnlProgresso, "lblProgresso", tr(".. Aguarde executando validações"));
    lblProgresso->setWordWrap(true);
    prog->addWidget(lblProgresso);
    ProgressBarProgressoValidacao = new QProgressBar(pnlProgresso);
    ProgressBarProgressoValidacao->setObjectName(QStringLiteral("ProgressBarProgressoValidacao"));
    ProgressBarProgressoValidacao->setMinimumWidth(240);
    prog->addWidget(ProgressBarProgressoValidacao);
    pnlProgresso->hide();
    auto *linhaMsg = new QHBoxLayout;
    linhaMsg->addWidget(Label28);
    linhaMsg->addWidget(pnlMensagem, 1);
    principal->addLayout(linhaMsg);

    // Inputs: weight, number, product, lot, classification, address, label.
    auto *entradas = new QGridLayout;
    int linha = 0;
    entradas->addWidget(rotulo(area, "lblPeso", tr("Peso")), linha, 0);
    // The weight field stays read-only while the scale feeds it; the manual paths (Manual mode,
    // manual weighing, SpeedButton10Click's closing branch) unlock it.
    Edit2 = campo(area, "Edit2");
    Edit2->setAlignment(Qt::AlignRight);
    Edit2->setFont(negrito);
    somenteLeitura(Edit2, true);
    entradas->addWidget(Edit2, linha, 1);
    entradas->addWidget(rotulo(area, "lblNumero", tr("Número")), linha, 2);
    // Shows numero_carcaca, the next piece number; it is never focused or edited.
    Edit1 = campo(area, "Edit1");
    somenteLeitura(Edit1, true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    entradas->addWidget(Edit1, linha, 3);
    pnlQtdManual = painel(area, "pnlQtdManual");
    auto *qtd = new QHBoxLayout(pnlQtdManual);
    qtd->setContentsMargins(0, 0, 0, 0);
    qtd->addWidget(rotulo(pnlQtdManual, "lblQuantidade", tr("Quantidade")));
    // Used only in Manual mode; nEdtQtdManualExit confirms only with a quantity above zero, and
    // LimpaCampos puts it back to 1 outside stock version 1.
    nEdtQtdManual = new QSpinBox(pnlQtdManual);
    nEdtQtdManual->setObjectName(QStringLiteral("nEdtQtdManual"));
    nEdtQtdManual->setRange(0, 9999);
    nEdtQtdManual->setValue(1);
    qtd->addWidget(nEdtQtdManual);
    pnlQtdManual->hide();
    entradas->addWidget(pnlQtdManual, linha, 4, 1, 2);

    ++linha;
    entradas->addWidget(rotulo(area, "lblProduto", tr("Produto <Ctrl+F3>")), linha, 0);
    Edit3 = campo(area, "Edit3");
    entradas->addWidget(Edit3, linha, 1);
    SpeedButton1 = new QToolButton(area);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    entradas->addWidget(SpeedButton1, linha, 2);
    Label13 = rotulo(area, "Label13", QString());
    Label13->setFont(negrito);
    entradas->addWidget(Label13, linha, 3, 1, 3);

    ++linha;
    entradas->addWidget(rotulo(area, "lblLote", tr("Lote<Ctrl+F2>")), linha, 0);
    Edit4 = campo(area, "Edit4");
    entradas->addWidget(Edit4, linha, 1);
    SpeedButton12 = new QToolButton(area);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setText(QStringLiteral("..."));
    SpeedButton12->setFocusPolicy(Qt::NoFocus);
    entradas->addWidget(SpeedButton12, linha, 2);
    Label16 = rotulo(area, "Label16", QString());
    entradas->addWidget(Label16, linha, 3, 1, 3);

    ++linha;
    pnlDadosEspecie = painel(area, "pnlDadosEspecie");
    auto *especie = new QHBoxLayout(pnlDadosEspecie);
    especie->setContentsMargins(0, 0, 0, 0);
    especie->addWidget(rotulo(pnlDadosEspecie, "lblEspecie", tr("Espécie")));
    DBLookupComboBox1 = new QComboBox(pnlDadosEspecie);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    especie->addWidget(DBLookupComboBox1, 1);
    especie->addWidget(rotulo(pnlDadosEspecie, "lblTipificacao", tr("Tipificação")));
    DBLookupComboBox2 = new QComboBox(pnlDadosEspecie);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    especie->addWidget(DBLookupComboBox2, 1);
    especie->addWidget(rotulo(pnlDadosEspecie, "lblQualidade", tr("Qualidade")));
    DBLookupComboBox3 = new QComboBox(pnlDadosEspecie);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    especie->addWidget(DBLookupComboBox3, 1);
    entradas->addWidget(pnlDadosEspecie, linha, 0, 1, 6);

    ++linha;
    Panel_Enderecamento = painel(area, "Panel_Enderecamento");
    auto *end = new QHBoxLayout(Panel_Enderecamento);
    end->setContentsMargins(0, 0, 0, 0);
    end->addWidget(rotulo(Panel_Enderecamento, "lblEnderecamento", tr("Endereçamento")));
    DBLookupComboBox4 = new QComboBox(Panel_Enderecamento);
    DBLookupComboBox4->setObjectName(QStringLiteral("DBLookupComboBox4"));
    end->addWidget(DBLookupComboBox4, 1);
    entradas->addWidget(Panel_Enderecamento, linha, 0, 1, 3);
    Panel_Etiqueta = painel(area, "Panel_Etiqueta");
    auto *etq = new QHBoxLayout(Panel_Etiqueta);
    etq->setContentsMargins(0, 0, 0, 0);
    etq->addWidget(rotulo(Panel_Etiqueta, "lblEtiqueta", tr("Etiqueta")));
    Edit6 = campo(Panel_Etiqueta, "Edit6");
    etq->addWidget(Edit6, 1);
    // Marks the label as typed by hand (F12 toggles it); keyboard-type readers ('L') check it and
    // hide it.
    CheckBox2 = new QCheckBox(tr("F12 - Manual "), Panel_Etiqueta);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    etq->addWidget(CheckBox2);
    // Offered only for products moved by unit ("L"), where it lists the units still to weigh.
    btnOp = new QPushButton(QStringLiteral("OP/RP"), Panel_Etiqueta);
    btnOp->setObjectName(QStringLiteral("btnOp"));
    btnOp->hide();
    etq->addWidget(btnOp);
    Panel_Etiqueta->hide();
    entradas->addWidget(Panel_Etiqueta, linha, 3, 1, 3);
    principal->addLayout(entradas);

    // Tares: the hook-rack layout or the container layout.
    Panel3 = painel(area, "Panel3");
    auto *tara = new QHBoxLayout(Panel3);
    tara->setContentsMargins(0, 0, 0, 0);
    pnlTaraGancheira = painel(Panel3, "pnlTaraGancheira");
    auto *tg = new QHBoxLayout(pnlTaraGancheira);
    Label25 = rotulo(pnlTaraGancheira, "Label25", tr("Tara Carretilha"));
    tg->addWidget(Label25);
    NumEdit1 = campo(pnlTaraGancheira, "NumEdit1");
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(110);
    tg->addWidget(NumEdit1);
    cbGancheira = new QCheckBox(tr("Gancheira"), pnlTaraGancheira);
    cbGancheira->setObjectName(QStringLiteral("cbGancheira"));
    tg->addWidget(cbGancheira);
    SpinGancheira = new QSpinBox(pnlTaraGancheira);
    SpinGancheira->setObjectName(QStringLiteral("SpinGancheira"));
    // Starts at 1..1; FormShow raises the maximum to the company's PECAS_MAXIMA_GANCHEIRA.
    SpinGancheira->setRange(1, 1);
    // The count is checked once typed (Enter, focus leaving, arrows), not per keystroke:
    // typing "12" with two labels read must not be refused at "1".
    SpinGancheira->setKeyboardTracking(false);
    tg->addWidget(SpinGancheira);
    lblTaraGancheira = rotulo(pnlTaraGancheira, "lblTaraGancheira", tr("Tara Gancheira"));
    tg->addWidget(lblTaraGancheira);
    edtTaraGancheira = campo(pnlTaraGancheira, "edtTaraGancheira");
    edtTaraGancheira->setAlignment(Qt::AlignRight);
    edtTaraGancheira->setMaximumWidth(110);
    tg->addWidget(edtTaraGancheira);
    chkBalancim = new QCheckBox(tr("Balancim"), pnlTaraGancheira);
    chkBalancim->setObjectName(QStringLiteral("chkBalancim"));
    tg->addWidget(chkBalancim);
    // Read-only: the balancim tare comes from the product and is shown only while chkBalancim is
    // checked.
    edtTaraBalancim = campo(pnlTaraGancheira, "edtTaraBalancim");
    somenteLeitura(edtTaraBalancim, true);
    edtTaraBalancim->setMaximumWidth(110);
    edtTaraBalancim->hide();
    tg->addWidget(edtTaraBalancim);
    tg->addStretch();
    tara->addWidget(pnlTaraGancheira);
    pnlRecipienteIndustrial = painel(Panel3, "pnlRecipienteIndustrial");
    auto *tr_ = new QHBoxLayout(pnlRecipienteIndustrial);
    tr_->addWidget(rotulo(pnlRecipienteIndustrial, "lblRecipienteIndustrial", tr("Recipiente")));
    cmbRecipienteIndustrial = new QComboBox(pnlRecipienteIndustrial);
    cmbRecipienteIndustrial->setObjectName(QStringLiteral("cmbRecipienteIndustrial"));
    tr_->addWidget(cmbRecipienteIndustrial, 1);
    tr_->addWidget(rotulo(pnlRecipienteIndustrial, "lblVaras", tr("Varas")));
    edtVaras = new QSpinBox(pnlRecipienteIndustrial);
    edtVaras->setObjectName(QStringLiteral("edtVaras"));
    // Leaving this spin box recalculates the tare; setTaraRecipiente may write a changed count
    // back into it.
    edtVaras->setRange(0, 999);
    tr_->addWidget(edtVaras);
    lblRecipiente = rotulo(pnlRecipienteIndustrial, "lblRecipiente", QStringLiteral("0.000"));
    lblVara = rotulo(pnlRecipienteIndustrial, "lblVara", QStringLiteral("0.000"));
    lblTotalTara = rotulo(pnlRecipienteIndustrial, "lblTotalTara", QStringLiteral("0.000"));
    tr_->addWidget(rotulo(pnlRecipienteIndustrial, "lblTituloRecipiente", tr("Recipiente")));
    tr_->addWidget(lblRecipiente);
    tr_->addWidget(rotulo(pnlRecipienteIndustrial, "lblTituloVara", tr("Vara")));
    tr_->addWidget(lblVara);
    tr_->addWidget(rotulo(pnlRecipienteIndustrial, "lblTituloTotalTara", tr("Total Tara")));
    tr_->addWidget(lblTotalTara);
    pnlRecipienteIndustrial->hide();
    tara->addWidget(pnlRecipienteIndustrial);
    principal->addWidget(Panel3);

    auto *opcoes = new QHBoxLayout;
    // When checked, a captured stable weight is confirmed at once in aplicaLeitura without F5.
    CheckBox1 = new QCheckBox(tr("&Pesagem Automática"), area);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    ChkPesagemManual = new QCheckBox(tr("Pesagem Manual"), area);
    ChkPesagemManual->setObjectName(QStringLiteral("ChkPesagemManual"));
    ChkPesagemManual->hide();
    // Hidden and disabled, this box carries the on/off state of reading: setLiga checks it and its
    // toggled signal runs b_LigaOn or b_LigaOff. It is shown only when a scale file
    // (arquivo_balanca) is configured.
    b_Liga = new QCheckBox(tr("Leitura"), area);
    b_Liga->setObjectName(QStringLiteral("b_Liga"));
    b_Liga->setEnabled(false);
    b_Liga->hide();
    B_Confirma = new QPushButton(tr("F5 - &Confirma"), area);
    B_Confirma->setObjectName(QStringLiteral("B_Confirma"));
    B_Confirma->setMinimumHeight(56);
    B_Confirma->setFont(titulo);
    opcoes->addWidget(CheckBox1);
    opcoes->addWidget(ChkPesagemManual);
    opcoes->addWidget(b_Liga);
    opcoes->addStretch();
    opcoes->addWidget(B_Confirma);
    principal->addLayout(opcoes);

    // Function keys.
    // Every key stays on screen: the bar wraps to more rows on a narrow screen.
    ToolBar2 = painel(area, "ToolBar2");
    auto *gradeTeclas = new QGridLayout(ToolBar2);
    gradeTeclas->setContentsMargins(0, 0, 0, 0);
    gradeTeclas->setSpacing(4);
    SpeedButton10 = botaoFuncao(ToolBar2, "SpeedButton10", kAbrir);
    SpeedButton10->setToolTip(tr("Inicia Leitura de Pesos da Balança"));
    SpeedButton9 = botaoFuncao(ToolBar2, "SpeedButton9", tr("F2-P&roduto"));
    SpeedButton8 = botaoFuncao(ToolBar2, "SpeedButton8", tr("F3-&Espécie"));
    SpeedButton7 = botaoFuncao(ToolBar2, "SpeedButton7", tr("F4-&Tipif."));
    SpeedButton6 = botaoFuncao(ToolBar2, "SpeedButton6", tr("F6-&Qual."));
    SpeedButton5 = botaoFuncao(ToolBar2, "SpeedButton5", tr("F7-Pe&so"));
    SpeedButton4 = botaoFuncao(ToolBar2, "SpeedButton4", tr("F8-&Gancheira"));
    SpeedButton2 = botaoFuncao(ToolBar2, "SpeedButton2", tr("F9-&Tara"));
    SpeedButton3 = botaoFuncao(ToolBar2, "SpeedButton3", tr("F10-&Ultima"));
    SpeedButton11 = botaoFuncao(ToolBar2, "SpeedButton11", tr("Alt+F10-Et&iq."));
    SpeedButton13 = botaoFuncao(ToolBar2, "SpeedButton13", tr("F11-&Lote"));
    // Laid out with the function keys through m_teclas; FormShow shows it only when the list's
    // parameters enable production stops.
    pnlParar = painel(ToolBar2, "pnlParar");
    pnlParar->setStyleSheet(QStringLiteral("QFrame#pnlParar { background: %1; }").arg(QLatin1String(kVermelho)));
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(4, 2, 4, 2);
    b_parar = new QPushButton(tr("Alt+F12-Parar"), pnlParar);
    b_parar->setObjectName(QStringLiteral("b_parar"));
    b_parar->setToolTip(tr("Parar Produção"));
    b_parar->setFocusPolicy(Qt::NoFocus);
    b_parar->setMinimumHeight(44);
    parar->addWidget(b_parar);
    m_teclas << pnlParar;
    principal->addWidget(ToolBar2);

    // Totals and history.
    auto *baixo = new QHBoxLayout;
    DBGrid1 = new QTableView(area);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->hide();
    // The history model reads totais.Q_Principal; the fetch-more pair asks for more rows only
    // while the totals object reports that there are some.
    modeloPrincipal = new QueryTableModel(&totais.Q_Principal, this);
    modeloPrincipal->setFetchMore([this] { return totais.HaMaisLinhas(); },
                                  [this] { ErrorGuard::guard([this] { totais.MaisLinhas(); }); });
    DBGrid1->setModel(modeloPrincipal);
    // ajustaGrade casts the delegate back with static_cast, so the grid's delegate must stay a
    // FormatoGrade.
    DBGrid1->setItemDelegate(new FormatoGrade(DBGrid1));
    baixo->addWidget(DBGrid1, 5);

    Panel11 = painel(area, "Panel11");
    auto *tot = new QHBoxLayout(Panel11);
    tot->setContentsMargins(0, 0, 0, 0);
    auto *cab = painel(Panel11, "pnlCabecalhoTotais");
    cab->setStyleSheet(QStringLiteral("background: #d9d9d9;"));
    auto *cabL = new QVBoxLayout(cab);
    cabL->addWidget(rotulo(cab, "lblCabecalhoVazio", QString()), 1);
    cabL->addWidget(rotulo(cab, "pnlStatus", tr("Registrado")), 1);
    cabL->addWidget(rotulo(cab, "Panel13", tr("Restante")), 1);
    for (QLabel *l : cab->findChildren<QLabel *>())
        l->setFont(negrito);
    tot->addWidget(cab);
    // Each totals panel gets a title row and two rows (Registrado, Restante) of four labels named
    // panel + row + suffix, such as "pnlTotalOPRestantePeso"; mostraTotais and ajustaLayoutLargura
    // find them by those names.
    auto colunaTotal = [&](const char *nome, const QString &titulo) {
        QFrame *p = painel(Panel11, nome);
        p->setFrameShape(QFrame::StyledPanel);
        auto *g = new QGridLayout(p);
        QLabel *t = rotulo(p, (QByteArray(nome) + "Titulo").constData(), titulo);
        t->setFont(negrito);
        t->setAlignment(Qt::AlignCenter);
        g->addWidget(t, 0, 0, 1, 4);
        for (int r = 0; r < 3; ++r)
            g->setRowStretch(r, 1);
        const QByteArray base(nome);
        const char *sufixos[] = {"Qtde", "Unidade", "Peso", "Kg"};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                QLabel *l = rotulo(p, (base + (r ? "Restante" : "Registrado") + sufixos[c]).constData(), QString());
                l->setAlignment((c == 2 || c == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                QFont f = negrito;
                f.setPointSize(13);
                l->setFont(f);
                g->addWidget(l, r + 1, c);
            }
        tot->addWidget(p);
        return p;
    };
    pnlTotalProduto = colunaTotal("pnlTotalProduto", tr("Produto"));
    pnlTotalOP = colunaTotal("pnlTotalOP", tr("O.P."));
    pnlTotalDIA = colunaTotal("pnlTotalDIA", tr("Dia"));
    // The product panel's two unit labels are renamed, so later lookups by the "Kg" suffix no
    // longer find them and must use these names.
    lblUnidadeProduto = pnlTotalProduto->findChild<QLabel *>(QStringLiteral("pnlTotalProdutoRegistradoKg"));
    lblUnidadeProduto->setObjectName(QStringLiteral("lblUnidadeProduto"));
    lblUnidadeProdutoRestante = pnlTotalProduto->findChild<QLabel *>(QStringLiteral("pnlTotalProdutoRestanteKg"));
    lblUnidadeProdutoRestante->setObjectName(QStringLiteral("lblUnidadeProdutoRestante"));
    // The O.P. and Day panels always show kilograms; the product panel's unit is set per origin in
    // mostraTotais.
    for (QFrame *p : {pnlTotalOP, pnlTotalDIA})
        for (QLabel *l : p->findChildren<QLabel *>())
            if (l->objectName().endsWith(QLatin1String("Kg")))
                l->setText(QStringLiteral("KG"));
    baixo->addWidget(Panel11, 3);
    principal->addLayout(baixo, 1);

    // Wiring.
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { SpeedButton10Click(); }); });
    connect(B_Confirma, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { B_ConfirmaClick(); }); });
    // The product, species, typification, quality and lot keys first close reading (the hidden box
    // off, F1 back to kAbrir in green) and then focus their field; the target is looked up at
    // click time.
    const auto focoApos = [this](QPushButton *b, std::function<QWidget *()> alvo) {
        connect(b, &QPushButton::clicked, this, [this, alvo] {
            ErrorGuard::guard([&] {
                setLiga(false);
                SpeedButton10->setText(kAbrir);
                SpeedButton10->setStyleSheet(corTexto(kVerde));
                focaSePuder(alvo());
            });
        });
    };
    focoApos(SpeedButton9, [this] { return Edit3; });
    focoApos(SpeedButton8, [this] { return DBLookupComboBox1; });
    focoApos(SpeedButton7, [this] { return DBLookupComboBox2; });
    focoApos(SpeedButton6, [this] { return DBLookupComboBox3; });
    focoApos(SpeedButton13, [this] { return Edit4; });
    // F7 only moves focus to the weight and leaves reading as it is.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { focaSePuder(Edit2); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { SpeedButton4Click(true); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { SpeedButton2Click(true); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { m_ganchos->EstornaUltima(*this); }); });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { m_ganchos->EstornaEtiqueta(*this); }); });
    connect(b_parar, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { b_pararClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ErrorGuard::guard([this] { SpeedButton1Click(); }); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { ErrorGuard::guard([this] { SpeedButton12Click(); }); });
    connect(btnOp, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { btnOpClick(); }); });
    // activated fires only on the operator's choice, so the setCurrentIndex calls in the mode
    // switch do not reopen the scale a second time.
    connect(cmbBalanca, qOverload<int>(&QComboBox::activated), this, [this](int) { ErrorGuard::guard([this] { cmbBalancaClick(); }); });
    connect(cmbOrdemProducao, qOverload<int>(&QComboBox::activated), this,
            [this](int) { ErrorGuard::guard([this] { cmbOrdemProducaoClick(); }); });
    // toggled also fires on programmatic changes (the mode switch, F8); cbGancheiraClick's
    // m_alterandoGancheira flag stops it re-entering itself.
    connect(cbGancheira, &QCheckBox::toggled, this, [this](bool) { ErrorGuard::guard([this] { cbGancheiraClick(); }); });
    // With keyboard tracking off this fires only when a count has been entered, not per keystroke.
    connect(SpinGancheira, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int) { ErrorGuard::guard([this] { SpinGancheiraChange(); }); });
    connect(chkBalancim, &QCheckBox::clicked, this, [this](bool) { ErrorGuard::guard([this] { chkBalancimClick(); }); });
    connect(ChkPesagemManual, &QCheckBox::clicked, this, [this](bool) { ErrorGuard::guard([this] { ChkPesagemManualClick(); }); });
    connect(b_Liga, &QCheckBox::toggled, this, [this](bool on) { ErrorGuard::guard([&] { on ? b_LigaOn() : b_LigaOff(); }); });
    connect(cmbRecipienteIndustrial, qOverload<int>(&QComboBox::activated), this,
            [this](int) { ErrorGuard::guard([this] { setTaraRecipiente(); }); });
    // Leaving each field validates it; most checks of product, lot, tare and labels run from these
    // exit handlers, not from text changes.
    setOnExit(Edit3, [this] { Edit3Exit(); });
    setOnExit(Edit4, [this] { Edit4Exit(); });
    setOnExit(Edit2, [this] { Edit2Exit(); });
    setOnExit(NumEdit1, [this] { NumEdit1Exit(); });
    setOnExit(edtTaraGancheira, [this] { edtTaraGancheiraExit(); });
    setOnExit(edtVaras, [this] { setTaraRecipiente(); });
    setOnExit(nEdtQtdManual, [this] { nEdtQtdManualExit(); });
}

// ---------------------------------------------------------------- context

QVariant TF_PesagemDesossaDetalhe::linhaLista(const QString &campo) const
{
    // Without a list these return a null value, which callers turn into 0 or an empty string.
    return m_lista ? m_lista->linha(campo) : QVariant();
}

QVariant TF_PesagemDesossaDetalhe::ordemLista(const QString &campo) const
{
    return m_lista ? m_lista->ordem(campo) : QVariant();
}

QVariant TF_PesagemDesossaDetalhe::ordemAtual(const QString &campo) const
{
    // Before abreOrdens opens the query, or past its last row, every field reads null, so
    // carregaContexto must run after the order row is current.
    if (!Q_OrdemProducao.isOpen() || Q_OrdemProducao.eof())
        return QVariant();
    return Q_OrdemProducao.value(campo);
}

// m_ctx takes the company, line, day and local from m_contexto, the ids and product from the
// station's current order row, and family, origin, operation, movement and situation from the
// list's selected order, which cmbOrdemProducaoClick moves along only when the list shows the new
// order.
void TF_PesagemDesossaDetalhe::carregaContexto()
{
    // Everything read from the session order follows the order the station stands on.
    m_ctx.codigoEmpresa = m_contexto.codigoEmpresa.toLongLong();
    m_ctx.idLinhaProducao = m_contexto.idLinhaProducao.toLongLong();
    m_ctx.idOrdemProducao = ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong();
    m_ctx.idTabelaPcp = ordemAtual(QStringLiteral("ID_TABELA_PCP")).toLongLong();
    m_ctx.codigoProdutoOrdem = ordemAtual(QStringLiteral("CODIGO_PRODUTO")).toString();
    m_ctx.sequencialProdutoOrdem = ordemAtual(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong();
    m_ctx.idFamilia = ordemLista(QStringLiteral("ID_FAMILIA")).toLongLong();
    m_ctx.descFamilia = ordemLista(QStringLiteral("DESC_FAMILIA")).toString();
    m_ctx.origem = ordemLista(QStringLiteral("ORIGEM")).toString();
    m_ctx.operacao = ordemLista(QStringLiteral("OPERACAO")).toString();
    m_ctx.formaMovimentacao = ordemLista(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
    m_ctx.situacao = ordemLista(QStringLiteral("SITUACAO")).toString();
    m_ctx.versaoControleEstoque = versaoControleEstoque;
    m_ctx.utilizaRendimento = utiliza_rendimento;
    m_ctx.exigeMateriaPrimaOP = exigeMateriaPrimaOP;
    // Reclassification is off (0) when the list's parameters are not open or have no row.
    m_ctx.reclasProdutosEntrDesossa =
        m_lista && m_lista->Q_Parametros.isOpen() && !m_lista->Q_Parametros.eof()
            ? int(m_lista->Q_Parametros.asInteger(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")))
            : 0;
    m_ctx.permitirSubstMpEntProd = linhaLista(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD")).toInt();
    m_ctx.dia = m_contexto.dataDesossa;
    m_ctx.localProducao = m_contexto.localProducao;
}

void TF_PesagemDesossaDetalhe::abreOrdens()
{
    Q_OrdemProducao.close();
    // Lists the line's orders of the chosen day (from that date to the next, exclusive) whose
    // derived situation is 'Iniciada'; a started table whose history situation is neither 'A' nor
    // 'E' counts as 'Programada' and is left out. Process 0 means all processes, lines of type 'T'
    // show only operation 'R', and under terminal control an order must be assigned to a scale of
    // this station.
    Q_OrdemProducao.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ X.* FROM ("
        " SELECT substr(CASE WHEN PR.SEQUENCIAL_PRODUTO IS NULL THEN T.DESCRICAO"
        "        ELSE 'OP: ' || T.ID_TABELA_PCP || ' - ' || ' Produto: ' || PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO"
        "        END, 1, 200) DESCRICAO_OP,"
        "        O.ID_TABELA_PCP, O.SEQUENCIAL_PRODUTO, O.ID_ORDEM_PRODUCAO, PR.CODIGO_PRODUTO, O.ID_RECEPCAO_PRODUTO,"
        "        O.CODIGO_UNIDADE_MEDIDA, PR.FORMA_MOVIMENTACAO, O.IGNORA_LEITURA_ETIQUETA, O.ID_RECEPCAO_ITEM_RASTREADO,"
        "        CASE WHEN S.ST = 'Iniciada' AND COALESCE(H.SH, ' ') NOT IN ('A', 'E') THEN 'Programada' ELSE S.ST END"
        "            SITUACAO_TABELA_PCP, H.SH SITUACAO_HISTORICO"
        "   FROM NORDA_PCP.ORDEM_PRODUCAO O"
        "   JOIN NORDA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"
        "   JOIN NORDA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"
        "   JOIN NORDA_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = L.CODIGO_EMPRESA"
        "   LEFT JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
        "   CROSS JOIN LATERAL (SELECT NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) ST) S"
        "   CROSS JOIN LATERAL (SELECT substr(NORDA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(T.ID_TABELA_PCP),"
        "                       1, 1) SH) H"
        "  WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
        "    AND O.DATA >= :DATA_DESOSSA::date AND O.DATA < :DATA_DESOSSA::date + 1"
        "    AND (:ID_PROCESSO::numeric = 0 OR COALESCE(O.ID_PROCESSO, 0) = :ID_PROCESSO::numeric)"
        "    AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')"
        "    AND (COALESCE(:CONTROLA_PRODUCAO_TERMINAL::numeric, 0) <> 1 OR EXISTS ("
        "         SELECT 1 FROM NORDA_PCP.ORDEM_PRODUCAO_TERMINAL OPT"
        "           JOIN NORDA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA"
        "          WHERE OPT.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO AND PB.ESTACAO = :TERMINAL))"
        ") X WHERE X.SITUACAO_TABELA_PCP = 'Iniciada' ORDER BY X.ID_ORDEM_PRODUCAO"));
    // The process filter applies only on lines with production stages; elsewhere 0 lists every
    // process.
    const bool etapas = linhaLista(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1;
    const qlonglong controla = m_lista && m_lista->Q_Parametros.isOpen() && !m_lista->Q_Parametros.eof()
                                   ? m_lista->Q_Parametros.asInteger(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"))
                                   : 0;
    Q_OrdemProducao.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), m_contexto.idLinhaProducao);
    Q_OrdemProducao.setParam(QStringLiteral("DATA_DESOSSA"), m_contexto.dataDesossa);
    Q_OrdemProducao.setParam(QStringLiteral("ID_PROCESSO"), etapas ? m_contexto.idProcesso.toLongLong() : 0);
    Q_OrdemProducao.setParam(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controla);
    Q_OrdemProducao.setParam(QStringLiteral("TERMINAL"), m_contexto.nomeTerminal);
    Q_OrdemProducao.open();
    // Combo item r is query row r, with the order id as data; localizaOrdem and
    // cmbOrdemProducaoClick depend on that match.
    cmbOrdemProducao->clear();
    for (int r = 0; r < Q_OrdemProducao.recordCount(); ++r)
        cmbOrdemProducao->addItem(Q_OrdemProducao.valueAt(r, Q_OrdemProducao.fieldIndex(QStringLiteral("DESCRICAO_OP"))).toString(),
                                  Q_OrdemProducao.valueAt(r, Q_OrdemProducao.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))).toLongLong());
    // The terminal's name is shown only under terminal control, the case where the query filters
    // by it.
    lblTerminal->setVisible(controla != 0);
    txtTerminal->setVisible(controla != 0);
    txtTerminal->setText(m_contexto.aliasTerminal);
}

// Linear search of the open query; a hit makes that row current, selects it in the combo and shows
// its PCP table id. false tells FormShow to refuse the station.
bool TF_PesagemDesossaDetalhe::localizaOrdem(qlonglong idOrdemProducao)
{
    const int c = Q_OrdemProducao.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (int r = 0; r < Q_OrdemProducao.recordCount(); ++r)
        if (Q_OrdemProducao.valueAt(r, c).toLongLong() == idOrdemProducao) {
            Q_OrdemProducao.setRecNo(r);
            cmbOrdemProducao->setCurrentIndex(r);
            txtOrdemProducao->setText(Q_OrdemProducao.asString(QStringLiteral("ID_TABELA_PCP")));
            return true;
        }
    return false;
}

void TF_PesagemDesossaDetalhe::leFuncionario()
{
    // The operator is the connection's database user, matched exactly.
    Q_Funcionario.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT, PESAGEM_DESOSSA_MANUAL,"
        " PESAGEM_DESOSSA_LEITOR FROM NORDA_RH.FUNCIONARIO WHERE lower(USERNAME) = lower(trim(current_user))"));
    Q_Funcionario.open();
    // Permissions are reset first, so a database user with no employee row gets the defaults: no
    // manual, no automatic, no reader permission.
    permissoes = {};
    if (!Q_Funcionario.isEmpty()) {
        permissoes.permiteManual = int(Q_Funcionario.asInteger(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")));
        permissoes.permiteAutomatica = int(Q_Funcionario.asInteger(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")));
        permissoes.pesagemManual = int(Q_Funcionario.asInteger(QStringLiteral("PESAGEM_DESOSSA_MANUAL")));
        permissoes.pesagemLeitor = int(Q_Funcionario.asInteger(QStringLiteral("PESAGEM_DESOSSA_LEITOR")));
    }
}

void TF_PesagemDesossaDetalhe::abreListas()
{
    // The keys are whole-number ids: kept as integers so a lookup by any id matches.
    const auto enche = [](QComboBox *c, Query &q, const char *chave, const char *texto) {
        c->clear();
        for (q.first(); !q.eof(); q.next())
            c->addItem(q.asString(QLatin1String(texto)), q.asInteger(QLatin1String(chave)));
        q.first();
        if (c->count() > 0)
            c->setCurrentIndex(0);
    };
    // Storage addresses of the line's production warehouse, in BUSCA order; FormShow then selects
    // the line's default address.
    Q_Enderecamento.setSql(QStringLiteral("SELECT /*PRG #5107*/ ID_ENDERECO_ALMOXARIFADO, DESCRICAO FROM"
                                          " NORDA_MAT.ENDERECO_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"
                                          " ORDER BY BUSCA"));
    Q_Enderecamento.setParam(QStringLiteral("CODIGO_ALMOXARIFADO"), linhaLista(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    Q_Enderecamento.open();
    enche(DBLookupComboBox4, Q_Enderecamento, "ID_ENDERECO_ALMOXARIFADO", "DESCRICAO");

    // Species with a lot parameter of the company that the user may use,
    // linked to the order's family unless yield control is off or the order comes from the rail.
    Q_Especie.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO FROM NORDA_PEC.ESPECIE_GADO E"
        "  JOIN NORDA_PCP.PARAMETRO_LOTE_ESPECIE LE ON LE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO"
        "  JOIN NORDA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = LE.ID_PARAMETRO_LOTE"
        "  JOIN NORDA_PCP.PARAMETRO_LOTE_USUARIO LU ON LU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"
        " WHERE PL.CODIGO_EMPRESA = :CODIGO_EMPRESA AND lower(LU.USUARIO) = lower(:USUARIO)"
        "   AND (COALESCE((SELECT UTILIZA_RENDIMENTO FROM NORDA.CONFIG_NORDA LIMIT 1), 0) = 0"
        "        OR COALESCE(:ORIGEM::text, ' ') = 'T'"
        "        OR EXISTS (SELECT 1 FROM NORDA_PCP.FAMILIA_LOTE FL WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE"
        "                   AND FL.ID_FAMILIA = :ID_FAMILIA))"
        " ORDER BY E.ID_ESPECIE_GADO"));
    Q_Especie.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    // Usuario_conectado must be read before this (FormShow does it before calling abreListas), or
    // the user filter matches no lot.
    Q_Especie.setParam(QStringLiteral("USUARIO"), Usuario_conectado);
    Q_Especie.setParam(QStringLiteral("ORIGEM"), m_ctx.origem);
    Q_Especie.setParam(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    Q_Especie.open();
    enche(DBLookupComboBox1, Q_Especie, "ID_ESPECIE_GADO", "DESCRICAO");
    Q_SiglaTipificacao.setSql(QStringLiteral("SELECT /*PRG #5107*/ ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA"
                                             " FROM NORDA_PEC.TIPIFICACAO_GADO ORDER BY ID_TIPIFICACAO_GADO"));
    Q_SiglaTipificacao.open();
    enche(DBLookupComboBox2, Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO", "DESCRICAO");
    Q_QualidadeCarcaca.setSql(QStringLiteral("SELECT /*PRG #5107*/ ID_QUALIDADE_CARCACA, DESCRICAO"
                                             " FROM NORDA_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA"));
    Q_QualidadeCarcaca.open();
    enche(DBLookupComboBox3, Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA", "DESCRICAO");
    // Only active containers, a null ATIVO counting as active; the combo index is used as the
    // query row when the container's weight is read.
    Q_RecipienteIndustrial.setSql(QStringLiteral("SELECT /*PRG #5107*/ codigo, descricao, peso, id_recipiente_industrial"
                                                 " FROM NORDA_PCP.RECIPIENTE_INDUSTRIAL WHERE COALESCE(ATIVO, 1) = 1"
                                                 " ORDER BY codigo"));
    Q_RecipienteIndustrial.open();
    enche(cmbRecipienteIndustrial, Q_RecipienteIndustrial, "id_recipiente_industrial", "descricao");
}

// ---------------------------------------------------------------- setup

void TF_PesagemDesossaDetalhe::FormShow()
{
    // Maximised; without a window manager to do it, the screen is its place and size all the same.
    if (const QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Once the window has its size and the workstation's font scale.
    QTimer::singleShot(0, this, [this] { ajustaFontePesos(); });
    // Per-opening state starts clean: reel tare, last product, balancim tare and pallet flags.
    vTaraCarretilha = Weight();
    codigoProdutoOld.clear();
    vTaraBalancim = Weight();
    utiliza_rfid = ValidandoPallet = vLendoPallet = false;
    btnOp->hide();

    // The order the list opened is the order the station works on.
    abreOrdens();
    const qlonglong idOrdem = m_contexto.idOrdemProducao.toLongLong();
    // The refusal sounds, explains, schedules reject for after this call has unwound and throws
    // SilentAbort, so none of the set-up below runs for an order the station cannot weigh.
    if (!localizaOrdem(idOrdem)) {
        m_recusada = true;
        TocarSom(1);
        MostraMensagem(tr("A Ordem de Produção %1 (O.P. %2) não está disponível para pesagem nesta estação.\n"
                          "Verifique a linha, a data, o processo e a situação da ordem.")
                           .arg(idOrdem)
                           .arg(m_contexto.idTabelaPcp.toString()),
                       20);
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        throw SilentAbort();
    }

    Label28->hide();
    Timer1->stop();
    Panel_Etiqueta->hide();

    // A missing or zero stock-control version counts as 1; only versions 1 and 2 change behaviour
    // later.
    versaoControleEstoque = LeConfig(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    if (versaoControleEstoque == 0)
        versaoControleEstoque = 1;
    v_apuracao_quantidade_expedida = 0;
    v_tipo_classificacao = QStringLiteral("CSO");
    utiliza_rendimento = LeConfig(QStringLiteral("UTILIZA_RENDIMENTO")).toInt();
    // Company parameters: LIMITE_PESO_MINIMO becomes the minimum weight in Edit3Exit,
    // PECAS_MAXIMA_GANCHEIRA the rack's piece limit, and the production-control flag lets
    // SpeedButton10Click open reading on a closed lot.
    Q_Parametros.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ to_char(P.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA,"
        " to_char(LOCALTIMESTAMP, 'HH24:MI') HORA_ATUAL, P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO,"
        " P.PECAS_MAXIMA_GANCHEIRA, P.TIPO_MOV_QUARTEIO_ENTRADA, TM.ESPECIE_RELACIONADA ESPECIE_RELACIONADA_QUARTEIO,"
        " P.UTILIZA_QUEBRA_FRIO_DESOSSA, P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP,"
        " P.UTILIZA_CONTROLE_PRODUCAO"
        " FROM NORDA_PCP.PARAMETROS P"
        " LEFT JOIN NORDA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = P.TIPO_MOV_QUARTEIO_ENTRADA"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), m_contexto.codigoEmpresa);
    Q_Parametros.open();
    // Without a parameter row both flags are 0.
    exigeMateriaPrimaOP = int(Q_Parametros.isEmpty() ? 0 : Q_Parametros.asInteger(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")));
    utiliza_controle_producao =
        int(Q_Parametros.isEmpty() ? 0 : Q_Parametros.asInteger(QStringLiteral("UTILIZA_CONTROLE_PRODUCAO")));
    Usuario_conectado = UsuarioBanco();
    // Runs after localizaOrdem, so the ids come from the order the station stands on, and after
    // the user is known.
    carregaContexto();

    // Scales of the station.
    // The device layer's statement: INDICE ranks ports by the same key as its port list.
    qryBalanca.sql() = TDispositivosBalanca::SqlSeletorBalancas();
    qryBalanca.setParam(QStringLiteral("CODIGO_EMPRESA"), m_contexto.codigoEmpresa);
    qryBalanca.setParam(QStringLiteral("ESTACAO"), m_contexto.nomeTerminal);
    qryBalanca.open();
    cmbBalanca->clear();
    for (qryBalanca.first(); !qryBalanca.eof(); qryBalanca.next())
        cmbBalanca->addItem(qryBalanca.asString(QStringLiteral("DESCRICAO_BALANCA")),
                            qryBalanca.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    qryBalanca.first();
    // Runs before the mode is chosen, so it goes by the radio checked at this point; the mode
    // switch runs it again.
    ExibeSeletorBalanca();

    const int empresa = int(m_ctx.codigoEmpresa);
    // Item 0 is passed when the station has no scale rows.
    const int item = qryBalanca.isEmpty() ? 0 : int(qryBalanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    parametroPeriferico = CarregaParametrosPeriferico(empresa, m_contexto.nomeTerminal, item);
    dispositivos.ConfiguraPacoteBalanca(parametroPeriferico);
    // The serial barcode reader is opened only on terminals that have serial ports.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        AbreLeitorSerial();
    TParametrizacaoPeriferico ultimo;
    dispositivos.MontaListaBalancas(empresa, m_contexto.nomeTerminal, ultimo);
    // The fixed routine reads the workstation row the list loaded.
    if (m_lista && m_lista->Q_Parametro_Balanca.isOpen() && !m_lista->Q_Parametro_Balanca.eof()) {
        const Query &pb = m_lista->Q_Parametro_Balanca;
        parametrosFixos.balanca = pb.asString(QStringLiteral("BALANCA"));
        parametrosFixos.inicioString = int(pb.asInteger(QStringLiteral("INICIO_STRING")));
        parametrosFixos.fimString = int(pb.asInteger(QStringLiteral("FIM_STRING")));
        parametrosFixos.posicoesEstab = int(pb.asInteger(QStringLiteral("POSICOES_ESTAB")));
        parametrosFixos.posicoesPeso = int(pb.asInteger(QStringLiteral("POSICOES_PESO")));
        parametrosFixos.tamanhoString = int(pb.asInteger(QStringLiteral("TAMANHO_STRING")));
        parametrosFixos.caracterEstab = pb.asString(QStringLiteral("CARACTER_ESTAB"));
    }
    // The decimals always come from the list's context, even when the workstation row is missing.
    parametrosFixos.numeroDecimais = m_contexto.numeroDecimais;

    // Quarter labels are printed unless IMPRIMIR_ETQ_QUARTEIO is set to 0; an absent setting means
    // print.
    ProcessoEtiqueta = LeConfig(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")).isNull()
                       || LeConfig(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")).toInt() != 0;
    leFuncionario();
    // -1 means "no mode before", which the mode switch reads as "the station is opening" when a
    // mode is refused.
    indexFormaEntradaAntigo = -1;

    // Initial mode from the line's default and the order's slaughter date.
    const bool temDataAbate = !ordemLista(QStringLiteral("DATA_ABATE")).isNull();
    int modo = RegrasModoEntrada::modoInicial(linhaLista(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString(),
                                              temDataAbate, formaEntrada());
    // Without manual permission the Manual radio is disabled and a Manual default falls back to
    // Balança.
    const bool manual = RegrasModoEntrada::manualPermitido(permissoes);
    grupoFormaEntrada->button(RegrasModoEntrada::Manual)->setEnabled(manual);
    if (!manual && modo == RegrasModoEntrada::Manual)
        modo = RegrasModoEntrada::Balanca;
    // Automatic weighing.
    const bool ticket = parametroPeriferico.protocoloBalancaPrix == 1;
    // Automatic weighing is offered and checked only when the rules allow it for this user and
    // scale protocol; ticket scales send a weight only on print.
    const bool automatica = RegrasModoEntrada::automaticaDisponivel(permissoes, ticket);
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);
    // The quarter printer dialog starts on its first port.
    if (!F_PesagemQuarteioImpressora)
        F_PesagemQuarteioImpressora = new TF_PesagemQuarteioImpressora(this);
    F_PesagemQuarteioImpressora->ComboBox1->setCurrentIndex(0);

    // At least 1, and 1 when the company has no parameter row.
    SpinGancheira->setMaximum(std::max(1, int(Q_Parametros.isEmpty() ? 1 : Q_Parametros.asInteger(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")))));
    abreListas();
    // The line's default address is selected when the list offers it; otherwise the first address
    // stays.
    const int endereco = DBLookupComboBox4->findData(linhaLista(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong());
    if (endereco >= 0)
        DBLookupComboBox4->setCurrentIndex(endereco);
    // Lets TestaNumeracaoPecas mark the order as in production once per opening.
    AtualizouOrdem = false;

    // F1 stays off until a valid product or lot, or the mode switch, enables it.
    SpeedButton10->setEnabled(false);
    // Outside the container layout the reel tare starts at 3300 grams; CarregaTarasFixas may then
    // replace it with the fixed tares.
    if (!pnlRecipienteIndustrial->isVisible())
        taras.carretilha = Weight::fromGrams(3300);
    taras.gancheira = Weight();
    escreveTarasNosCampos();
    tara_carretilha_produto = taras.carretilha;
    tara_gancheira_produto = taras.gancheira;
    CarregaTarasFixas();
    Label8->setText(QStringLiteral("0.0"));
    Label19->setText(taras.textoTara());
    Label22->setText(taras.textoTara());
    B_Confirma->setEnabled(false);

    arquivo_balanca = LeConfig(QStringLiteral("ARQUIVO_BALANCA_DESOSSA")).toString();
    AtualizaNumeroCarcaca();
    // Runs the F8 routine without the key: the rack box, still unchecked, is checked with its
    // signal blocked and the product's rack and balancim tares are loaded; false keeps the
    // fixed-parameter fallback and its message out.
    SpeedButton4Click(false);

    // Lot.
    if (utiliza_rendimento == 1) {
        Edit4->setEnabled(true);
        SpeedButton12->setEnabled(true);
        SpeedButton13->setEnabled(true);
        focaSePuder(Edit4);
    } else {
        Edit4->setEnabled(false);
        SpeedButton12->setEnabled(false);
        SpeedButton13->setEnabled(false);
        focaSePuder(Edit3);
    }
    // The order's own lot is filled in when it has one other than "0".
    if (!ordemLista(QStringLiteral("NUMERO_LOTE")).toString().trimmed().isEmpty()
        && ordemLista(QStringLiteral("NUMERO_LOTE")).toString() != QLatin1String("0")) {
        Edit4->setText(ordemLista(QStringLiteral("NUMERO_LOTE")).toString());
        Label16->setText(ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString());
        id_parametro_lote = ordemLista(QStringLiteral("ID_PARAMETRO_LOTE")).toLongLong();
    }
    // The workstation's port of this station's labels.
    F_PesagemQuarteioImpressora->setPorta(ArquivoPortaImpressao::leValor(ArquivoPortaImpressao::caminhoPortImpressoraIni(),
                                                                         objectName(), QStringLiteral("PORTIMPRESSORA"),
                                                                         F_PesagemQuarteioImpressora->porta()));
    habilitadoUE = BuscaValor(QStringLiteral("norda_pec.parametros"), QStringLiteral("habilitado_ue"),
                              QStringLiteral("codigo_empresa"), m_ctx.codigoEmpresa)
                       .toInt() == 1;

    // Version 2 locks the lot and, for ordinary orders, the product.
    const bool reclas = m_ctx.reclasProdutosEntrDesossa == 1;
    if (versaoControleEstoque == 2) {
        cxRadioGroup1->hide();
        somenteLeitura(Edit4, true);
        SpeedButton12->setEnabled(false);
        // In version 2 the product is locked unless the order is a reprocess ('R'), its product is
        // moved as 'S', or reclassification is on; an unlocked product also unchecks automatic
        // weighing, leaving it enabled.
        const bool travado = m_ctx.operacao != QLatin1String("R") && m_ctx.formaMovimentacao != QLatin1String("S") && !reclas;
        somenteLeitura(Edit3, travado);
        SpeedButton1->setEnabled(!travado);
        if (!travado && CheckBox1->isVisible()) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    } else if (reclas) {
        somenteLeitura(Edit3, false);
        SpeedButton1->setEnabled(true);
        if (CheckBox1->isVisible()) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    }
    pnlMensagem->hide();
    // The label column's title follows the operation: reprocess orders read reprocess labels.
    modeloPrincipal->setCaption(QStringLiteral("ETIQUETA_RASTREABILIDADE"),
                                m_ctx.operacao == QLatin1String("R") ? tr("Etiqueta Reprocesso")
                                                                     : tr("Etiqueta Rastreabilidade"));
    nomeTerminal = m_contexto.nomeTerminal;

    const bool retorno = linhaLista(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")).toInt() == 1;
    setToolButtonVisible(btnRetornarMateriaPrima, retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    pnlParar->setVisible(m_lista && m_lista->Q_Parametros.isOpen() && !m_lista->Q_Parametros.eof()
                         && m_lista->Q_Parametros.asInteger(QStringLiteral("UTILIZA_CONTROLE_PARADAS")) == 1);
    ajustaLayoutLargura();
    // Species, typification and quality are not asked for origin 'I'.
    pnlDadosEspecie->setVisible(m_ctx.origem != QLatin1String("I"));

    // The mode last: its switch may open reading or lock a closed order.
    m_modoAtual = -1;
    setFormaEntrada(modo);
    AtualizaGrids();
    // The switch runs a second time, now with the grids open, only when the mode was not refused;
    // a refused opening queues its own run instead.
    if (m_modoAtual == modo)
        cxRadioGroup1Click();
    // Tare layout, container suggestion and tare are set last because the product field and the
    // mode decide them.
    habilitaPaineisTara(Edit3->text().trimmed());
    SugereUltimoRecipiente();
    setTaraRecipiente();
    CarregaGraficos();
    cbGancheiraClick();
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::CarregaGraficos()
{
    // The label layouts of the station's order and the graphics packages they need.
    const QVariant layoutDestino = EnvioGrf::LayoutDestino(m_ctx.idOrdemProducao);
    // The destination layout is kept as a number; the station's layouts and graphics packages are
    // loaded again whenever the order changes.
    FpLayout = layoutDestino.toDouble();
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayoutsEstacao,
                              EnvioGrf::LayoutsEstacao(layoutDestino, m_ctx.idOrdemProducao,
                                                       linhaLista(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"))));
    EnvioGrf::AbrePacotes(Q_Grf, EnvioGrf::ChaveLayoutsEstacao);
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    // A group with no checked button (-1) reads as mode 0.
    return std::max(0, grupoFormaEntrada->checkedId());
}

void TF_PesagemDesossaDetalhe::setFormaEntrada(int modo)
{
    // Checking the radio by code emits no idClicked, so the switch runs only from the test below,
    // and only when the mode really changes.
    if (QAbstractButton *b = grupoFormaEntrada->button(modo))
        b->setChecked(true);
    if (modo != m_modoAtual) {
        m_modoAtual = modo;
        cxRadioGroup1Click();
    }
}

void TF_PesagemDesossaDetalhe::cxRadioGroup1Editing()
{
    indexFormaEntradaAntigo = m_modoAtual;
}

// ---------------------------------------------------------------- input modes

void TF_PesagemDesossaDetalhe::ExibeSeletorBalanca()
{
    // A single scale leaves nothing to choose, so the selector is greyed; with no scale at all it
    // stays enabled but empty.
    const bool visivel = RegrasModoEntrada::usaBalanca(formaEntrada());
    cmbBalanca->setVisible(visivel);
    lblBalanca->setVisible(visivel);
    const bool uma = cmbBalanca->count() == 1;
    cmbBalanca->setEnabled(!uma);
    cmbBalanca->setStyleSheet(uma ? QStringLiteral("background: palette(button);") : QString());
}

void TF_PesagemDesossaDetalhe::ExibeEnderecamento()
{
    const int m = formaEntrada();
    // The storage address is asked only in Balança and Manual.
    Panel_Enderecamento->setVisible(m == RegrasModoEntrada::Balanca || m == RegrasModoEntrada::Manual);
}

void TF_PesagemDesossaDetalhe::AbreLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    // Buffers are emptied right after opening so bytes left in the port are not taken as a code.
    if (AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, parametroPeriferico))
        ComPortLeitor.limpaBuffers();
}

void TF_PesagemDesossaDetalhe::LeitorDescartaNulos()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor.conectado())
        ComPortLeitor.descartaNulos = true;
}

void TF_PesagemDesossaDetalhe::LeitorLimpaBuffer()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor.conectado()) {
        ComPortLeitor.limpaBuffers();
        // Both the port's and the packet parser's buffers are emptied, and null bytes are kept
        // again afterwards.
        DataPacketLeitor.limpaBuffer();
        ComPortLeitor.descartaNulos = false;
    }
}

void TF_PesagemDesossaDetalhe::ConfiguraBalancaGenerica()
{
    objBalanca.Configura(parametroPeriferico);
}

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    // Packets stop before the new scale's parameters load; a terminal without serial ports returns
    // here with the scale left off.
    dispositivos.DesligaPacoteBalanca();
    const QVariant item = cmbBalanca->currentData();
    parametroPeriferico = CarregaParametrosPeriferico(int(m_ctx.codigoEmpresa), m_contexto.nomeTerminal, item.toInt());
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraBalancaGenerica();
    // An item that is neither serial nor network has no INDICE and no port to open.
    int indice = -1;
    for (qryBalanca.first(); !qryBalanca.eof(); qryBalanca.next())
        if (qryBalanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")) == item.toLongLong()) {
            // An item whose INDICE is null, or that is not found, passes -1.
            if (!qryBalanca.isNull(QStringLiteral("INDICE")))
                indice = int(qryBalanca.asInteger(QStringLiteral("INDICE")));
            break;
        }
    dispositivos.AbreBalancaSelecionada(parametroPeriferico, indice, item);
    // Ticket scales show the waiting text and turn automatic weighing off and hide it; other
    // scales offer it again only to users allowed automatic weighing.
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        lblAguardandoPesagem->show();
        CheckBox1->setChecked(false);
        CheckBox1->hide();
    } else {
        if (permissoes.permiteAutomatica == 1) {
            CheckBox1->show();
            CheckBox1->setChecked(true);
        }
        lblAguardandoPesagem->hide();
    }
}

void TF_PesagemDesossaDetalhe::cxRadioGroup1Click()
{
    // The switch calls routines that can lead back here (the scale selector, setFormaEntrada
    // through AplicaExigenciaLeitura); the flag makes those inner calls no-ops and Fim clears it
    // on every exit, exceptions included.
    if (m_trocandoModo)
        return;
    m_trocandoModo = true;
    struct Fim { bool &f; ~Fim() { f = false; } } fim{m_trocandoModo};
    const int m = formaEntrada();

    ExibeSeletorBalanca();
    // The scale chosen in the selector is opened for the new mode.
    if (cmbBalanca->isVisible() && cmbBalanca->count() > 0)
        cmbBalancaClick();

    // The manual-weighing box changes only for users allowed manual weighing: it appears in Leitor
    // e Balança for reader users under version 1, and is hidden and unchecked for other modes and
    // for non-reader users in that mode.
    if (permissoes.permiteManual == 1) {
        if (m == RegrasModoEntrada::Manual || m == RegrasModoEntrada::LeitorBalanca) {
            if (permissoes.pesagemLeitor == 1 && m == RegrasModoEntrada::LeitorBalanca && versaoControleEstoque == 1)
                ChkPesagemManual->show();
            else if (permissoes.pesagemLeitor == 0 && m == RegrasModoEntrada::LeitorBalanca) {
                ChkPesagemManual->hide();
                ChkPesagemManual->setChecked(false);
            }
        } else {
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    }

    // Devices the mode needs: a refusal puts the selector back where it was.
    const QString recusaTexto = RegrasModoEntrada::recusaTroca(m, parametroPeriferico, m_lista ? m_lista->NomeTerminal
                                                                                               : m_contexto.nomeTerminal);
    // A non-empty text from the rules means the mode's devices are missing; the refusal restores
    // the previous mode, or Balança when there was none, and refreshes tares without running that
    // mode's set-up again.
    if (!recusaTexto.isEmpty()) {
        TocarSom(1);
        QMessageBox caixa(QMessageBox::Critical, windowTitle(), recusaTexto, QMessageBox::Ok, this);
        caixa.setObjectName(QStringLiteral("msgRecusaModo"));
        caixa.exec();
        const int anterior = indexFormaEntradaAntigo >= 0 ? indexFormaEntradaAntigo : RegrasModoEntrada::Balanca;
        if (QAbstractButton *b = grupoFormaEntrada->button(anterior))
            b->setChecked(true);
        m_modoAtual = anterior;
        ExibeSeletorBalanca();
        habilitaPaineisTara(Edit3->text().trimmed());
        SugereUltimoRecipiente();
        setTaraRecipiente();
        // Refused while the station opens: it still opens ready in the mode it fell back to.
        if (indexFormaEntradaAntigo < 0 && anterior != m)
            QMetaObject::invokeMethod(this, [this] { ErrorGuard::guard([this] { cxRadioGroup1Click(); }); },
                                      Qt::QueuedConnection);
        return;
    }

    // Each accepted switch starts with the label panel hidden and hand-typed labels unchecked; the
    // mode then shows what it needs.
    Panel_Etiqueta->hide();
    CheckBox2->setChecked(false);
    // Every mode except Manual lets SpeedButton10Click refuse to open reading on a closed lot.
    verifica_forma_entrada = m != RegrasModoEntrada::Manual;
    pnlQtdManual->setVisible(m == RegrasModoEntrada::Manual && permissoes.permiteManual == 1);
    const bool balanca = RegrasModoEntrada::usaBalanca(m);
    // Tares and the hook rack exist only in scale modes; unchecking the rack here runs
    // cbGancheiraClick through its toggled signal.
    Panel3->setVisible(balanca);
    cbGancheira->setEnabled(balanca);
    if (!balanca)
        cbGancheira->setChecked(false);
    const bool ticket = parametroPeriferico.protocoloBalancaPrix == 1;

    if (m != RegrasModoEntrada::Leitor) {
        ExibeEnderecamento();
        if (m != RegrasModoEntrada::LeitorBalanca) {
            // Leaving the reader modes closes the serial reader; Leitor e Balança keeps it.
            LeitorDescartaNulos();
            if (ComPortLeitor.conectado())
                ComPortLeitor.fecha();
        }
        if (balanca) {
            // With a scale file the hidden reading box is shown and the scale is not reopened;
            // otherwise the first scale is reopened and the selector shows it.
            if (!arquivo_balanca.trimmed().isEmpty()) {
                b_Liga->show();
            } else {
                b_Liga->hide();
                qryBalanca.first();
                // The selector shows the scale that is opened again: the first one.
                if (cmbBalanca->count() > 0)
                    cmbBalanca->setCurrentIndex(0);
                dispositivos.DesligaPacoteBalanca();
                const int item = qryBalanca.isEmpty() ? 0 : int(qryBalanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
                parametroPeriferico = CarregaParametrosPeriferico(int(m_ctx.codigoEmpresa), m_contexto.nomeTerminal, item);
                if (parametroPeriferico.TerminalSemPortaSerial == 0) {
                    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
                        ConfiguraBalancaGenerica();
                    // The first row's INDICE is passed, or 0 with no rows, where cmbBalancaClick
                    // passes -1 for a missing one.
                    dispositivos.AbreBalancaSelecionada(parametroPeriferico,
                                                        qryBalanca.isEmpty() ? 0 : int(qryBalanca.asInteger(QStringLiteral("INDICE"))),
                                                        item);
                }
            }
            // Reading stays closed after a switch until F1 opens it.
            leitura.Pesando = false;
        }
        if (m == RegrasModoEntrada::LeitorBalanca)
            Panel_Etiqueta->show();
        else
            btnOp->hide();
        // Products moved by unit ('L') always weigh the order's product: it is filled in and
        // validated, and the OP/RP search is offered.
        if (m_ctx.formaMovimentacao == QLatin1String("L")) {
            Edit3->setText(m_ctx.codigoProdutoOrdem);
            Edit3Exit();
            btnOp->show();
        }
        // Only Balança enables F1 here; in Manual the key is re-enabled so its click takes the
        // closing branch (weight typed, confirm on). In Balança the click leaves reading closed on
        // kAbrir; in Leitor e Balança the key is disabled, the click returns at once and the key
        // keeps kEncerrar until IniciaPesagemAposLeitura opens reading.
        SpeedButton10->setEnabled(m == RegrasModoEntrada::Balanca);
        if (m == RegrasModoEntrada::Manual) {
            Panel9->hide();
            SpeedButton10->setEnabled(true);
            SpeedButton10->setText(kAbrir);
            SpeedButton10Click();
            cbGancheira->setChecked(false);
        } else {
            Panel9->show();
            SpeedButton10->setText(kEncerrar);
            SpeedButton10Click();
            somenteLeitura(Edit2, true);
            B_Confirma->setEnabled(ChkPesagemManual->isChecked() || ticket);
        }
        // Tare fields are editable only in scale modes when the tares are not fixed.
        const bool taraLivre = balanca && !tara_fixa;
        Label25->setEnabled(taraLivre);
        NumEdit1->setEnabled(taraLivre);
        edtTaraGancheira->setEnabled(taraLivre);
    } else {
        // The reader-only mode shows the label panel, locks F1 and automatic weighing, hides the
        // weights and opens the serial reader with clean buffers.
        ExibeEnderecamento();
        Panel_Etiqueta->show();
        CheckBox1->setEnabled(false);
        SpeedButton10->setEnabled(false);
        leitura.Pesando = false;
        somenteLeitura(Edit2, true);
        Panel9->hide();
        b_Liga->setEnabled(false);
        setLiga(false);
        AbreLeitorSerial();
        LeitorLimpaBuffer();
    }
    // Keyboard-type readers ('L') always type the label: the manual box is checked and hidden and
    // the label field shown.
    if (RegrasModoEntrada::usaLeitor(m) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        CheckBox2->setChecked(true);
        CheckBox2->hide();
        Panel_Etiqueta->show();
    }
    // Confirm is on in Manual, under manual weighing or with a ticket scale; otherwise a captured
    // reading enables it.
    B_Confirma->setEnabled(m == RegrasModoEntrada::Manual || ChkPesagemManual->isChecked() || ticket);
    leitura.Nova_Pesagem = true;
    habilitaPaineisTara(Edit3->text().trimmed());
    SugereUltimoRecipiente();
    setTaraRecipiente();
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::setLiga(bool ligado)
{
    // Checking an already checked box emits nothing, so the on/off routines run only on a real
    // change.
    b_Liga->setChecked(ligado);   // its handlers run on a change
}

void TF_PesagemDesossaDetalhe::b_LigaOn()
{
    focaSePuder(Edit2);
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || parametroPeriferico.protocoloBalancaPrix == 1);
}

void TF_PesagemDesossaDetalhe::b_LigaOff()
{
    // With reading off, the weight field shows the tare text, the gross is zeroed and the net
    // shows minus the total tare in red: tares of 3.3 and 1.0 show "-4.300". Nova_Pesagem false
    // makes the state line ask for the load to be removed while reading is open.
    Edit2->setText(taras.textoTara());
    Label8->setText(QStringLiteral("0.000"));
    m_brutoMostrado = Weight();
    Label22->setText((-taras.total()).toString(3));
    mudaCor(Label22, kVermelho);
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || parametroPeriferico.protocoloBalancaPrix == 1);
    leitura.Nova_Pesagem = false;
}

void TF_PesagemDesossaDetalhe::ChkPesagemManualClick()
{
    // Only users allowed reader weighing may switch between typed and scale weights.
    if (permissoes.pesagemLeitor != 1)
        return;
    // Checked: the weight is typed, the scale display and reading close and confirm is on.
    // Unchecked: reading reopens, the display returns and confirm waits for a captured weight.
    if (ChkPesagemManual->isChecked()) {
        somenteLeitura(Edit2, false);
        B_Confirma->setEnabled(true);
        b_LigaOff();
        Panel9->hide();
        setLiga(false);
        leitura.Pesando = false;
    } else {
        somenteLeitura(Edit2, true);
        setLiga(true);
        B_Confirma->setEnabled(false);
        b_LigaOn();
        Panel9->show();
        leitura.Pesando = true;
    }
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::Edit2Exit()
{
    // Acts only under manual weighing; a typed weight above zero is confirmed when leaving the
    // field.
    if (!ChkPesagemManual->isChecked())
        return;
    if (pesoDoTexto(Edit2->text()).isPositive()) {
        B_ConfirmaClick();
        // When the hook did not write the weighing, the field goes back to the tare text.
        if (!PermiteGravar)
            Edit2->setText(Label19->text());
        if (leitor_usb) {
            Edit6->setEnabled(true);
            focaSePuder(Edit6);
        }
    }
    // The box is still checked, so this reapplies the typed-weight state for the next piece.
    if (permissoes.pesagemLeitor == 1 && ChkPesagemManual->isChecked())
        ChkPesagemManualClick();
}

void TF_PesagemDesossaDetalhe::IniciaPesagemAposLeitura()
{
    // In version 2 the message panel's visibility is what lets entradaLeitura capture a weight, so
    // showing it here releases the scale after the labels were read.
    if (versaoControleEstoque == 2)
        pnlMensagem->show();
    if (TF_PesagemDesossaLeituraEtiqueta *leitura = m_ganchos->LeituraEtiquetas())
        leitura->hide();
    const int m = formaEntrada();
    // Leitor e Balança with scale reading revalidates the product and opens reading through F1;
    // with manual weighing it waits for the typed weight; a rack read in another mode is confirmed
    // at once.
    if (m == RegrasModoEntrada::LeitorBalanca && !ChkPesagemManual->isChecked()) {
        Edit3Exit();
        SpeedButton10->setEnabled(true);
        SpeedButton10->setText(kAbrir);
        SpeedButton10Click();
    } else if (m == RegrasModoEntrada::LeitorBalanca) {
        focaSePuder(Edit2);
        leitura.Nova_Pesagem = true;
    } else if (lendo_gancheira) {
        B_Confirma->setEnabled(true);
        B_ConfirmaClick();
    }
}

void TF_PesagemDesossaDetalhe::B_ConfirmaClick()
{
    // PermiteGravar keeps the hook's answer; Edit2Exit reads it to restore the field after a
    // refusal.
    PermiteGravar = m_ganchos->ConfirmaPesagem(*this);
}

bool TF_PesagemDesossaDetalhe::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // A closed order ('A') gets none of the station's shortcuts; keys go straight to the base
    // form.
    if (m_ctx.situacao == QLatin1String("A"))
        return TCF_PesagemDesossaDetalhe::FormKeyPress(event, target);
    // Only Shift, Ctrl and Alt are compared, so keypad or Meta flags do not hide a shortcut.
    // Combinations are tested first, any other modifier is left alone, and plain keys come last.
    const Qt::KeyboardModifiers mod = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = event->key();
    bool tratada = true;
    ErrorGuard::guard([&] {
        if (mod == Qt::ControlModifier && k == Qt::Key_F2)
            focaSePuder(Edit4);
        else if (mod == Qt::ControlModifier && k == Qt::Key_F3)
            focaSePuder(Edit3);
        else if (mod == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_E) {
            // The typed barcode (Ctrl+Shift+E) is taken only in modes that use the reader; an
            // empty entry is dropped.
            if (RegrasModoEntrada::usaLeitor(formaEntrada())) {
                const QString codigo = QInputDialog::getText(this, tr("Entrada da Desossa - Código de Barras"),
                                                             tr("Código de Barras:"));
                if (!codigo.trimmed().isEmpty())
                    m_ganchos->LeituraCodigoBarras(*this, codigo);
            }
        } else if (mod == Qt::AltModifier && k == Qt::Key_F10)
            m_ganchos->EstornaEtiqueta(*this);
        else if (mod == Qt::AltModifier && k == Qt::Key_F12)
            b_pararClick();
        else if (mod != Qt::NoModifier)
            tratada = false;
        else if (k == Qt::Key_F1)
            SpeedButton10Click();
        else if (k == Qt::Key_F2)
            SpeedButton9->click();
        else if (k == Qt::Key_F3 && target == Edit3)
            SpeedButton1->isEnabled() ? SpeedButton1Click() : void();
        else if (k == Qt::Key_F3 && target == Edit4)
            SpeedButton12->isEnabled() ? SpeedButton12Click() : void();
        else if (k == Qt::Key_F3 && target == Edit6)
            btnOp->isVisible() ? btnOpClick() : void();
        else if (k == Qt::Key_F3)
            SpeedButton8->click();
        else if (k == Qt::Key_F4)
            SpeedButton7->click();
        else if (k == Qt::Key_F5)
            B_ConfirmaClick();
        else if (k == Qt::Key_F6)
            SpeedButton6->click();
        else if (k == Qt::Key_F7)
            focaSePuder(Edit2);
        else if (k == Qt::Key_F8)
            SpeedButton4Click(true);
        else if (k == Qt::Key_F9)
            SpeedButton2Click(true);
        else if (k == Qt::Key_F10)
            m_ganchos->EstornaUltima(*this);
        else if (k == Qt::Key_F11)
            SpeedButton13->click();
        else if (k == Qt::Key_F12)
            CheckBox2->setChecked(!CheckBox2->isChecked());
        else
            tratada = false;
    });
    // Keys are not consumed: the control still sees them.
    Q_UNUSED(tratada);
    return TCF_PesagemDesossaDetalhe::FormKeyPress(event, target);
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    // The port is closed before asking, so it is reopened below even when the dialog is cancelled.
    if (ComPortLeitor.conectado())
        ComPortLeitor.fecha();
    bool ok = false;
    const QString porta = QInputDialog::getText(this, tr("Porta do Leitor"), tr("Porta serial do leitor:"),
                                                QLineEdit::Normal, ComPortLeitor.porta().isEmpty()
                                                                       ? parametroPeriferico.PortaComunicacaoLeitor
                                                                       : ComPortLeitor.porta(),
                                                &ok);
    // A confirmed, non-blank port is saved to PORT.INI in the temporary folder; cancel or blank
    // keeps the old port.
    if (ok && !porta.trimmed().isEmpty()) {
        ComPortLeitor.setPorta(porta.trimmed());
        parametroPeriferico.PortaComunicacaoLeitor = porta.trimmed();
        GravaConfiguracaoPorta(&ComPortLeitor, PastaTemp, QStringLiteral("PORT.INI"));
    }
    AbreLeitorSerial();
    if (ComPortLeitor.conectado())
        ComPortLeitor.limpaBuffers();
}

// ---------------------------------------------------------------- product and tares

bool TF_PesagemDesossaDetalhe::layoutRecipiente() const
{
    // isHidden is used, not isVisible, so the answer does not depend on the window being on screen
    // yet.
    return !pnlRecipienteIndustrial->isHidden();
}

void TF_PesagemDesossaDetalhe::leTarasDosCampos()
{
    taras.carretilha = pesoDoTexto(NumEdit1->text());
    // The rack tare counts while its field is shown or the rack is checked; the balancim tare only
    // while its box is checked; the reel tare always.
    taras.gancheira = edtTaraGancheira->isHidden() && !cbGancheira->isChecked() ? Weight()
                                                                                 : pesoDoTexto(edtTaraGancheira->text());
    taras.balancim = chkBalancim->isChecked() ? pesoDoTexto(edtTaraBalancim->text()) : Weight();
}

void TF_PesagemDesossaDetalhe::escreveTarasNosCampos()
{
    // Reel and rack tares are written with one decimal, the balancim tare with three.
    NumEdit1->setText(taras.carretilha.toString(1));
    edtTaraGancheira->setText(taras.gancheira.toString(1));
    edtTaraBalancim->setText(taras.balancim.toString(3));
}

void TF_PesagemDesossaDetalhe::MostraTaraLiquido(bool quatroDigitos)
{
    leTarasDosCampos();
    Label19->setText(taras.textoTara());
    // The net is worked out from the last gross shown, so it follows tare edits between packets.
    const Weight liquido = taras.liquido(m_brutoMostrado);
    Label22->setText(quatroDigitos ? TextoLiquidoQuatroDigitos(liquido) : liquido.toString(3));
}

void TF_PesagemDesossaDetalhe::recusa(const QString &texto, int tamanhoFonte)
{
    // Every refusal sounds the error tone before its message; the font size makes the message
    // readable from the scale.
    TocarSom(1);
    MostraMensagem(texto, tamanhoFonte);
}

void TF_PesagemDesossaDetalhe::Edit3Exit()
{
    const QString codigo = Edit3->text().trimmed();
    // An empty product or "0" only records the current tares and refreshes the grids.
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        tara_carretilha_produto = pesoDoTexto(NumEdit1->text());
        tara_gancheira_produto = pesoDoTexto(edtTaraGancheira->text());
        AtualizaGrids();
        return;
    }
    vTaraBalancim = Weight();
    v_erro = false;
    ProdutoEstacao::codigoNumerico(codigo);
    // A new product code brings back the order's lot when the order has one.
    if (codigo != codigoProdutoOld && !ordemLista(QStringLiteral("NUMERO_LOTE")).toString().trimmed().isEmpty()) {
        codigoProdutoOld = codigo;
        Edit4->setText(ordemLista(QStringLiteral("NUMERO_LOTE")).toString());
        Label16->setText(ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString());
    }
    // The tare layout follows the product before its validation, so a refused product still leaves
    // the right panel.
    habilitaPaineisTara(codigo);
    SugereUltimoRecipiente();
    setTaraRecipiente();

    const ProdutoEstacao produto(m_ctx);
    const ProdutoEstacao::Validacao v = produto.Valida(codigo);
    // Clears the label, the last confirmed code and the readings, and the product too when it is
    // locked (read-only), since the operator cannot correct it.
    const auto limpa = [this] {
        Edit6->clear();
        vUltimoCodigoBarraConfirmado.clear();
        Edit6->setEnabled(true);
        LimpaDados();
        if (Edit3->isReadOnly())
            Edit3->clear();
    };
    // An unknown product is refused and cleared, and the pallet flags reset so the next reading
    // starts over.
    if (v.situacao == ProdutoEstacao::Situacao::NaoCadastrado) {
        recusa(v.mensagem, 20);
        limpa();
        v_erro = true;
        ValidandoPallet = false;
        leitura.Nova_Pesagem = true;
        return;
    }
    // A product with no products to weigh disables F1; version 2 refuses and clears unless a
    // keyboard reading failed, version 1 refuses and keeps focus on the product, and version 2
    // after a failed keyboard reading goes on with "-" as description.
    if (v.situacao == ProdutoEstacao::Situacao::SemProdutos) {
        SpeedButton10->setEnabled(false);
        if (versaoControleEstoque == 2 && !erroUSB) {
            recusa(v.mensagem, 20);
            limpa();
            return;
        }
        if (versaoControleEstoque == 1) {
            recusa(v.mensagem, 20);
            focaSePuder(Edit3);
            v_erro = true;
            return;
        }
        Label13->setText(QStringLiteral("-"));
    } else {
        const ProdutoEstacao::Produto &p = v.produto;
        Label13->setText(p.descricao);
        vFormaMovimentacao = p.formaMovimentacao;
        PesoMedioProduto = p.pesoBruto;
        const qlonglong limite = Q_Parametros.isEmpty() ? 0 : qlonglong(Q_Parametros.asInteger(QStringLiteral("LIMITE_PESO_MINIMO")));
        // PesoMinimo is the product's average weight scaled by LIMITE_PESO_MINIMO over 100, so a
        // 20 kg average with a limit of 80 gives 16 kg; no parameter row gives limit 0.
        PesoMinimo = PesoMedioProduto.scaled(limite, 100);
        PesoMinimoBalanca = PesoMinimo;
        // Product tares apply only in the hook-reel layout: a positive product tare wins,
        // otherwise fixed tares come from the PCP parameters.
        if (!layoutRecipiente()) {
            if (!NumEdit1->isHidden()) {
                if (p.taraCarretilha.isPositive())
                    NumEdit1->setText(p.taraCarretilha.toString(1));
                else if (tara_fixa)
                    NumEdit1->setText(produto.LeParametroPCP(QStringLiteral("TARA_CARRETILHA")).toString(1));
            }
            vTaraCarretilha = pesoDoTexto(NumEdit1->text());
            vTaraBalancim = p.taraBalancim;
            chkBalancimClick();
            if (!edtTaraGancheira->isHidden()) {
                if (p.taraGancheira.isPositive())
                    edtTaraGancheira->setText(p.taraGancheira.toString(1));
                else if (tara_fixa)
                    edtTaraGancheira->setText(produto.LeParametroPCP(QStringLiteral("TARA_GANCHEIRA")).toString(1));
            }
        }
        MostraTaraLiquido();
        // The weight field starts at the net for a zero gross, that is minus the tares.
        Edit2->setText(Label22->text());
        const int m = formaEntrada();
        const bool modoPeso = m == RegrasModoEntrada::Balanca || m == RegrasModoEntrada::Manual;
        // F1 is enabled in Balança and Manual when a lot is chosen; an F1 showing kAbrir is then
        // pressed, which opens reading in Balança and unlocks the typed weight in Manual.
        if (id_parametro_lote > 0 && modoPeso)
            SpeedButton10->setEnabled(true);
        if (modoPeso && SpeedButton10->text() == kAbrir)
            SpeedButton10Click();
        // In version 2 the product's label requirements pick the input mode
        // (AplicaExigenciaLeitura).
        if (versaoControleEstoque == 2)
            AplicaExigenciaLeitura();
    }
    btnOp->setVisible(vFormaMovimentacao == QLatin1String("L"));
    if (Edit6->isEnabled())
        focaSePuder(Edit6);
    tara_carretilha_produto = pesoDoTexto(NumEdit1->text());
    tara_gancheira_produto = pesoDoTexto(edtTaraGancheira->text());
    AtualizaGrids();
}

void TF_PesagemDesossaDetalhe::SpeedButton1Click()
{
    const ProdutoEstacao produto(m_ctx);
    TF_PesquisaGlobal5 pesquisa(this);
    const QVariant escolhido = pesquisa.Open(produto.sqlBuscaProdutoLiteral(), 1, 2, 3, pgWordSearch);
    if (!escolhido.isNull())
        Edit3->setText(escolhido.toString());
    // Runs even when the search is cancelled, so the current text is checked again.
    Edit3Exit();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString &vCodigoProduto)
{
    const ProdutoEstacao::LayoutTara l = ProdutoEstacao(m_ctx).LayoutDoProduto(vCodigoProduto);
    // The reader-only mode always uses the hook-reel layout; in the container layout the container
    // list is reopened and the tare applied again.
    if (!l.recipiente || formaEntrada() == RegrasModoEntrada::Leitor) {
        pnlRecipienteIndustrial->hide();
        pnlTaraGancheira->show();
        vtaraVara = Weight();
    } else {
        pnlTaraGancheira->hide();
        pnlRecipienteIndustrial->show();
        Q_RecipienteIndustrial.close();
        Q_RecipienteIndustrial.open();
        vtaraVara = l.taraVara;
        setTaraRecipiente();
    }
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente()
{
    int varas = edtVaras->value();
    Weight peso;
    // The container's weight is read from the query row at the combo's index, which works because
    // abreListas filled the combo in query order.
    const bool usa = Q_RecipienteIndustrial.isOpen() && layoutRecipiente() && cmbRecipienteIndustrial->currentIndex() >= 0;
    if (usa) {
        Q_RecipienteIndustrial.setRecNo(cmbRecipienteIndustrial->currentIndex());
        peso = Q_RecipienteIndustrial.asWeight(QStringLiteral("peso"));
    }
    taras.aplicaRecipiente(usa, peso, varas, vtaraVara);
    // With a container, the reel and rack fields are zeroed so the tare is only the container plus
    // rods.
    if (usa) {
        NumEdit1->setText(Weight().toString(1));
        edtTaraGancheira->setText(Weight().toString(1));
    }
    // The rod count is written back after aplicaRecipiente, and the total shown is container plus
    // rods.
    edtVaras->setValue(varas);
    lblRecipiente->setText(taras.recipiente.toString(3));
    lblVara->setText(taras.totalVara.toString(3));
    lblTotalTara->setText((taras.recipiente + taras.totalVara).toString(3));
    leTarasDosCampos();
    Label19->setText(usa ? taras.textoTaraRecipiente() : taras.textoTara());
}

void TF_PesagemDesossaDetalhe::SugereUltimoRecipiente()
{
    if (!layoutRecipiente())
        return;
    const ProdutoEstacao::UltimoRecipiente u = ProdutoEstacao(m_ctx).SugereUltimoRecipiente(Edit3->text());
    // The product's last container and rod count are suggested; without one the first container is
    // selected.
    if (u.achou) {
        edtVaras->setValue(u.varas);
        const int i = cmbRecipienteIndustrial->findData(u.idRecipiente);
        if (i >= 0)
            cmbRecipienteIndustrial->setCurrentIndex(i);
    } else if (cmbRecipienteIndustrial->count() > 0) {
        cmbRecipienteIndustrial->setCurrentIndex(0);
    }
}

void TF_PesagemDesossaDetalhe::CarregaTarasFixas()
{
    // In the container layout the product tares are zeroed and the fixed-tare state is left
    // unchanged.
    if (layoutRecipiente()) {
        tara_carretilha_produto = Weight();
        tara_gancheira_produto = Weight();
        return;
    }
    tara_fixa = false;
    const ProdutoEstacao::TarasFixas t = ProdutoEstacao(m_ctx).CarregaTarasFixas();
    if (t.existe) {
        // Fixed tares from the parameters are written and their fields locked; without a parameter
        // row both fields stay editable.
        if (t.fixa) {
            NumEdit1->setText(t.carretilha.toString(1));
            edtTaraGancheira->setText(t.gancheira.toString(1));
        }
        tara_fixa = t.fixa;
        NumEdit1->setEnabled(!tara_fixa);
        edtTaraGancheira->setEnabled(!tara_fixa);
    } else {
        NumEdit1->setEnabled(true);
        edtTaraGancheira->setEnabled(true);
    }
    tara_carretilha_produto = pesoDoTexto(NumEdit1->text());
    tara_gancheira_produto = pesoDoTexto(edtTaraGancheira->text());
    leTarasDosCampos();
}

bool TF_PesagemDesossaDetalhe::ValidaFamiliaProduto(const QString &codigo)
{
    QString mensagem;
    if (ProdutoEstacao(m_ctx).ValidaFamiliaProduto(codigo, &mensagem))
        return true;
    // Family refusals use a larger font (27) than the other station refusals.
    recusa(mensagem, 27);
    return false;
}

bool TF_PesagemDesossaDetalhe::ValidaFamiliaProduto(const QString &codigo, const ProdutoEstacao::FamiliaLida &lida)
{
    QString mensagem;
    if (ProdutoEstacao(m_ctx).FamiliaAceita(codigo, lida, &mensagem))
        return true;
    recusa(mensagem, 27);
    return false;
}

bool TF_PesagemDesossaDetalhe::ProdutoSobra(const QString &codigo)
{
    return ProdutoEstacao(m_ctx).ProdutoSobra(codigo);
}

void TF_PesagemDesossaDetalhe::AplicaExigenciaLeitura()
{
    const ProdutoEstacao::ExigenciaLeitura e = ProdutoEstacao(m_ctx).LeExigenciaLeitura(Edit3->text());
    const bool ticket = parametroPeriferico.protocoloBalancaPrix == 1;
    // A label is read unless the product ignores labels or is moved as 'S'; with weighing check
    // the mode becomes Leitor e Balança, without it Leitor with automatic weighing forced on and
    // locked (non-ticket); no reading means Balança with automatic weighing on.
    if (e.ignoraLeituraEtiqueta != 1 && vFormaMovimentacao != QLatin1String("S")) {
        setToolButtonVisible(B_ConfLeitor, true);
        if (e.ignoraPesagemConferencia != 1) {
            setFormaEntrada(RegrasModoEntrada::LeitorBalanca);
            lblMensagem->setText(tr("Aguardando Pesagem"));
            if (CheckBox1->isVisible())
                CheckBox1->setEnabled(true);
        } else {
            setFormaEntrada(RegrasModoEntrada::Leitor);
            lblMensagem->clear();
            if (CheckBox1->isVisible() && !ticket) {
                CheckBox1->setChecked(true);
                CheckBox1->setEnabled(false);
            }
        }
    } else {
        setToolButtonVisible(B_ConfLeitor, false);
        setFormaEntrada(RegrasModoEntrada::Balanca);
        lblMensagem->clear();
        if (CheckBox1->isVisible() && !ticket) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(true);
        }
    }
}

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    // Negative tares are refused and focus stays in the field; zero is accepted.
    if (pesoDoTexto(NumEdit1->text()).isNegative()) {
        recusa(tr("Valor da tara carretilha não pode ser menor que zero!"), 20);
        focaSePuder(NumEdit1);
        v_erro = true;
        return;
    }
    if (DBLookupComboBox1->isEnabled())
        focaSePuder(Edit3);
    MostraTaraLiquido();
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit()
{
    if (pesoDoTexto(edtTaraGancheira->text()).isNegative()) {
        recusa(tr("Valor da tara gancheira não pode ser menor que zero!"), 20);
        focaSePuder(edtTaraGancheira);
        v_erro = true;
        return;
    }
    // In the hook-reel layout the net is shown with four digits and copied into the weight field;
    // the container layout keeps its own tare text.
    if (!layoutRecipiente()) {
        MostraTaraLiquido(true);
        Edit2->setText(Label22->text());
    }
}

void TF_PesagemDesossaDetalhe::cbGancheiraClick()
{
    if (m_alterandoGancheira)
        return;
    m_alterandoGancheira = true;
    struct Fim { bool &f; ~Fim() { f = false; } } fim{m_alterandoGancheira};
    // While labels are being read the rack cannot change: the box is put back, and the guard flag
    // stops that toggle from re-entering here.
    if (m_ganchos->LeituraEtiquetasAberta()) {
        recusa(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!\rTermine esse processo para poder alterar a gancheira!"),
               25);
        cbGancheira->setChecked(!cbGancheira->isChecked());
        return;
    }
    const bool marcada = cbGancheira->isChecked();
    lblTaraGancheira->setVisible(marcada);
    edtTaraGancheira->setVisible(marcada);
    // Checking the rack fills its tare with vTaraCarretilha; unchecking zeroes it and the piece
    // count goes back to 1.
    edtTaraGancheira->setText((marcada ? vTaraCarretilha : Weight()).toString(1));
    SpinGancheira->setEnabled(marcada);
    if (!marcada)
        SpinGancheira->setValue(1);
    MostraTaraLiquido();
    // The net display is then given the tare text in place of the net.
    Label22->setText(taras.textoTara());
}

// The rack's piece count while its labels are being read: never below the labels
// already read; reaching them releases the weighing.
void TF_PesagemDesossaDetalhe::SpinGancheiraChange()
{
    // The message below lets a cancelled list be freed meanwhile.
    const QPointer<TF_PesagemDesossaLeituraEtiqueta> leitura = m_ganchos->LeituraEtiquetas();
    if (!leitura)
        return;
    const int lidas = int(leitura->qEtq().size());
    // A keyboard reader with hand-typed labels marks the reading as failed; the count goes back to
    // the list's stored count with signals blocked, so this does not run again. With 3 labels
    // read, typing 2 is refused.
    if (SpinGancheira->value() < lidas) {
        if (CheckBox2->isChecked() && RegrasModoEntrada::usaLeitor(formaEntrada())
            && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            erroUSB = true;
        {
            const QSignalBlocker b(SpinGancheira);
            SpinGancheira->setValue(leitura->qtd_registros);
        }
        recusa(tr("Existem %1 Etiquetas da Rastreabilidade lidas!").arg(lidas) + QLatin1Char('\r')
                   + tr("A quantidade mínima deve ser %1!").arg(lidas),
               25);
        if (!leitura)
            return;
    } else {
        // A count at or above the labels read is stored in the list; once it equals the labels
        // read (2 read, count 2) weighing starts.
        leitura->qtd_registros = SpinGancheira->value();
    }
    leitura->AtualizaResumoEtiquetas();
    if (lidas == SpinGancheira->value())
        IniciaPesagemAposLeitura();
}

void TF_PesagemDesossaDetalhe::SpeedButton4Click(bool pelaTecla)
{
    setLiga(false);
    // F8 on a checked rack just unchecks it, and cbGancheiraClick, run by the toggled signal,
    // clears the rack tare.
    if (cbGancheira->isChecked()) {
        cbGancheira->setChecked(false);
        return;
    }
    if (Panel3->isVisible() && SpinGancheira->isEnabled())
        focaSePuder(SpinGancheira);
    lblTaraGancheira->hide();
    {
        // Checking with signals blocked keeps cbGancheiraClick from overwriting the tare being
        // loaded here.
        const QSignalBlocker b(cbGancheira);
        cbGancheira->setChecked(true);
    }
    Weight gancheira;
    Weight balancim;
    const QString codigo = Edit3->text().trimmed();
    if (!codigo.isEmpty()) {
        Query q;
        q.setSql(QStringLiteral("Select /*PRG #5107*/ p.tara_gancheira, p.tara_balancim from norda_ven.produto p"
                                " where p.codigo_produto = :CODIGO_PRODUTO and p.codigo_empresa = :CODIGO_EMPRESA"));
        q.setParam(QStringLiteral("CODIGO_PRODUTO"), codigo);
        q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
        q.open();
        if (!q.isEmpty()) {
            gancheira = q.asWeight(QStringLiteral("tara_gancheira"));
            balancim = q.asWeight(QStringLiteral("tara_balancim"));
        }
    }
    // The hook-rack tare F8 announces is the one that stays.
    if (gancheira.isPositive()) {
        MostraMensagem(tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!"), 14);
    } else if (tara_fixa && pelaTecla) {
        gancheira = ProdutoEstacao(m_ctx).LeParametroPCP(QStringLiteral("TARA_GANCHEIRA"));
        MostraMensagem(tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"), 14);
    }
    // The balancim tare field is filled even though chkBalancimClick decides whether it counts.
    edtTaraBalancim->setText(balancim.toString(3));
    const bool marcada = cbGancheira->isChecked();
    lblTaraGancheira->setVisible(marcada);
    edtTaraGancheira->setVisible(marcada);
    edtTaraGancheira->setText(gancheira.toString(1));
    SpinGancheira->setEnabled(marcada);
    edtTaraGancheiraExit();
}

void TF_PesagemDesossaDetalhe::SpeedButton2Click(bool pelaTecla)
{
    setLiga(false);
    // F9 goes to the container in the container layout, only announces fixed tares when they are
    // fixed, and otherwise focuses the reel tare.
    if (layoutRecipiente())
        focaSePuder(cmbRecipienteIndustrial);
    else if (tara_fixa && pelaTecla)
        MostraMensagem(tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"), 14);
    else
        focaSePuder(NumEdit1);
}

void TF_PesagemDesossaDetalhe::chkBalancimClick()
{
    const bool temProduto = !Edit3->text().trimmed().isEmpty() && Edit3->text().trimmed() != QLatin1String("0");
    bool mostra = false;
    if (chkBalancim->isChecked()) {
        // The balancim counts only with a product that has a positive balancim tare; otherwise the
        // box is unchecked silently and the reason shown.
        if (temProduto && vTaraBalancim.isPositive()) {
            edtTaraBalancim->setText(vTaraBalancim.toString(3));
            mostra = true;
        } else {
            const QSignalBlocker b(chkBalancim);
            chkBalancim->setChecked(false);
            recusa(temProduto ? tr("Produto não possui tara balancim cadastrada!") : tr("É Necessário informar o produto!"),
                   18);
        }
    }
    if (!mostra)
        edtTaraBalancim->setText(Weight().toString(3));
    edtTaraBalancim->setVisible(mostra);
    MostraTaraLiquido();
    Label22->setText(taras.textoTara());
}

void TF_PesagemDesossaDetalhe::nEdtQtdManualExit()
{
    // Leaving the quantity confirms only in Manual, with a positive weight and a quantity above
    // zero.
    if (formaEntrada() == RegrasModoEntrada::Manual && pesoDoTexto(Edit2->text()).isPositive() && nEdtQtdManual->value() > 0)
        B_ConfirmaClick();
}

void TF_PesagemDesossaDetalhe::Edit4Exit()
{
    const QString lote = Edit4->text().trimmed();
    // The lot is checked only under version 1; version 2 keeps the order's lot.
    if (lote.isEmpty() || versaoControleEstoque != 1)
        return;
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ PL.ID_PARAMETRO_LOTE, PL.DESCRICAO FROM NORDA_PCP.PARAMETRO_LOTE PL"
                            " WHERE PL.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PL.NUMERO_LOTE = :NUMERO_LOTE"
                            "   AND (:RENDIMENTO::numeric <> 1 OR EXISTS (SELECT 1 FROM NORDA_PCP.FAMILIA_LOTE FL"
                            "        WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND FL.ID_FAMILIA = :ID_FAMILIA))"));
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.setParam(QStringLiteral("NUMERO_LOTE"), lote);
    q.setParam(QStringLiteral("RENDIMENTO"), utiliza_rendimento);
    q.setParam(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    q.open();
    // A lot not found, or not linked to the family under yield control, clears the lot id; under
    // yield control F1 is disabled and the reason shown.
    if (q.isEmpty()) {
        id_parametro_lote = 0;
        Label16->clear();
        if (utiliza_rendimento == 1) {
            SpeedButton10->setEnabled(false);
            recusa(tr("Este Lote não pertence à Família %1!").arg(m_ctx.descFamilia), 20);
        }
        return;
    }
    id_parametro_lote = q.asInteger(QStringLiteral("ID_PARAMETRO_LOTE"));
    Label16->setText(q.asString(QStringLiteral("DESCRICAO")));
    const int m = formaEntrada();
    // A valid lot enables F1 under yield control in Balança and Manual.
    if (utiliza_rendimento == 1 && (m == RegrasModoEntrada::Balanca || m == RegrasModoEntrada::Manual))
        SpeedButton10->setEnabled(true);
}

void TF_PesagemDesossaDetalhe::SpeedButton12Click()
{
    focaSePuder(Edit4);
    // Lots of the company that this database user may use, linked to the chosen
    // species and, under yield control, to the order's family.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #5107*/ PL.NUMERO_LOTE \"Número Lote\", PL.DESCRICAO \"Descrição\", PL.CODIGO_EMPRESA \"Empresa\",\n"
        "       PL.ORIGEM \"Origem\", PL.OPERACAO \"Operação\"\n"
        "  FROM NORDA_PCP.PARAMETRO_LOTE PL\n"
        " WHERE PL.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND EXISTS (SELECT 1 FROM NORDA_PCP.PARAMETRO_LOTE_USUARIO LU WHERE LU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
        "               AND lower(LU.USUARIO) = lower(:USUARIO))\n"
        "   AND EXISTS (SELECT 1 FROM NORDA_PCP.PARAMETRO_LOTE_ESPECIE LE WHERE LE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
        "               AND LE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)\n"
        "   AND (:RENDIMENTO::numeric <> 1 OR EXISTS (SELECT 1 FROM NORDA_PCP.FAMILIA_LOTE FL\n"
        "        WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND FL.ID_FAMILIA = :ID_FAMILIA))");
    const QVariantMap params{{QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa},
                             {QStringLiteral("USUARIO"), Usuario_conectado},
                             {QStringLiteral("ID_ESPECIE_GADO"), DBLookupComboBox1->currentData()},
                             {QStringLiteral("RENDIMENTO"), utiliza_rendimento},
                             {QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia}};
    TF_PesquisaGlobal5 pesquisa(this);
    // The search starts focused on the lot; cancelling returns without checking the lot again.
    const QVariant escolhido = pesquisa.Open(sql, params, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString());
    Edit4Exit();
}

void TF_PesagemDesossaDetalhe::btnOpClick()
{
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), tr("Atenção! É necessário informar o produto. "));
        return;
    }
    focaSePuder(Edit6);
    // Units of the product moved by reading that are still in stock and unweighed,
    // grouped by production order ("OP") or by reception ("RP").
    const QString sql = QStringLiteral(
        "SELECT /*PRG #5107*/ \"OP/RP\", \"Data Produção\", \"Peso\", \"Etiqueta\" FROM (\n"
        " SELECT LE.ID_TABELA_PCP \"OP/RP\", LE.DATA_PRODUCAO \"Data Produção\",\n"
        "        TO_CHAR(SUM(LE.PESO), 'FM999G999D000') \"Peso\",\n"
        "        'OP' || TO_CHAR(LE.ID_TABELA_PCP, 'FM000000000') || LPAD(PR.CODIGO_PRODUTO, 8, '0') \"Etiqueta\"\n"
        "   FROM NORDA_PCP.LOTE_ENTRADA LE JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "  WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND PR.FORMA_MOVIMENTACAO = 'L' AND LE.ID_TABELA_PCP IS NOT NULL\n"
        "    AND LE.ID_ITEM_PEDIDO_LOTE IS NULL AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0\n"
        "    AND NOT EXISTS (SELECT 1 FROM NORDA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        "  GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, PR.CODIGO_PRODUTO\n"
        " UNION ALL\n"
        " SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, TO_CHAR(SUM(LE.PESO), 'FM999G999D000'),\n"
        "        'RP' || TO_CHAR(IRP.ID_RECEPCAO_PRODUTO, 'FM000000000') || LPAD(PR.CODIGO_PRODUTO, 8, '0')\n"
        "   FROM NORDA_PCP.LOTE_ENTRADA LE JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "   JOIN NORDA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
        "  WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND PR.FORMA_MOVIMENTACAO = 'L'\n"
        "    AND LE.ID_ITEM_PEDIDO_LOTE IS NULL AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0\n"
        "    AND NOT EXISTS (SELECT 1 FROM NORDA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        "  GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, PR.CODIGO_PRODUTO\n"
        ") G ORDER BY 1, 2");
    TF_PesquisaGlobal5 pesquisa(this);
    // The fourth column, the label code, is returned and handled as a read label: "OP" or "RP",
    // the id padded to 9 digits, the product code padded to 8, so OP 1234 of product 567 gives
    // "OP00000123400000567".
    const QVariant escolhido =
        pesquisa.Open(sql, QVariantMap{{QStringLiteral("CODIGO_PRODUTO"), codigo}}, 4, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit6->setText(escolhido.toString());
    Edit6Exit();
}

void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    const QString codigo = Edit6->text().trimmed();
    // A field holding a code is locked, so a reader's Enter does not send the same code twice; an
    // empty field stays open.
    Edit6->setEnabled(codigo.isEmpty());
    const bool teclado = RegrasModoEntrada::usaLeitor(formaEntrada()) && parametroPeriferico.TipoLeitor == QLatin1String("L");
    // With a keyboard reader and hand-typed labels, the USB flags are cleared before the new code
    // is read.
    if (CheckBox2->isChecked() && teclado) {
        leitor_usb = false;
        erroUSB = false;
    }
    if (!codigo.isEmpty())
        m_ganchos->LeituraCodigoBarras(*this, codigo);
    if (erroUSB) {
        // A keyboard reader's failed reading: the next code is typed by hand.
        Edit6->clear();
        etiqueta.CodBarra.clear();
        Edit6->setEnabled(true);
    }
    // A keyboard reading waiting or failed keeps hand-typed labels on and focus in the label
    // field.
    if (leitor_usb || erroUSB) {
        CheckBox2->setChecked(true);
        Edit6->setEnabled(true);
        focaSePuder(Edit6);
    }
}

// ---------------------------------------------------------------- totals, history, order

void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    // Both read in one round trip: they are refreshed after every weighing.
    reabreHistorico([this] {
        totais.AbreTotalEPrincipal(parametrosTotal(), m_ctx.idOrdemProducao, m_ctx.localProducao);
    });
    totaisAbertos();
    // The order label shows the PCP table id after each refresh.
    txtOrdemProducao->setText(QString::number(m_ctx.idTabelaPcp));
}

void TF_PesagemDesossaDetalhe::ConfirmaELeGrids(Transaction &t)
{
    // The totals are confirmed and read again inside the given transaction.
    totais.ConfirmaELe(t, parametrosTotal(), m_ctx.idOrdemProducao, m_ctx.localProducao);
}

void TF_PesagemDesossaDetalhe::AtualizaTotais()
{
    totais.AbreTotal(parametrosTotal());
    totaisAbertos();
}

TotaisEstacao::ParametrosTotal TF_PesagemDesossaDetalhe::parametrosTotal() const
{
    TotaisEstacao::ParametrosTotal p;
    p.idTabelaPcp = m_ctx.idTabelaPcp;
    // Totals follow the product in the field, or the order's product when the field is empty.
    p.codigoProduto = Edit3->text().trimmed().isEmpty() ? m_ctx.codigoProdutoOrdem : Edit3->text().trimmed();
    p.codigoProdutoPrincipal = m_ctx.codigoProdutoOrdem;
    p.tipoLinha = m_ctx.origem;
    p.dataProducao = m_ctx.dia;
    return p;
}

void TF_PesagemDesossaDetalhe::totaisAbertos()
{
    // The stop control is told the current PCP table each time totals are read.
    if (F_ControleParadaProducao)
        F_ControleParadaProducao->setIdTabelaPCP(m_ctx.idTabelaPcp);
    mostraTotais();
}

void TF_PesagemDesossaDetalhe::ajustaGrade(const QHash<QString, int> &larguras, int novas)
{
    static const char *const colunas[] = {"DESCRICAO_PRODUTO", "Espécie", "NUMERO", "Peso", "Tipificação", "Qualidade",
                                          "DESCRICAO_LOTE", "FORMA_ENTRADA", "ETIQUETA_RASTREABILIDADE"};
    const QStringList titulos{tr("Produto"), tr("Espécie"), tr("Número"), tr("Peso"), tr("Tipificação"), tr("Qualidade"),
                              tr("Lote"), tr("Entrada")};
    // Eight titles for nine columns: the label column's title comes from FormShow, by operation.
    for (int i = 0; i < titulos.size(); ++i)
        modeloPrincipal->setCaption(QString::fromUtf8(colunas[i]), titulos.at(i));
    QHeaderView *h = DBGrid1->horizontalHeader();
    // Every column is hidden and the listed ones shown again in this order; a listed column
    // missing from the query is skipped.
    for (int c = 0; c < modeloPrincipal->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    for (int i = 0; i < 9; ++i) {
        const int c = modeloPrincipal->fieldColumn(QString::fromUtf8(colunas[i]));
        if (c < 0)
            continue;
        DBGrid1->setColumnHidden(c, false);
        h->moveSection(h->visualIndex(c), i);
    }
    // The delegate's weight and number columns are found again because a reopened query may place
    // them elsewhere.
    if (auto *d = static_cast<FormatoGrade *>(DBGrid1->itemDelegate())) {
        d->colunaPeso = modeloPrincipal->fieldColumn(QStringLiteral("Peso"));
        d->colunaNumero = modeloPrincipal->fieldColumn(QStringLiteral("NUMERO"));
    }
    if (larguras.isEmpty()) {
        DBGrid1->resizeColumnsToContents();
    } else {
        // Reopened: the columns keep their widths and widen for the new rows only (fitting
        // every row of the page again costs milliseconds per weighing).
        const int linhas = std::min(modeloPrincipal->rowCount(), novas);
        for (int c = 0; c < modeloPrincipal->columnCount(); ++c) {
            if (DBGrid1->isColumnHidden(c))
                continue;
            const auto antes = larguras.constFind(modeloPrincipal->fieldName(c));
            int largura = antes != larguras.cend() ? *antes : h->sectionSizeHint(c);
            for (int r = 0; r < linhas; ++r)
                largura = std::max(largura, DBGrid1->sizeHintForIndex(modeloPrincipal->index(r, c)).width());
            DBGrid1->setColumnWidth(c, largura);
        }
    }
    // On a narrow grid the product's name gives way (elided) so that the weight stays in sight.
    const int produto = modeloPrincipal->fieldColumn(QStringLiteral("DESCRICAO_PRODUTO"));
    const int peso = modeloPrincipal->fieldColumn(QStringLiteral("Peso"));
    if (produto < 0 || peso < 0)
        return;
    // If the weight column ends past the visible width, the product column shrinks by the excess,
    // to no less than 120 pixels: a weight ending at 900 pixels in an 800-pixel view takes 100 off
    // the product.
    const int ate = h->sectionViewportPosition(peso) + h->sectionSize(peso) + h->offset();
    const int excesso = ate - DBGrid1->viewport()->width();
    if (excesso > 0)
        DBGrid1->setColumnWidth(produto, std::max(h->sectionSize(produto) - excesso, 120));
}

void TF_PesagemDesossaDetalhe::mostraTotais()
{
    const Query &t = totais.Q_Total;
    const QLocale formato = FormatoNumerico::locale();
    // Empty when the total query is closed, empty or null; weights show in kilograms with two
    // decimals, counts rounded and padded to four digits, so 12.6 shows "0013".
    const auto texto = [&](const QString &campo, bool peso) -> QString {
        if (!t.isOpen() || t.isEmpty() || t.isNull(campo))
            return QString();
        if (peso)
            return formato.toString(t.asWeight(campo).toKg(), 'f', 2);
        return QStringLiteral("%1").arg(qlonglong(std::llround(t.asFloat(campo))), 4, 10, QLatin1Char('0'));
    };
    const auto preenche = [&](QFrame *p, const QString &sufixo) {
        const QString n = p->objectName();
        const QString un = t.isOpen() && !t.isEmpty() ? t.asString(QStringLiteral("UNIDADE_REGISTRADA_") + sufixo) : QString();
        p->findChild<QLabel *>(n + QStringLiteral("RegistradoQtde"))->setText(texto(QStringLiteral("QTDE_REGISTRADA_") + sufixo, false));
        p->findChild<QLabel *>(n + QStringLiteral("RegistradoUnidade"))->setText(un);
        p->findChild<QLabel *>(n + QStringLiteral("RegistradoPeso"))->setText(texto(QStringLiteral("PESO_REGISTRADO_") + sufixo, true));
        p->findChild<QLabel *>(n + QStringLiteral("RestanteQtde"))->setText(texto(QStringLiteral("QTDE_RESTANTE_") + sufixo, false));
        p->findChild<QLabel *>(n + QStringLiteral("RestanteUnidade"))->setText(un);
        p->findChild<QLabel *>(n + QStringLiteral("RestantePeso"))->setText(texto(QStringLiteral("PESO_RESTANTE_") + sufixo, true));
    };
    preenche(pnlTotalProduto, QStringLiteral("PRODUTO"));
    preenche(pnlTotalOP, QStringLiteral("OP"));
    preenche(pnlTotalDIA, QStringLiteral("DIA"));

    pnlTotalProduto->show();
    pnlTotalOP->show();
    pnlTotalDIA->show();
    for (const char *n : {"pnlTotalProdutoRegistradoQtde", "pnlTotalProdutoRegistradoUnidade", "pnlTotalProdutoRestanteQtde",
                          "pnlTotalProdutoRestanteUnidade"})
        pnlTotalProduto->findChild<QLabel *>(QLatin1String(n))->show();
    lblUnidadeProduto->setText(QStringLiteral("KG"));
    lblUnidadeProdutoRestante->setText(QStringLiteral("KG"));
    // Origin 'I' shows only the product's weights, in the unit the totals give; other origins show
    // the product and O.P., and the day only for origin 'P'.
    if (m_ctx.origem != QLatin1String("I")) {
        pnlTotalDIA->setVisible(m_ctx.origem == QLatin1String("P"));
    } else {
        pnlTotalOP->hide();
        pnlTotalDIA->hide();
        for (const char *n : {"pnlTotalProdutoRegistradoQtde", "pnlTotalProdutoRegistradoUnidade",
                              "pnlTotalProdutoRestanteQtde", "pnlTotalProdutoRestanteUnidade"})
            pnlTotalProduto->findChild<QLabel *>(QLatin1String(n))->hide();
        const QString un = t.isOpen() && !t.isEmpty() ? t.asString(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO")) : QString();
        lblUnidadeProduto->setText(un);
        lblUnidadeProdutoRestante->setText(un);
    }
}

void TF_PesagemDesossaDetalhe::LimpaDados()
{
    LimpaCampos();
    reabreHistorico();
}

void TF_PesagemDesossaDetalhe::reabreHistorico()
{
    reabreHistorico([this] { totais.AbrePrincipal(m_ctx.idOrdemProducao, m_ctx.localProducao); });
}

void TF_PesagemDesossaDetalhe::reabreHistorico(const std::function<void()> &abre)
{
    // Widths are taken before reopening so the refreshed columns keep what the operator saw.
    QHash<QString, int> larguras;
    for (int c = 0; c < modeloPrincipal->columnCount(); ++c)
        if (!DBGrid1->isColumnHidden(c))
            larguras.insert(modeloPrincipal->fieldName(c), DBGrid1->columnWidth(c));
    const Query &h = totais.Q_Principal;
    const bool mesmaOrdem = h.isOpen() && m_ordemHistorico == m_ctx.idOrdemProducao;
    // The newest number shown before reopening; the history is newest first, so row 0 holds it.
    const qlonglong ultimoVisto = mesmaOrdem && !h.isEmpty() ? h.valueAt(0, h.fieldIndex(QStringLiteral("NUMERO"))).toLongLong() : 0;
    abre();
    m_ordemHistorico = m_ctx.idOrdemProducao;
    modeloPrincipal->refresh();
    // The columns widen for the weighings that came in since the last opening (newest
    // first), or for the first rows of another order.
    int novas = 0;
    const int numero = h.fieldIndex(QStringLiteral("NUMERO"));
    // Counts the new rows, at most 10: last seen 41 with new rows 43, 42, 41 gives 2; another
    // order gives the first min(rows, 10).
    while (novas < std::min(h.recordCount(), 10)
           && (!mesmaOrdem || h.valueAt(novas, numero).toLongLong() > ultimoVisto))
        ++novas;
    ajustaGrade(larguras, novas);
    // Reversing the last weighing is possible only when the history has rows.
    SpeedButton3->setEnabled(!totais.Q_Principal.isEmpty());
}

void TF_PesagemDesossaDetalhe::LimpaCampos()
{
    Label8->setText(QStringLiteral("0.0"));
    Label22->setText(QStringLiteral("0.0"));
    m_brutoMostrado = Weight();
    // In reader modes, outside reprocess and 'S' products, clearing also drops the pending reading
    // so the next weighing waits for a new label.
    if (RegrasModoEntrada::usaLeitor(formaEntrada()) && m_ctx.operacao != QLatin1String("R")
        && vFormaMovimentacao != QLatin1String("S")) {
        leitura.Nova_Pesagem = false;
        PermiteGravar = false;
        leitura.Pesando = false;
    }
    Edit1->setText(QString::number(numero_carcaca));
    // Outside version 1 the weight goes back to 0 and the quantity to 1.
    if (versaoControleEstoque != 1) {
        Edit2->setText(QStringLiteral("0"));
        nEdtQtdManual->setValue(1);
    }
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::GravaLog()
{
    TotaisEstacao::Log log;
    const Query &p = totais.Q_Principal;
    // The log takes the history's current weighing id, 0 when there is none, and the text in
    // Mensagem.
    log.idPesagemDesossa = p.isOpen() && !p.isEmpty() ? p.asInteger(QStringLiteral("ID_PESAGEM_DESOSSA")) : 0;
    log.data = QDateTime::currentDateTime();
    log.username = Usuario_conectado;
    log.descricao = Mensagem;
    log.idOrdemProducao = m_ctx.idOrdemProducao;
    TotaisEstacao::GravaLog(log);
}

void TF_PesagemDesossaDetalhe::TocarSom(int tipo)
{
    if (tipo != 0)
        TocadorSom::SomErro();
    else
        TocadorSom::tocar(QString());   // success: the short beep, never the error sound
}

void TF_PesagemDesossaDetalhe::preparaTravada()
{
    // Everything in the station is disabled except Sair.
    HabilitaControles(clientArea(), false);
    B_Sair->setEnabled(true);
}

void TF_PesagemDesossaDetalhe::SpeedButton10Click()
{
    // A disabled F1 does nothing, also when reached by key or by code.
    if (!SpeedButton10->isEnabled())
        return;
    // Outside Manual, without production control, a closed order's lot stops the station: it is
    // locked and SilentAbort ends the caller's steps.
    if (verifica_forma_entrada && utiliza_controle_producao != 1 && m_ctx.situacao == QLatin1String("A")) {
        TocarSom(1);
        QMessageBox caixa(QMessageBox::Warning, windowTitle(),
                          tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "), QMessageBox::Ok, this);
        caixa.setObjectName(QStringLiteral("msgLoteEncerrado"));
        caixa.exec();
        preparaTravada();
        throw SilentAbort();
    }
    const int m = formaEntrada();
    // Opening happens only from kAbrir in a scale mode; any other press closes reading.
    if (SpeedButton10->text() == kAbrir && RegrasModoEntrada::usaBalanca(m)) {
        setLiga(true);
        SpeedButton10->setText(kEncerrar);
        SpeedButton10->setStyleSheet(corTexto(kVermelho));
        leitura.Pesando = true;
        mostraEstadoLeitura();
        return;
    }
    setLiga(false);
    SpeedButton10->setText(kAbrir);
    SpeedButton10->setStyleSheet(corTexto(kVerde));
    leitura.Pesando = false;
    // The rack is available in scale modes and in Manual for users allowed manual weighing.
    const bool gancheira = RegrasModoEntrada::usaBalanca(m) || (m == RegrasModoEntrada::Manual && permissoes.permiteManual == 1);
    cbGancheira->setEnabled(gancheira);
    SpinGancheira->setEnabled(gancheira && cbGancheira->isChecked());
    // Manual and manual weighing unlock the weight field and disable F1 until the next switch.
    if (m == RegrasModoEntrada::Manual || ChkPesagemManual->isChecked()) {
        somenteLeitura(Edit2, false);
        B_Confirma->setEnabled(true);
        SpeedButton10->setEnabled(false);
        focaSePuder(Edit2);
        cbGancheira->setChecked(false);
    }
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    if (!pnlParar->isVisible())
        return;
    // An open reading is closed before the stop starts.
    if (SpeedButton10->text() == kEncerrar)
        SpeedButton10Click();
    if (F_ControleParadaProducao) {
        F_ControleParadaProducao->setIdTabelaPCP(m_ctx.idTabelaPcp);
        F_ControleParadaProducao->ativaParadaProducao();
    }
}

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick()
{
    const int r = cmbOrdemProducao->currentIndex();
    // The combo index is the query row.
    if (r < 0 || r >= Q_OrdemProducao.recordCount())
        return;
    Q_OrdemProducao.setRecNo(r);
    const qlonglong id = Q_OrdemProducao.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO"));
    bool naLista = false;
    // The list's selection follows the station only when the list shows the new order; otherwise
    // the list keeps its row and the grids are not refreshed here.
    if (m_lista && m_lista->Q_PesagemDesossa.isOpen()) {
        const Query &q = m_lista->Q_PesagemDesossa;
        const int c = q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
        for (int i = 0; i < q.recordCount(); ++i)
            if (q.valueAt(i, c).toLongLong() == id) {
                m_lista->selecionaOrdem(i);
                naLista = true;
                break;
            }
    }
    // Everything the station reads of the session order follows the new order.
    m_contexto.idOrdemProducao = id;
    m_contexto.idTabelaPcp = Q_OrdemProducao.value(QStringLiteral("ID_TABELA_PCP"));
    carregaContexto();
    CarregaGraficos();
    if (naLista)
        AtualizaGrids();
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca));
    // Version 2 locks and clears the product for ordinary orders and shows the label panel;
    // version 1 just clears the product.
    if (versaoControleEstoque == 2) {
        const bool travado = m_ctx.operacao != QLatin1String("R") && m_ctx.formaMovimentacao != QLatin1String("S")
                             && m_ctx.reclasProdutosEntrDesossa != 1;
        if (travado) {
            somenteLeitura(Edit3, true);
            Edit3->clear();
            SpeedButton1->setEnabled(false);
            Panel_Etiqueta->show();
        } else {
            somenteLeitura(Edit3, false);
            SpeedButton1->setEnabled(true);
            if (CheckBox1->isVisible())
                CheckBox1->setChecked(false);
        }
    } else {
        Edit3->clear();
    }
    if (!m_ctx.formaMovimentacao.isEmpty())
        vFormaMovimentacao = m_ctx.formaMovimentacao;
}

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    // The next piece number is asked of the totals for the current order.
    numero_carcaca = TotaisEstacao::ProximoNumero(m_ctx.idOrdemProducao);
    Edit1->setText(QString::number(numero_carcaca));
}

void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas()
{
    AtualizaGrids();
    // Weighing with something still to weigh marks the order in production once per opening, using
    // the history's order or else the context's.
    if (!totais.Restantes().isZero() && !AtualizouOrdem) {
        const qlonglong ordem = totais.Q_Principal.isOpen() && !totais.Q_Principal.isEmpty()
                                    ? totais.Q_Principal.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO"))
                                    : m_ctx.idOrdemProducao;
        TotaisEstacao::MarcaOrdemEmProducao(ordem);
        AtualizouOrdem = true;
    }
    for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        c->setEnabled(true);
}

// ---------------------------------------------------------------- scale

LeituraEstacao::Entrada TF_PesagemDesossaDetalhe::entradaLeitura() const
{
    LeituraEstacao::Entrada e;
    e.taraTotal = taras.total();
    e.taraSemRecipiente = taras.carretilha + taras.gancheira + taras.balancim;
    e.pesoMinimo = PesoMinimoBalanca;
    if (totais.Q_Principal.isOpen() && !totais.Q_Principal.isEmpty())
        e.pesoHistorico = totais.Q_Principal.asWeight(QStringLiteral("Peso"));
    // In version 2 a weight is captured only while the message panel is shown, which
    // IniciaPesagemAposLeitura does after the labels are read.
    e.capturaLiberada = versaoControleEstoque != 2 || pnlMensagem->isVisible();
    e.confirmaManual = ChkPesagemManual->isChecked() || parametroPeriferico.protocoloBalancaPrix == 1;
    return e;
}

void TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket(const QString &pacote)
{
    processaPacote(pacote, true);
}

void TF_PesagemDesossaDetalhe::ssClientBalancaRead(const QString &texto)
{
    processaPacote(texto, false);
}

void TF_PesagemDesossaDetalhe::processaPacote(const QString &texto, bool serial)
{
    // Only the newest packet counts; it waits while another is being handled
    // (a confirmation's dialog may run the event loop) and after TempoEspera.
    m_pendente = std::make_pair(texto, serial);
    // A packet arriving while one is handled or scheduled only replaces the pending one: three
    // packets inside TempoEspera end in one reading of the last. A negative TempoEspera counts as
    // 0.
    if (m_processando || m_agendado)
        return;
    m_agendado = true;
    QTimer::singleShot(std::max(0, parametroPeriferico.TempoEspera), this, [this] {
        m_agendado = false;
        ErrorGuard::guard([this] { processaPendente(); });
    });
}

void TF_PesagemDesossaDetalhe::processaPendente()
{
    if (m_processando || !m_pendente)
        return;
    m_processando = true;
    struct Fim {
        TF_PesagemDesossaDetalhe *f;
        ~Fim()
        {
            f->m_processando = false;
            // A packet that arrived during handling is scheduled again when this one ends, even
            // after an exception.
            if (f->m_pendente && !f->m_agendado) {
                f->m_agendado = true;
                QTimer::singleShot(0, f, [g = f] {
                    g->m_agendado = false;
                    ErrorGuard::guard([g] { g->processaPendente(); });
                });
            }
        }
    } fim{this};
    const auto [texto, serial] = *m_pendente;
    m_pendente.reset();
    ++m_leiturasProcessadas;
    // Serial readings reset the decimal separators before each parse.
    if (serial)
        AjustaSeparadoresDecimais();
    try {
        LeituraEstacao::Resultado r;
        if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
            r = leitura.LeituraGenerica(objBalanca, texto, entradaLeitura());
        else
            r = leitura.LeituraFixa(parametrosFixos, texto, entradaLeitura());
        aplicaLeitura(r);
    } catch (const SilentAbort &) {
        throw;
    } catch (const std::exception &e) {
        leitura.Nova_Pesagem = false;
        QMessageBox caixa(QMessageBox::Critical, windowTitle(),
                          tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what()), QMessageBox::Ok, this);
        caixa.exec();
        return;
    }
    // Ticket scales confirm every serial packet, with confirmandoPacote set while the confirmation
    // runs.
    if (serial && parametroPeriferico.protocoloBalancaPrix == 1) {
        confirmandoPacote = true;
        struct Fim { bool &f; ~Fim() { f = false; } } fimPacote{confirmandoPacote};
        B_ConfirmaClick();
    }
}

void TF_PesagemDesossaDetalhe::aplicaLeitura(const LeituraEstacao::Resultado &r)
{
    // The display changes only when the reading says so; the net's colour comes from the reading.
    if (r.mostra) {
        m_brutoMostrado = r.bruto;
        Label8->setText(r.bruto.toString(3));
        Label22->setText(r.liquido.toString(3));
        const char *cor = r.cor == LeituraEstacao::Cor::Verde     ? kVerde
                          : r.cor == LeituraEstacao::Cor::Amarelo ? kAmarelo
                                                                  : kVermelho;
        mudaCor(Label22, cor);
    }
    // A capture fills the weight and enables confirm; automatic weighing confirms at once, and a
    // keyboard reader with hand-typed labels instead waits for the label.
    if (r.captura) {
        Edit2->setText(leitura.Peso_Gravar.toString(3));
        B_Confirma->setEnabled(true);
        if (CheckBox1->isChecked()) {
            B_ConfirmaClick();
        } else if (CheckBox2->isChecked() && RegrasModoEntrada::usaLeitor(formaEntrada())
                   && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
            leitor_usb = true;
        }
        // The hand-typed box and the label field follow leitor_usb, which automatic confirmation
        // leaves as it was.
        CheckBox2->setChecked(leitor_usb);
        Edit6->setEnabled(leitor_usb);
        if (leitor_usb)
            focaSePuder(Edit6);
    } else if (r.habilitaConfirma) {
        B_Confirma->setEnabled(*r.habilitaConfirma);
    }
    mostraEstadoLeitura();
}

void TF_PesagemDesossaDetalhe::mostraEstadoLeitura()
{
    // The reading state in words and colour, readable from the scale.
    QString texto;
    const char *cor = kVermelho;
    // Tested in order: closed, load to remove, stable with weight, unstable with weight, empty
    // scale.
    if (!leitura.Pesando) {
        texto = tr("LEITURA FECHADA");
    } else if (!leitura.Nova_Pesagem) {
        texto = tr("RETIRE A CARGA DA BALANÇA");
        cor = kAmarelo;
    } else if (objBalanca.PesoEstavel() && m_brutoMostrado.isPositive()) {
        texto = tr("ESTÁVEL - PRONTA PARA PESAR");
        cor = kVerde;
    } else if (m_brutoMostrado.isPositive()) {
        texto = tr("INSTÁVEL - AGUARDE");
        cor = kAmarelo;
    } else {
        texto = tr("PRONTA - COLOQUE A CARGA");
        cor = kVerde;
    }
    lblEstado->setText(texto);
    mudaCor(lblEstado, cor);
}

// ---------------------------------------------------------------- closing

void TF_PesagemDesossaDetalhe::fechaEstacao()
{
    if (m_fechada)
        return;
    m_fechada = true;
    leitura.Pesando = false;
    // A transaction left open by the station's work is never committed on the way out.
    try {
        Database &banco = TDataModule_Library::instance()->Database1;
        // Any open transaction is rolled back before the devices close.
        if (banco.inTransaction())
            banco.rollback();
    } catch (const std::exception &) {
        // The module was released first: there is no connection left to roll back.
    }
    if (ComPortLeitor.conectado())
        ComPortLeitor.fecha();
    // The packet parser is detached from the port before every scale device closes.
    DataPacketLeitor.setComPort(nullptr);
    dispositivos.FechaTodos();
}

void TF_PesagemDesossaDetalhe::B_SairClick()
{
    close();
}

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent *event)
{
    // Reading is marked closed before the base class closes the window.
    leitura.Pesando = false;
    TCF_PesagemDesossaDetalhe::closeEvent(event);
}

void TF_PesagemDesossaDetalhe::done(int result)
{
    leitura.Pesando = false;
    TCF_PesagemDesossaDetalhe::done(result);
    // Devices close when the dialog ends hidden; the destructor's later call does nothing.
    if (!isVisible())
        fechaEstacao();
}

void TF_PesagemDesossaDetalhe::resizeEvent(QResizeEvent *event)
{
    TCF_PesagemDesossaDetalhe::resizeEvent(event);
    // Keys and totals are rearranged and the weight fonts refitted for the new size.
    ajustaLayoutLargura();
    ajustaFontePesos();
}

void TF_PesagemDesossaDetalhe::ajustaLayoutLargura()
{
    // Resize events may come before montaTela has built the bar and the totals.
    if (!ToolBar2 || !pnlTotalDIA)
        return;
    // Function keys in as few rows as the width allows, in equal columns.
    QList<QWidget *> visiveis;
    int maisLarga = 0;
    int todas = 0;
    auto *grade = static_cast<QGridLayout *>(ToolBar2->layout());
    for (QWidget *w : std::as_const(m_teclas))
        if (!w->isHidden()) {
            visiveis << w;
            maisLarga = std::max(maisLarga, w->sizeHint().width());
            todas += w->sizeHint().width() + grade->spacing();
        }
    const int largura = std::max(1, clientArea()->contentsRect().width() - 12);
    // All keys fit on one row when their widths fit; otherwise rows hold as many of the widest as
    // fit. 12 keys of at most 150 pixels, spacing 4, in 1000 pixels: 1004 / 154 = 6 per row, so 2
    // rows of 6 columns.
    const int porLinhaMaximo = todas <= largura ? int(visiveis.size())
                                                : std::max(1, (largura + grade->spacing()) / (maisLarga + grade->spacing()));
    const int linhas = std::max<int>(1, (visiveis.size() + porLinhaMaximo - 1) / porLinhaMaximo);
    const int colunas = std::max<int>(1, (visiveis.size() + linhas - 1) / linhas);
    for (QWidget *w : std::as_const(m_teclas))
        grade->removeWidget(w);
    for (int i = 0; i < visiveis.size(); ++i) {
        grade->addWidget(visiveis.at(i), i / colunas, i % colunas);
        // Keys on more than one row are made lower (40 instead of 48 pixels).
        visiveis.at(i)->setMinimumHeight(linhas > 1 ? 40 : 48);
    }
    for (int c = 0; c < grade->columnCount(); ++c)
        grade->setColumnStretch(c, c < colunas ? 1 : 0);

    // On a narrow screen each total shows its weight under its count, leaving the history room.
    const bool estreita = width() < 1800;
    // The totals are rearranged only when the window crosses 1800 pixels or on the first call.
    if (estreita == m_totaisEmColuna && m_totaisArrumados)
        return;
    if (!m_totaisArrumados)   // the size the totals were given, after the workstation's font scale
        m_tamanhoTotais = pnlTotalProduto->findChild<QLabel *>(QStringLiteral("pnlTotalProdutoRegistradoQtde"))->font().pointSize();
    m_totaisEmColuna = estreita;
    m_totaisArrumados = true;
    for (QFrame *p : {pnlTotalProduto, pnlTotalOP, pnlTotalDIA}) {
        auto *g = static_cast<QGridLayout *>(p->layout());
        const QString base = p->objectName();
        const char *sufixos[] = {"Qtde", "Unidade", "Peso", "Kg"};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                QLabel *l = p->findChild<QLabel *>(base + QLatin1String(r ? "Restante" : "Registrado") + QLatin1String(sufixos[c]));
                if (!l)   // the product's unit labels carry their own names
                    l = p->findChild<QLabel *>(c == 3 ? (r ? QStringLiteral("lblUnidadeProdutoRestante") : QStringLiteral("lblUnidadeProduto"))
                                                      : QString());
                if (!l)
                    continue;
                g->removeWidget(l);
                QFont f = l->font();
                f.setPointSize(estreita ? m_tamanhoTotais * 5 / 6 : m_tamanhoTotais);
                l->setFont(f);
                if (estreita)
                    g->addWidget(l, 1 + r * 2 + c / 2, c % 2);
                else
                    g->addWidget(l, r + 1, c);
            }
        for (int r = 0; r < 6; ++r)
            g->setRowStretch(r, r <= (estreita ? 4 : 2) ? 1 : 0);
        g->setContentsMargins(estreita ? QMargins(4, 2, 4, 2) : QMargins(9, 9, 9, 9));
        g->setVerticalSpacing(estreita ? 0 : 6);
    }
    // The row titles span the two lines of each row.
    if (auto *cab = qobject_cast<QBoxLayout *>(Panel11->findChild<QFrame *>(QStringLiteral("pnlCabecalhoTotais"))->layout())) {
        cab->setStretch(1, estreita ? 2 : 1);
        cab->setStretch(2, estreita ? 2 : 1);
    }
}

void TF_PesagemDesossaDetalhe::ajustaFontePesos()
{
    if (!Label8)
        return;
    // The size the displays were given (after the workstation's font scale) is the most they get.
    m_tamanhoMaximoPesos = std::max(m_tamanhoMaximoPesos, Label8->font().pointSize());
    const QString maisLargo = QStringLiteral("-00000.000");
    for (QLabel *l : {Label8, Label19, Label22}) {
        QFont f = l->font();
        int tamanho = m_tamanhoMaximoPesos;
        const int largura = l->contentsRect().width() - 8;
        // From the ceiling the size drops 2 points at a time until the widest sample fits,
        // stopping at 12: a 64-point ceiling tries 64, 62 down to 14 and ends at 12 if none fits.
        for (; tamanho > 12; tamanho -= 2) {
            f.setPointSize(tamanho);
            if (QFontMetrics(f).horizontalAdvance(maisLargo) <= largura)
                break;
        }
        f.setPointSize(tamanho);
        // The font is set only when it changes, so resizes that keep the size do not relayout the
        // labels.
        if (f != l->font())
            l->setFont(f);
    }
}
