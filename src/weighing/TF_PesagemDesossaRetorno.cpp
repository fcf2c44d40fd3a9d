/*
 * Runs the screen that weighs raw material returned to stock for the order of the owning station
 * (TF_PesagemDesossaDetalhe). F1 opens a weighing session. A label is then read from the serial
 * reader or typed in, checked by retorno.ValidaEtiquetaRetorno, and only after that are scale
 * packets turned into gross, tare and net weights. Scale packets pass through recebePacote,
 * agendaLeitura and lePendente, which keep only the latest packet and never process two at once.
 * Confirmation checks the entry, saves it with retorno.Grava and prints the box label. Reversal
 * and second copy run inside comPesagemFechada, which closes the session and the reader and
 * restores both afterwards.
 */
#include "TF_PesagemDesossaRetorno.h"

#include "FontePixels.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaRetornoEstorno.h"

#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "data/ModuleError.h"
#include "data/QueryTableModel.h"
#include "forms/dialogs/TCF_Login.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TF_VerificaSenha.h"
#include "forms/dialogs/TocadorSom.h"
#include "labels/ArquivoPortaImpressao.h"
#include "labels/TF_Impressao2Via.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a plain label in a non-bold pixel font; most captions use 18 px, and the weight panel asks
// for 22.
QLabel *rotulo(const QString &texto, QWidget *pai, int pixels = 18)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(fontePixels(pixels, false));
    return l;
}

// Turns a configured delimiter code into a one-character string. Codes outside 1..255, including
// 0, give an empty string, so no start or stop delimiter is set.
QString caractere(int codigo)
{
    return codigo > 0 && codigo <= 0xFF ? QString(QChar(char16_t(codigo))) : QString();
}

} // namespace

