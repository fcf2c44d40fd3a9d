/*
 * Turns one scanned or typed code at the deboning weighing station into a loaded label and, when
 * every check passes, into the start of a weighing or a confirmation. DataPacketLeitorPacket
 * serialises the codes, processa decodes each one, and despacha routes it by kind: a hook rack to
 * LeGancheira, a pallet to the station's pallet hook, a carcass traceability label to
 * LerEtiquetaRastreabilidade and a stock label to LeEtiquetaEstoque. The last two may first move
 * the station to another order through LocalizaOrdem. Each failed check goes through recusa, which
 * clears the station's label and sets its v_erro flag; callers test v_erro after every station
 * handler and stop there. State kept between readings lives in this object: the busy flag and
 * queue, the decoder and the per-order and per-product caches, the current quarter rules and the
 * multi-piece list dialog.
 */
#include "LeituraCodigoBarras.h"

#include "RegrasModoEntrada.h"
#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "DataAbateEtiqueta.h"
#include "EtiquetaRastreabilidade.h"
#include "RegrasDespacho.h"
#include "SelecaoOrdemLeitura.h"
#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Translates under the fixed "LeituraCodigoBarras" context, so the namespace's free functions
// share one translation context instead of a class's.
QString tr(const char *texto)
{
    return QCoreApplication::translate("LeituraCodigoBarras", texto);
}

using Tipo = DecodificadorCodigoBarras::Tipo;
using T = RecusaLeitura::Tratamento;

// Picks the entry whose item data equals the key; when no entry matches, the current entry stays.
// The combo is disabled either way, so the value taken from the label cannot be changed by hand
// afterwards.
void selecionaChave(QComboBox *combo, qlonglong chave)
{
    const int i = combo->findData(chave);
    if (i >= 0)
        combo->setCurrentIndex(i);
    combo->setEnabled(false);
}

// Clears a flag on every way out of a scope.
struct Limpa
{
    bool &flag;
    // Runs on a normal exit, an early return or an exception alike, so a flag such as m_ocupado or
    // lendo_gancheira is never left set after the scope ends.
    ~Limpa() { flag = false; }
};
} // namespace

// Keeps the station by reference and uses the data module's shared database; the decoder and the
// requirement caches are loaded only when first needed.
LeituraCodigoBarras::LeituraCodigoBarras(TF_PesagemDesossaDetalhe &estacao)
    : m_estacao(estacao), m_db(TDataModule_Library::instance()->Database1)
{
}

// Goes through the deferred deletion of liberaDialogo, so a list dialog whose handler is still on
// the stack is not deleted under it.
LeituraCodigoBarras::~LeituraCodigoBarras()
{
    liberaDialogo();
}

void LeituraCodigoBarras::liberaDialogo()
{
    // The list may be freed from inside one of its own handlers (a typed code whose
    // reading ends in the rack's weighing): it goes when control is back in the loop.
    if (m_dialogo) {
        m_dialogo->hide();
        m_dialogo->deleteLater();
        // Clearing the pointer right away makes every later "m_dialogo &&" test see no list, and
        // the next multi-piece read creates a new dialog.
        m_dialogo = nullptr;
    }
}

// Loaded on first use for the company code of that moment and kept for the object's lifetime; a
// later change of company in the context does not reload it.
const DecodificadorCodigoBarras &LeituraCodigoBarras::decodificador()
{
    if (!m_decodificador)
        m_decodificador = DecodificadorCodigoBarras::carrega(m_db, m_estacao.contexto().codigoEmpresa.toLongLong());
    return *m_decodificador;
}

// Requirements are read from the database once per order id and served from the map afterwards, so
// repeated labels of one order cost a single query.
const ValidacaoMercadoDestino::Exigencias &LeituraCodigoBarras::exigencias(qlonglong idOrdemProducao)
{
    auto it = m_exigencias.find(idOrdemProducao);
    if (it == m_exigencias.end())
        it = m_exigencias.insert(idOrdemProducao, ValidacaoMercadoDestino::Exigencias::le(m_db, idOrdemProducao));
    return *it;
}

bool LeituraCodigoBarras::modoLeitor() const
{
    return RegrasModoEntrada::usaLeitor(m_estacao.formaEntrada());
}

// Manual typing counts only when the manual checkbox is ticked, the entry form uses the reader and
// the peripheral's reader type is "L"; recusa uses it to mark erroUSB and the list dialog to
// require manual entry.
bool LeituraCodigoBarras::manualComTeclado() const
{
    return m_estacao.CheckBox2->isChecked() && modoLeitor()
        && m_estacao.parametroPeriferico.TipoLeitor == QLatin1String("L");
}

bool LeituraCodigoBarras::lendoGancheira() const
{
    return m_estacao.lendo_gancheira;
}

// Copies the station's state into the rules' situation. Without an order list the slaughter date
// stays an invalid QDate, which the date checks treat as "no date to compare".
RegrasEtiquetaEstoque::Situacao LeituraCodigoBarras::situacao(TF_PesagemDesossaDetalhe &estacao)
{
    RegrasEtiquetaEstoque::Situacao s;
    const ContextoEstacao &ctx = estacao.estacao();
    s.formaEntrada = estacao.formaEntrada();
    s.versaoControleEstoque = estacao.versaoControleEstoque;
    s.lendoGancheira = estacao.lendo_gancheira;
    s.lendoPallet = estacao.vLendoPallet;
    s.idOrdemSessao = int(ctx.idOrdemProducao);
    s.idTabelaPcpSessao = ctx.idTabelaPcp;
    s.codigoProdutoCampo = estacao.Edit3->text();
    s.reclasProdutos = ctx.reclasProdutosEntrDesossa;
    if (estacao.lista())
        s.dataAbateSessao = estacao.lista()->ordem(QStringLiteral("DATA_ABATE")).toDate();
    s.operacao = ctx.operacao;
    s.formaMovimentacao = estacao.vFormaMovimentacao;
    return s;
}

