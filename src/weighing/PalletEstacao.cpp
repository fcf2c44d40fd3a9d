/*
 * Handles pallet codes read at a boning station along three paths. Ordinary pallets have each
 * label fed through the barcode reading inside one transaction. Tendal pallets and lot-grouped
 * "OP"/"RP" codes keep their items in the station's label and open one scale weighing for the
 * whole load. PesagemPallet picks the path from the code's prefix, the pallet's content and the
 * entry mode. The Grava functions later record that weighed load and end it through encerraCarga,
 * and recusa is the common refusal.
 */
#include "PalletEstacao.h"

#include "LeituraCodigoBarras.h"
#include "RegrasModoEntrada.h"
#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

Database &banco() { return TDataModule_Library::instance()->Database1; }

qlonglong idCombo(const QComboBox *c)
{
    // An empty combo gives 0, not its data, so the recording query gets 0 for an unchosen lookup.
    return c->currentIndex() >= 0 ? c->currentData().toLongLong() : 0;
}

// What a pallet label is checked against when it is read again at recording time.
RegistrosPallet::Contexto contexto(TF_PesagemDesossaDetalhe &e, const GravacaoPesagem::Peca &modelo)
{
    const ContextoEstacao &ctx = e.estacao();
    RegistrosPallet::Contexto c;
    c.modelo = modelo;
    c.chave = {ctx.codigoEmpresa, ctx.idOrdemProducao, ctx.idLinhaProducao};
    // The station's, read as a pallet's label: each records its own product, whatever the
    // product field holds.
    c.situacao = LeituraCodigoBarras::situacao(e);
    c.situacao.lendoPallet = true;
    c.situacao.lendoGancheira = false;
    c.situacao.codigoProdutoCampo.clear();
    return c;
}

// The end of a pallet load, recorded or not: lists and flags cleared, the station
// back to waiting for the next code.
void encerraCarga(TF_PesagemDesossaDetalhe &e, bool gravou)
{
    // Clearing Nova_Pesagem keeps the load still on the scale from being captured again; Pesando
    // is reopened at the end so packets keep being read.
    e.leitura.Nova_Pesagem = false;
    e.etiqueta.limpa();
    e.pnlMensagem->hide();
    // Focus returns to the code field here only with manual weighing and a USB reader; other modes
    // only get the field cleared.
    if (e.ChkPesagemManual->isChecked() && e.leitor_usb) {
        e.Edit6->setEnabled(true);
        e.Edit6->setFocus();
    }
    e.Edit6->clear();
    // A recorded load leaves the station ready for the next pieces; an unrecorded one reloads the
    // grids and drops the staged data.
    if (gravou) {
        e.Label28->show();
        e.Timer1->start();
        e.LimpaCampos();
        e.TestaNumeracaoPecas();
        e.TocarSom(0);
    } else {
        e.AtualizaGrids();
        e.LimpaDados();
    }
    e.leitura.Pesando = true;
}

// A load that could not be recorded: the reason is told and nothing was kept.
void recusaCarga(TF_PesagemDesossaDetalhe &e, const std::exception &x)
{
    // Pesando is closed at once, so no packet captures before encerraCarga reopens it.
    e.TocarSom(1);
    e.v_erro = true;
    e.leitura.Pesando = false;
    // Failures are told in this order: a RecusaPallet's own text, then a database error whose SQL
    // state maps to a known recording refusal, then a modal box with the raw exception text.
    if (const auto *r = dynamic_cast<const RecusaPallet *>(&x)) {
        MostraMensagem(r->recusa.texto, r->recusa.fonte);
        return;
    }
    if (const auto *d = dynamic_cast<const DatabaseError *>(&x)) {
        const auto motivo = GravacaoPesagem::recusaDe(d->sqlState());
        if (motivo != GravacaoPesagem::Recusa::Nenhuma) {
            MostraMensagem(GravacaoPesagem::textoRecusa(motivo), 20);
            return;
        }
    }
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                      QString::fromUtf8(x.what()) + QLatin1Char('\r')
                          + PalletEstacao::tr("Problemas ao confirmar processo. Processo cancelado!"),
                      QMessageBox::Ok, &e);
    caixa.setObjectName(QStringLiteral("msgErroConfirmacao"));
    caixa.exec();
}

} // namespace

