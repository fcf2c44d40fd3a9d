/*
 * Second-copy dialog for one unit's label. exec loads the unit into Q_Etiqueta, refuses units that
 * are absent, cancelled, shipped or on an order, and fills the read-only detail labels before the
 * dialog shows. The user then types or looks up a reason code. VerificaMotivo checks it against
 * NORDA_PCP.MOTIVO_SEGUNDA_VIA on leaving the field, on Enter, after a lookup pick and on OK.
 * m_verificado holds the field text the last check accepted, which motivo() and the exit handler
 * compare against. m_cancelando, set by reject, suppresses the check while the dialog closes.
 */
#include "TF_Impressao2Via.h"

#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "forms/dialogs/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "##,###,##0.000" and "##,###,##0" with the station's separators ('.' decimal, ',' groups).
QString formata(double valor, int decimais)
{
    // QLocale::c() omits group separators by default; resetting the options brings them back, so
    // 1234.5 with 3 decimals gives "1,234.500".
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(valor, 'f', decimais);
}

bool ehCodigo(const QString &texto)
{
    // Only 1 to 15 plain digits, with no sign, point or spaces. A 15-digit value is still exact as
    // a double. "12" matches; "1.5" and "-3" do not.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    return digitos.match(texto).hasMatch();
}

} // namespace

TF_Impressao2Via::TF_Impressao2Via(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_Impressao2Via"));
    setWindowTitle(tr("Impressão Segunda Via "));

    lblMotivoEstorno = new QLabel(tr("Motivo"), clientArea());
    lblMotivoEstorno->setObjectName(QStringLiteral("lblMotivoEstorno"));
    QFont rotuloMotivo = lblMotivoEstorno->font();
    rotuloMotivo.setPointSize(14);
    rotuloMotivo.setBold(true);
    lblMotivoEstorno->setFont(rotuloMotivo);
    edtMotivo = new QLineEdit(clientArea());
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(16);
    grande.setBold(true);
    edtMotivo->setFont(grande);
    edtMotivo->setMaximumWidth(120);
    btnMotivo = new QToolButton(clientArea());
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    btnMotivo->setToolTip(tr("Pesquisa o motivo (F3)"));
    txtMotivo = new QLabel(QStringLiteral("-"), clientArea());
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    txtMotivo->setFont(grande);
    auto *linhaMotivo = new QHBoxLayout;
    linhaMotivo->addWidget(lblMotivoEstorno);
    linhaMotivo->addWidget(edtMotivo);
    linhaMotivo->addWidget(btnMotivo);
    linhaMotivo->addWidget(txtMotivo, 1);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), clientArea());
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *detalhes = new QFormLayout(grpDetalhes);
    // Each campo is both the value label's objectName and the query column; preencheDetalhes finds
    // the label by that name. QT_TR_NOOP only marks the text, and tr below translates it.
    const struct { const char *campo; const char *rotulo; } campos[] = {
        {"DESCRICAO_PRODUTO", QT_TR_NOOP("Produto")},
        {"NUMERO_LOTE", QT_TR_NOOP("Lote")},
        {"QUANTIDADE", QT_TR_NOOP("Quantidade")},
        {"PESO_BRUTO", QT_TR_NOOP("Peso Bruto")},
        {"TARA_TOTAL", QT_TR_NOOP("Tara")},
        {"PESO_LIQUIDO", QT_TR_NOOP("Peso Líquido")},
        {"USUARIO_CRIACAO", QT_TR_NOOP("Usuário")},
        {"DATA_PRODUCAO", QT_TR_NOOP("Data de Produção")},
        {"NUMERO_CAIXA", QT_TR_NOOP("Número de Série")},
    };
    for (const auto &c : campos) {
        auto *valor = new QLabel(grpDetalhes);
        valor->setObjectName(QString::fromLatin1(c.campo));
        QFont f = valor->font();
        f.setPointSize(14);
        f.setBold(true);
        valor->setFont(f);
        if (qstrcmp(c.campo, "PESO_LIQUIDO") == 0)
            valor->setStyleSheet(QStringLiteral("color: #c00000;"));
        auto *rotulo = new QLabel(tr(c.rotulo), grpDetalhes);
        QFont fr = rotulo->font();
        fr.setPointSize(12);
        rotulo->setFont(fr);
        detalhes->addRow(rotulo, valor);
    }
    auto *v = new QVBoxLayout(clientArea());
    v->addLayout(linhaMotivo);
    v->addWidget(grpDetalhes, 1);
    resize(640, 420);

    mensagem = new TF_ImpressaoEtiquetasMensagem(this);

    connect(btnMotivo, &QToolButton::clicked, this, [this] { ErrorGuard::guard([this] { btnMotivoClick(); }); });
    // Skipped while cancelling or when the text is unchanged since the last accepted check. A
    // failed check refocuses through a zero-time timer, after the focus change that triggered the
    // exit has finished.
    setOnExit(edtMotivo, [this] {
        // Leaving the dialog (Cancela, Esc) never checks the reason.
        if (m_cancelando || edtMotivo->text() == m_verificado)
            return;
        if (!VerificaMotivo())
            QTimer::singleShot(0, edtMotivo, [this] { edtMotivo->setFocus(); });
    });

    // The product code is left-padded to at least five digits, so code 42 shows "00042 - …". The
    // lateral join takes only the unit's newest deboning weighing, with 0 when there is none. The
    // lot number falls back to the lot parameter's.
    Q_Etiqueta.sql() << QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.PESO, ")
                     << QStringLiteral("       COALESCE(L.NUMERO_LOTE, PL.NUMERO_LOTE) NUMERO_LOTE, L.DATA_VALIDADE, L.QUANTIDADE, ")
                     << QStringLiteral("       COALESCE(L.TARA_TOTAL, 0) TARA_TOTAL, ")
                     << QStringLiteral("       LPAD(P.CODIGO_PRODUTO, GREATEST(5, LENGTH(P.CODIGO_PRODUTO)), '0') || ' - ' || P.DESCRICAO DESCRICAO_PRODUTO, ")
                     << QStringLiteral("       L.PESO + COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.PESO PESO_LIQUIDO, ")
                     << QStringLiteral("       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' ELSE '' END SEGUNDA_VIA, ")
                     << QStringLiteral("       IT.ID_IDIOMA, L.USUARIO_CRIACAO, L.CANCELADO, L.ID_LINHA_PRODUCAO, L.ID_TABELA_PCP, ")
                     << QStringLiteral("       COALESCE(PD.PESAGEM_GERADA_PROCESSO_AUTOM, 0) PESAGEM_GERADA_PROCESSO_AUTOM ")
                     << QStringLiteral("  FROM NORDA_PCP.LOTE_ENTRADA L ")
                     << QStringLiteral("  JOIN NORDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO ")
                     << QStringLiteral("  LEFT JOIN NORDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL ")
                     << QStringLiteral("  LEFT JOIN NORDA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE ")
                     << QStringLiteral("  LEFT JOIN NORDA_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP ")
                     << QStringLiteral("  LEFT JOIN LATERAL (SELECT D.PESAGEM_GERADA_PROCESSO_AUTOM FROM NORDA_PEC.PESAGEM_DESOSSA D ")
                     << QStringLiteral("                      WHERE D.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA ")
                     << QStringLiteral("                      ORDER BY D.ID_PESAGEM_DESOSSA DESC LIMIT 1) PD ON TRUE ")
                     << QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA ")
                     // Only units still in stock: not consumed, not shipped, not on an order.
                     << QStringLiteral("   AND L.CANCELADO = 0 AND L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL ");
}

