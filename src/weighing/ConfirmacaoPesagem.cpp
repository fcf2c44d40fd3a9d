/*
 * Confirms one weighing at the deboning station. executa refuses nested runs and triggers during a
 * rack or pallet reading. confirma first copies the station's state and reads product, order,
 * limits and label data in one query. It then runs a chain of checks, each refusing with a sound
 * and a message, and splits the load into pieces. The pieces are written through GravacaoPesagem
 * in one transaction whose stages lock stock units and spool labels. On success the station is
 * re-armed by entry mode; on failure nothing is written. Member state (the running flag, the
 * typed-weight flag, the cached Leitura and entry label) carries over between confirmations.
 */
#include "ConfirmacaoPesagem.h"

#include "PalletEstacao.h"
#include "RegrasModoEntrada.h"
#include "RegrasRendimento.h"
#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "UnidadeEstoque.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TF_MensagensPesagemDesossa.h"
#include "labels/EnvioGrf.h"
#include "labels/LayoutRegistro.h"
#include "stops/AtividadeEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// SpeedButton10 shows this text while the weighing is closed; any other text means it is open, and
// a click then closes it.
const QString kAbrir = QStringLiteral("F1-&Abrir");
// 99 999 999 g, the 99.999,999 kg quoted in the refusal.
const Weight kPesoMaximoDigitado = Weight::fromGrams(99999999);

QString numero(Weight w)
{
    // Brazilian format, two decimals: 12.5 kg gives "12,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(w.toKg(), 'f', 2);
}

qlonglong idCombo(const QComboBox *c, bool usa)
{
    // 0 when the combo is not used or nothing is selected.
    return usa && c->currentIndex() >= 0 ? c->currentData().toLongLong() : 0;
}

} // namespace

// What the station reads once per confirmation: the product, the order's
// situation and receptions, the family rule, the limits, the entry label and the
// quartering rule.
struct ConfirmacaoPesagem::Leitura
{
    bool produtoExiste = false;
    qlonglong sequencial = 0;
    QString descricao;
    Weight pesoMedio;
    QString situacaoTabela;
    QString recepcoes;
    bool recebido = true;
    qlonglong limiteMinimo = 0;
    qlonglong limiteMaximo = 0;
    bool imprimeEtiqueta = false;
    QVariant layoutEntrada;
    QVariant layoutAtivo;
    QString layoutDescricao;
    bool quarteioAutomatico = false;
    // The family values; not read for a code that is not a number (the check reads them itself).
    std::optional<ProdutoEstacao::FamiliaLida> familia;
};

namespace {

using Leitura = ConfirmacaoPesagem::Leitura;

// Everything in a single round trip; the columns inserted at %1 take the CODIGO_NUMERICO and
// ID_FAMILIA parameters bound below.
Leitura le(const TF_PesagemDesossaDetalhe &e, const QString &codigo)
{
    const ContextoEstacao &c = e.estacao();
    bool numerico = false;
    const qlonglong codigoNumerico = codigo.toLongLong(&numerico);
    Query q;
    q.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ p.sequencial_produto, p.descricao, p.peso_bruto, %1,"
        "  (SELECT t.situacao FROM norda_pcp.tabela_pcp t WHERE t.id_tabela_pcp = :ID_TABELA_PCP) AS situacao_tabela,"
        "  (SELECT string_agg(DISTINCT o.id_recepcao_produto::text, ', ') FROM norda_pcp.ordem_producao o"
        "    WHERE o.id_ordem_producao = :ID_ORDEM_PRODUCAO AND o.id_tabela_pcp = :ID_TABELA_PCP"
        "      AND o.id_recepcao_produto IS NOT NULL) AS recepcoes,"
        "  CASE WHEN EXISTS (SELECT 1 FROM norda_pcp.ordem_producao o"
        "    WHERE o.id_ordem_producao = :ID_ORDEM_PRODUCAO AND o.id_tabela_pcp = :ID_TABELA_PCP"
        "      AND (EXISTS (SELECT 1 FROM norda_ven.item_recepcao_material m"
        "                    WHERE m.id_recepcao_produto = o.id_recepcao_produto AND m.codigo_material = p.codigo_material)"
        "        OR EXISTS (SELECT 1 FROM norda_ven.item_recepcao_produto i"
        "                    WHERE i.id_recepcao_produto = o.id_recepcao_produto"
        "                      AND i.sequencial_produto = p.sequencial_produto))) THEN 1 ELSE 0 END AS recebido,"
        "  pr.limite_peso_minimo, pr.limite_peso_maximo,"
        "  (SELECT max(d.imprime_etiqueta) FROM norda_pec.destino_abate d"
        "    WHERE d.id_destino_abate IN (SELECT v.id_destino_abate FROM norda_pcp.item_tabela_pcp it"
        "                                   JOIN norda_ven.ordem_venda v ON v.id_ordem_venda = it.id_ordem_venda"
        "                                  WHERE it.id_tabela_pcp = :ID_TABELA_PCP)"
        "       OR (d.tipo_destino = 'D' AND d.mercado_interno = 1"
        "           AND EXISTS (SELECT 1 FROM norda_pcp.item_tabela_pcp it"
        "                        WHERE it.id_tabela_pcp = :ID_TABELA_PCP AND it.id_ordem_venda IS NULL))) AS imprime_etiqueta,"
        "  l.id_layout_etq_entrada_desossa, le.ativo AS layout_ativo, le.descricao AS layout_descricao,"
        "  CASE WHEN (SELECT c.gerar_estoque_abate FROM norda.config_norda c LIMIT 1) = 'X'"
        "       THEN norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(p.sequencial_produto)"
        "       ELSE 0 END AS quarteio_automatico"
        "  FROM norda_ven.produto p"
        "  LEFT JOIN norda_pcp.parametros pr ON pr.codigo_empresa = p.codigo_empresa"
        "  LEFT JOIN norda_pcp.linha_producao l ON l.id_linha_producao = :ID_LINHA_PRODUCAO"
        "  LEFT JOIN norda_ven.layout_exp le ON le.id_layout_exp = l.id_layout_etq_entrada_desossa"
        " WHERE p.codigo_produto = :CODIGO_PRODUTO AND p.codigo_empresa = :CODIGO_EMPRESA")
                 .arg(ProdutoEstacao::colunasFamilia()));
    q.setPrepared(true);
    q.setParam(QStringLiteral("ID_TABELA_PCP"), c.idTabelaPcp);
    // Null for a code that is not a number, as the family is then not read from this query.
    q.setParam(QStringLiteral("CODIGO_NUMERICO"), numerico ? QVariant(codigoNumerico) : QVariant());
    q.setParam(QStringLiteral("ID_FAMILIA"), c.idFamilia);
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), c.idOrdemProducao);
    q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), c.idLinhaProducao);
    q.setParam(QStringLiteral("CODIGO_PRODUTO"), codigo);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), c.codigoEmpresa);
    q.open();
    Leitura r;
    // Unknown product: every field keeps its default, recebido included, and familia stays empty.
    if (q.isEmpty())
        return r;
    r.produtoExiste = true;
    r.sequencial = q.asInteger(QStringLiteral("SEQUENCIAL_PRODUTO"));
    r.descricao = q.asString(QStringLiteral("DESCRICAO"));
    r.pesoMedio = q.asWeight(QStringLiteral("PESO_BRUTO"));
    r.situacaoTabela = q.asString(QStringLiteral("SITUACAO_TABELA"));
    r.recepcoes = q.asString(QStringLiteral("RECEPCOES"));
    // An order with no reception restricts nothing, so the product counts as received.
    r.recebido = r.recepcoes.isEmpty() || q.asInteger(QStringLiteral("RECEBIDO")) == 1;
    r.limiteMinimo = q.asInteger(QStringLiteral("LIMITE_PESO_MINIMO"));
    r.limiteMaximo = q.asInteger(QStringLiteral("LIMITE_PESO_MAXIMO"));
    r.imprimeEtiqueta = q.asInteger(QStringLiteral("IMPRIME_ETIQUETA")) == 1;
    r.layoutEntrada = q.value(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    r.layoutAtivo = q.value(QStringLiteral("LAYOUT_ATIVO"));
    r.layoutDescricao = q.asString(QStringLiteral("LAYOUT_DESCRICAO"));
    r.quarteioAutomatico = q.asInteger(QStringLiteral("QUARTEIO_AUTOMATICO")) == 1;
    // Only numeric codes get the family values; otherwise ValidaFamiliaProduto reads them itself.
    if (numerico)
        r.familia = ProdutoEstacao::FamiliaLida{q.asInteger(QStringLiteral("SOBRA")) == 1,
                                                q.asInteger(QStringLiteral("DA_FAMILIA")) == 1};
    return r;
}