// Keeps a reference to the station, so the station must outlive this form; the order, company,
// line, tare and peripheral settings are all read from it.
TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(TF_PesagemDesossaDetalhe &estacao, QWidget *parent)
    : TF_Single_Form5(parent), m_estacao(estacao)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetorno"));
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    // Key preview lets FormKeyPress see the function keys before the focused widget does.
    setKeyPreview(true);

    btnAbrirPesagem = addToolButton(QStringLiteral("btnAbrirPesagem"), tr("F1-&Abrir Pesagem"),
                                    tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno = addToolButton(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"), tr("Estorna última Pesagem"));
    btnSegundaViaGarrao = addToolButton(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via"),
                                        tr("Imprimir Segunda Via Etiqueta Garrão"));
    for (QToolButton *b : {btnAbrirPesagem, btnEstorno, btnSegundaViaGarrao, B_Sair}) {
        b->setFont(fontePixels(18));
        b->setMinimumHeight(48);
    }

    // "Etiqueta": product, label, the read unit.
    auto *grpEtiqueta = new QGroupBox(tr("Etiqueta"), clientArea());
    grpEtiqueta->setObjectName(QStringLiteral("grpEtiqueta"));
    grpEtiqueta->setFont(fontePixels(16));
    edtProduto = new QLineEdit(grpEtiqueta);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    lblDescricaoProduto = new QLabel(grpEtiqueta);
    lblDescricaoProduto->setObjectName(QStringLiteral("lblDescricaoProduto"));
    chkManual = new QCheckBox(tr("<F6>Etiqueta:"), grpEtiqueta);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    // This style sheet is set on the whole form, so it applies to every check box, spin box, table
    // and header inside it.
    setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 26px; height: 26px; }"
                                 " QSpinBox { font: bold 24px; } QTableView, QHeaderView { font-size: 18px; }"));
    edtManualID = new QLineEdit(grpEtiqueta);
    edtManualID->setObjectName(QStringLiteral("edtManualID"));
    edtManualID->setStyleSheet(QStringLiteral("QLineEdit { color: navy; }"));
    lblDataProducao = new QLabel(grpEtiqueta);
    lblDataProducao->setObjectName(QStringLiteral("lblDataProducao"));
    lblDataValidade = new QLabel(grpEtiqueta);
    lblDataValidade->setObjectName(QStringLiteral("lblDataValidade"));
    lblPesoEtiqueta = new QLabel(grpEtiqueta);
    lblPesoEtiqueta->setObjectName(QStringLiteral("lblPesoEtiqueta"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtProduto, edtManualID}) {
        w->setFont(fontePixels(26));
        w->setMinimumHeight(44);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblDescricaoProduto, chkManual, lblDataProducao, lblDataValidade,
                                                       lblPesoEtiqueta})
        w->setFont(fontePixels(20));
    auto *ge = new QGridLayout(grpEtiqueta);
    ge->addWidget(rotulo(tr("Produto:"), grpEtiqueta), 0, 0);
    ge->addWidget(edtProduto, 0, 1);
    ge->addWidget(lblDescricaoProduto, 0, 2, 1, 3);
    ge->addWidget(chkManual, 1, 0);
    ge->addWidget(edtManualID, 1, 1, 1, 2);
    ge->addWidget(rotulo(tr("Data Produção:"), grpEtiqueta), 2, 0);
    ge->addWidget(lblDataProducao, 2, 1);
    ge->addWidget(rotulo(tr("Data Validade:"), grpEtiqueta), 2, 2);
    ge->addWidget(lblDataValidade, 2, 3);
    ge->addWidget(rotulo(tr("Peso Etiqueta:"), grpEtiqueta), 3, 0);
    ge->addWidget(lblPesoEtiqueta, 3, 1);
    ge->setColumnStretch(2, 1);

    // "Pesagem": the black weight panel, pieces, tare and confirm.
    auto *grpPesagem = new QGroupBox(tr("Pesagem"), clientArea());
    grpPesagem->setObjectName(QStringLiteral("grpPesagem"));
    grpPesagem->setFont(fontePixels(16));
    auto *painel = new QFrame(grpPesagem);
    painel->setObjectName(QStringLiteral("pnlPesos"));
    painel->setStyleSheet(QStringLiteral("QFrame#pnlPesos { background: black; } QLabel { color: lime; }"));
    auto *gp = new QGridLayout(painel);
    const QString titulos[] = {tr("Peso Bruto"), tr("Tara"), tr("Líquido")};
    // An array of pointers to the member pointers, so the loop can create the three value labels
    // and store them in lblPesoBruto, lblTara and lblLiquido.
    QLabel **valores[] = {&lblPesoBruto, &lblTara, &lblLiquido};
    const char *nomes[] = {"lblPesoBruto", "lblTara", "lblLiquido"};
    for (int i = 0; i < 3; ++i) {
        auto *t = rotulo(titulos[i], painel, 22);
        t->setStyleSheet(QStringLiteral("color: white;"));
        gp->addWidget(t, 0, i, Qt::AlignCenter);
        *valores[i] = new QLabel(QStringLiteral("0.000"), painel);
        (*valores[i])->setObjectName(QString::fromLatin1(nomes[i]));
        (*valores[i])->setFont(fontePixels(64));
        gp->addWidget(*valores[i], 1, i, Qt::AlignCenter);
    }
    lblPesagemDesativada = new QLabel(tr("Pesagem Desativada"), painel);
    lblPesagemDesativada->setObjectName(QStringLiteral("lblPesagemDesativada"));
    lblPesagemDesativada->setFont(fontePixels(40));
    lblPesagemDesativada->setStyleSheet(QStringLiteral("color: red;"));
    gp->addWidget(lblPesagemDesativada, 2, 0, 1, 3, Qt::AlignCenter);
    lblAguardandoPesagem = new QLabel(tr("Aguardando Pesagem..."), painel);
    lblAguardandoPesagem->setObjectName(QStringLiteral("lblAguardandoPesagem"));
    lblAguardandoPesagem->setFont(fontePixels(24));
    gp->addWidget(lblAguardandoPesagem, 3, 0, 1, 3, Qt::AlignCenter);

    edtPecas = new QSpinBox(grpPesagem);
    edtPecas->setObjectName(QStringLiteral("edtPecas"));
    // At least one piece is always declared for a return; the value goes into the entry and onto
    // the label.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    chkPesagemAuto = new QCheckBox(tr("Pesagem Automática"), grpPesagem);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));
    edtTara = new QLineEdit(QStringLiteral("0.000"), grpPesagem);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setMinimumWidth(140);
    edtTara->setAlignment(Qt::AlignRight);
    edtPecas->setMinimumWidth(110);
    btnConfirma = new QPushButton(tr("<F5> - &Confirma"), grpPesagem);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setToolTip(tr("Confirma Pesagem"));
    btnConfirma->setMinimumHeight(56);
    LedConfirma = new QLabel(grpPesagem);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    LedConfirma->setFixedSize(28, 28);
    for (QWidget *w : std::initializer_list<QWidget *>{edtPecas, chkPesagemAuto, edtTara, btnConfirma})
        w->setFont(fontePixels(24));
    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo(tr("Peças"), grpPesagem, 22));
    linha->addWidget(edtPecas);
    linha->addWidget(rotulo(tr("Tara <F8>:"), grpPesagem, 22));
    linha->addWidget(edtTara);
    linha->addWidget(chkPesagemAuto);
    linha->addStretch();
    linha->addWidget(LedConfirma);
    linha->addWidget(btnConfirma);
    auto *vp = new QVBoxLayout(grpPesagem);
    vp->addWidget(painel);
    vp->addLayout(linha);

    lblMensagem = new QLabel(tr("Mensagem de Leitura"), clientArea());
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFont(fontePixels(24));
    lblMensagem->setStyleSheet(QStringLiteral("background: black; color: yellow; padding: 6px;"));
    lblMensagem->setWordWrap(true);

    DBGrid = new QTableView(clientArea());
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setFont(fontePixels(18, false));
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(34);
    // The grid shows retorno.Q_PesagemRetorno directly; Atualiza_Grids reopens that query and must
    // refresh the model afterwards.
    modelo = new QueryTableModel(&retorno.Q_PesagemRetorno, this);
    modelo->setCaption(QStringLiteral("NUMERO_CAIXA"), tr("Número Caixa"));
    modelo->setCaption(QStringLiteral("DESCRICAO"), tr("Produto"));
    modelo->setCaption(QStringLiteral("DATA_PRODUCAO"), tr("Produção"));
    modelo->setCaption(QStringLiteral("DATA_VALIDADE"), tr("Validade"));
    modelo->setCaption(QStringLiteral("PESO"), tr("Peso Retornado"));
    modelo->setCaption(QStringLiteral("QUANTIDADE"), tr("Peças"));
    DBGrid->setModel(modelo);

    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(grpEtiqueta);
    v->addWidget(grpPesagem);
    v->addWidget(lblMensagem);
    v->addWidget(DBGrid, 1);
    resize(1100, 860);

    onClick(btnAbrirPesagem, [this] { btnAbrirPesagemClick(); });
    onClick(btnEstorno, [this] { btnEstornoClick(); });
    onClick(btnSegundaViaGarrao, [this] { btnSegundaViaGarraoClick(); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { btnConfirmaClick(); }); });
    connect(chkManual, &QCheckBox::clicked, this, [this] { ErrorGuard::guard([this] { aplicaManual(); }); });
    setOnExit(edtProduto, [this] { ValidaProduto(); });
    // The manual ID is processed when the field is left only while manual mode is on; codes from
    // the reader reach ProcessaEtiqueta through LeitorPacote instead.
    setOnExit(edtManualID, [this] {
        if (chkManual->isChecked())
            ProcessaEtiqueta();
    });
    // Serial scale packets are ignored on a terminal configured without a serial port, while
    // socket packets are always taken. Both go to recebePacote, which records whether the packet
    // came from the serial port.
    connect(&ComDataPacketBalanca, &TComDataPacket::pacote, this, [this](const QString &p) {
        if (parametroPeriferico.TerminalSemPortaSerial == 0)
            recebePacote(p, true);
    });
    connect(&ssClientBalanca, &TClientSocket::leitura, this, [this](const QString &t) { recebePacote(t, false); });
    ComDataPacketLeitor.setComPort(&ComPortLeitor);
    connect(&ComDataPacketLeitor, &TComDataPacket::pacote, this,
            [this](const QString &t) { ErrorGuard::guard([&] { LeitorPacote(t); }); });
    AjustaSeparadoresDecimais();
    // The printer-port form is created once and owned by this form; showEvent loads its port and
    // closeEvent saves it back.
    F_QuarteioImpressora = new TF_PesagemQuarteioImpressora(this);
}

TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno()
{
    // The scale's port and socket and the reader are closed again on destruction, in case the form
    // is destroyed without a closeEvent.
    FechaDispositivo(&ComPortBalanca);
    FechaDispositivo(&ssClientBalanca);
    fechaLeitor();
}

// The session state is held only in the button's caption: any text other than the closed caption
// counts as open. The captions set in showEvent and btnAbrirPesagemClick must stay identical to
// this one.
bool TF_PesagemDesossaRetorno::pesagemAberta() const
{
    return btnAbrirPesagem->text() != tr("F1-&Abrir Pesagem");
}

Weight TF_PesagemDesossaRetorno::tara() const
{
    // A tare that does not parse counts as zero instead of stopping the weighing.
    return Weight::parse(edtTara->text().trimmed()).value_or(Weight());
}

void TF_PesagemDesossaRetorno::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // The setup below runs on the first show only; later shows keep the scale connection and the
    // session state.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ErrorGuard::guard([this] {
        // The tare starts from the station's tare field, converted with the station's own
        // text-to-weight parser.
        edtTara->setText(TF_PesagemDesossaDetalhe::pesoDoTexto(m_estacao.NumEdit1->text()).toString());
        idOrdemProducao = m_estacao.estacao().idOrdemProducao;
        codigoEmpresa = m_estacao.estacao().codigoEmpresa;
        Atualiza_Grids();

        parametroPeriferico = m_estacao.parametroPeriferico;
        objBalanca.Configura(parametroPeriferico);
        ComDataPacketBalanca.setStartString(caractere(parametroPeriferico.CaracterInicio));
        ComDataPacketBalanca.setStopString(caractere(parametroPeriferico.CaracterFim));
        ComDataPacketBalanca.setComPort(&ComPortBalanca);

        lblMensagem->clear();
        Estorno = false;
        confirmaHabilitado(false);
        chkPesagemAuto->setEnabled(false);
        edtTara->setEnabled(false);
        // The scale is opened only on terminals that have a serial port. Communication type "I"
        // uses the socket; any other value uses the COM port.
        if (parametroPeriferico.TerminalSemPortaSerial == 0) {
            if (parametroPeriferico.balancaComunicacao == QLatin1String("I"))
                AbreBalanca(&ssClientBalanca, parametroPeriferico);
            else
                AbreBalanca(&ComPortBalanca, parametroPeriferico);
        }
        // Reader type "L" starts in manual mode. aplicaManual then closes or opens the serial
        // reader to match, and abreLeitor does nothing for reader types other than "S" or when the
        // reader is already connected.
        chkManual->setChecked(parametroPeriferico.TipoLeitor == QLatin1String("L"));
        aplicaManual();
        abreLeitor();
        F_QuarteioImpressora->setPorta(ArquivoPortaImpressao::leValor(ArquivoPortaImpressao::caminhoPortImpressoraIni(),
                                                                      objectName(), QStringLiteral("PORTIMPRESSORA"),
                                                                      F_QuarteioImpressora->porta()));
        // ReiniciaPesagem hides the "Pesagem Desativada" banner, so the closed state is set again
        // after it and the banner is shown.
        ReiniciaPesagem();
        nomeTerminal = ObtemNomeTerminal();

        // Closed: nothing is read until F1.
        btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green;"));
        leitura.Nova_Pesagem = leitura.Pesando = false;
        edtPecas->setEnabled(false);
        lblPesagemDesativada->show();
        edtProduto->clear();
        lblDescricaoProduto->clear();
        edtProduto->setReadOnly(true);
        // With the Prix protocol each weight is requested by a command, so automatic weighing is
        // switched off and its box disabled.
        const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
        if (prix)
            chkPesagemAuto->setChecked(false);
        chkPesagemAuto->setEnabled(!prix);
    });
}