int TF_Impressao2Via::exec()
{
    // Reset because a dialog object can be executed again after an earlier reject.
    m_cancelando = false;
    bool aberta = false;
    if (!ErrorGuard::guard([&] { aberta = abreEtiqueta(); }))
        return Rejected;
    if (!aberta) {
        mostraMensagem(tr("Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for expedida, utilize a reimpressão."));
        setResult(Rejected);
        return Rejected;
    }
    QApplication::beep();
    edtMotivo->setFocus();
    return TFilter5::exec();
}

bool TF_Impressao2Via::abreEtiqueta()
{
    // Closed first so a previous unit's row never remains. The id must be non-null and numeric:
    // "123" passes, "abc" fails the conversion. An empty result means no unit in stock has that
    // id.
    Q_Etiqueta.close();
    bool ok = false;
    const double id = idLoteEntrada.toDouble(&ok);
    if (idLoteEntrada.isNull() || !ok)
        return false;
    Q_Etiqueta.setParam(QStringLiteral("ID_LOTE_ENTRADA"), id);
    Q_Etiqueta.open();
    if (Q_Etiqueta.isEmpty())
        return false;
    preencheDetalhes();
    return true;
}

void TF_Impressao2Via::preencheDetalhes()
{
    auto poe = [this](const char *campo, const QString &texto) {
        if (auto *l = grpDetalhes->findChild<QLabel *>(QString::fromLatin1(campo)))
            l->setText(texto);
    };
    // Text columns go in as they are. Weights are shown in kg with three decimals, so 12.5 becomes
    // "12.500". A null quantity shows blank rather than "0".
    for (const char *campo : {"DESCRICAO_PRODUTO", "NUMERO_LOTE", "USUARIO_CRIACAO", "NUMERO_CAIXA"})
        poe(campo, Q_Etiqueta.asString(QString::fromLatin1(campo)));
    for (const char *campo : {"PESO_BRUTO", "TARA_TOTAL", "PESO_LIQUIDO"})
        poe(campo, formata(Q_Etiqueta.asWeight(QString::fromLatin1(campo)).toKg(), 3));
    poe("QUANTIDADE", Q_Etiqueta.isNull(QStringLiteral("QUANTIDADE"))
            ? QString()
            : formata(Q_Etiqueta.asFloat(QStringLiteral("QUANTIDADE")), 0));
    const QDateTime producao = Q_Etiqueta.asDateTime(QStringLiteral("DATA_PRODUCAO"));
    poe("DATA_PRODUCAO", producao.isValid() ? producao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QVariant TF_Impressao2Via::motivo() const
{
    // Only a code the reason check accepted.
    const QString texto = edtMotivo->text().trimmed();
    // The raw text must equal the accepted text and be a nonzero code. An accepted "7" gives 7.0;
    // an edited, unchecked "8" gives null.
    return edtMotivo->text() == m_verificado && ehCodigo(texto) && texto != QLatin1String("0") ? QVariant(texto.toDouble())
                                                                                                : QVariant();
}

bool TF_Impressao2Via::VerificaMotivo()
{
    const QString texto = edtMotivo->text().trimmed();
    // Blank or "0" means no reason and passes, so leaving the field empty never traps focus.
    // SpeedButton2Click is what requires a reason. The field is cleared so "0" does not linger.
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        txtMotivo->clear();
        edtMotivo->clear();
        m_verificado = edtMotivo->text();
        return true;
    }
    // A code that is not a number cannot be a reason.
    const QVariant descricao = ehCodigo(texto)
        ? BuscaValor(QStringLiteral("NORDA_PCP.MOTIVO_SEGUNDA_VIA"), QStringLiteral("DESCRICAO"),
                     QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), texto)
        : QVariant();
    if (descricao.isNull()) {
        mostraMensagem(tr("Motivo Impressão 2ª Via não Localizado!"));
        txtMotivo->clear();
        // Cleared so motivo() returns null and the next exit from the field checks again.
        m_verificado.clear();
        edtMotivo->setFocus();
        return false;
    }
    txtMotivo->setText(descricao.toString());
    m_verificado = edtMotivo->text();
    return true;
}

