/*
 * A dialog where the operator reads or types a label to reverse, checks its details, and confirms
 * it. On first show it loads the terminal's peripheral parameters and opens the reader port when
 * the reader type is "S". It then chooses reader or manual input. Codes from the port (packets
 * ending in CR LF) and codes typed in manual mode both go through processaCodigo, which screens
 * the code and calls LeEtiquetaEstorno to look it up and fill the detail labels. A 'G' code is
 * read as a hook rack and kept in etiqueta_gancheira. Any other code fills the caller's
 * EtiquetaEstorno. OK then either marks that record confirmed or reverses the rack, and fechaPorta
 * runs from OK, Cancel, done and the destructor.
 */
#include "TF_PesagemDesossaDetalheEstorno.h"

#include "FontePixels.h"
#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TocadorSom.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// m_etiqueta is held by reference, so the caller's record must outlive the dialog;
// LeEtiquetaEstorno writes into it and OK, Cancel and done set its ConfimadoEstorno.
TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(EtiquetaEstorno &etiqueta, qlonglong idOrdemProducao,
                                                                 int versaoControleEstoque, QWidget *parent)
    : TFilter5(parent), m_etiqueta(etiqueta), m_idOrdemProducao(idOrdemProducao),
      m_versaoControleEstoque(versaoControleEstoque)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    // Stays visible only when the reader is serial; showEvent hides it otherwise, and F8 checks
    // that visibility.
    btnConfigurar = addToolButton(QStringLiteral("btnConfigurar"), tr("<F8> Configurar"), QString());
    for (QToolButton *b : {SpeedButton2, SpeedButton1, btnConfigurar}) {
        b->setFont(fontePixels(18));
        b->setMinimumHeight(48);
    }

    auto *grpEntrada = new QGroupBox(tr("Forma de Entrada"), clientArea());
    grpEntrada->setObjectName(QStringLiteral("grpFormaEntrada"));
    chkLeitor = new QRadioButton(tr("Leitor"), grpEntrada);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual = new QRadioButton(tr("Manual"), grpEntrada);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    // A 24x24 label used as a round lamp: showEvent paints it green when ComPort3 is connected and
    // red otherwise.
    ComLed3 = new QLabel(grpEntrada);
    ComLed3->setObjectName(QStringLiteral("ComLed3"));
    ComLed3->setFixedSize(24, 24);
    auto *linhaEntrada = new QHBoxLayout(grpEntrada);
    for (QRadioButton *r : {chkLeitor, chkManual}) {
        r->setFont(fontePixels(20));
        // The caption turns red while the button has the focus.
        r->setStyleSheet(QStringLiteral("QRadioButton:focus { color: red; } QRadioButton::indicator { width: 26px; height: 26px; }"));
        linhaEntrada->addWidget(r);
    }
    linhaEntrada->addStretch();
    linhaEntrada->addWidget(ComLed3);

    auto *rotuloEtiqueta = new QLabel(tr("Etiqueta"), clientArea());
    rotuloEtiqueta->setFont(fontePixels(20));
    edtEtiqueta = new QLineEdit(clientArea());
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    edtEtiqueta->setFont(fontePixels(28));
    edtEtiqueta->setMinimumHeight(48);
    auto *linhaEtiqueta = new QHBoxLayout;
    linhaEtiqueta->addWidget(rotuloEtiqueta);
    linhaEtiqueta->addWidget(edtEtiqueta, 1);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), clientArea());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    grpDetalhes->setFont(fontePixels(16));
    auto *form = new QFormLayout(grpDetalhes);
    // Each campo is both the value label's object name and its key in detalhe, which is the name
    // mostra is called with; the captions are marked with QT_TR_NOOP and translated by tr in the
    // loop.
    const struct { const char *campo, *rotulo; } campos[] = {
        {"PRODUTO", QT_TR_NOOP("Produto")},
        {"LOTE", QT_TR_NOOP("Lote")},
        {"DATA_PRODUCAO", QT_TR_NOOP("Data de Produção")},
        {"QUANTIDADE", QT_TR_NOOP("Quantidade")},
        {"NUMERO_SERIE", QT_TR_NOOP("Número de Série")},
        {"PESO_BRUTO", QT_TR_NOOP("Peso Bruto")},
        {"TARA", QT_TR_NOOP("Tara")},
        {"PESO_LIQUIDO", QT_TR_NOOP("Peso Líquido")},
        {"USUARIO", QT_TR_NOOP("Usuário")},
        {"ETIQUETA", QT_TR_NOOP("Etiqueta")},
    };
    for (const auto &c : campos) {
        auto *rotulo = new QLabel(tr(c.rotulo), grpDetalhes);
        rotulo->setFont(fontePixels(18, false));
        auto *valor = new QLabel(grpDetalhes);
        valor->setObjectName(QString::fromLatin1(c.campo));
        valor->setFont(fontePixels(22));
        // Only the net weight value is drawn in red.
        if (qstrcmp(c.campo, "PESO_LIQUIDO") == 0)
            valor->setStyleSheet(QStringLiteral("color: #c00000;"));
        form->addRow(rotulo, valor);
        detalhe.insert(QString::fromLatin1(c.campo), valor);
    }

    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(grpEntrada);
    v->addLayout(linhaEtiqueta);
    v->addWidget(grpDetalhes, 1);
    resize(820, 620);

    connect(chkLeitor, &QRadioButton::clicked, this, [this] { selecionaEntrada(true); });
    connect(chkManual, &QRadioButton::clicked, this, [this] { selecionaEntrada(false); });
    onClick(btnConfigurar, [this] { configuraPorta(); });
    // In manual mode a code is taken when the field loses focus, and only if it is not blank; in
    // reader mode the field is read-only and codes come from the port.
    setOnExit(edtEtiqueta, [this] {
        if (chkManual->isChecked() && !edtEtiqueta->text().trimmed().isEmpty())
            processaCodigo(edtEtiqueta->text());
    });
    // The packet splitter cuts the serial stream at CR LF and emits each complete packet as
    // pacote; each one is processed inside ErrorGuard::guard, as the F5 and F4 handlers are.
    ComDataPacket1.setStopString(QStringLiteral("\r\n"));
    ComDataPacket1.setComPort(&ComPort3);
    connect(&ComDataPacket1, &TComDataPacket::pacote, this,
            [this](const QString &texto) { ErrorGuard::guard([&] { processaCodigo(texto); }); });
}

TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno()
{
    fechaPorta();
}

void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // The setup runs on the first show only, so showing the dialog again keeps the port and the
    // chosen input mode.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ErrorGuard::guard([this] {
        parametroPeriferico = CarregaParametrosPerifericoPadrao(EmpresaAtual().toInt(), ObtemNomeTerminal());
        const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S");
        setToolButtonVisible(btnConfigurar, serial);
        // Buffers are cleared only when the port opened and PortaDisponivel agrees; a failure
        // while clearing is swallowed so the dialog still comes up.
        if (serial && AbrePortaLeitor(&ComPort3, &ComDataPacket1, parametroPeriferico)
            && PortaDisponivel(ComPort3.porta())) {
            try {
                ComPort3.limpaBuffers();
            } catch (...) {
            }
        }
        ComLed3->setStyleSheet(ComPort3.conectado() ? QStringLiteral("background: #00c000; border-radius: 12px;")
                                                    : QStringLiteral("background: #c00000; border-radius: 12px;"));
        // Without a serial reader the reader option is disabled and manual input is preselected
        // and focused.
        chkLeitor->setEnabled(serial);
        (serial ? chkLeitor : chkManual)->setChecked(true);
        selecionaEntrada(serial);
        LimpaDetalhesEstorno();
    });
}

// Reader mode makes the field read-only with a button-coloured background, and manual mode makes
// it white and focused. Both modes clear the details and disable OK, so switching mode drops a
// label already read.
void TF_PesagemDesossaDetalheEstorno::selecionaEntrada(bool leitor)
{
    edtEtiqueta->setReadOnly(leitor);
    edtEtiqueta->setStyleSheet(leitor ? QStringLiteral("background: palette(button);")
                                      : QStringLiteral("background: white;"));
    LimpaDetalhesEstorno();
    if (!leitor)
        edtEtiqueta->setFocus();
}

// OK stays disabled until a successful read enables it again, which is what SpeedButton2Click
// checks before confirming.
void TF_PesagemDesossaDetalheEstorno::LimpaDetalhesEstorno()
{
    for (QLabel *l : std::as_const(detalhe))
        l->clear();
    SpeedButton2->setEnabled(false);
}

void TF_PesagemDesossaDetalheEstorno::mostra(const QString &campo, const QString &valor)
{
    // A field name missing from detalhe gives nullptr and is ignored.
    if (QLabel *l = detalhe.value(campo))
        l->setText(valor);
}

// Plays the error sound and shows the message. It drops the input and leaves OK disabled, so a
// refused code cannot be confirmed.
void TF_PesagemDesossaDetalheEstorno::recusa(const QString &texto)
{
    TocadorSom::SomErro();
    MostraMensagem(texto, 27);
    DadosEntrada.clear();
    SpeedButton2->setEnabled(false);
}