void PalletEstacao::recusa(const QString &texto, int fonte)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    e.TocarSom(1);
    MostraMensagem(texto, fonte);
    // The USB error flag is set only when CheckBox2 is checked, the entry mode uses the reader and
    // the reader type is "L".
    if (e.CheckBox2->isChecked() && RegrasModoEntrada::usaLeitor(e.formaEntrada())
        && e.parametroPeriferico.TipoLeitor == QLatin1String("L"))
        e.erroUSB = true;
    e.v_erro = true;
    e.etiqueta.limpa();
    e.Edit6->setEnabled(true);
    e.Edit6->clear();
    e.Edit6->setFocus();
}

void PalletEstacao::PesagemPallet(const QString &codigo)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    // Taken before any path can change the current order, so restauraOrdem can go back to it after
    // a refusal.
    m_ordemAnterior = e.estacao().idOrdemProducao;
    // "OP" and "RP" codes take the lot-grouped path; whether that staging succeeded is kept in the
    // label.
    if (codigo.startsWith(QLatin1String("OP")) || codigo.startsWith(QLatin1String("RP"))) {
        e.etiqueta.vLendoPalletAgrupadoPorLote = alimentarPalletAgrupadoPorLote(codigo);
        return;
    }
    const auto idPallet = RegistrosPallet::idPalletDoCodigo(codigo);
    if (!idPallet) {
        recusa(tr("Pallet não Encontrado!"), 20);
        return;
    }
    e.ValidandoPallet = true;
    // The guard clears ValidandoPallet on every return below, including early refusals.
    struct Fim { bool &f; ~Fim() { f = false; } } fim{e.ValidandoPallet};
    const ContextoEstacao &ctx = e.estacao();
    const RegistrosPallet::Conteudo c = RegistrosPallet::lePallet(banco(), *idPallet, ctx.idFamilia, ctx.codigoEmpresa, ctx.idLinhaProducao);
    // In LeitorBalanca mode a tendal pallet is weighed whole and an empty one is refused. Leitor
    // mode or stock-control version 2 feeds the labels one by one. With version 2 outside Leitor
    // mode, AlimentaPallet itself refuses on the first item, and any other mode is refused here.
    if (e.formaEntrada() == RegrasModoEntrada::LeitorBalanca && c.tendal()) {
        e.etiqueta.vLendoPalletTendal = alimentarPalletTendal(*idPallet, c);
        return;
    }
    if (e.formaEntrada() == RegrasModoEntrada::LeitorBalanca && c.itens.isEmpty()) {
        recusa(tr("Pallet não Encontrado!"), 20);
        return;
    }
    if (e.formaEntrada() == RegrasModoEntrada::Leitor || e.versaoControleEstoque == 2) {
        AlimentaPallet(*idPallet, c);
        return;
    }
    recusa(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "), 20);
}

bool PalletEstacao::validaMercado(const ItemPallet &i)
{
    // Only carcass labels, starting with 'R' and at least 15 characters long, meet the markets;
    // any other label passes.
    if (!i.codbarEtiqueta.startsWith(QLatin1Char('R')) || i.codbarEtiqueta.size() < 15)
        return true;
    // Set first because ValidaMercadoDestino checks the label the station holds.
    m_estacao.etiqueta.id_lote_entrada = i.idEtiqueta;
    const QChar lado = i.codbarEtiqueta.at(14);
    // The 15th character is the side: 'A' gives band "1", 'B' gives "2", and any other character
    // is passed as it stands.
    const QString banda = lado == QLatin1Char('A') ? QStringLiteral("1") : lado == QLatin1Char('B') ? QStringLiteral("2") : QString(lado);
    return m_leitura.ValidaMercadoDestino(banda);
}

void PalletEstacao::restauraOrdem()
{
    // 0 means no order was current when the pallet was read, so nothing is reselected.
    if (m_ordemAnterior != 0)
        m_leitura.selecionaOrdem(m_ordemAnterior);
}

void PalletEstacao::mostraProgresso(int etiquetas)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    QProgressBar *b = e.ProgressBarProgressoValidacao;
    // The bar starts at 1 and shows "%v / N", so the third of 12 labels reads "3 / 12".
    b->setRange(1, etiquetas);
    b->setValue(1);
    b->setFormat(QStringLiteral("%v / %1").arg(etiquetas));
    // 20 pixels below the top of the history grid, centred over it.
    QFrame *p = e.pnlProgresso;
    const QRect grade = e.DBGrid1->geometry();
    const QSize tamanho = p->sizeHint();
    p->resize(std::min(tamanho.width(), grade.width()), tamanho.height());
    p->move(grade.x() + (grade.width() - p->width()) / 2, grade.y() + 20);
    p->show();
    p->raise();
}