// While a reading is running (m_ocupado), a new code is queued, unless it is empty or listed in
// m_lendo. m_lendo starts with the code being processed; pallet and rack readings add every code
// they write into the label field, so that field handing them back is not read twice. Example:
// rack R with labels A and B makes m_lendo {R, A, B}, so an A echoed while a message box is open
// is dropped. The loop then drains every code queued meanwhile, in order.
void LeituraCodigoBarras::DataPacketLeitorPacket(const QString &lido)
{
    const QString codigo = lido.trimmed();
    if (m_ocupado) {
        // A message or a hook rack is running its own event loop: this code waits.
        // The label field giving back a code this reading put there (its focus moved)
        // is no new code.
        if (!codigo.isEmpty() && !m_lendo.contains(codigo))
            m_fila.append(codigo);
        return;
    }
    m_ocupado = true;
    // Releases the busy flag even if processa throws, so the next scan is not queued forever.
    Limpa fim{m_ocupado};
    // takeFirst runs only after the empty-queue test has failed, so it is never called on an empty
    // queue.
    for (QString proximo = codigo;; proximo = m_fila.takeFirst()) {
        m_lendo = QStringList{proximo};
        processa(proximo);
        if (m_fila.isEmpty())
            break;
    }
    m_lendo.clear();
}

// The field is only rewritten when its text differs from the code, so a code typed there keeps its
// text as it stands.
void LeituraCodigoBarras::processa(const QString &lido)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const QString codigo = lido.trimmed();
    e.etiqueta.CodBarra = codigo;
    if (e.Edit6->text().trimmed() != codigo)
        e.Edit6->setText(codigo);
    // Taken before decoding; ProcessaCodigoBarras may still clear it when the same load is read
    // again.
    e.leitura.Nova_Pesagem = e.Panel9->isHidden();
    const int modo = e.formaEntrada();
    // An empty code skips decoding but still runs the field and checkbox reset below.
    if (!codigo.isEmpty()) {
        e.LeitorDescartaNulos();
        ProcessaCodigoBarras(decodificador().decodifica(codigo));
    }
    // Without manual entry, reader mode reopens an empty label field for the next scan; the other
    // modes move the focus to the weight field when it can take it.
    if (!e.CheckBox2->isChecked()) {
        if (modo == RegrasModoEntrada::Leitor) {
            e.Edit6->setEnabled(true);
            e.Edit6->clear();
        } else if (e.Edit2->isEnabled() && e.Edit2->isVisible()) {
            e.Edit2->setFocus();
        }
    }
    e.LeitorLimpaBuffer();
    // In reader mode manual entry lasts for a single code: the checkbox is unticked once that code
    // has been handled.
    if (e.CheckBox2->isChecked() && e.CheckBox2->isVisible() && modo == RegrasModoEntrada::Leitor)
        e.CheckBox2->setChecked(false);
    // In the scale modes the station weighs only after a reading that ended without error; a
    // refused label leaves Pesando false.
    if (modo == RegrasModoEntrada::Balanca || modo == RegrasModoEntrada::LeitorBalanca) {
        e.leitura.Pesando = !e.v_erro;
        e.leitura.v_validar_nova_pesagem = true;
    }
}

// A list the operator cancelled is released first, so this code starts with no pending multi-piece
// list.
void LeituraCodigoBarras::ProcessaCodigoBarras(const DecodificadorCodigoBarras::Codigo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    if (m_dialogo && m_dialogo->cancelado())
        liberaDialogo();
    if (c.tipo == Tipo::Vazio)
        return;
    despacha(c);
    // The label just confirmed, read again while the same stable weight is still on
    // the scale, does not start a second weighing of that load.
    if (!e.v_erro && e.objBalanca.PesoEstavel() && e.vUltimoCodigoBarraConfirmado == c.codigo)
        e.leitura.Nova_Pesagem = false;
}