void TF_PesagemDesossaRetorno::closeEvent(QCloseEvent *event)
{
    leitura.Pesando = false;
    // The serial scale is closed only when it was opened, but the socket and reader are closed in
    // every case; saving the printer port cannot stop the window from closing.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        FechaDispositivo(&ComPortBalanca);
    FechaDispositivo(&ssClientBalanca);
    fechaLeitor();
    ErrorGuard::guard([this] {
        ArquivoPortaImpressao::gravaValor(ArquivoPortaImpressao::caminhoPortImpressoraIni(), objectName(),
                                          QStringLiteral("PORTIMPRESSORA"), F_QuarteioImpressora->porta());
    });
    TF_Single_Form5::closeEvent(event);
}

void TF_PesagemDesossaRetorno::confirmaHabilitado(bool on)
{
    btnConfirma->setEnabled(on);
    // The LED next to Confirma mirrors the button's enabled state: green when enabled, dark grey
    // when not.
    LedConfirma->setStyleSheet(on ? QStringLiteral("background: #00e000; border-radius: 14px;")
                                  : QStringLiteral("background: #404040; border-radius: 14px;"));
}

void TF_PesagemDesossaRetorno::Atualiza_Grids()
{
    // Reloads the returns of the current order, which ValidaProduto may have switched, and
    // refreshes the grid model.
    retorno.AbreRetornos(idOrdemProducao);
    modelo->refresh();
    static const QStringList visiveis = {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_VALIDADE"),
                                         QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    // Column names are compared in upper case, so only the six listed fields stay visible whatever
    // case the query returns.
    for (int c = 0; c < modelo->columnCount(); ++c)
        DBGrid->setColumnHidden(c, !visiveis.contains(modelo->fieldName(c).toUpper()));
    DBGrid->resizeColumnsToContents();
}

void TF_PesagemDesossaRetorno::ReiniciaPesagem(bool limpaMensagem)
{
    Atualiza_Grids();
    // Closing Q_DadosEtiqueta drops the data of the last label read, so a new label must be read
    // before the next weighing.
    retorno.Q_DadosEtiqueta.close();
    AjustaSeparadoresDecimais();
    leitura.Pesando = leitura.Nova_Pesagem = false;
    lblPesagemDesativada->hide();
    lblPesoBruto->setText(QStringLiteral("0.000"));
    lblTara->setText(QStringLiteral("0.000"));
    lblLiquido->setText(QStringLiteral("0.000"));
    // With Prix, Confirma stays enabled and "Aguardando Pesagem..." is shown, because pressing
    // Confirma is what asks the scale for a weight.
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    confirmaHabilitado(prix);
    lblAguardandoPesagem->setVisible(prix);
    // limpaMensagem false keeps the success line that btnConfirmaClick has just written.
    if (limpaMensagem)
        lblMensagem->clear();
    edtProduto->setFocus();
}

void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isEnabled())
        return;
    // Every F1 press, opening or closing, enables the tare, re-enables automatic weighing unless
    // Prix is in use, and clears the label and product fields.
    chkPesagemAuto->setEnabled(parametroPeriferico.protocoloBalancaPrix != 1);
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtProduto->clear();
    if (pesagemAberta()) {
        btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green;"));
        leitura.Nova_Pesagem = leitura.Pesando = false;
        edtPecas->setEnabled(false);
        lblPesagemDesativada->show();
        lblPesoBruto->setText(QStringLiteral("0.000"));
        lblLiquido->setText(QStringLiteral("0.000"));
        lblDescricaoProduto->clear();
        edtProduto->setReadOnly(true);
    } else {
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red;"));
        leitura.Nova_Pesagem = true;
        leitura.Pesando = false;
        lblPesagemDesativada->hide();
        edtPecas->setEnabled(true);
        // Opening prefills the order's product and validates it at once, which can switch
        // idOrdemProducao to another order that weighed the same product.
        edtProduto->setText(m_estacao.estacao().codigoProdutoOrdem);
        ValidaProduto();
        edtProduto->setReadOnly(false);
    }
    // The manual field's read-only state depends on pesagemAberta, so it is recomputed after every
    // toggle.
    aplicaManual();
}

