/*
 * Builds and runs the undo dialog for the return form it is given. The operator picks the newest
 * return of that form's order, or types or scans a label, and the matching return row is loaded
 * into Q_DadosEtiqueta and shown; OK then hands its id to EstornoRetorno::Estorna. Every lookup
 * goes through CarregaRetornos, which also enables or disables OK, so OK is enabled only while the
 * current row matched. Barcode packets come from the return form's reader packet object, and on
 * first show the serial port may be opened on it. The return form's Estorno and leitura.Pesando
 * flags are switched only for the length of the undo.
 */
#include "TF_PesagemDesossaRetornoEstorno.h"

#include "FontePixels.h"
#include "RetornoMateriaPrima.h"
#include "TF_PesagemDesossaRetorno.h"

#include "data/ErrorGuard.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno &retorno, QWidget *parent)
    : TFilter5(parent), m_retorno(retorno)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    // Both footer buttons get the same large font and height: SpeedButton2 is the OK that F5 also
    // runs, and SpeedButton1 is the cancel of F4.
    for (QToolButton *b : {SpeedButton2, SpeedButton1}) {
        b->setFont(fontePixels(18));
        b->setMinimumHeight(48);
    }

    auto *grpEntrada = new QGroupBox(tr("Forma de Entrada"), clientArea());
    rdbEntradaLeitor = new QRadioButton(tr("Leitor"), grpEntrada);
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual = new QRadioButton(tr("Manual"), grpEntrada);
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    auto *le = new QHBoxLayout(grpEntrada);
    le->addWidget(rdbEntradaLeitor);
    le->addWidget(rdbEntradaManual);
    le->addStretch();

    auto *grpEscolha = new QWidget(clientArea());
    rdbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), grpEscolha);
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), grpEscolha);
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    edtEtiqueta = new QLineEdit(grpEscolha);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    edtEtiqueta->setFont(fontePixels(28));
    edtEtiqueta->setMinimumHeight(48);
    btnPesquisar = new QToolButton(grpEscolha);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setText(QStringLiteral("OK"));
    btnPesquisar->setMinimumSize(56, 48);
    auto *ge = new QGridLayout(grpEscolha);
    ge->addWidget(rdbUltimaPesagem, 0, 0);
    ge->addWidget(rdbEtiqueta, 0, 1);
    ge->addWidget(edtEtiqueta, 1, 0, 1, 2);
    ge->addWidget(btnPesquisar, 1, 2);
    for (QRadioButton *r : {rdbEntradaLeitor, rdbEntradaManual, rdbUltimaPesagem, rdbEtiqueta}) {
        r->setFont(fontePixels(20));
        // The caption turns red while the button has the focus.
        r->setStyleSheet(QStringLiteral("QRadioButton:focus { color: red; } QRadioButton::indicator { width: 26px; height: 26px; }"));
    }

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), clientArea());
    grpDetalhes->setFont(fontePixels(16));
    auto *form = new QFormLayout(grpDetalhes);
    // Each entry pairs a member label pointer with its object name and caption. The loop creates
    // the caption and the value label and stores the value label through alvo, so adding a field
    // takes one member and one row here. QT_TR_NOOP only marks the captions; tr() in the loop
    // translates them.
    const struct { QLabel **alvo; const char *nome; const char *rotulo; } campos[] = {
        {&lblProduto, "lblProduto", QT_TR_NOOP("Produto:")},
        {&lblDataProducao, "lblDataProducao", QT_TR_NOOP("Data Produção:")},
        {&lblDataValidade, "lblDataValidade", QT_TR_NOOP("Data Validade:")},
        {&lblPecas, "lblPecas", QT_TR_NOOP("Peças Etiqueta:")},
        {&lblPeso, "lblPeso", QT_TR_NOOP("Peso Etiqueta:")},
    };
    for (const auto &c : campos) {
        auto *rotulo = new QLabel(tr(c.rotulo), grpDetalhes);
        rotulo->setFont(fontePixels(18, false));
        *c.alvo = new QLabel(grpDetalhes);
        (*c.alvo)->setObjectName(QString::fromLatin1(c.nome));
        (*c.alvo)->setFont(fontePixels(22));
        form->addRow(rotulo, *c.alvo);
    }
    auto *v = new QVBoxLayout(clientArea());
    v->addWidget(grpEntrada);
    v->addWidget(grpEscolha);
    // The details group takes the spare height (stretch 1).
    v->addWidget(grpDetalhes, 1);
    resize(820, 520);

    // Every return row of the order, newest first, with the unit it created joined in, so with no
    // label the first row is the latest return. The LEFT JOINs keep a return row whose unit or
    // product is gone, with null unit fields.
    Q_DadosEtiqueta.setSql(QStringLiteral(
        "SELECT /*PRG #4919*/ r.id_entrada_desossa_retorno, r.id_ordem_producao, r.peso_retorno, r.qtde_pecas_retorno,\n"
        "       r.id_lote_entrada_retorno, l.numero_caixa, l.peso, l.data_producao, l.data_validade, l.quantidade,\n"
        "       l.expedido, l.cancelado, left(p.codigo_produto || ' - ' || p.descricao, 250) AS descricao_produto\n"
        "  FROM norda_pec.entrada_desossa_retorno r\n"
        "  LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno\n"
        "  LEFT JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        " WHERE r.id_ordem_producao = :id_ordem_producao\n"
        " ORDER BY r.id_entrada_desossa_retorno DESC"));

    connect(rdbEntradaLeitor, &QRadioButton::clicked, this, [this] { ErrorGuard::guard([this] { selecionaEntrada(true); }); });
    connect(rdbEntradaManual, &QRadioButton::clicked, this, [this] { ErrorGuard::guard([this] { selecionaEntrada(false); }); });
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this, [this] { ErrorGuard::guard([this] { rdbUltimaPesagemClick(); }); });
    connect(rdbEtiqueta, &QRadioButton::clicked, this, [this] { ErrorGuard::guard([this] { rdbEtiquetaClick(); }); });
    onClick(btnPesquisar, [this] { ProcessaEtiqueta(); });
    // Leaving the field runs the lookup only while the field is editable, that is, in manual label
    // entry. In reader mode the text is filled by the packet handler below.
    setOnExit(edtEtiqueta, [this] {
        if (!edtEtiqueta->isReadOnly())
            ProcessaEtiqueta();
    });
    // Scans arrive through the return form's reader packet object. Empty packets, and any that
    // arrive while this dialog is hidden, are ignored. Any other packet runs the lookup, even
    // though the field is read-only in reader mode.
    connect(&m_retorno.ComDataPacketLeitor, &TComDataPacket::pacote, this, [this](const QString &texto) {
        ErrorGuard::guard([&] {
            CodBarra = texto.trimmed();
            if (CodBarra.isEmpty() || !isVisible())
                return;
            edtEtiqueta->setText(CodBarra);
            ProcessaEtiqueta();
        });
    });
}