// Runs the order-level blocks first, then routes by code kind. IGNORA_LEITURA_ETIQUETA counts as 0
// when the order query is closed or past its last row.
void LeituraCodigoBarras::despacha(const DecodificadorCodigoBarras::Codigo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    const int ignora = e.Q_OrdemProducao.isOpen() && !e.Q_OrdemProducao.eof()
                           ? int(e.Q_OrdemProducao.asInteger(QStringLiteral("IGNORA_LEITURA_ETIQUETA")))
                           : 0;
    if (const auto texto = RegrasDespacho::leituraDesativada(ignora, ctx.idTabelaPcp)) {
        e.TocarSom(1);
        MostraMensagem(*texto, 14);
        if (e.edtTaraGancheira->isEnabled() && e.edtTaraGancheira->isVisible())
            e.edtTaraGancheira->setFocus();
        e.v_erro = true;
        return;
    }
    // v_erro is cleared only after the disabled-reading check has passed, so every later test of
    // v_erro reflects this reading alone.
    e.v_erro = false;
    if (TF_PesagemDesossa *lista = e.lista()) {
        RegrasDespacho::EstadoOrdem estado;
        estado.utilizaRendimento = e.utiliza_rendimento;
        estado.situacaoTabelaPcp = lista->ordem(QStringLiteral("SITUACAO_TABELA_PCP")).toString();
        estado.idTabelaPcp = lista->ordem(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        estado.situacao = lista->ordem(QStringLiteral("SITUACAO")).toString();
        if (const auto texto = RegrasDespacho::ordemNaoPermite(estado)) {
            QMessageBox caixa(QMessageBox::Warning, e.windowTitle(), *texto, QMessageBox::Ok, &e);
            caixa.setObjectName(QStringLiteral("msgOrdemNaoPermite"));
            caixa.exec();
            e.preparaTravada();
            e.v_erro = true;
            return;
        }
    }
    e.etiqueta.limpa();
    e.etiqueta.CodBarra = c.codigo;
    e.vLendoPallet = c.tipo == Tipo::Pallet;
    // Quarter rules and the quarter's unit belong to one reading; clearing them here keeps a
    // previous label's quarter from applying to this one.
    m_quarteio = {};
    m_idLoteQuarteio = 0;
    const int modo = e.formaEntrada();
    switch (c.tipo) {
    case Tipo::Vazio:
        return;
    case Tipo::Gancheira:
        if (modo == RegrasModoEntrada::Leitor)
            LeGancheira(c.idGancheira);
        else
            recusa({tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "), 20, T::Despacho});
        return;
    case Tipo::PalletAgrupado:
        if (modo != RegrasModoEntrada::LeitorBalanca) {
            recusa({tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! "), 20, T::Despacho});
            return;
        }
        // A lot-grouped pallet, accepted only in "Leitor e Balança", goes to the same pallet
        // weighing hook as a plain pallet.
        [[fallthrough]];
    case Tipo::Pallet:
        e.ganchos().PesagemPallet(e, c.codigo);
        return;
    case Tipo::Rastreabilidade:
    case Tipo::Estoque:
        break;
    }
    // A false result means VerificaQuarteioAutomatico has already shown its message and set
    // v_erro; only traceability and stock labels reach this point.
    if (!VerificaQuarteioAutomatico())
        return;
    QString numeroCaixa = c.numeroCaixa;
    std::optional<DecodificadorCodigoBarras::Recusa> recusaNumero = c.recusaNumero;
    if (c.tipo == Tipo::Rastreabilidade) {
        // A side other than 1 or 2 in "Leitor e Balança" still meets the carcass
        // reading, which names the wrong side to the operator.
        bool rastreabilidade = c.banda == 1 || c.banda == 2
                               || (modo == RegrasModoEntrada::LeitorBalanca && c.lado != QLatin1Char('0'));
        if (ctx.versaoControleEstoque == 2) {
            // The carcass label stands for its quarter's unit in stock.
            if (c.codigo.size() != 16) {
                recusa({tr("Etiqueta Inválida!"), 16, T::Despacho});
                return;
            }
            // When the carcass's quarter exists, its stock unit replaces the label's own: its
            // product is loaded into the product field, its box number is read instead of the
            // label's, and a refusal of the label's number no longer applies.
            const auto uq = EtiquetaRastreabilidade::unidadeDoQuarteio(m_db, ctx.codigoEmpresa, c.codigo, c.idRegistroAbate,
                                                                       c.banda, c.tipoPeca);
            if (uq) {
                if (uq->codigoProduto != e.Edit3->text().trimmed()) {
                    if (!manterProdutoDigitado())
                        e.Edit3->setText(uq->codigoProduto);
                    e.Edit3Exit();
                    e.Edit6->setText(c.codigo);
                    // The product's exit handler may have refused the product; the reading stops
                    // then.
                    if (e.v_erro)
                        return;
                }
                numeroCaixa = uq->numeroCaixa;
                m_idLoteQuarteio = uq->idLoteEntrada;
                recusaNumero.reset();
            }
            // Under stock control version 2 the choice is remade: reader mode or operation "R"
            // read the quarter's unit as stock, "Leitor e Balança" reads the carcass unless the
            // side letter is '0', and any other mode always reads the carcass.
            if (modo == RegrasModoEntrada::Leitor || ctx.operacao == QLatin1String("R"))
                rastreabilidade = false;
            else if (modo == RegrasModoEntrada::LeitorBalanca)
                rastreabilidade = c.lado != QLatin1Char('0');
            else
                rastreabilidade = true;
        }
        if (rastreabilidade) {
            LerEtiquetaRastreabilidade(c);
            return;
        }
    }
    if (recusaNumero) {
        recusa({recusaNumero->texto, recusaNumero->fonte, T::Leitura});
        return;
    }
    // The piece type travels to the stock reading only for a traceability label read in reader
    // mode; every other path passes 0.
    LeEtiquetaEstoque(c.codigo, numeroCaixa, c.tipo == Tipo::Rastreabilidade && modoLeitor() ? c.tipoPeca : 0);
}

// The operator's product is kept only when reclassification is enabled and the product field
// already holds text; otherwise the label's product replaces it.
bool LeituraCodigoBarras::manterProdutoDigitado() const
{
    return m_estacao.estacao().reclasProdutosEntrDesossa != 0 && !m_estacao.Edit3->text().trimmed().isEmpty();
}

// Scans every row of the order query for a trimmed CODIGO_PRODUTO equal to the given code, which
// is compared exactly as passed; a closed query gives false.
bool LeituraCodigoBarras::materiaPrimaAtiva(const QString &codigoProduto) const
{
    // The station's order list holds the started orders of the line and day.
    const Query &q = m_estacao.Q_OrdemProducao;
    if (!q.isOpen())
        return false;
    const int c = q.fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.valueAt(r, c).toString().trimmed() == codigoProduto)
            return true;
    return false;
}

// Does nothing when the order is not in the combo or is already current and selected. Otherwise it
// runs the combo's click handler as if the operator had picked the order; callers compare the
// context's order id before and after to know whether the station moved.
void LeituraCodigoBarras::selecionaOrdem(qlonglong idOrdemProducao)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const int i = e.cmbOrdemProducao->findData(idOrdemProducao);
    if (i < 0 || (idOrdemProducao == e.estacao().idOrdemProducao && e.cmbOrdemProducao->currentIndex() == i))
        return;
    e.cmbOrdemProducao->setCurrentIndex(i);
    e.cmbOrdemProducaoClick();
}

// Production is controlled per terminal only when the list's parameter row is open, not past its
// end and CONTROLA_PRODUCAO_TERMINAL is 1; the terminal name is passed along in every case.
SelecaoOrdemLeitura::Terminal LeituraCodigoBarras::terminal() const
{
    const TF_PesagemDesossa *lista = m_estacao.lista();
    const bool controla = lista && lista->Q_Parametros.isOpen() && !lista->Q_Parametros.eof()
                          && lista->Q_Parametros.asInteger(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")) == 1;
    return {controla, m_estacao.contexto().nomeTerminal};
}

// While a pallet is being validated the order is not switched, but the product handler still runs.
// Callers test v_erro afterwards, because that handler may refuse the product.
void LeituraCodigoBarras::tornaCorrente(qlonglong idOrdemProducao, const QString &codigoProduto)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    if (!e.ValidandoPallet)
        selecionaOrdem(idOrdemProducao);
    if (!manterProdutoDigitado())
        e.Edit3->setText(codigoProduto);
    e.Edit3Exit();
}

// Returns false when the reading must stop (a refusal has been shown) and true when it may go on,
// also when nothing was looked up: no order list or a product sequence of 0. Two independent steps
// may move the station: the carcass's slaughter lot, then the raw-material search.
bool LeituraCodigoBarras::LocalizaOrdem(qlonglong sequencialProduto, qlonglong idRegistroAbate)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    TF_PesagemDesossa *lista = e.lista();
    if (!lista || sequencialProduto == 0)
        return true;
    const Query &par = lista->Q_Parametros;
    const auto parametro = [&par](const char *coluna) {
        return par.isOpen() && !par.eof() ? par.asInteger(QLatin1String(coluna)) : 0;
    };
    const QDate dataSessao = situacao().dataAbateSessao;
    // LOTE_ABATE_ETIQUETA is compared as a number; empty or non-numeric text converts to 0 and
    // skips the slaughter lot step.
    if (idRegistroAbate != 0 && lista->ordem(QStringLiteral("LOTE_ABATE_ETIQUETA")).toString().toDouble() > 0
        && SelecaoOrdemLeitura::exigeDataAbateIgual(m_db, ctx.codigoEmpresa, ctx.idOrdemProducao)) {
        // LocalizaOPPorLoteAbate: the order of the day made with the carcass's slaughter lot.
        const SelecaoOrdemLeitura::LoteAbate l = SelecaoOrdemLeitura::localizaOPPorLoteAbate(
            m_db, sequencialProduto, idRegistroAbate, ctx.dia, terminal());
        // The dates are compared even when the session has no date: an invalid session date
        // against a lot's valid date is refused here.
        if (dataSessao != l.dataAbate) {
            recusa({SelecaoOrdemLeitura::mensagemDataAbate(l.dataAbate), 15, T::Leitura});
            return false;
        }
        if (l.idOrdemProducao != 0) {
            tornaCorrente(l.idOrdemProducao, l.codigoProduto);
            if (e.v_erro)
                return false;
        } else if (ctx.versaoControleEstoque == 2 && !e.erroUSB) {
            recusa({SelecaoOrdemLeitura::mensagemLoteSemOP(l, ctx.idTabelaPcp), 20, T::Evento});
            return false;
        }
    }
    // Exactly one order using the product as raw material makes it current; several orders are
    // refused unless erroUSB is set; none leaves the station as it is.
    if (parametro("LOCALIZA_MATERIA_PRIMA_DESOSSA") == 1) {
        const auto ordens = SelecaoOrdemLeitura::localizaMateriaPrimaOP(m_db, ctx.idLinhaProducao, ctx.dia, sequencialProduto);
        if (ordens.size() == 1) {
            tornaCorrente(ordens.first().idOrdemProducao, ordens.first().codigoProduto);
            if (e.v_erro)
                return false;
        } else if (ordens.size() > 1 && !e.erroUSB) {
            recusa({SelecaoOrdemLeitura::mensagemVariasOP(ordens), 20, T::Evento});
            return false;
        }
    }
    return true;
}

// Only the first number returned is used. It is decoded as a stock label, and
// LeuEtiquetaRastreabilidade is left set only when that stock reading ended without error.
void LeituraCodigoBarras::LeEtiquetaDoQuarteio(const DecodificadorCodigoBarras::Codigo &c)
{
    // Quarter labels are not printed: the carcass label is read as the label of the
    // quarter made from its side and piece.
    const QStringList numeros = EtiquetaRastreabilidade::etiquetasDoQuarteio(m_db, c.codigo, c.idRegistroAbate, c.banda, c.tipoPeca);
    if (numeros.isEmpty() || numeros.first().isEmpty()) {
        recusa({tr("Operação não permitida!\rNão foi gerado Quarteio para esta Etiqueta!"), 20, T::Leitura});
        return;
    }
    const DecodificadorCodigoBarras::Codigo q = decodificador().decodifica(numeros.first());
    if (q.recusaNumero) {
        recusa({q.recusaNumero->texto, q.recusaNumero->fonte, T::Leitura});
        return;
    }
    LeEtiquetaEstoque(q.codigo, q.numeroCaixa, 0);
    m_estacao.etiqueta.LeuEtiquetaRastreabilidade = !m_estacao.v_erro;
}

// Returns false after showing the refusal when the unit's slaughter date does not meet the
// session's date, as DataAbateEtiqueta::valida decides; true otherwise.
bool LeituraCodigoBarras::ValidaDataAbateEtiqueta()
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    const QDate dataSessao = situacao().dataAbateSessao;
    // Without a date on the order or a unit read there is nothing to compare.
    if (!dataSessao.isValid() || e.etiqueta.id_lote_entrada == 0)
        return true;
    const DataAbateEtiqueta d = DataAbateEtiqueta::le(m_db, e.etiqueta.id_lote_entrada, ctx.codigoEmpresa, ctx.idOrdemProducao);
    if (const auto r = DataAbateEtiqueta::valida(d, dataSessao)) {
        recusa(*r);
        return false;
    }
    return true;
}

bool LeituraCodigoBarras::VerificaQuarteioAutomatico()
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    // The plant setting is read once per object and kept trimmed, so a change made during the
    // session is not seen.
    if (!m_gerarEstoqueAbate)
        m_gerarEstoqueAbate = LeConfig(QStringLiteral("GERAR_ESTOQUE_ABATE")).toString().trimmed();
    // Only plants that generate stock at slaughter quarter at the deboning entry.
    if (*m_gerarEstoqueAbate != QLatin1String("X") || ctx.sequencialProdutoOrdem == 0)
        return true;
    // A product's quartering rules are plant set-up: asked once per product a session.
    auto it = m_quarteios.find(ctx.sequencialProdutoOrdem);
    if (it == m_quarteios.end())
        it = m_quarteios.insert(ctx.sequencialProdutoOrdem,
                                SelecaoOrdemLeitura::verificaQuarteioAutomatico(m_db, ctx.sequencialProdutoOrdem));
    // Kept for the rest of the reading: while quarteia is set, the "not in stock" refusals are
    // skipped and its product sequence stands in for a carcass without one in LocalizaOrdem.
    m_quarteio = *it;
    if (!m_quarteio.quarteia)
        return true;
    // The field already holding the product has had its exit handler run.
    if (e.Edit3->text().trimmed() != m_quarteio.codigoProduto) {
        e.Edit3->setText(m_quarteio.codigoProduto);
        e.Edit3Exit();
        if (e.v_erro)
            return false;
    }
    // The rail order is looked up on every quartering read, unlike the quarter rules, which are
    // cached.
    const qlonglong tendal = SelecaoOrdemLeitura::localizaOPTendal(m_db, ctx.codigoEmpresa);
    // Stored even when it is zero, so a rail order found by an earlier reading does not remain on
    // the station.
    e.id_tabela_pcp_tendal = double(tendal);
    if (tendal != 0)
        return true;
    // The reading ends here; the label was not taken, so the station does not arm.
    e.TocarSom(1);
    MostraMensagem(SelecaoOrdemLeitura::mensagemSemOPTendal(ctx.codigoEmpresa), 27);
    e.v_erro = true;
    return false;
}