// The production-exit label: the destination's layout with the slaughter record of the
// carcass weighed, so that the production exit finds the order by its barcode.
bool imprimeEtiquetaSaidaProducao(const TF_PesagemDesossaDetalhe &e, qlonglong idRegistroAbate,
                                  const TReportaMensagem &reporta)
{
    const ContextoEstacao &c = e.estacao();
    TParametrosEtiquetaList parametros;
    QVariant lote, dia;
    // Without a slaughter record LOTE and DIA go to the label as null.
    if (idRegistroAbate != 0) {
        Query q;
        q.setSql(QStringLiteral(
            "SELECT /*Q_RegistroAbate*/ to_char(ra.sequencia_abate, 'FM0000') AS lote_etiqueta,\n"
            "       COALESCE(d.numero_dia::text, ra.numero_brinco) AS dia\n"
            "  FROM norda_pec.registro_abate ra LEFT JOIN norda_pec.dia d ON d.id_dia = ra.id_dia\n"
            " WHERE ra.id_registro_abate = :ID_REGISTRO_ABATE"));
        q.setParam(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
        q.open();
        if (!q.isEmpty()) {
            lote = q.value(QStringLiteral("LOTE_ETIQUETA"));
            dia = q.value(QStringLiteral("DIA"));
        }
    }
    parametros.adiciona(QStringLiteral("LOTE"), lote, TTipoDado::String);
    parametros.adiciona(QStringLiteral("DATA_PRODUCAO"), c.dia, TTipoDado::Date);
    parametros.adiciona(QStringLiteral("DATA_ABATE"), e.lista() ? e.lista()->ordem(QStringLiteral("DATA_ABATE")) : QVariant(),
                        TTipoDado::Date);
    parametros.adiciona(QStringLiteral("DIA"), dia, TTipoDado::String);
    return ImprimeEtiquetaQuarteio(EnvioGrf::LayoutDestino(c.idOrdemProducao), parametros,
                                   e.parametroPeriferico.portaImpressora1, reporta);
}

} // namespace

QString ConfirmacaoPesagem::textoPesoNaoPositivo()
{
    return tr("Peso inválido! O peso a gravar deve ser maior que zero.");
}