void TF_PesagemDesossaRetorno::aplicaManual()
{
    // In manual mode typing is allowed only while a session is open, and the serial reader is
    // closed so that scanned codes do not mix with typed ones.
    if (chkManual->isChecked()) {
        edtManualID->setReadOnly(!pesagemAberta());
        edtManualID->clear();
        fechaLeitor();
    } else {
        edtManualID->setReadOnly(true);
        abreLeitor();
    }
    // The background shows whether the field can be typed in: button colour when read-only, white
    // when editable.
    edtManualID->setStyleSheet(edtManualID->isReadOnly()
                                   ? QStringLiteral("QLineEdit { color: navy; background: palette(button); }")
                                   : QStringLiteral("QLineEdit { color: navy; background: white; }"));
    edtManualID->setFocus();
}

void TF_PesagemDesossaRetorno::abreLeitor()
{
    // Only reader type "S" uses a serial port. The buffers are flushed right after a successful
    // open so that stale bytes are not read as a label.
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && !ComPortLeitor.conectado()
        && AbrePortaLeitor(&ComPortLeitor, &ComDataPacketLeitor, parametroPeriferico))
        ComPortLeitor.limpaBuffers();
}

void TF_PesagemDesossaRetorno::fechaLeitor()
{
    if (ComPortLeitor.conectado())
        FechaDispositivo(&ComPortLeitor);
}

void TF_PesagemDesossaRetorno::ValidaProduto()
{
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty()) {
        lblDescricaoProduto->clear();
        return;
    }
    // Looks up the product among the deboning weighings of the station's PCP table. ORDER BY
    // (o.id_ordem_producao = :id) DESC puts the current order first: if order 10 is current but
    // only order 8 weighed product X, row 8 is returned and becomes idOrdemProducao.
    Query q(QStringLiteral(
        "SELECT /*PRG #4918*/ pr.codigo_produto, pr.descricao, o.id_ordem_producao\n"
        "  FROM norda_pec.pesagem_desossa p\n"
        "  JOIN norda_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto\n"
        "  JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao\n"
        " WHERE o.id_tabela_pcp = :id_tabela_pcp AND pr.codigo_produto = :codigo_produto\n"
        " ORDER BY (o.id_ordem_producao = :id_ordem_producao) DESC LIMIT 1"));
    q.setParam(QStringLiteral("id_tabela_pcp"), m_estacao.estacao().idTabelaPcp);
    q.setParam(QStringLiteral("codigo_produto"), codigo);
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.open();
    if (q.isEmpty()) {
        lblDescricaoProduto->clear();
        MostraMensagemPadrao(tr("Produto não Localizado!"), 24, true);
        return;
    }
    lblDescricaoProduto->setText(q.asString(QStringLiteral("DESCRICAO")));
    // The return belongs to the order that weighed the product.
    idOrdemProducao = q.asInteger(QStringLiteral("ID_ORDEM_PRODUCAO"));
    Atualiza_Grids();
}

void TF_PesagemDesossaRetorno::LeitorPacote(const QString &texto)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return;
    // descartaNulos is on while the label is processed. The buffers are cleared afterwards, so
    // bytes that arrived during processing are dropped instead of being read as a second label.
    ComPortLeitor.descartaNulos = true;
    edtManualID->setText(codigo);
    ProcessaEtiqueta();
    ComPortLeitor.limpaBuffers();
    ComDataPacketLeitor.limpaBuffer();
    ComPortLeitor.descartaNulos = false;
}