void TF_Impressao2Via::btnMotivoClick()
{
    edtMotivo->setFocus();
    // The shared lookup form is used when it exists; otherwise a local one is created and
    // destroyed on return. A cancelled lookup leaves the field unchanged.
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>();
        pesquisa = propria.get();
    }
    const QVariant valor = pesquisa->Open(QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA \"Código\", M.DESCRICAO \"Descrição\" "
                                                         "FROM NORDA_PCP.MOTIVO_SEGUNDA_VIA M "),
                                          1, 2, 3, pgWordSearch);
    if (valor.isNull() || !valor.isValid())
        return;
    // Formatting with 'g' and 15 digits shows whole codes without decimals: 12.0 becomes "12".
    edtMotivo->setText(QString::number(valor.toDouble(), 'g', 15));
    VerificaMotivo();
}

void TF_Impressao2Via::SpeedButton2Click()
{
    // The check runs first; OK then needs a nonblank, nonzero code, or it shows the message and
    // returns focus to the field.
    if (!VerificaMotivo())
        return;
    const QString texto = edtMotivo->text().trimmed();
    if (!texto.isEmpty() && texto != QLatin1String("0")) {
        accept();
        return;
    }
    mostraMensagem(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
    edtMotivo->setFocus();
}

void TF_Impressao2Via::SpeedButton1Click()
{
    reject();
}

void TF_Impressao2Via::reject()
{
    // Set before the base reject, so focus leaving edtMotivo during the close does not run the
    // check or show its message.
    m_cancelando = true;
    TFilter5::reject();
}

bool TF_Impressao2Via::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // Esc cancels from any control, while F3 and Enter act only in edtMotivo. Enter moves on only
    // after a passing check. Handled keys return true so TFilter5 does not also process them.
    if (event->key() == Qt::Key_Escape) {
        SpeedButton1Click();
        return true;
    }
    if (target == edtMotivo && event->key() == Qt::Key_F3) {
        btnMotivoClick();
        return true;
    }
    if (target == edtMotivo && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (VerificaMotivo())
            moveToNextControl();
        return true;
    }
    return TFilter5::FormKeyPress(event, target);
}

void TF_Impressao2Via::mostraMensagem(const QString &texto)
{
    // Only the first button is left visible, and the message is modal.
    mensagem->setPanel1Caption(texto);
    mensagem->SpeedButton2->hide();
    mensagem->SpeedButton3->hide();
    mensagem->SpeedButton1->show();
    mensagem->exec();
}