ConfirmacaoPesagem::PesoDigitado ConfirmacaoPesagem::lePesoDigitado(const QString &texto)
{
    // One separator of either kind and at most three decimals: "12,345" passes (separator at 2,
    // 6-2-1 = 3 digits after it), "12,3456" and "1.234,5" do not.
    const QString t = texto.trimmed();
    PesoDigitado r;
    const bool virgula = t.contains(QLatin1Char(','));
    const bool ponto = t.contains(QLatin1Char('.'));
    const int separador = virgula ? t.indexOf(QLatin1Char(',')) : t.indexOf(QLatin1Char('.'));
    std::optional<Weight> w;
    if (!t.isEmpty() && !(virgula && ponto) && (separador < 0 || t.size() - separador - 1 <= 3))
        w = Weight::parse(t, virgula ? QLatin1Char(',') : QLatin1Char('.'));
    if (!w)
        r.erro = tr("Peso inválido: \"%1\"! Informe o peso em quilos, com até três casas decimais (ex.: 12,345).").arg(t);
    else if (!w->isPositive())
        r.erro = textoPesoNaoPositivo();
    else if (*w > kPesoMaximoDigitado)
        r.erro = tr("Peso inválido! O peso máximo é 99.999,999 kg.");
    else
        r.peso = w;
    return r;
}

QVector<Weight> ConfirmacaoPesagem::pesosDasPecas(Weight total, int pecas)
{
    // No fewer than one piece. The unit weight comes from dividing the grams, and the last piece
    // takes what the others leave, so the pieces add up to total exactly.
    pecas = std::max(1, pecas);
    const Weight unitario = Weight::fromGrams(total.grams() / pecas);
    QVector<Weight> r(pecas, unitario);
    r.last() = total - unitario * (pecas - 1);
    return r;
}

bool ConfirmacaoPesagem::ConfereLimitesPeso(TF_PesagemDesossaDetalhe &e, Weight unitario, int pecas, const LimitesPeso &limites)
{
    // The minimum is the average scaled by minimo over 100; the maximum is the average plus its
    // scaling by maximo over 100. An average of 100 kg with 80 and 20 gives 80 kg to 120 kg when
    // scaled takes that fraction.
    const Weight minimo = limites.pesoMedio.scaled(limites.minimo, 100);
    const Weight maximo = limites.pesoMedio + limites.pesoMedio.scaled(limites.maximo, 100);
    e.PesoMinimo = minimo;
    e.PesoMinimoBalanca = minimo;
    // Cleared only through the dialog below; the caller tests PermiteGravar, not this return.
    e.PermiteGravar = true;
    const int modo = e.formaEntrada();
    const bool semLimite = modo == RegrasModoEntrada::Manual || modo == RegrasModoEntrada::Leitor
                           || (e.cbGancheira->isChecked() && pecas > 1) || !limites.pesoMedio.isPositive();
    // A weight of zero or less passes here and is refused afterwards in confirma.
    if (semLimite || !unitario.isPositive() || (unitario >= minimo && unitario <= maximo))
        return true;
    // Closes the open weighing before the refusal.
    if (e.SpeedButton10->text() != kAbrir)
        e.SpeedButton10Click();
    const QString texto = unitario > maximo
        ? tr("Peso Inválido !!! %1 acima do peso máximo %2").arg(numero(unitario), numero(maximo))
        : tr("Peso Inválido !!! %1 abaixo do peso mínimo %2").arg(numero(unitario), numero(minimo));
    e.Mensagem = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 0 NÚMERO: %1 PESO: %2 ")
                     .arg(e.numero_carcaca).arg(unitario.toString(3));
    e.TocarSom(1);
    e.v_erro = true;
    // The dialog can write cancelou through its pointer; only 0 lets the weighing be recorded.
    int cancelou = 1;
    TF_MensagensPesagemDesossa dialogo(&cancelou, &e);
    dialogo.Label1->setText(texto);
    dialogo.B_Continuar->hide();
    dialogo.GravaLog = [&e](int) { e.GravaLog(); };
    dialogo.exec();
    e.PermiteGravar = cancelou == 0;
    return e.PermiteGravar;
}

bool ConfirmacaoPesagem::executa(TF_PesagemDesossaDetalhe &e, bool doPacote)
{
    // Never nested: a second trigger while one runs is dropped.
    if (m_executando)
        return false;
    // While a hook rack or pallet is read, only the reading itself confirms its labels:
    // a key or a scale ticket in between would record a weighing inside the rack's or
    // pallet's transaction, or, while the pallet's labels are checked, one of its labels
    // on its own.
    if ((e.lendo_gancheira || e.lendo_pallet || e.ValidandoPallet) && !e.confirmandoLeitura)
        return false;
    m_executando = true;
    // Clears the flag on every exit from confirma, a thrown exception included.
    struct Fim { bool &f; ~Fim() { f = false; } } fim{m_executando};
    return confirma(e, doPacote);
}