// Reads a stock unit by its box number, checks it and loads it into the station's label. leUnidade
// reads the unit against the context as it is at call time, because ctx is a reference the order
// switch updates.
void LeituraCodigoBarras::LeEtiquetaEstoque(const QString &codigo, const QString &numeroCaixa, int tipoPeca)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    const auto leUnidade = [&] {
        return UnidadeEstoque::le(m_db, numeroCaixa, {ctx.codigoEmpresa, ctx.idOrdemProducao, ctx.idLinhaProducao});
    };
    UnidadeEstoque u = leUnidade();
    // Only reader modes without an automatic quarter refuse a missing unit here; in the other
    // cases a unit with existe false goes on to RegrasEtiquetaEstoque::verifica.
    if (!u.existe && modoLeitor() && !m_quarteio.quarteia) {
        recusa({tr("Etiqueta não localizada no estoque!"), 27, T::Despacho});
        return;
    }
    if (u.existe && u.formaMovimentacao == QLatin1String("S") && u.movimentacaoProducao == QLatin1String("M")) {
        // Material moved as a whole (a half carcass on the rail) is not weighed by its label.
        e.Edit3->setText(u.codigoProduto);
        e.Edit3Exit();
        recusa({tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!"), 20,
                T::Evento});
        return;
    }
    // A rack's labels are not moved to another order one by one; they stay on the order the rack
    // was read under.
    if (u.existe && !e.lendo_gancheira) {
        // The label may move the station to the order its product is raw material of;
        // the unit is then checked against that order.
        const qlonglong ordem = ctx.idOrdemProducao;
        if (!LocalizaOrdem(u.sequencialProduto, 0))
            return;
        if (ctx.idOrdemProducao != ordem)
            u = leUnidade();
    }
    RegrasEtiquetaEstoque::Situacao s = situacao();
    // An editable product field follows the label; a fixed one must match it.
    const bool manterDigitado = ctx.reclasProdutosEntrDesossa != 0 && !e.Edit3->text().trimmed().isEmpty();
    // Clearing the product in the situation keeps the rules from comparing the label with a
    // product that the label itself is about to replace.
    if (u.existe && !manterDigitado && !e.Edit3->isReadOnly())
        s.codigoProdutoCampo.clear();
    if (ctx.versaoControleEstoque == 2 && u.existe && !RegrasEtiquetaEstoque::aceiteDireto(u, s)) {
        // The product that will be weighed: raw material of a started order of the day,
        // of the leftover kind exactly when the order item asks for leftovers.
        const QString produto = manterDigitado ? e.Edit3->text().trimmed() : u.codigoProduto;
        s.materiaPrimaAtiva = materiaPrimaAtiva(produto);
        s.itemSobra = s.materiaPrimaAtiva && e.ProdutoSobra(produto);
        s.descricaoProduto = manterDigitado ? e.Label13->text() : u.descProduto;
        s.codigoProdutoPesado = produto;
    }
    if (const auto r = RegrasEtiquetaEstoque::verifica(u, s)) {
        recusa(*r);
        return;
    }
    // From here on the label is accepted: the station's label state takes the unit's ids, and
    // loteEntrada holds its row with the weight as text with three decimals.
    EtiquetaEstacao &etq = e.etiqueta;
    etq.CodBarra = codigo;
    etq.id_lote_entrada = u.idLoteEntrada;
    etq.id_endereco_almoxarifado = u.idEnderecoAlmoxarifado;
    etq.tipo_peca = tipoPeca;
    etq.LeuProdutoCompostoBalanca = u.produtoComposto == 1;
    etq.loteEntrada = {{QStringLiteral("id_lote_entrada"), u.idLoteEntrada},
                       {QStringLiteral("numero_caixa"), u.numeroCaixa},
                       {QStringLiteral("sequencial_produto"), u.sequencialProduto},
                       {QStringLiteral("codigo_produto"), u.codigoProduto},
                       {QStringLiteral("desc_produto"), u.descProduto},
                       {QStringLiteral("peso"), u.peso.toString(3)},
                       {QStringLiteral("quantidade"), u.quantidade},
                       {QStringLiteral("id_pallet"), u.idPallet},
                       {QStringLiteral("desmontar_automatico"), u.desmontarAutomatico},
                       {QStringLiteral("produto_composto"), u.produtoComposto},
                       {QStringLiteral("id_item_tabela_pcp"), u.idItemTabelaPcp}};
    e.v_apuracao_quantidade_expedida = u.apuracaoQuantidadeExpedida;
    e.v_tipo_classificacao = u.tipoClassificacao;
    if (!manterDigitado && e.Edit3->text().trimmed() != u.codigoProduto) {
        e.Edit3->setText(u.codigoProduto);
        // The product's own rules (family, tares) run as when the operator types it;
        // in "Leitor e Balança" the opening of the weighing runs them.
        if (e.formaEntrada() != RegrasModoEntrada::LeitorBalanca) {
            e.Edit3Exit();
            // A product refused by its own handler also drops the label just loaded, so no
            // half-accepted label remains.
            if (e.v_erro) {
                e.etiqueta.limpa();
                return;
            }
        }
    }
    if (!manterDigitado)
        e.Label13->setText(u.descProduto);
    // In "Leitor e Balança" the weight comes from the scale, so the label's weight is not written
    // into the weight field.
    if (e.formaEntrada() != RegrasModoEntrada::LeitorBalanca)
        e.Edit2->setText(u.peso.toString(3));
    // The piece count is kept between 1 and 12: a quantity of 0 shows 1 and 20 shows 12. The rack
    // checkbox is ticked for more than one piece and never unticked here.
    e.SpinGancheira->setValue(std::clamp(u.quantidade, 1, 12));
    if (u.quantidade > 1)
        e.cbGancheira->setChecked(true);
    // Carcass data, and the species, typification and quality combos, are filled only when the
    // rules did not accept the unit directly.
    if (!RegrasEtiquetaEstoque::aceiteDireto(u, s)) {
        etq.id_carcaca_pesagem = u.idCarcacaPesagem;
        etq.banda = u.banda;
        if (u.idRegistroAbate != 0) {
            etq.id_registro_abate = u.idRegistroAbate;
            selecionaChave(e.DBLookupComboBox1, u.idEspecie);
            selecionaChave(e.DBLookupComboBox2, u.idTipificacao);
            selecionaChave(e.DBLookupComboBox3, u.idQualidade);
        }
    }
    entrega();
}