void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // Setup runs on the first show only; later shows keep the chosen entry mode and label.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ErrorGuard::guard([this] {
        // TipoLeitor "L" disables reader entry and selects manual. Any other value selects reader
        // entry, and only "S" also opens the return form's serial reader port with that form's
        // peripheral settings.
        const bool teclado = m_retorno.parametroPeriferico.TipoLeitor == QLatin1String("L");
        rdbEntradaLeitor->setEnabled(!teclado);
        (teclado ? rdbEntradaManual : rdbEntradaLeitor)->setChecked(true);
        (teclado ? rdbEntradaManual : rdbEntradaLeitor)->setFocus();
        selecionaEntrada(!teclado);
        if (m_retorno.parametroPeriferico.TipoLeitor == QLatin1String("S"))
            AbrePortaLeitor(&m_retorno.ComPortLeitor, &m_retorno.ComDataPacketLeitor, m_retorno.parametroPeriferico);
        // CodBarra is cleared after the initial lookup made by selecionaEntrada.
        CodBarra.clear();
    });
}

// Both modes end by selecting Última Pesagem and loading the newest return. rdbUltimaPesagemClick
// makes the field read-only again, so the manual branch's setReadOnly(false) lasts only until
// then; the field becomes editable once Etiqueta is chosen.
void TF_PesagemDesossaRetornoEstorno::selecionaEntrada(bool leitor)
{
    if (leitor) {
        edtEtiqueta->clear();
        edtEtiqueta->setReadOnly(true);
        // OK starts disabled in both modes; CarregaRetornos enables it when a load finds a row.
        SpeedButton2->setEnabled(false);
        rdbUltimaPesagem->setEnabled(false);
        rdbEtiqueta->setEnabled(false);
    } else {
        edtEtiqueta->setReadOnly(false);
        SpeedButton2->setEnabled(false);
        rdbUltimaPesagem->setEnabled(true);
        rdbEtiqueta->setEnabled(true);
    }
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("QLineEdit { color: navy; background: palette(button); }"));
    btnPesquisar->setEnabled(false);
    // An empty label makes CarregaRetornos keep the first (newest) row. The field shows that row's
    // unit number, or stays empty with the not-found message when the order has no returns.
    edtEtiqueta->setText(CarregaRetornos(QString()));
}