// The layout is chosen by the code's length (campo_chave is bound to codigo.size()), and the
// max(CASE ...) pivots the layout's item rows into one row. Positions are 1-based. Example: a
// 30-character code with posicao_numero 10 and digitos_numero 8 yields characters 10 to 17. When
// imprime_empresa is 1 and a CODIGO_FABRICA item exists, the plant digits are appended and the
// expected length grows by their count.
std::optional<QString> TF_PesagemDesossaDetalheEstorno::NumeroCaixaDoCodigo(const QString &codigo)
{
    Query q(QStringLiteral(
        "SELECT /*PRG# 4903*/\n"
        "       max(CASE WHEN i.coluna_relacionada = 'NUMERO_CAIXA' THEN i.posicao END) AS posicao_numero,\n"
        "       max(CASE WHEN i.coluna_relacionada = 'NUMERO_CAIXA' THEN i.qtd_digitos END) AS digitos_numero,\n"
        "       max(CASE WHEN i.coluna_relacionada = 'CODIGO_FABRICA' THEN i.posicao END) AS posicao_fabrica,\n"
        "       max(CASE WHEN i.coluna_relacionada = 'CODIGO_FABRICA' THEN i.qtd_digitos END) AS digitos_fabrica,\n"
        "       (SELECT imprime_empresa FROM norda_pcp.parametro_numero_etiqueta\n"
        "         WHERE codigo_empresa = :codigo_empresa) AS imprime_empresa\n"
        "  FROM norda_pcp.item_parametro_codigo_barras i\n"
        "  JOIN norda_pcp.parametro_codigo_barras p ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras\n"
        " WHERE p.campo_chave = :campo_chave"));
    q.setParam(QStringLiteral("campo_chave"), codigo.size());
    q.setParam(QStringLiteral("codigo_empresa"), EmpresaAtual());
    q.open();
    // No layout row for this length, or no NUMERO_CAIXA item in it.
    if (q.isEmpty() || q.isNull(QStringLiteral("POSICAO_NUMERO")))
        return std::nullopt;
    const int digitos = int(q.asInteger(QStringLiteral("DIGITOS_NUMERO")));
    QString numero = codigo.mid(int(q.asInteger(QStringLiteral("POSICAO_NUMERO"))) - 1, digitos);
    int esperado = digitos;
    if (q.asInteger(QStringLiteral("IMPRIME_EMPRESA")) == 1 && !q.isNull(QStringLiteral("POSICAO_FABRICA"))) {
        const int fabrica = int(q.asInteger(QStringLiteral("DIGITOS_FABRICA")));
        numero += codigo.mid(int(q.asInteger(QStringLiteral("POSICAO_FABRICA"))) - 1, fabrica);
        esperado += fabrica;
    }
    // mid returns fewer characters when it runs past the end, so a code too short for its layout
    // gives an empty string rather than a partial number.
    return numero.size() < esperado ? QString() : numero;
}

// Accepted codes are a 16-character 'R' code, any 'G' code, or a code whose length has a barcode
// layout; anything else is dropped without a message. A code whose layout exists but which is too
// short still passes here and is dropped silently later by LeEtiquetaEstorno.
void TF_PesagemDesossaDetalheEstorno::processaCodigo(const QString &codigo)
{
    LimpaDetalhesEstorno();
    DadosEntrada = codigo.trimmed();
    if (DadosEntrada.isEmpty())
        return;
    // A traceability label is whole at 16 characters whatever layouts exist.
    const bool rastreabilidade = DadosEntrada.startsWith(QLatin1Char('R')) && DadosEntrada.size() == 16;
    if (!rastreabilidade && !DadosEntrada.startsWith(QLatin1Char('G')) && !NumeroCaixaDoCodigo(DadosEntrada)) {
        DadosEntrada.clear();
        return;
    }
    // While a serial reader is connected, descartaNulos is set for the lookup. Afterwards both the
    // port and the packet buffers are cleared, so anything scanned meanwhile is not processed
    // afterwards, and the flag is reset.
    const bool serial = parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPort3.conectado();
    if (serial)
        ComPort3.descartaNulos = true;
    LeEtiquetaEstorno();
    if (serial) {
        ComPort3.limpaBuffers();
        ComDataPacket1.limpaBuffer();
        ComPort3.descartaNulos = false;
    }
    // The input is cleared after every code, whether it was found or not.
    DadosEntrada.clear();
}