void TF_PesagemDesossaRetorno::ProcessaEtiqueta()
{
    QString t = edtManualID->text().trimmed();
    if (t.isEmpty())
        return;
    // A new label: the last success message gives way.
    lblMensagem->clear();
    // Only typed codes are completed by RetornoMateriaPrima::CompletaEtiqueta, and the completed
    // code is written back so the operator sees what was checked.
    if (chkManual->isChecked()) {
        t = RetornoMateriaPrima::CompletaEtiqueta(t);
        edtManualID->setText(t);
    }
    CodBarra = t;
    // Scale readings are refused while the label is being checked; Pesando is set back to true
    // only when the label is accepted.
    leitura.Pesando = false;
    const QString recusa = retorno.ValidaEtiquetaRetorno(t, idOrdemProducao);
    // A refused label clears the label's dates and weight and resets the weighing, so no weight
    // stays linked to it.
    if (!recusa.isEmpty()) {
        MostraMensagemPadrao(recusa, 24, true);
        lblDataProducao->clear();
        lblDataValidade->clear();
        lblPesoEtiqueta->clear();
        ReiniciaPesagem();
        edtManualID->setFocus();
        return;
    }
    const Query &d = retorno.Q_DadosEtiqueta;
    lblDataProducao->setText(d.asDateTime(QStringLiteral("DATA_PRODUCAO")).toString(QStringLiteral("dd/MM/yyyy")));
    lblDataValidade->setText(d.asDateTime(QStringLiteral("DATA_VALIDADE")).toString(QStringLiteral("dd/MM/yyyy")));
    lblPesoEtiqueta->setText(d.asWeight(QStringLiteral("PESO_DESOSSA")).toString());
    leitura.Pesando = true;
}

void TF_PesagemDesossaRetorno::recebePacote(const QString &texto, bool serial)
{
    // Only the newest packet is kept: a packet not yet read is overwritten by the next one, so
    // bursts from the scale collapse into a single reading.
    m_pendente = std::make_pair(texto, serial);
    agendaLeitura();
}

void TF_PesagemDesossaRetorno::agendaLeitura()
{
    // At most one timer is pending at a time. Its delay is TempoEspera milliseconds, and a
    // negative setting counts as 0.
    if (m_agendado)
        return;
    m_agendado = true;
    QTimer::singleShot(std::max(0, parametroPeriferico.TempoEspera), this, [this] {
        m_agendado = false;
        ErrorGuard::guard([this] { lePendente(); });
    });
}

void TF_PesagemDesossaRetorno::lePendente()
{
    // A confirmation's message runs the event loop: a packet arriving meanwhile waits
    // for the end of this one instead of being read inside it.
    if (m_lendo || !m_pendente)
        return;
    m_lendo = true;
    // The destructor runs on every way out, exceptions included: it clears m_lendo and starts a
    // new timer if a packet came in while this one was being read.
    struct Fim
    {
        TF_PesagemDesossaRetorno *f;
        ~Fim()
        {
            f->m_lendo = false;
            if (f->m_pendente)
                f->agendaLeitura();
        }
    } fim{this};
    const auto [texto, serial] = *m_pendente;
    // The slot is emptied before reading, so a packet that arrives during LeituraGenerica is seen
    // as new and not lost.
    m_pendente.reset();
    AjustaSeparadoresDecimais();
    LeituraGenerica(texto);
    // With Prix, a serial packet is the scale's reply to the read command, so it goes straight to
    // saving with doPacote set.
    if (serial && parametroPeriferico.protocoloBalancaPrix == 1)
        btnConfirmaClick(true);
}

void TF_PesagemDesossaRetorno::LeituraGenerica(const QString &texto)
{
    // Packets are ignored until a label has been accepted and while a reversal is running.
    if (!leitura.Pesando || Estorno)
        return;
    try {
        const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
        const LeituraRetorno::Resultado r =
            leitura.LeituraGenerica(objBalanca, texto, tara(), prix, chkPesagemAuto->isChecked());
        if (!r.mostra)
            return;
        lblPesoBruto->setText(r.bruto.toString());
        // The tare is shown with a minus sign, as a deduction from the gross weight.
        lblTara->setText(QStringLiteral("-") + r.tara.toString());
        lblLiquido->setText(r.liquido.toString());
        confirmaHabilitado(r.habilitaConfirma);
        // The reading itself can ask for confirmation, for example with automatic weighing on, and
        // that saves the return without any key being pressed.
        if (r.confirma)
            btnConfirmaClick();
    } catch (const std::exception &e) {
        MostraMensagemPadrao(tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what()), 20, true);
    }
}