void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    // Closing the query before mostraDetalhes blanks the detail labels, because they show only an
    // open query's current row.
    Q_DadosEtiqueta.close();
    mostraDetalhes();
    // In reader mode the field stays read-only and the search button disabled, because the label
    // arrives by scan. In manual mode the operator types it and confirms with the button or by
    // leaving the field.
    const bool leitor = rdbEntradaLeitor->isChecked();
    edtEtiqueta->setReadOnly(leitor);
    edtEtiqueta->setStyleSheet(leitor ? QStringLiteral("QLineEdit { color: navy; background: palette(button); }")
                                      : QStringLiteral("QLineEdit { color: navy; background: white; }"));
    btnPesquisar->setEnabled(!leitor);
    edtEtiqueta->setFocus();
}

void TF_PesagemDesossaRetornoEstorno::mensagem(const QString &texto)
{
    MostraMensagemPadrao(texto, 24, true);
}

QString TF_PesagemDesossaRetornoEstorno::CarregaRetornos(const QString &etiqueta)
{
    // The query is reopened on every call, so the rows are what the database holds at that moment,
    // including undos just made.
    Q_DadosEtiqueta.close();
    Q_DadosEtiqueta.setParam(QStringLiteral("id_ordem_producao"), m_retorno.idOrdemProducao);
    Q_DadosEtiqueta.open();
    bool achou = !Q_DadosEtiqueta.isEmpty();
    // With a label, the cursor walks from the first row and stops on the first NUMERO_CAIXA equal
    // to it. The break leaves that row current for the caller, which reads
    // ID_ENTRADA_DESOSSA_RETORNO from it. A label that matches no row counts as not found even
    // when the order has returns.
    if (achou && !etiqueta.isEmpty()) {
        achou = false;
        for (Q_DadosEtiqueta.first(); !Q_DadosEtiqueta.eof(); Q_DadosEtiqueta.next())
            if (Q_DadosEtiqueta.asString(QStringLiteral("NUMERO_CAIXA")) == etiqueta) {
                achou = true;
                break;
            }
    }
    // On not found the query is closed, so mostraDetalhes blanks the labels. OK is disabled and
    // the caller gets an empty string.
    if (!achou) {
        Q_DadosEtiqueta.close();
        mostraDetalhes();
        SpeedButton2->setEnabled(false);
        mensagem(EstornoRetorno::texto(EstornoRetorno::Resultado::NaoEncontrado));
        return QString();
    }
    SpeedButton2->setEnabled(true);
    mostraDetalhes();
    return Q_DadosEtiqueta.asString(QStringLiteral("NUMERO_CAIXA"));
}