bool ConfirmacaoPesagem::confirma(TF_PesagemDesossaDetalhe &e, bool doPacote)
{
    // Everything the confirmation uses is taken now: events during its dialogs
    // cannot change what is recorded.
    const int modo = e.formaEntrada();
    const bool manual = e.ChkPesagemManual->isChecked();
    const bool leitorModo = modo == RegrasModoEntrada::Leitor || modo == RegrasModoEntrada::LeitorBalanca;
    const bool teclado = e.parametroPeriferico.TipoLeitor == QLatin1String("L");
    const EtiquetaEstacao etq = e.etiqueta;
    // The labels of a multi-piece rack collected by the label reading dialog.
    using EtiquetaLida = TF_PesagemDesossaLeituraEtiqueta::Etiqueta;
    const TF_PesagemDesossaLeituraEtiqueta *dialogoEtiquetas = e.ganchos().LeituraEtiquetas();
    const bool leituraEtiquetas = dialogoEtiquetas != nullptr;
    const QVector<EtiquetaLida> etiquetasLidas = leituraEtiquetas ? dialogoEtiquetas->qEtq() : QVector<EtiquetaLida>();
    const ContextoEstacao ctx = e.estacao();
    // Scale protocol 1 prints a ticket, and that ticket, not the key, confirms.
    const bool ticket = e.parametroPeriferico.protocoloBalancaPrix == 1;
    // The line's production exit finds the order by a label printed here.
    const bool localizaSaidaProducao =
        e.lista() && e.lista()->linha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toInt() == 1;
    const QString codigo = e.Edit3->text().trimmed();
    const QString codigoBarras = e.Edit6->text().trimmed();
    const bool digitado = modo == RegrasModoEntrada::Manual || modo == RegrasModoEntrada::Leitor || manual;
    const QString textoPeso = e.Edit2->text();
    Weight pesoGravar = e.leitura.Peso_Gravar;

    e.v_erro = false;
    // Every check's refusal: sound, message and error flag; with a keyboard reader in reader mode
    // the USB error is flagged too.
    const auto recusa = [&](const QString &texto, int fonte = 27) {
        e.TocarSom(1);
        MostraMensagem(texto, fonte);
        e.v_erro = true;
        if (teclado && e.CheckBox2->isChecked() && leitorModo)
            e.erroUSB = true;
    };
    // The yield refusals: reading closes and the operator sees the refusal dialog without
    // its release; the dialog logs the refusal.
    const auto recusaRendimento = [&](const QString &texto, int fonte, bool fechaLeitura) {
        if (fechaLeitura) {
            if (e.SpeedButton10->text() != kAbrir)
                e.SpeedButton10Click();
            e.Edit4->setFocus();
        }
        e.TocarSom(1);
        e.v_erro = true;
        if (teclado && e.CheckBox2->isChecked() && leitorModo)
            e.erroUSB = true;
        TF_MensagensPesagemDesossa dialogo(nullptr, &e);
        dialogo.Label1->setText(texto);
        QFont f = dialogo.Label1->font();
        f.setPointSize(fonte);
        dialogo.Label1->setFont(f);
        dialogo.B_Continuar->hide();
        dialogo.GravaLog = [&e](int) { e.GravaLog(); };
        dialogo.exec();
    };
    // Each return passes through here. After an error a ticket scale waits for a new ticket, and a
    // keyboard reader gets the barcode field back.
    const auto termina = [&](bool gravou) {
        if (ticket && (e.v_erro || e.erroUSB)) {
            e.B_Confirma->setEnabled(true);
            e.leitura.Pesando = true;
            e.lblAguardandoPesagem->show();
        }
        if (leitorModo && teclado) {
            e.Edit6->setEnabled(true);
            e.Edit6->setFocus();
        }
        return gravou;
    };

    // A print-ticket scale: the key asks the scale for a ticket, the ticket confirms.
    if (ticket && !doPacote) {
        if (e.SpeedButton10->text() != kAbrir) {
            e.leitura.Nova_Pesagem = true;
            // Sends the single command byte configured for the scale, only when its port is
            // connected.
            if (TComPort *p = e.dispositivos.ComPortBalanca(); p && p->conectado())
                p->escreve(QByteArray(1, char(e.parametroPeriferico.ComandoLeituraPrix)));
        } else {
            recusa(tr("É Necessário abrir a pesagem! "));
        }
        return termina(false);
    }
    if (doPacote)
        e.lblAguardandoPesagem->hide();

    // A typed weight is recorded once: until the operator types again, a further
    // trigger (the click after leaving the edit) records nothing.
    if (!m_observaDigitacao) {
        m_observaDigitacao = true;
        // Connected once per ConfirmacaoPesagem; textEdited fires for the operator's typing only,
        // not for setText.
        QObject::connect(e.Edit2, &QLineEdit::textEdited, e.Edit2, [this] { m_digitadoGravado = false; });
    }
    // m_digitadoGravado is set after each recorded typed weight; a label reading confirms anyway.
    if (digitado && m_digitadoGravado && !e.confirmandoLeitura)
        return termina(false);

    if (codigo.isEmpty()) {
        recusa(tr("É necessário informar o produto!"));
        return termina(false);
    }
    // A pallet's units read the product once per pallet and product.
    const QString chaveLeitura = etq.lendo_pallet
        ? QStringLiteral("%1|%2|%3").arg(e.palletsAlimentados).arg(ctx.idOrdemProducao).arg(codigo) : QString();
    if (chaveLeitura.isEmpty() || chaveLeitura != m_chaveLeituraPallet) {
        // Shared and const, so l stays valid while the cache is replaced only here.
        m_leituraPallet = std::make_shared<const Leitura>(le(e, codigo));
        m_chaveLeituraPallet = chaveLeitura;
    }
    const Leitura &l = *m_leituraPallet;
    if (!l.recebido) {
        recusa(tr("Produto não permitido!\rO lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3]"
                  " e este produto não foi recepcionado!")
                   .arg(ctx.idOrdemProducao).arg(ctx.idTabelaPcp).arg(l.recepcoes), 18);
        return termina(false);
    }
    // What every weighing row of this confirmation takes from the station.
    const auto pecaBase = [&] {
        GravacaoPesagem::Peca p;
        p.idOrdemProducao = ctx.idOrdemProducao;
        p.idTabelaPcp = ctx.idTabelaPcp;
        p.sequencialProduto = l.sequencial;
        if (e.pnlDadosEspecie->isVisible()) {
            p.idEspecieGado = idCombo(e.DBLookupComboBox1, true);
            p.idTipificacaoGado = idCombo(e.DBLookupComboBox2, true);
            p.idQualidadeCarcaca = idCombo(e.DBLookupComboBox3, true);
        }
        if (e.utiliza_rendimento == 1)
            p.idParametroLote = e.id_parametro_lote;
        p.rendimento = e.utiliza_rendimento == 1;
        p.idLocalProducao = ctx.localProducao;
        // Modes 0 to 3 pick a letter of that string; any other value is clamped into the range.
        p.formaEntrada = QString(QLatin1Char("BMLA"[std::clamp(modo, 0, 3)]));
        p.idEnderecoAlmoxarifado = idCombo(e.DBLookupComboBox4, e.Panel_Enderecamento->isVisible());
        p.taraGancheira = e.taras.gancheira;
        p.taraCarretilha = e.taras.carretilha;
        p.taraBalancim = e.taras.balancim;
        p.taraGancheiraProduto = e.tara_gancheira_produto;
        p.taraCarretilhaProduto = e.tara_carretilha_produto;
        if (!e.pnlRecipienteIndustrial->isHidden() && e.cmbRecipienteIndustrial->count() > 0) {
            p.idRecipienteIndustrial = e.cmbRecipienteIndustrial->currentData().toLongLong();
            p.pesoRecipiente = QVariant::fromValue(e.taras.recipiente);
        }
        p.qtdeVara = e.edtVaras->value();
        p.taraTotalVara = e.taras.totalVara;
        p.nomeTerminal = e.nomeTerminal;
        return p;
    };
    e.PermiteGravar = true;
    // The family check uses the values already read when the code was numeric.
    if (!(l.familia ? e.ValidaFamiliaProduto(codigo, *l.familia) : e.ValidaFamiliaProduto(codigo))) {
        e.v_erro = true;
        return termina(false);
    }
    if (l.situacaoTabela == QLatin1String("C")) {
        recusa(tr("Operação não Permitida! Ordem de Produção já conclúida! "));
        return termina(false);
    }
    // With the label panel shown, a weighing needs the barcode read first, unless a keyboard
    // reader has disabled the field.
    if ((e.Edit6->isEnabled() || !teclado) && codigoBarras.isEmpty() && e.Panel_Etiqueta->isVisible()) {
        recusa(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "));
        return termina(false);
    }
    // A rail pallet's labels share the weighed load.
    if (etq.vLendoPalletTendal) {
        if (digitado) {
            const PesoDigitado p = lePesoDigitado(textoPeso);
            // A typed weight that does not parse becomes zero here, before the typed-weight checks
            // that follow.
            pesoGravar = p.peso.value_or(Weight());
        }
        e.leitura.Nova_Pesagem = false;
        return termina(PalletEstacao::GravaPesagemPalletTendal(e, pecaBase(), pesoGravar,
                                                               {l.pesoMedio, l.limiteMinimo, l.limiteMaximo}));
    }
    if (modo == RegrasModoEntrada::LeitorBalanca && !etq.LeuEtiquetaRastreabilidade && !etq.LeuProdutoCompostoBalanca
        && !etq.vLendoPalletAgrupadoPorLote && e.Q_Parametros.isOpen() && !e.Q_Parametros.isEmpty()
        && e.Q_Parametros.asInteger(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")) == 0) {
        recusa(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!"));
        return termina(false);
    }
    if (etq.LeuProdutoCompostoBalanca && modo != RegrasModoEntrada::LeitorBalanca) {
        recusa(tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!"));
        return termina(false);
    }
    // With confirm disabled only the barcode is remembered.
    if (!e.B_Confirma->isEnabled()) {
        e.vUltimoCodigoBarraConfirmado = etq.CodBarra;
        return termina(false);
    }
    // Mode -1 means no entry form was chosen.
    if (modo < 0) {
        e.TocarSom(1);
        MostraMensagem(tr("Informe a \"Forma de Entrada\" para continuar !"), 20);
        e.v_erro = true;
        return termina(false);
    }
    if (leitorModo && !e.ganchos().ValidaMercadoDestino(e, etq.banda > 0 ? QString::number(etq.banda) : QString())) {
        e.v_erro = true;
        return termina(false);
    }
    if (leitorModo && !e.ganchos().ValidaDataAbateEtiqueta(e))
        return termina(false);

    e.Mensagem.clear();
    if (digitado) {
        const PesoDigitado p = lePesoDigitado(textoPeso);
        if (!p.peso) {
            recusa(p.erro, 20);
            return termina(false);
        }
        pesoGravar = *p.peso;
    }
    // A rack takes its spin count, a manual entry with its quantity panel shown takes that
    // quantity, and both take at least 1.
    int pecas = 1;
    if (e.cbGancheira->isChecked())
        pecas = std::max(1, e.SpinGancheira->value());
    else if (modo == RegrasModoEntrada::Manual && e.pnlQtdManual->isVisible())
        pecas = std::max(1, e.nEdtQtdManual->value());

    // Pieces left on the order.
    const Query &t = e.totais.Q_Total;
    const bool controlaRestantes = ctx.exigeMateriaPrimaOP == 1 || ctx.versaoControleEstoque == 2;
    if (controlaRestantes && t.isOpen() && !t.isEmpty()) {
        const bool interna = ctx.origem == QLatin1String("I");
        // An order of external origin needs as many pieces left as this weighing has; internal
        // origin needs only some weight left.
        if ((!interna && t.asFloat(QStringLiteral("QTDE_RESTANTE_PRODUTO")) < pecas)
            || (interna && !e.totais.Restantes().isPositive())) {
            recusa(tr("Operação não Permitida! Quantidade de peças esgotada! "));
            e.leitura.Pesando = false;
            e.erroUSB = true;
            return termina(false);
        }
    }

    // A lot-grouped list gives one label of exactly the weighed load.
    if (etq.vLendoPalletAgrupadoPorLote) {
        e.leitura.Nova_Pesagem = false;
        const bool gravou = PalletEstacao::GravaPesagemPalletAgrupado(e, pecaBase(), pesoGravar);
        e.Edit6->clear();
        if (manual && modo == RegrasModoEntrada::LeitorBalanca && teclado)
            e.leitor_usb = true;
        if (e.Panel_Etiqueta->isVisible())
            e.Edit6->setFocus();
        return termina(gravou);
    }
    const QVector<Weight> pesos = pesosDasPecas(pesoGravar, pecas);
    const Weight unitario = pesos.first();

    // Yield control: the lot typed must be one this user may use for the species and the
    // order's family. Read once per species, product and piece type of the confirmation.
    const bool rendimento = e.utiliza_rendimento == 1;
    const bool controlaLote = rendimento && ctx.origem != QLatin1String("T");
    const QString lote = e.Edit4->text().trimmed();
    QHash<QString, RegrasRendimento::Leitura> regras;
    // Cached per species, product and piece type for this call only, so a rack of identical labels
    // asks the rules once.
    const auto regrasDe = [&](const RegrasRendimento::Peca &peca) {
        const QString chave = QStringLiteral("%1|%2|%3").arg(peca.idEspecie).arg(peca.sequencialProduto).arg(peca.tipoPeca);
        auto it = regras.find(chave);
        if (it == regras.end())
            it = regras.insert(chave, RegrasRendimento::le(TDataModule_Library::instance()->Database1, ctx,
                                                           e.Usuario_conectado, lote, peca));
        return *it;
    };
    const qlonglong especieSelecionada = idCombo(e.DBLookupComboBox1, true);
    const RegrasRendimento::Peca pecaEstacao{especieSelecionada, l.sequencial, etq.tipo_peca};
    if (rendimento)
        e.Mensagem = QStringLiteral(" ID_PESAGEM: 0 NÚMERO: %1 PESO: %2 ").arg(e.numero_carcaca).arg(unitario.toString(3));
    if (controlaLote) {
        if (lote.isEmpty()) {
            recusaRendimento(tr("É necessário informar o Lote!!!"), 20, true);
            return termina(false);
        }
        const qlonglong idLote = regrasDe(pecaEstacao).idParametroLote;
        if (idLote == 0) {
            recusaRendimento(RegrasRendimento::textoLote(), 12, true);
            return termina(false);
        }
        // The lot as typed now, also when the operator did not leave its field.
        e.id_parametro_lote = idLote;
    }

    // Weight limits (not for typed weights nor racks of several pieces).
    ConfereLimitesPeso(e, unitario, pecas, {l.pesoMedio, l.limiteMinimo, l.limiteMaximo});

    // Nothing is recorded when the scale gave no new reading outside manual or typed entry, when
    // the limits dialog refused, or when the weight is not positive; only the last case has its
    // own message here.
    if ((!e.leitura.Nova_Pesagem && !manual && !digitado) || !e.PermiteGravar || !unitario.isPositive()) {
        if (e.PermiteGravar && !unitario.isPositive())
            recusa(textoPesoNaoPositivo(), 20);
        e.AtualizaNumeroCarcaca();
        return termina(false);
    }
    if (e.taras.gancheira.isNegative()) {
        recusa(tr("Valor da tara gancheira não pode ser menor que zero!"), 20);
        return termina(false);
    }
    if (e.taras.carretilha.isNegative()) {
        recusa(tr("Valor da tara carretilha não pode ser menor que zero!"), 20);
        return termina(false);
    }

    // The pieces, written in one transaction with the labels spooled inside it.
    e.leitura.Nova_Pesagem = false;
    // A rack whose traceability labels were read in the dialog: one piece per label.
    const bool rackEtiquetas = modo == RegrasModoEntrada::LeitorBalanca && pecas > 1 && leituraEtiquetas;
    // A refusal of a piece: nothing is written, and the label read (the rack's list too)
    // must be read again.
    const auto recusaPeca = [&] {
        if (rackEtiquetas)
            e.ganchos().LiberaLeituraEtiquetas();
        e.Edit6->clear();
        e.etiqueta.limpa();
        return termina(false);
    };
    // Too few labels: the labels already read are kept so the reading can be completed.
    if (rackEtiquetas && etiquetasLidas.size() < pecas) {
        recusa(tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!").arg(etiquetasLidas.size()).arg(pecas)
                   + QLatin1Char('\r') + tr("Cancele a operação ou complete a leitura!"),
               20);
        return termina(false);
    }
    const bool especie = e.pnlDadosEspecie->isVisible();
    // The rack's tare split over the pieces, used for every rack of more than one piece.
    const QVector<Weight> tarasRack = e.taras.gancheira.splitEvenly(pecas);
    QVector<GravacaoPesagem::Peca> lista;
    for (int i = 0; i < pecas; ++i) {
        GravacaoPesagem::Peca p = pecaBase();
        p.peso = pesos.at(i);
        if (leitorModo) {
            p.idLoteEntrada = etq.id_lote_entrada;
            // In reader mode the label's unit is consumed once, by the first piece.
            p.consomeUnidade = i == 0;
            p.idRegistroAbate = etq.id_registro_abate;
            p.etiquetaRastreabilidade = codigoBarras;
            p.idEnderecoAlmoxarifado = etq.id_endereco_almoxarifado != 0
                ? etq.id_endereco_almoxarifado : p.idEnderecoAlmoxarifado;
        }
        p.banda = etq.banda == 1 || etq.banda == 2 ? etq.banda : 0;
        // A rack weighed as one load: each piece carries its share of the rack's tare.
        p.taraGancheira = pecas <= 1 ? e.taras.gancheira : tarasRack.at(i);
        p.quarteioAutomatico = l.quarteioAutomatico && e.vFormaMovimentacao != QLatin1String("S");
        p.idLinhaProducao = ctx.idLinhaProducao;
        p.tipoPeca = etq.tipo_peca;
        p.idCarcacaPesagem = etq.id_carcaca_pesagem;
        // The negated sum of the station's tares.
        p.taraQuarteio = -e.taras.total();
        p.dataEntrada = ctx.dia;
        p.idTabelaPcpTendal = qlonglong(e.id_tabela_pcp_tendal);
        if (etq.LeuProdutoCompostoBalanca)
            p.idLoteEntradaComposto = etq.loteEntrada.value(QStringLiteral("id_lote_entrada")).toLongLong();
        RegrasRendimento::Peca regraPeca = pecaEstacao;
        if (rackEtiquetas) {
            // The piece is the one its label names; its stock unit (or quarter) is the one consumed,
            // and the unit's tare becomes its share of the rack's tare.
            const EtiquetaLida &r = etiquetasLidas.at(i);
            // A zero in the label keeps the station's order, product, address and so on.
            if (r.ID_ORDEM_PRODUCAO != 0)
                p.idOrdemProducao = r.ID_ORDEM_PRODUCAO;
            if (r.SEQUENCIAL_PRODUTO != 0)
                p.sequencialProduto = r.SEQUENCIAL_PRODUTO;
            if (especie) {
                p.idEspecieGado = r.ID_ESPECIE;
                p.idTipificacaoGado = r.ID_TIPIFICACAO;
                p.idQualidadeCarcaca = r.ID_QUALIDADE;
            }
            p.etiquetaRastreabilidade = r.CODBAR_ETIQUETA;
            p.idCarcacaPesagem = r.ID_CARCACA_PESAGEM;
            if (r.ID_ENDERECO_ALMOXARIFADO != 0)
                p.idEnderecoAlmoxarifado = r.ID_ENDERECO_ALMOXARIFADO;
            p.idRegistroAbate = r.ID_REGISTRO_ABATE;
            p.banda = r.BANDA == 1 || r.BANDA == 2 ? r.BANDA : 0;
            p.tipoPeca = r.TIPO_PECA;
            p.idLoteEntrada = r.ID_LOTE_ENTRADA;
            p.consomeUnidade = true;
            p.atualizaTaraGancheira = true;
            regraPeca = {r.ID_ESPECIE, p.sequencialProduto, r.TIPO_PECA};
            // Each label's species needs a lot of its own for this user.
            if (controlaLote && regrasDe(regraPeca).idParametroLote == 0) {
                recusa(RegrasRendimento::textoLoteEspecie(r.ID_ESPECIE), 20);
                return recusaPeca();
            }
        }
        // The product must be of the family of the piece read, or of the order's family.
        if (rendimento) {
            if (modo == RegrasModoEntrada::LeitorBalanca && RegrasRendimento::referencia(regraPeca.tipoPeca) != 0) {
                const RegrasRendimento::Leitura &r = regrasDe(regraPeca);
                if (!r.familiaDaPeca) {
                    recusaRendimento(RegrasRendimento::textoFamiliaPeca(regraPeca.tipoPeca, r.codigoProduto, r.descricaoProduto),
                                     14, false);
                    return recusaPeca();
                }
            } else if (ctx.idFamilia > 0 && ctx.operacao != QLatin1String("R") && e.vFormaMovimentacao != QLatin1String("S")
                       && etq.loteEntrada.value(QStringLiteral("id_item_tabela_pcp")).toLongLong() == 0
                       && !regrasDe(regraPeca).familiaDaOrdem) {
                recusaRendimento(RegrasRendimento::textoFamiliaOrdem(ctx.descFamilia), 12, true);
                return recusaPeca();
            }
        }
        lista << p;
    }

    // The entry layout stays composed while the station weighs into one order.
    if (m_ordemEtiqueta != ctx.idOrdemProducao) {
        m_etiquetaEntrada.reset();
        m_ordemEtiqueta = ctx.idOrdemProducao;
    }
    std::optional<TMensagemEtiqueta> mensagemEtiqueta;
    QString erro;
    GravacaoPesagem::Recusa recusaBanco = GravacaoPesagem::Recusa::Nenhuma;
    QVector<GravacaoPesagem::Gravada> gravadas;
    try {
        GravacaoPesagem gravacao(TDataModule_Library::instance()->Database1);
        GravacaoPesagem::Etapas etapas;
        // Labels only go to a spool (file, device, print queue); a refusal undoes the weighing.
        const auto reporta = [&](const TMensagemEtiqueta &m) { mensagemEtiqueta = m; };
        const auto naoImpressa = [&] {
            return ModuleError(mensagemEtiqueta ? mensagemEtiqueta->texto : tr("Etiqueta não impressa."));
        };
        // The entry label's data is read with the last piece, in its round trip.
        Query dadosEtiqueta;
        if (l.imprimeEtiqueta) {
            TParametrosEtiquetaList parametros;
            parametros.adiciona(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx.idOrdemProducao, TTipoDado::Float);
            if (!PreparaEtiquetaEntrada(l.layoutEntrada, l.layoutAtivo, l.layoutDescricao, parametros, reporta,
                                        m_etiquetaEntrada, dadosEtiqueta))
                throw naoImpressa();
            // Run in the same round trip as the last piece's insert.
            etapas.lidasComAUltimaPeca << &dadosEtiqueta;
        }
        // Runs inside the transaction before the inserts; it can fill idLoteEntrada in lista
        // through the pointer, and the pieces are written from lista after it.
        etapas.antesDasPecas = [&] {
            // The units read are locked and their block and expiry checked again before they are
            // claimed; a pallet is dismantled only now that the label is accepted. A carcass label
            // without a unit of its own consumes its quarter's unit: that one is checked the same
            // way, and the piece takes it so that the unit checked is the unit consumed (the
            // pieces are written from lista after this).
            Database &db = TDataModule_Library::instance()->Database1;
            for (GravacaoPesagem::Peca &p : lista) {
                if (!p.consomeUnidade)
                    continue;
                if (p.idLoteEntrada != 0) {
                    if (const auto r = UnidadeEstoque::confereNaTransacao(db, p.idLoteEntrada, ctx.idLinhaProducao, etq.lendo_pallet))
                        throw ModuleError(r->texto);
                } else if (p.idRegistroAbate != 0 || !p.etiquetaRastreabilidade.isEmpty()) {
                    const UnidadeEstoque::QuarteioLido quarteio{p.idRegistroAbate, p.banda, p.tipoPeca, p.etiquetaRastreabilidade};
                    if (const auto r = UnidadeEstoque::confereQuarteioNaTransacao(db, quarteio, ctx.idLinhaProducao,
                                                                                 etq.lendo_pallet, &p.idLoteEntrada))
                        throw ModuleError(r->texto);
                }
            }
        };
        // The labels are spooled before COMMIT: a failure throws and the whole weighing is rolled
        // back.
        etapas.antesDeConfirmar = [&](const QVector<GravacaoPesagem::Gravada> &) {
            if (l.imprimeEtiqueta)
                EnviaEtiquetaEntrada(dadosEtiqueta, e.parametroPeriferico.portaImpressora1);
            if (localizaSaidaProducao && !imprimeEtiquetaSaidaProducao(e, lista.last().idRegistroAbate, reporta))
                throw naoImpressa();
        };
        // The totals and history shown next are read in the COMMIT's round trip (a pallet's
        // unit is committed with its pallet, and shown then).
        if (!etq.lendo_pallet)
            etapas.confirma = [&](Transaction &t) { e.ConfirmaELeGrids(t); };
        // Returns the pieces recorded; it stays empty whenever something threw.
        gravadas = gravacao.grava(lista, etapas);
    } catch (const DatabaseError &d) {
        // The SQL state picks a known refusal with its own text; any other state falls through to
        // the error box.
        recusaBanco = GravacaoPesagem::recusaDe(d.sqlState());
        erro = d.message();
    } catch (const ModuleError &m) {
        erro = m.message();
    } catch (const std::exception &x) {
        erro = QString::fromUtf8(x.what());
    }

    if (gravadas.isEmpty()) {
        // Nothing was written: the refusal or the failure is told, the station stays as it was
        // (a rack's labels are read again).
        e.leitura.Nova_Pesagem = !rackEtiquetas;
        e.PermiteGravar = false;
        if (rackEtiquetas) {
            e.ganchos().LiberaLeituraEtiquetas();
            e.Edit6->clear();
            e.etiqueta.limpa();
        }
        if (recusaBanco != GravacaoPesagem::Recusa::Nenhuma) {
            recusa(GravacaoPesagem::textoRecusa(recusaBanco), 20);
        } else if (mensagemEtiqueta) {
            recusa(mensagemEtiqueta->texto, mensagemEtiqueta->tamanhoFonte);
        } else {
            e.TocarSom(1);
            e.v_erro = true;
            QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                              erro + QLatin1Char('\r') + tr("Problemas ao confirmar processo. Processo cancelado!"),
                              QMessageBox::Ok, &e);
            caixa.setObjectName(QStringLiteral("msgErroConfirmacao"));
            caixa.exec();
        }
        e.AtualizaNumeroCarcaca();
        return termina(false);
    }

    // Recorded.
    if (rackEtiquetas)
        e.ganchos().LiberaLeituraEtiquetas();
    e.Label28->show();
    e.Timer1->start();
    e.pnlMensagem->hide();
    if (manual && e.leitor_usb) {
        e.Edit6->setEnabled(true);
        e.Edit6->setFocus();
    }
    e.Edit6->clear();
    e.etiqueta.CodBarra.clear();
    e.etiqueta.LeuEtiquetaRastreabilidade = false;
    // The next carcass number follows the last piece recorded.
    e.numero_carcaca = gravadas.last().numero + 1;
    // TestaNumeracaoPecas refreshes totals and history: the fields only are cleared here.
    e.LimpaCampos();
    if (etq.lendo_pallet) {
        // A pallet's unit: the history is shown once the pallet is committed; the totals
        // are read again only for the next unit's pieces-left check.
        if (controlaRestantes)
            e.AtualizaTotais();
    } else {
        e.TestaNumeracaoPecas();
    }
    e.Edit1->setText(QString::number(e.numero_carcaca));
    AtividadeEstacao::sinaliza();

    // Re-arming.
    e.TocarSom(0);
    e.leitura.Peso_Gravar = Weight();
    // A typed weight blocks a further trigger until the operator types again.
    m_digitadoGravado = digitado;
    if (modo == RegrasModoEntrada::Manual || modo == RegrasModoEntrada::Leitor) {
        e.Edit2->setFocus();
        e.B_Confirma->setEnabled(true);
        e.leitura.Nova_Pesagem = true;
    } else if (modo == RegrasModoEntrada::LeitorBalanca) {
        // With this text the click closes the weighing, as in the refusals; the button stays
        // disabled until it is opened again.
        e.SpeedButton10->setText(QStringLiteral("F1-E&ncerrar"));
        e.SpeedButton10Click();
        e.SpeedButton10->setEnabled(false);
    }
    if (e.CheckBox2->isChecked() && leitorModo && teclado)
        e.leitor_usb = true;
    e.vUltimoCodigoBarraConfirmado = e.etiqueta.CodBarra;
    if (ticket) {
        // The scale prints its ticket; the next one is awaited.
        QTimer::singleShot(3000, &e, [w = &e] {
            w->B_Confirma->setEnabled(true);
            w->lblAguardandoPesagem->show();
        });
    }
    e.PermiteGravar = true;
    return termina(true);
}