// The label is cleared before lendo_pallet is set, so the flag survives into entrega, where it
// lets the read unit be confirmed instead of showing the pallet message panel.
void LeituraCodigoBarras::LeEtiquetaPallet(const QString &numeroCaixa)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    e.etiqueta.limpa();
    e.etiqueta.lendo_pallet = true;
    mostraEtiquetaPallet(numeroCaixa);
    LeEtiquetaEstoque(numeroCaixa, numeroCaixa, 0);
}

// The code is added to m_lendo before the field is set, so the field handing it back is not queued
// as a new scan.
void LeituraCodigoBarras::mostraEtiquetaPallet(const QString &numeroCaixa)
{
    m_lendo << numeroCaixa;
    m_estacao.Edit6->setText(numeroCaixa);
}

// confirmandoLeitura is set for the whole hand-over and cleared on every exit. "Leitor e Balança"
// and rack readings start the weighing; inside a rack, a weighing that may not be recorded marks
// the rack error that stops LeGancheira's loop. A pallet code read outside a per-label pallet
// reading shows the message panel instead of confirming; everything else is confirmed at once.
void LeituraCodigoBarras::entrega()
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    e.confirmandoLeitura = true;
    struct Fim { bool &f; ~Fim() { f = false; } } fim{e.confirmandoLeitura};
    if (e.formaEntrada() == RegrasModoEntrada::LeitorBalanca || e.lendo_gancheira) {
        e.IniciaPesagemAposLeitura();
        if (e.lendo_gancheira && !e.PermiteGravar)
            m_erroEtqGancheira = true;
        return;
    }
    if (e.vLendoPallet && !e.lendo_pallet) {
        e.pnlMensagem->show();
        return;
    }
    e.B_Confirma->setEnabled(true);
    e.B_ConfirmaClick();
}