void PalletEstacao::avancaProgresso()
{
    QProgressBar *b = m_estacao.ProgressBarProgressoValidacao;
    // Each pass starts at 1 and steps once per label, so its last step would pass N without the
    // clamp. processEvents repaints the bar during the loop and also runs any other queued events
    // there.
    b->setValue(std::min(b->value() + 1, b->maximum()));
    QCoreApplication::processEvents();
}

void PalletEstacao::aguardaBalanca()
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    e.leitura.Pesando = true;
    e.IniciaPesagemAposLeitura();
    // The message panel stays hidden when opening the weighing raised an error.
    e.pnlMensagem->setVisible(!e.v_erro);
}

bool PalletEstacao::alimentarPalletTendal(qlonglong idPallet, const RegistrosPallet::Conteudo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    // Checks run in order: the pallet's own refusal, a positive total weight, the first item's
    // product in the product field, then every carcass's market.
    if (c.recusa) {
        recusa(c.recusa->texto, c.recusa->fonte);
        return false;
    }
    if (!c.pesoTotal.isPositive()) {
        recusa(RegistrosPallet::textoPesoZero(), 20);
        return false;
    }
    e.Edit3->setText(c.itens.first().codigoProduto);
    e.Edit3Exit();
    if (e.v_erro)
        return false;
    // Carcass labels on the pallet meet the order's markets now, before the load is weighed.
    for (const ItemPallet &i : c.itens) {
        if (!validaMercado(i)) {
            e.leitura.Pesando = false;
            e.B_Confirma->setEnabled(false);
            return false;
        }
    }
    EtiquetaEstacao &etq = e.etiqueta;
    etq.limpa();
    // The pallet id becomes the held code, so pallet 57 holds "P57"; the items wait in
    // cdsPalletTendal for the weighed load.
    etq.CodBarra = QStringLiteral("P%1").arg(idPallet);
    etq.cdsPalletTendal = c.itens;
    aguardaBalanca();
    // IniciaPesagemAposLeitura may itself raise an error, so success is read after it.
    return !e.v_erro;
}

bool PalletEstacao::alimentarPalletAgrupadoPorLote(const QString &codigo)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const auto chave = RegistrosPallet::chaveAgrupada(codigo);
    if (!chave) {
        recusa(tr("Pallet não Encontrado!"), 20);
        return false;
    }
    const ContextoEstacao &ctx = e.estacao();
    const RegistrosPallet::Conteudo c = RegistrosPallet::leAgrupado(banco(), *chave, ctx.idOrdemProducao, ctx.codigoEmpresa,
                                                                    ctx.idLinhaProducao);
    // An empty result counts as not found, a zero total means every label was already read, and
    // only then is the pallet's own refusal told.
    if (c.itens.isEmpty()) {
        recusa(tr("Pallet não Encontrado!"), 20);
        return false;
    }
    if (!c.pesoTotal.isPositive()) {
        recusa(tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!"), 20);
        return false;
    }
    if (c.recusa) {
        recusa(c.recusa->texto, c.recusa->fonte);
        return false;
    }
    // An "OP" code names its planning table: the table's order for the product becomes
    // current ("RP" names a reception, never an order).
    const ItemPallet &primeira = c.itens.first();
    e.Edit3->setText(primeira.codigoProduto);
    const qlonglong idOrdem = chave->tipo == QLatin1String("OP")
        ? SelecaoOrdemLeitura::localizaOrdemTabela(banco(), chave->idChave, primeira.sequencialProduto, ctx.dia,
                                                   m_leitura.terminal())
        : 0;
    // With a table order found, tornaCorrente makes it current and validates its product; without
    // one, the product typed above is validated in the order already current.
    if (idOrdem != 0)
        m_leitura.tornaCorrente(idOrdem, primeira.codigoProduto);
    else
        e.Edit3Exit();
    if (e.v_erro)
        return false;
    EtiquetaEstacao &etq = e.etiqueta;
    etq.limpa();
    etq.CodBarra = codigo;
    etq.vTipoEtqAgrupadaPorLote = chave->tipo;
    etq.cdsPalletAgrupadoPorLote = c.itens;
    aguardaBalanca();
    // The load is weighed on the scale alone: no trolley or hook-rack tare (set after the
    // weighing opened, which loads the product's tares).
    e.NumEdit1->setText(QStringLiteral("0.000"));
    e.edtTaraGancheira->setText(QStringLiteral("0.000"));
    e.taras.carretilha = Weight();
    e.taras.gancheira = Weight();
    if (e.NumEdit1->isVisible() || e.edtTaraGancheira->isVisible()) {
        e.MostraTaraLiquido();
        e.Edit2->setText(e.Label22->text());
    }
    return !e.v_erro;
}