void TF_PesagemDesossaRetorno::btnConfirmaClick(bool doPacote)
{
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    // With Prix, a click by the operator only sends the read command; the scale's reply comes back
    // through lePendente, which calls this again with doPacote true to do the save.
    if (prix && !doPacote) {
        if (!pesagemAberta()) {
            MostraMensagemPadrao(tr("É Necessário abrir a pesagem! "), 27, true);
            return;
        }
        leitura.Nova_Pesagem = leitura.Pesando = true;
        EnviaComandoLeitura(&ComDataPacketBalanca, parametroPeriferico);
        return;
    }
    if (prix)
        lblAguardandoPesagem->hide();
    // The non-Prix path and the Prix reply both stop here when Confirma is disabled or a reversal
    // is running.
    if (!btnConfirma->isEnabled() || Estorno)
        return;

    RetornoMateriaPrima::Entrada e;
    e.idOrdemProducao = idOrdemProducao;
    e.idLinhaProducao = m_estacao.estacao().idLinhaProducao;
    e.pesoLiquido = leitura.PesoLiquidoRetorno;
    e.tara = tara();
    e.pecas = edtPecas->value();
    e.nomeTerminal = nomeTerminal;
    bool erroEtiqueta = false;
    bool gravou = false;
    // ValidaEntrada can flag the label itself as the problem; the label field is then cleared
    // below so a new one is read.
    const QString recusa = RetornoMateriaPrima::ValidaEntrada(e, edtManualID->text(), edtProduto->text(), &erroEtiqueta);
    if (!recusa.isEmpty()) {
        MostraMensagemPadrao(recusa, 24, true);
    } else {
        try {
            const RetornoMateriaPrima::Gravado g = retorno.Grava(e);
            gravou = true;
            // Printed only now: the unit is committed.
            imprime(g);
            lblMensagem->setText(tr("Etiqueta : ") + edtManualID->text() + tr(". Peso Liquido: ")
                                 + e.pesoLiquido.toString(2) + tr(", Gravada com Sucesso"));
        } catch (const ModuleError &erro) {
            erroEtiqueta = true;
            MostraMensagemPadrao(erro.message(), 24, true);
        } catch (const std::exception &erro) {
            MostraMensagemPadrao(QString::fromUtf8(erro.what()), 12, true);
        }
    }
    // After any attempt, Confirma stays enabled only under Prix, where it is the button that asks
    // for the next weight.
    confirmaHabilitado(prix);
    leitura.Nova_Pesagem = false;
    if (gravou)
        TocadorSom::tocar(QString());
    if (erroEtiqueta || chkManual->isChecked()) {
        edtManualID->clear();
        edtManualID->setFocus();
    }
    // After a save the success line is kept; it stays until ProcessaEtiqueta clears it for the
    // next label.
    ReiniciaPesagem(!gravou);
    leitura.Pesando = false;
}