// Checks a carcass traceability label and either adds it to the multi-piece list or starts the
// weighing. The order of the checks matters: in reader mode without ProcessoEtiqueta the label is
// read as its quarter's stock unit, and past the form check only "Leitor e Balança" remains.
void LeituraCodigoBarras::LerEtiquetaRastreabilidade(const DecodificadorCodigoBarras::Codigo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    e.etiqueta.LeuEtiquetaRastreabilidade = true;
    if (modoLeitor() && c.codigo.size() != 16) {
        e.pnlMensagem->hide();
        recusa({tr("Etiqueta inválida!"), 27, T::Leitura});
        return;
    }
    if (!e.ProcessoEtiqueta && modoLeitor()) {
        LeEtiquetaDoQuarteio(c);
        return;
    }
    if (e.formaEntrada() != RegrasModoEntrada::LeitorBalanca) {
        recusa({tr("Operação não permitida!\rPara ler etiqueta da Rastreabilidade é necessário informar a forma entrada \"Leitor e Balança\"!"), 20, T::Leitura});
        return;
    }
    if (c.codigo.size() != 16) {
        recusa({tr("Código de Barras Inválido!\rCodBar deve ter 16 posições!"), 27, T::Leitura});
        return;
    }
    if (c.recusaRastreabilidade) {
        recusa({c.recusaRastreabilidade->texto, c.recusaRastreabilidade->fonte, T::Leitura});
        return;
    }
    const auto leCarcaca = [&] {
        return EtiquetaRastreabilidade::le(m_db, c.codigo, c.idRegistroAbate, c.banda, c.tipoPeca, ctx.idOrdemProducao,
                                           ctx.idLinhaProducao, e.Edit3->text());
    };
    // A carcass label without a unit of its own takes the quarter's unit found in despacha, when
    // one was found.
    EtiquetaRastreabilidade lida = leCarcaca();
    if (lida.idLoteEntrada == 0)
        lida.idLoteEntrada = m_idLoteQuarteio;
    if (modoLeitor() && lida.idLoteEntrada == 0 && !m_quarteio.quarteia) {
        recusa({tr("Etiqueta não localizada no estoque!"), 27, T::Despacho});
        return;
    }
    if (!e.lendo_gancheira) {
        // The carcass's slaughter lot or its raw material may move the station to
        // another order or product; the label is then read against them.
        const qlonglong ordem = ctx.idOrdemProducao;
        const QString produto = e.Edit3->text();
        if (!LocalizaOrdem(lida.sequencialProduto != 0 ? lida.sequencialProduto : m_quarteio.sequencialProduto,
                           c.idRegistroAbate))
            return;
        // After a change of order or product the carcass is read again, because its lookups depend
        // on both.
        if (ctx.idOrdemProducao != ordem || e.Edit3->text() != produto) {
            lida = leCarcaca();
            if (lida.idLoteEntrada == 0)
                lida.idLoteEntrada = m_idLoteQuarteio;
        }
    }
    if (const auto r = lida.origem.bloqueio()) {
        recusa(*r);
        return;
    }
    if (lida.pecaLida) {
        recusa({tr("A Etiqueta já foi lida!"), 23, T::Leitura});
        return;
    }
    if (lida.jaPesadaNaOrdem) {
        recusa({tr("Etiqueta já Lida!"), 30, T::Leitura});
        return;
    }
    // A label already in the open list is refused without a sound.
    if (m_dialogo && m_dialogo->contem(c.codigo)) {
        RecusaLeitura r{tr("Etiqueta já Lida!"), 30, T::Leitura};
        r.som = false;
        recusa(r);
        return;
    }
    if (!lida.registroExiste) {
        recusa({tr("Registro Abate (%1) não encontrado!").arg(c.idRegistroAbate), 20, T::Leitura});
        return;
    }
    EtiquetaEstacao &etq = e.etiqueta;
    etq.id_registro_abate = c.idRegistroAbate;
    etq.banda = c.banda;
    etq.tipo_peca = c.tipoPeca;
    etq.id_lote_entrada = lida.idLoteEntrada;
    etq.id_endereco_almoxarifado = lida.idEnderecoAlmoxarifado;
    etq.id_carcaca_pesagem = lida.idCarcacaPesagem;
    // A missing carcass weighing is refused, except for reception types R, E and C, which go on
    // with the id set to 1 instead of 0.
    if (etq.id_carcaca_pesagem == 0) {
        if (!QStringList{QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("C")}.contains(lida.tipoRecepcao)) {
            recusa({tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20, T::Leitura});
            return;
        }
        etq.id_carcaca_pesagem = 1;
    }
    const QDate dataAbate = lida.dataAbate;
    const QDate dataSessao = situacao().dataAbateSessao;
    // Unlike LocalizaOrdem, a session without a slaughter date skips this comparison.
    if (dataSessao.isValid() && dataAbate != dataSessao) {
        recusa({tr("Operação não permitida!\rEsta etiqueta pertence ao abate de \"%1\", diferente da data de abate informada no lote \"%2\"!")
                    .arg(dataAbate.toString(QStringLiteral("dd/MM/yyyy")), dataSessao.toString(QStringLiteral("dd/MM/yyyy"))),
                20, T::Leitura});
        return;
    }
    if (!ValidaMercadoDestino(QString::number(c.banda)))
        return;
    if (e.Edit3->text().trimmed().isEmpty()) {
        recusa({tr("É necessário informar o produto!"), 20, T::Produto});
        return;
    }
    const qlonglong especie = lida.idEspecie;
    const qlonglong tipificacao = lida.idTipificacao;
    const qlonglong qualidade = lida.idQualidade;
    // The piece count comes from the spin box only when the rack checkbox is ticked; otherwise the
    // label is a single piece.
    const int pecas = e.cbGancheira->isChecked() ? e.SpinGancheira->value() : 1;
    if (pecas > 1) {
        // The dialog is created once and reused; its typed codes come back through
        // LerCodigoBarraAcumulado.
        if (!m_dialogo) {
            m_dialogo = new TF_PesagemDesossaLeituraEtiqueta(&e);
            m_dialogo->manualObrigatorio = manualComTeclado();
            m_dialogo->LerCodigoBarraAcumulado = [this](const QString &codigo) { LerCodigoBarraAcumulado(codigo); };
        }
        m_dialogo->qtd_registros = pecas;
        if (m_dialogo->isHidden())
            m_dialogo->show();
        // Example: with 3 pieces and 3 labels already listed, a fourth label is refused and the
        // list summary is refreshed.
        if (m_dialogo->qEtq().size() >= pecas) {
            m_dialogo->AtualizaResumoEtiquetas();
            recusa({tr("Já foram lidas todas as %1 etiquetas informadas na Gancheira!").arg(pecas) + QLatin1Char('\r')
                        + tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira."),
                    20, T::Leitura});
            return;
        }
        TF_PesagemDesossaLeituraEtiqueta::Etiqueta linha;
        linha.ID_REGISTRO_ABATE = etq.id_registro_abate;
        linha.ID_ESPECIE = especie;
        linha.ID_TIPIFICACAO = tipificacao;
        linha.ID_QUALIDADE = qualidade;
        linha.CODBAR_ETIQUETA = c.codigo;
        linha.BANDA = etq.banda;
        linha.TIPO_PECA = etq.tipo_peca;
        linha.ID_ENDERECO_ALMOXARIFADO = etq.id_endereco_almoxarifado;
        linha.ID_CARCACA_PESAGEM = etq.id_carcaca_pesagem;
        // The product the operator weighs the piece as (the product field, which may be a
        // reclassification of the order's raw material), as for a single piece.
        linha.SEQUENCIAL_PRODUTO = lida.sequencialProdutoCampo;
        linha.ID_ORDEM_PRODUCAO = ctx.idOrdemProducao;
        linha.ID_LOTE_ENTRADA = etq.id_lote_entrada;
        m_dialogo->adiciona(linha);
        // The weighing starts only when the list holds every piece: with 3 pieces the first two
        // labels return here and the third falls through to IniciaPesagemAposLeitura.
        if (m_dialogo->qEtq().size() < pecas)
            return;
    } else {
        selecionaChave(e.DBLookupComboBox1, especie);
        selecionaChave(e.DBLookupComboBox2, tipificacao);
        selecionaChave(e.DBLookupComboBox3, qualidade);
    }
    e.IniciaPesagemAposLeitura();
    // Lets the screen update; a scan arriving during this call is queued by
    // DataPacketLeitorPacket, because m_ocupado is still set.
    QCoreApplication::processEvents();
}