void PalletEstacao::AlimentaPallet(qlonglong idPallet, const RegistrosPallet::Conteudo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    // The progress over the grid, one step a label in each pass; hidden however the feeding ends.
    if (!c.itens.isEmpty())
        mostraProgresso(c.itens.size());
    // The guard clears lendo_pallet and hides the progress on every return, whether the pallet was
    // refused or fed.
    struct Fim { TF_PesagemDesossaDetalhe &e; ~Fim() { e.lendo_pallet = false; e.pnlProgresso->hide(); } } fim{e};

    // Check pass: the mode, every product against the order's family, carcass labels
    // against the order's markets. Nothing is read as a label yet.
    QStringList estranhos;
    QString produto;
    bool erro = false;
    for (const ItemPallet &i : c.itens) {
        // A run of items with the same product validates it once; erro keeps any failure while the
        // pass goes on, so every market message is still shown.
        if (i.codigoProduto != produto) {
            produto = i.codigoProduto;
            e.Edit3->setText(produto);
            e.Edit3Exit();
            erro = erro || e.v_erro;
        }
        // Checked inside the loop, this refuses on the first item, before any other check can add
        // its own message.
        if (e.formaEntrada() != RegrasModoEntrada::Leitor && e.versaoControleEstoque == 2) {
            recusa(tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! "), 20);
            restauraOrdem();
            return;
        }
        // Each product outside the order's family is listed once, for the single message below.
        if (!i.daFamilia && !estranhos.contains(i.codigoProduto))
            estranhos << i.codigoProduto;
        e.etiqueta.CodBarra = i.codbarEtiqueta;
        // The label is shown in the field without being read again, and id_lote_entrada is set so
        // the market check looks at this item.
        m_leitura.mostraEtiquetaPallet(i.codbarEtiqueta);
        e.etiqueta.id_lote_entrada = i.idEtiqueta;
        if (!validaMercado(i))
            erro = true;
        avancaProgresso();
    }
    // Foreign products are refused first, before the failures counted in erro.
    if (!estranhos.isEmpty()) {
        recusa(tr("O(s) Produto(s) %1 não pertence à Família %2").arg(estranhos.join(QStringLiteral(", ")), ctx.descFamilia), 27);
        restauraOrdem();
        e.ValidandoPallet = false;
        e.Edit6->setFocus();
        return;
    }
    e.ValidandoPallet = false;
    e.ProgressBarProgressoValidacao->setValue(1);
    // An empty pallet is told only here, after its empty check pass.
    if (c.itens.isEmpty()) {
        recusa(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(idPallet), 16);
        return;
    }
    if (erro) {
        // A product or carcass refused above (its message was shown): the pallet is not fed
        // and the station goes back to the order it was on.
        e.v_erro = true;
        e.etiqueta.limpa();
        e.Edit6->clear();
        restauraOrdem();
        e.AtualizaGrids();
        e.LimpaDados();
        return;
    }

    // Feeding pass: every label read and recorded inside one transaction; the first
    // refusal undoes the pallet. Codes and keys that arrive meanwhile wait.
    Transaction t(banco());
    e.lendo_pallet = true;
    // Counted before the feeding starts, so a pallet that fails is counted too.
    ++e.palletsAlimentados;
    try {
        for (const ItemPallet &i : c.itens) {
            // Cleared before each label so that an earlier label's error does not refuse this one.
            e.v_erro = false;
            m_leitura.LeEtiquetaPallet(i.codbarEtiqueta);
            // The first refused label, or a station that may not record, stops the feeding and
            // leaves the transaction to be undone below.
            if (e.v_erro || !e.PermiteGravar) {
                erro = true;
                break;
            }
            e.Edit6->clear();
            avancaProgresso();
        }
        if (!erro) {
            // Units of the pallet still without a weighing (none when every label was read).
            Query q(&banco());
            q.setSql(QStringLiteral(
                "SELECT /*INCLUIR_REGISTROS_PALLET*/ norda_pec.pkg_pesagem_desossa_incluir_registros_pallet("
                ":p_id_pallet, :p_id_tabela_pcp, :p_id_tipificacao_gado, :p_id_especie_gado, :p_id_qualidade_carcaca,"
                " :p_id_endereco, :p_nome_terminal, :p_tara)"));
            q.setParam(QStringLiteral("p_id_pallet"), idPallet);
            q.setParam(QStringLiteral("p_id_tabela_pcp"), ctx.idTabelaPcp);
            q.setParam(QStringLiteral("p_id_tipificacao_gado"), idCombo(e.DBLookupComboBox2));
            q.setParam(QStringLiteral("p_id_especie_gado"), idCombo(e.DBLookupComboBox1));
            q.setParam(QStringLiteral("p_id_qualidade_carcaca"), idCombo(e.DBLookupComboBox3));
            q.setParam(QStringLiteral("p_id_endereco"), idCombo(e.DBLookupComboBox4));
            q.setParam(QStringLiteral("p_nome_terminal"), e.nomeTerminal);
            // The hook-rack tare is sent as p_tara.
            q.setParam(QStringLiteral("p_tara"), QVariant::fromValue(e.taras.gancheira));
            q.execSql();
            // The pallet is dismantled inside the same transaction, so it stays whole if the
            // commit is never reached.
            RegistrosPallet::DesmontaPallet(banco(), idPallet);
            t.commit();
        }
    } catch (const std::exception &x) {
        erro = true;
        // An exception from any label or from the query undoes every label already recorded from
        // this pallet.
        t.rollback();
        e.pnlProgresso->hide();
        QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                          QString::fromUtf8(x.what()) + QLatin1Char('\r') + tr("Problemas ao confirmar processo. Processo cancelado!"),
                          QMessageBox::Ok, &e);
        caixa.setObjectName(QStringLiteral("msgErroConfirmacao"));
        caixa.exec();
    }
    e.pnlProgresso->hide();
    if (erro) {
        // A break from the loop leaves the transaction open, so it is undone here.
        if (t.isActive())
            t.rollback();
        e.v_erro = true;
        e.AtualizaGrids();
        e.LimpaDados();
    } else {
        // The units' confirmations left the history and the order's state to the end.
        e.TestaNumeracaoPecas();
    }
    e.etiqueta.limpa();
    // With reader type "S" the code field is left disabled and only gets the focus.
    if (e.parametroPeriferico.TipoLeitor != QLatin1String("S"))
        e.Edit6->setEnabled(true);
    e.Edit6->setFocus();
}