void TF_PesagemDesossaRetornoEstorno::mostraDetalhes()
{
    // The eof check also covers an open query with no rows.
    const bool linha = Q_DadosEtiqueta.isOpen() && !Q_DadosEtiqueta.eof();
    auto texto = [&](const char *campo) { return linha ? Q_DadosEtiqueta.asString(QString::fromLatin1(campo)) : QString(); };
    // Dates are shown as dd/MM/yyyy, with the time part dropped.
    auto data = [&](const char *campo) {
        return linha ? Q_DadosEtiqueta.asDateTime(QString::fromLatin1(campo)).toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    lblProduto->setText(texto("DESCRICAO_PRODUTO"));
    lblDataProducao->setText(data("DATA_PRODUCAO"));
    lblDataValidade->setText(data("DATA_VALIDADE"));
    lblPecas->setText(texto("QTDE_PECAS_RETORNO"));
    lblPeso->setText(linha ? Q_DadosEtiqueta.asWeight(QStringLiteral("PESO_RETORNO")).toString() : QString());
}

void TF_PesagemDesossaRetornoEstorno::ProcessaEtiqueta()
{
    QString t = edtEtiqueta->text().trimmed();
    if (t.isEmpty())
        return;
    // Only typed labels go through CompletaEtiqueta; scanned ones are used as read. The resulting
    // text is written back, so the operator sees what was looked up.
    if (rdbEntradaManual->isChecked())
        t = RetornoMateriaPrima::CompletaEtiqueta(t);
    edtEtiqueta->setText(t);
    // The returned label is not needed here, because CarregaRetornos already updates the details,
    // OK and the message.
    CarregaRetornos(t);
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    // For the whole undo the return form has Estorno set and leitura.Pesando cleared. Fim's
    // destructor resets both when the function leaves, whether by return or by an exception thrown
    // inside the block, after the base OK handler has run.
    m_retorno.Estorno = true;
    m_retorno.leitura.Pesando = false;
    struct Fim
    {
        TF_PesagemDesossaRetornoEstorno *d;
        ~Fim()
        {
            // The return form's flags come back on every path, errors included.
            d->m_retorno.Estorno = false;
            d->m_retorno.leitura.Pesando = true;
        }
    } fim{this};
    const QString etiqueta = edtEtiqueta->text().trimmed();
    if (etiqueta.isEmpty()) {
        mensagem(tr("Operação não permitida! Etiqueta não informada!"));
    } else if (!CarregaRetornos(etiqueta).isEmpty()) {
        const auto r = EstornoRetorno::Estorna(Q_DadosEtiqueta.asInteger(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")),
                                               m_retorno.codigoEmpresa);
        mensagem(EstornoRetorno::texto(r));
        // The return form's grids are refreshed after the undo.
        m_retorno.Atualiza_Grids();
    }
    // The base OK handler runs on the empty, not-found and done paths alike, which closes the
    // dialog after every OK. An exception from Estorna skips it.
    TFilter5::SpeedButton2Click();
}

bool TF_PesagemDesossaRetornoEstorno::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // Only unmodified keys are handled here. F2 and F3 are consumed even when their radio buttons
    // are disabled (reader mode), so they never reach the base handler.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
            if (rdbUltimaPesagem->isEnabled()) {
                rdbUltimaPesagem->setChecked(true);
                ErrorGuard::guard([this] { rdbUltimaPesagemClick(); });
            }
            return true;
        case Qt::Key_F3:
            if (rdbEtiqueta->isEnabled()) {
                rdbEtiqueta->setChecked(true);
                ErrorGuard::guard([this] { rdbEtiquetaClick(); });
            }
            return true;
        // F5 runs the OK step even while the OK button is disabled. SpeedButton2Click checks the
        // label itself, so an empty or unknown label only gives a message.
        case Qt::Key_F5:
            ErrorGuard::guard([this] { SpeedButton2Click(); });
            return true;
        case Qt::Key_F4:
            ErrorGuard::guard([this] { SpeedButton1Click(); });
            return true;
        default:
            break;
        }
    }
    return TFilter5::FormKeyPress(event, target);
}