// Reprocessing, operation "R" or movement form "S", passes before any carcass is read. Otherwise
// the carcass is read only when the label names a slaughter record, using the side letter or 'A'
// when the side gives none, and checked against the order's cached requirements.
bool LeituraCodigoBarras::ValidaMercadoDestino(const QString &banda)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    const EtiquetaEstacao &etq = e.etiqueta;
    const QString lado = ValidacaoMercadoDestino::letraLado(banda);
    const ValidacaoMercadoDestino::Exigencias &ex = exigencias(ctx.idOrdemProducao);
    ValidacaoMercadoDestino::Situacao s;
    s.habilitadoUE = e.habilitadoUE;
    s.lendoGancheira = e.lendo_gancheira;
    s.dataAbateSessao = situacao().dataAbateSessao;
    s.operacaoReprocesso = ctx.operacao == QLatin1String("R") || e.vFormaMovimentacao == QLatin1String("S");
    if (s.operacaoReprocesso)
        return true;
    ValidacaoMercadoDestino::Carcaca c;
    if (etq.id_registro_abate != 0)
        c = ValidacaoMercadoDestino::Carcaca::le(m_db, etq.id_registro_abate, lado.isEmpty() ? QLatin1Char('A') : lado.at(0),
                                                 etq.id_lote_entrada, ctx.idOrdemProducao, ex);
    if (const auto r = ValidacaoMercadoDestino::valida(ex, c, s)) {
        recusa(*r);
        return false;
    }
    return true;
}