bool PalletEstacao::GravaPesagemPalletTendal(TF_PesagemDesossaDetalhe &e, const GravacaoPesagem::Peca &modelo, Weight peso,
                                             const ConfirmacaoPesagem::LimitesPeso &limites)
{
    const QVector<ItemPallet> itens = e.etiqueta.cdsPalletTendal;
    // Every share against its product's limits before the transaction opens: no dialog
    // waits with the pallet's units locked, and a refusal writes nothing of the pallet.
    const QVector<Weight> partes = RegistrosPallet::partilhaPallet(itens, peso);
    for (int i = 0; i < partes.size(); ++i) {
        if (!ConfirmacaoPesagem::ConfereLimitesPeso(e, partes.at(i), 1, {itens.at(i).pesoMedio, limites.minimo, limites.maximo})) {
            e.leitura.Pesando = false;
            e.v_erro = true;
            // One share out of limits ends the load without recording any item.
            encerraCarga(e, false);
            return false;
        }
    }
    bool gravou = false;
    try {
        // A refusal or database error thrown by the recording is told by recusaCarga, and
        // encerraCarga runs in either case.
        RegistrosPallet::gravaTendal(banco(), itens, peso, contexto(e, modelo));
        gravou = true;
    } catch (const std::exception &x) {
        recusaCarga(e, x);
    }
    encerraCarga(e, gravou);
    return gravou;
}

bool PalletEstacao::GravaPesagemPalletAgrupado(TF_PesagemDesossaDetalhe &e, const GravacaoPesagem::Peca &modelo, Weight peso)
{
    const QVector<ItemPallet> itens = e.etiqueta.cdsPalletAgrupadoPorLote;
    const QString tipo = e.etiqueta.vTipoEtqAgrupadaPorLote;
    bool gravou = false;
    try {
        RegistrosPallet::gravaAgrupado(banco(), itens, tipo, peso, contexto(e, modelo));
        gravou = true;
    } catch (const std::exception &x) {
        recusaCarga(e, x);
        // After a non-positive weight or a pallet refusal, confirm stays disabled and the product
        // field takes the focus, before encerraCarga resets the station.
        if (!peso.isPositive() || dynamic_cast<const RecusaPallet *>(&x)) {
            e.B_Confirma->setEnabled(false);
            e.Edit3->setFocus();
        }
    }
    encerraCarga(e, gravou);
    return gravou;
}