void TF_PesagemDesossaDetalheEstorno::LeEtiquetaEstorno()
{
    // Cleared first so a rack from an earlier read cannot reach OK when this read is a single
    // label or fails.
    etiqueta_gancheira.clear();
    if (DadosEntrada.isEmpty())
        return;
    if (DadosEntrada.startsWith(QLatin1Char('G'))) {
        // The rack id is the up-to-15 characters after the 'G', trimmed; "G  12345" gives "12345".
        const QString rack = DadosEntrada.mid(1, 15).trimmed();
        // Only lots not yet shipped are joined, and gross is net plus tare per lot. Because of the
        // LEFT JOIN, a rack with no such lots still returns one row with count 0 and zero weights.
        // No row means the rack does not exist.
        Query q(QStringLiteral(
            "SELECT /*PRG #4904*/ p.codigo_produto, p.descricao, g.data_criacao,\n"
            "       count(l.id_lote_entrada) AS quantidade, coalesce(sum(l.peso + coalesce(l.tara_total, 0)), 0) AS bruto,\n"
            "       coalesce(sum(l.tara_total), 0) AS tara, coalesce(sum(l.peso), 0) AS liquido\n"
            "  FROM norda_pcp.gancheira g\n"
            "  LEFT JOIN norda_ven.produto p ON p.sequencial_produto = g.sequencial_produto\n"
            "  LEFT JOIN norda_pcp.lote_entrada l ON l.id_gancheira = g.id_gancheira AND coalesce(l.expedido, 0) = 0\n"
            " WHERE g.id_gancheira = :etiqueta_gancheira\n"
            " GROUP BY p.codigo_produto, p.descricao, g.data_criacao"));
        q.setParam(QStringLiteral("etiqueta_gancheira"), rack);
        q.open();
        if (q.isEmpty()) {
            recusa(tr("Etiqueta não Encontrada !"));
            return;
        }
        mostra(QStringLiteral("PRODUTO"), q.asString(QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ")
                                              + q.asString(QStringLiteral("DESCRICAO")));
        mostra(QStringLiteral("DATA_PRODUCAO"), q.asDateTime(QStringLiteral("DATA_CRIACAO")).toString(QStringLiteral("dd/MM/yyyy")));
        // Zero-padded to four digits: 7 shows as "0007".
        mostra(QStringLiteral("QUANTIDADE"), QStringLiteral("%1").arg(q.asInteger(QStringLiteral("QUANTIDADE")), 4, 10, QLatin1Char('0')));
        mostra(QStringLiteral("PESO_BRUTO"), q.asWeight(QStringLiteral("BRUTO")).toString());
        mostra(QStringLiteral("TARA"), q.asWeight(QStringLiteral("TARA")).toString());
        mostra(QStringLiteral("PESO_LIQUIDO"), q.asWeight(QStringLiteral("LIQUIDO")).toString());
        mostra(QStringLiteral("USUARIO"), UsuarioBanco());
        mostra(QStringLiteral("ETIQUETA"), DadosEntrada);
        // A rack shows no lot or serial number; remembering its id is what makes OK reverse the
        // rack rather than confirm a single label.
        SpeedButton2->setEnabled(true);
        etiqueta_gancheira = rack;
        return;
    }
    // 'R' codes are looked up whole as type "R". Other codes are cut to their label number and
    // looked up as type "C".
    QString tipo = QStringLiteral("R");
    QString numero = DadosEntrada;
    if (!DadosEntrada.startsWith(QLatin1Char('R'))) {
        const std::optional<QString> cortado = NumeroCaixaDoCodigo(DadosEntrada);
        // Missing or empty number: returns with no message and OK left disabled.
        if (!cortado || cortado->isEmpty())
            return;
        // A stock label that sits on a rack is refused; the operator must read the rack's own
        // label.
        const QString rack = EstornoEtiquetas::GancheiraDaEtiqueta(*cortado);
        if (!rack.isEmpty()) {
            recusa(tr("A Etiqueta lida pertence à Gancheira ") + rack + QStringLiteral(".") + QStringLiteral("\r")
                   + tr("Para estornar informe a etiqueta da Gancheira!"));
            return;
        }
        tipo = QStringLiteral("C");
        numero = *cortado;
    }
    // On success LeEtiqueta has filled m_etiqueta, the caller's record shown below.
    if (!EstornoEtiquetas::LeEtiqueta(tipo, numero, m_idOrdemProducao, m_etiqueta)) {
        recusa(tr("Etiqueta não Encontrada !"));
        return;
    }
    const EtiquetaEstorno &r = m_etiqueta;
    mostra(QStringLiteral("PRODUTO"), r.codigoProduto + QStringLiteral(" - ") + r.descricaoProduto);
    mostra(QStringLiteral("LOTE"), r.numeroLote);
    mostra(QStringLiteral("DATA_PRODUCAO"), r.dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
    mostra(QStringLiteral("QUANTIDADE"), QStringLiteral("%1").arg(r.quantidade.toInt(), 4, 10, QLatin1Char('0')));
    mostra(QStringLiteral("NUMERO_SERIE"), r.numeroCaixa);
    mostra(QStringLiteral("PESO_BRUTO"), r.pesoBruto.toString());
    mostra(QStringLiteral("TARA"), r.taraTotal.toString());
    mostra(QStringLiteral("PESO_LIQUIDO"), r.peso.toString());
    mostra(QStringLiteral("USUARIO"), UsuarioBanco());
    mostra(QStringLiteral("ETIQUETA"), r.CodigoBarras);
    SpeedButton2->setEnabled(true);
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton2Click()
{
    // F5 calls this even while the button is disabled, so this check is what blocks confirming
    // without a valid read.
    if (!SpeedButton2->isEnabled())
        return;
    fechaPorta();
    if (etiqueta_gancheira.isEmpty()) {
        m_etiqueta.ConfimadoEstorno = true;
        accept();
        return;
    }
    // A non-empty return means the rack reversal failed. The message comes from desfecho.recusa
    // or, if that is empty, the default text, and the dialog stays open.
    const QString falta = EstornoEtiquetas::EstornaGancheira(etiqueta_gancheira, m_idOrdemProducao,
                                                              m_versaoControleEstoque, m_etiqueta, &desfecho);
    if (!falta.isEmpty()) {
        TocadorSom::SomErro();
        MostraMensagem(desfecho.recusa.isEmpty() ? tr("Etiqueta de Gancheira não encontrada nessa Pesagem !")
                                                 : desfecho.recusa,
                       27);
        return;
    }
    // The rack was already reversed here, so the record is left unconfirmed even though the dialog
    // is accepted.
    m_etiqueta.ConfimadoEstorno = false;
    accept();
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton1Click()
{
    fechaPorta();
    m_etiqueta.ConfimadoEstorno = false;
    reject();
}

bool TF_PesagemDesossaDetalheEstorno::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // F5, F4 and F8 are handled only without modifiers. F8 is consumed even when the configure
    // button is hidden, and every other key goes to the base form.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F5:
            ErrorGuard::guard([this] { SpeedButton2Click(); });
            return true;
        case Qt::Key_F4:
            ErrorGuard::guard([this] { SpeedButton1Click(); });
            return true;
        case Qt::Key_F8:
            if (btnConfigurar->isVisible())
                btnConfigurar->click();
            return true;
        default:
            break;
        }
    }
    return TFilter5::FormKeyPress(event, target);
}

// Every close path, including closing the window, passes here; any result other than Accepted
// clears the confirmation.
void TF_PesagemDesossaDetalheEstorno::done(int result)
{
    fechaPorta();
    if (result != Accepted)
        m_etiqueta.ConfimadoEstorno = false;
    TFilter5::done(result);
}

void TF_PesagemDesossaDetalheEstorno::fechaPorta()
{
    // Acts only on a connected serial reader; the port settings are saved to PORT.INI in the
    // temporary folder before the device is closed.
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPort3.conectado())
        return;
    GravaConfiguracaoPorta(&ComPort3, PastaTemporaria(), QStringLiteral("PORT.INI"));
    FechaDispositivo(&ComPort3);
}

// Closes the port and asks for its name, with the current one as default. Cancel or a blank answer
// keeps the old name, while a new name is stored in the port and the parameters and saved to
// PORT.INI. The port is reopened in either case, and its buffers are cleared if that succeeds.
void TF_PesagemDesossaDetalheEstorno::configuraPorta()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    ComPort3.fecha();
    bool ok = false;
    const QString porta = QInputDialog::getText(this, tr("Porta do Leitor"), tr("Porta serial do leitor:"),
                                                QLineEdit::Normal, ComPort3.porta(), &ok);
    if (ok && !porta.trimmed().isEmpty()) {
        ComPort3.setPorta(porta.trimmed());
        parametroPeriferico.PortaComunicacaoLeitor = porta.trimmed();
        GravaConfiguracaoPorta(&ComPort3, PastaTemporaria(), QStringLiteral("PORT.INI"));
    }
    if (AbrePortaLeitor(&ComPort3, &ComDataPacket1, parametroPeriferico))
        ComPort3.limpaBuffers();
}