void LeituraCodigoBarras::LeGancheira(const QString &idGancheira)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    // The array holds only labels that are neither cancelled nor shipped, in id order, so the
    // rack's pieces are weighed in that order.
    Query q(&m_db);
    q.setSql(QStringLiteral(
        "SELECT /*LeGancheira*/ g.data_desmontagem, g.usuario_desmontagem,\n"
        "       ARRAY(SELECT l.numero_caixa FROM norda_pcp.lote_entrada l\n"
        "              WHERE l.id_gancheira = g.id_gancheira AND l.cancelado = 0 AND l.expedido = 0\n"
        "              ORDER BY l.id_lote_entrada)::text[] AS etiquetas\n"
        "  FROM norda_pcp.gancheira g WHERE g.id_gancheira = :id_gancheira"));
    q.setParam(QStringLiteral("id_gancheira"), idGancheira);
    q.open();
    // No row means no rack with that id.
    if (q.isEmpty()) {
        recusa({tr("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20, T::Despacho});
        return;
    }
    if (!q.isNull(QStringLiteral("data_desmontagem"))) {
        recusa({tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
                    .arg(q.asDateTime(QStringLiteral("data_desmontagem")).date().toString(QStringLiteral("dd/MM/yyyy")),
                         q.asString(QStringLiteral("usuario_desmontagem"))),
                18, T::Despacho});
        return;
    }
    // The text[] comes back as text in braces: "{101,102}" loses its first and last characters and
    // splits into "101" and "102". An empty rack gives "{}", which yields no labels and is refused
    // below.
    QString lista = q.asString(QStringLiteral("etiquetas"));
    lista = lista.mid(1, lista.size() - 2);
    const QStringList etiquetas = lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (etiquetas.isEmpty()) {
        recusa({tr("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20, T::Despacho});
        return;
    }
    // The rack is recorded whole or not at all: every label's weighing nests in
    // this transaction, and the first refusal or error undoes them all.
    Transaction t(m_db);
    // lendo_gancheira is reset by Limpa on every exit; while it is set, recusa and entrega mark
    // the rack error that ends the loop.
    e.lendo_gancheira = true;
    Limpa fim{e.lendo_gancheira};
    m_erroEtqGancheira = false;
    try {
        // Each label starts with a cleared label state and v_erro, and its code is added to
        // m_lendo before it is written into the field, so that echo is not queued.
        for (const QString &numero : etiquetas) {
            e.etiqueta.limpa();
            m_lendo << numero;
            e.Edit6->setText(numero);
            e.v_erro = false;
            LeEtiquetaEstoque(numero, numero, 0);
            // The first refused label stops the loop; the labels after it are not read.
            if (m_erroEtqGancheira || e.v_erro)
                break;
            // Lets the screen and the scale update between labels.
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &erro) {
        t.rollback();
        m_erroEtqGancheira = true;
        QMessageBox::critical(&e, tr(".:: Erro ::."),
                              QString::fromUtf8(erro.what()) + QLatin1Char('\r')
                                  + tr("Problemas ao confirmar processo. Processo cancelado!"));
    }
    if (m_erroEtqGancheira || e.v_erro) {
        // After a catch the transaction may already be rolled back, so it is rolled back only
        // while still active.
        if (t.isActive())
            t.rollback();
        e.v_erro = true;
        e.AtualizaGrids();
        e.LimpaDados();
        return;
    }
    t.commit();
}

// Every refusal clears the station's label and sets v_erro; inside a rack it also marks the rack
// error. The message is either a critical box or the station message with its fonte value. The
// treatment decides the fields: Leitura may set erroUSB, which LocalizaOrdem later reads to let
// lots or products without a single order pass, and reopens the label field only in manual entry;
// Despacho always reopens it; Evento also clears the station's data and a read-only product field;
// Produto puts the focus on the product.
void LeituraCodigoBarras::recusa(const RecusaLeitura &r)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    if (r.som)
        e.TocarSom(1);
    if (r.caixaErro)
        QMessageBox::critical(&e, e.windowTitle(), r.texto);
    else
        MostraMensagem(r.texto, r.fonte);
    e.etiqueta.limpa();
    e.v_erro = true;
    if (e.lendo_gancheira)
        m_erroEtqGancheira = true;
    switch (r.tratamento) {
    case T::Leitura:
        if (manualComTeclado() || r.erroUSBSempre)
            e.erroUSB = true;
        if (e.CheckBox2->isChecked()) {
            e.Edit6->setEnabled(true);
            e.Edit6->clear();
            e.Edit6->setFocus();
        }
        break;
    case T::Despacho:
        e.Edit6->setEnabled(true);
        e.Edit6->clear();
        e.Edit6->setFocus();
        break;
    case T::Evento:
        e.Edit6->clear();
        e.Edit6->setEnabled(true);
        e.LimpaDados();
        if (e.Edit3->isReadOnly())
            e.Edit3->clear();
        break;
    case T::Produto:
        e.Edit3->setFocus();
        if (e.CheckBox2->isChecked())
            e.Edit6->clear();
        break;
    }
}