void TF_PesagemDesossaRetorno::imprime(const RetornoMateriaPrima::Gravado &g)
{
    const Query &d = retorno.Q_DadosEtiqueta;
    // The label is filled from the data of the label just read, plus the box number and stock unit
    // that Grava returned.
    TEtiqueta etq = etiquetaRetorno(d);
    // The front label is printed only when the product's IMPRIMIR_ETIQUETA_PRODUCAO is 1.
    etq.imprimeTesteira = d.asInteger(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")) == 1;
    etq.numeroCaixa = g.numeroCaixa;
    etq.idLoteEntrada = g.idLoteEntrada;
    etq.pesoLiquido = leitura.PesoLiquidoRetorno;
    etq.qtdPC = edtPecas->value();
    etq.codigoEmpresa = m_estacao.estacao().codigoEmpresa;
    TGeraEtiquetaTesteira::CriarEtq(etq);
}

// Fills the fields that both the first print and the second copy use, from whichever query is
// passed in; the language falls back to ID_IDIOMA_PCP when ID_IDIOMA is null.
TEtiqueta TF_PesagemDesossaRetorno::etiquetaRetorno(const Query &q) const
{
    TEtiqueta etq;
    etq.nomeTerminal = nomeTerminal;
    etq.qtdEtiquetas = 1;
    etq.portaImpressora = F_QuarteioImpressora->porta().trimmed();
    etq.idLayoutImpressao = q.asFloat(QStringLiteral("ID_LAYOUT_EXP"));
    etq.idIdioma = q.isNull(QStringLiteral("ID_IDIOMA")) ? q.value(QStringLiteral("ID_IDIOMA_PCP"))
                                                         : q.value(QStringLiteral("ID_IDIOMA"));
    etq.codigoProduto = q.asString(QStringLiteral("CODIGO_PRODUTO"));
    etq.sequencialProduto = q.asFloat(QStringLiteral("SEQUENCIAL_PRODUTO"));
    etq.dataProducao = q.asDateTime(QStringLiteral("DATA_PRODUCAO"));
    etq.dataValidade = q.asDateTime(QStringLiteral("DATA_VALIDADE"));
    return etq;
}

void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    if (!btnEstorno->isEnabled())
        return;
    if (retorno.Q_PesagemRetorno.isEmpty()) {
        MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // The reversal dialog runs with the session closed, so no scale packet or reader code is
    // processed while it is open.
    comPesagemFechada([this] {
        TF_PesagemDesossaRetornoEstorno dialogo(*this, this);
        dialogo.exec();
    });
}

// Runs a step with the reader and the session closed. On the way out, even if the step throws,
// Limpeza reopens the reader, clears Estorno, resets the weighing and reopens the session if it
// was open.
void TF_PesagemDesossaRetorno::comPesagemFechada(const std::function<void()> &passo)
{
    fechaLeitor();
    const bool aberta = pesagemAberta();
    if (aberta)
        btnAbrirPesagemClick();
    struct Limpeza
    {
        TF_PesagemDesossaRetorno *f;
        bool reabre;
        ~Limpeza()
        {
            f->abreLeitor();
            f->Estorno = false;
            ErrorGuard::guard([this] {
                f->ReiniciaPesagem();
                // Reopening goes through btnAbrirPesagemClick, so the product is prefilled again
                // and may again switch idOrdemProducao.
                if (reabre)
                    f->btnAbrirPesagemClick();
            });
        }
    } limpeza{this, aberta};
    passo();
}

void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick()
{
    // F10 reaches this method even when the button is hidden, so visibility is what allows or
    // blocks the second copy.
    if (!btnSegundaViaGarrao->isVisible())
        return;
    Query &q = retorno.Q_PesagemRetorno;
    if (q.isEmpty()) {
        MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // The selected return: the grid's current row, the newest when none is chosen.
    const QModelIndex atual = DBGrid->currentIndex();
    q.setRecNo(atual.isValid() && atual.row() < q.recordCount() ? atual.row() : 0);
    // The unit is captured before the dialogs open, because Atualiza_Grids reloads the query and
    // loses the cursor position.
    const QVariant unidade = q.value(QStringLiteral("ID_LOTE_ENTRADA"));
    comPesagemFechada([&] {
        TF_VerificaSenha senha(this);
        senha.exec();
        if (!senha.Conectou)
            return;
        // Permission is checked for the user who has just entered a password in TF_VerificaSenha,
        // not for the user logged into the session.
        if (!RetornoMateriaPrima::PermiteSegundaVia(TCheckConnection::nomeUsuario(senha.Usuario->text()))) {
            MostraMensagemPadrao(tr("Usuário sem permissão para emitir segunda via de etiqueta! "
                                    "Verifique as permissões no cadastro de funcionário!"),
                                 27, true);
            return;
        }
        TF_Impressao2Via via(this);
        via.idLoteEntrada = unidade;
        if (via.exec() != QDialog::Accepted)
            return;
        // Another station may have reversed the return while the dialogs were open.
        Atualiza_Grids();
        // The search leaves the query positioned on the matching return, which is the record
        // imprimeSegundaVia reads.
        for (q.first(); !q.eof(); q.next())
            if (q.value(QStringLiteral("ID_LOTE_ENTRADA")) == unidade) {
                imprimeSegundaVia(via.motivo());
                return;
            }
        MostraMensagemPadrao(tr("Este retorno foi estornado enquanto a segunda via era solicitada! "
                                "Nenhuma etiqueta foi impressa."),
                             24, true);
    });
}

void TF_PesagemDesossaRetorno::imprimeSegundaVia(const QVariant &idMotivo)
{
    // Reads the current record of Q_PesagemRetorno, so the caller must first position it on the
    // return to reprint.
    const Query &q = retorno.Q_PesagemRetorno;
    TEtiqueta etq = etiquetaRetorno(q);
    // Asked for by a person with the right and a reason: always printed.
    etq.imprimeTesteira = true;
    etq.seta2ViaImpressa = true;
    etq.idMotivoSegundaVia = idMotivo;
    etq.numeroCaixa = q.asString(QStringLiteral("NUMERO_CAIXA")).trimmed();
    etq.idLoteEntrada = q.value(QStringLiteral("ID_LOTE_ENTRADA"));
    // The weight printed is the saved PESO_RETORNO, not the weight currently on the scale.
    etq.pesoLiquido = q.asWeight(QStringLiteral("PESO_RETORNO"));
    etq.qtdPC = int(q.asInteger(QStringLiteral("QUANTIDADE")));
    etq.idLinhaProducao = 0;
    etq.codigoEmpresa = codigoEmpresa;
    TGeraEtiquetaTesteira::CriarEtq(etq);
}

bool TF_PesagemDesossaRetorno::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    const auto mod = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = event->key();
    bool tratada = true;
    ErrorGuard::guard([&] {
        // Ctrl+F2 and F10 are checked first. Any other key with Shift, Ctrl or Alt goes to the
        // base class, and the plain function keys follow.
        if (mod == Qt::ControlModifier && k == Qt::Key_F2)
            btnEstornoClick();
        else if (mod == Qt::NoModifier && k == Qt::Key_F10)
            btnSegundaViaGarraoClick();
        else if (mod != Qt::NoModifier)
            tratada = false;
        else if (k == Qt::Key_F1)
            btnAbrirPesagemClick();
        else if (k == Qt::Key_F2)
            chkManual->setFocus();
        else if (k == Qt::Key_F5) {
            // F5 does nothing while Confirma is disabled, the same rule as clicking the button.
            if (btnConfirma->isEnabled())
                btnConfirmaClick();
        } else if (k == Qt::Key_F6) {
            // setChecked does not emit clicked, so aplicaManual is called directly, just as the
            // check box's click handler would.
            chkManual->setChecked(!chkManual->isChecked());
            aplicaManual();
        } else if (k == Qt::Key_F8)
            edtTara->setFocus();
        else
            tratada = false;
    });
    // Keys not handled here, including any whose handler threw inside ErrorGuard while tratada was
    // still false, go on to TF_Single_Form5's handling.
    return tratada || TF_Single_Form5::FormKeyPress(event, target);
}
