#include "LeituraCodigoBarras.h"

#include "RegrasModoEntrada.h"
#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "EtiquetaRastreabilidade.h"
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
QString tr(const char *texto)
{
    return QCoreApplication::translate("LeituraCodigoBarras", texto);
}

using Tipo = DecodificadorCodigoBarras::Tipo;
using T = RecusaLeitura::Tratamento;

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
    ~Limpa() { flag = false; }
};
} // namespace

LeituraCodigoBarras::LeituraCodigoBarras(TF_PesagemDesossaDetalhe &estacao)
    : m_estacao(estacao), m_db(TDataModule_Library::instance()->Database1)
{
}

LeituraCodigoBarras::~LeituraCodigoBarras()
{
    liberaDialogo();
}

void LeituraCodigoBarras::liberaDialogo()
{
    delete m_dialogo.data();
}

const DecodificadorCodigoBarras &LeituraCodigoBarras::decodificador()
{
    if (!m_decodificador)
        m_decodificador = DecodificadorCodigoBarras::carrega(m_db, m_estacao.contexto().codigoEmpresa.toLongLong());
    return *m_decodificador;
}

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

bool LeituraCodigoBarras::manualComTeclado() const
{
    return m_estacao.CheckBox2->isChecked() && modoLeitor()
        && m_estacao.parametroPeriferico.TipoLeitor == QLatin1String("L");
}

bool LeituraCodigoBarras::lendoGancheira() const
{
    return m_estacao.lendo_gancheira;
}

RegrasEtiquetaEstoque::Situacao LeituraCodigoBarras::situacao() const
{
    RegrasEtiquetaEstoque::Situacao s;
    const ContextoEstacao &ctx = m_estacao.estacao();
    s.formaEntrada = m_estacao.formaEntrada();
    s.versaoControleEstoque = m_estacao.versaoControleEstoque;
    s.lendoGancheira = m_estacao.lendo_gancheira;
    s.lendoPallet = m_estacao.vLendoPallet;
    s.idOrdemSessao = int(ctx.idOrdemProducao);
    s.idTabelaPcpSessao = ctx.idTabelaPcp;
    s.codigoProdutoCampo = m_estacao.Edit3->text();
    s.reclasProdutos = ctx.reclasProdutosEntrDesossa;
    if (m_estacao.lista())
        s.dataAbateSessao = m_estacao.lista()->ordem(QStringLiteral("DATA_ABATE")).toDate();
    s.operacao = ctx.operacao;
    s.formaMovimentacao = m_estacao.vFormaMovimentacao;
    return s;
}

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
    Limpa fim{m_ocupado};
    for (QString proximo = codigo;; proximo = m_fila.takeFirst()) {
        m_lendo = QStringList{proximo};
        processa(proximo);
        if (m_fila.isEmpty())
            break;
    }
    m_lendo.clear();
}

void LeituraCodigoBarras::processa(const QString &lido)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const QString codigo = lido.trimmed();
    e.etiqueta.CodBarra = codigo;
    if (e.Edit6->text().trimmed() != codigo)
        e.Edit6->setText(codigo);
    e.leitura.Nova_Pesagem = e.Panel9->isHidden();
    const int modo = e.formaEntrada();
    if (!codigo.isEmpty()) {
        e.LeitorDescartaNulos();
        ProcessaCodigoBarras(decodificador().decodifica(codigo));
    }
    if (!e.CheckBox2->isChecked()) {
        if (modo == RegrasModoEntrada::Leitor) {
            e.Edit6->setEnabled(true);
            e.Edit6->clear();
        } else if (e.Edit2->isEnabled() && e.Edit2->isVisible()) {
            e.Edit2->setFocus();
        }
    }
    e.LeitorLimpaBuffer();
    if (e.CheckBox2->isChecked() && e.CheckBox2->isVisible() && modo == RegrasModoEntrada::Leitor)
        e.CheckBox2->setChecked(false);
    if (modo == RegrasModoEntrada::Balanca || modo == RegrasModoEntrada::LeitorBalanca) {
        e.leitura.Pesando = !e.v_erro;
        e.leitura.v_validar_nova_pesagem = true;
    }
}

void LeituraCodigoBarras::ProcessaCodigoBarras(const DecodificadorCodigoBarras::Codigo &c)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    if (m_dialogo && m_dialogo->cancelado())
        liberaDialogo();
    e.v_erro = false;
    e.etiqueta.limpa();
    e.etiqueta.CodBarra = c.codigo;
    e.vLendoPallet = c.tipo == Tipo::Pallet;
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
        [[fallthrough]];
    case Tipo::Pallet:
        e.ganchos().PesagemPallet(e, c.codigo);
        return;
    case Tipo::Rastreabilidade:
        // A carcass label is read against its slaughter record when quarter labels
        // are printed (or outside the reader modes); otherwise it stands for its
        // quarter's stock unit, numbered by the label itself.
        if (modo != RegrasModoEntrada::Leitor && e.estacao().operacao != QLatin1String("R")
            && (e.ProcessoEtiqueta || !modoLeitor())) {
            LerEtiquetaRastreabilidade(c);
            return;
        }
        if (modoLeitor() && c.codigo.size() != 16) {
            recusa({tr("Etiqueta inválida!"), 27, T::Leitura});
            return;
        }
        [[fallthrough]];
    case Tipo::Estoque:
        if (c.recusaNumero) {
            recusa({c.recusaNumero->texto, c.recusaNumero->fonte, T::Leitura});
            return;
        }
        LeEtiquetaEstoque(c.codigo, c.numeroCaixa, c.tipo == Tipo::Rastreabilidade && modoLeitor() ? c.tipoPeca : 0);
        return;
    }
}

void LeituraCodigoBarras::LeEtiquetaEstoque(const QString &codigo, const QString &numeroCaixa, int tipoPeca)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    const ContextoEstacao &ctx = e.estacao();
    const UnidadeEstoque u = UnidadeEstoque::le(m_db, numeroCaixa,
                                                {ctx.codigoEmpresa, ctx.idOrdemProducao, ctx.idLinhaProducao});
    if (!u.existe && modoLeitor()) {
        recusa({tr("Etiqueta não localizada no estoque!"), 27, T::Despacho});
        return;
    }
    RegrasEtiquetaEstoque::Situacao s = situacao();
    // An editable product field follows the label; a fixed one must match it.
    const bool manterDigitado = ctx.reclasProdutosEntrDesossa != 0 && !e.Edit3->text().trimmed().isEmpty();
    if (u.existe && !manterDigitado && !e.Edit3->isReadOnly())
        s.codigoProdutoCampo.clear();
    if (const auto r = RegrasEtiquetaEstoque::verifica(u, s)) {
        recusa(*r);
        return;
    }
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
                       {QStringLiteral("produto_composto"), u.produtoComposto}};
    e.v_apuracao_quantidade_expedida = u.apuracaoQuantidadeExpedida;
    e.v_tipo_classificacao = u.tipoClassificacao;
    if (!manterDigitado && e.Edit3->text().trimmed() != u.codigoProduto) {
        e.Edit3->setText(u.codigoProduto);
        // The product's own rules (family, tares) run as when the operator types it;
        // in "Leitor e Balança" the opening of the weighing runs them.
        if (e.formaEntrada() != RegrasModoEntrada::LeitorBalanca) {
            e.Edit3Exit();
            if (e.v_erro) {
                e.etiqueta.limpa();
                return;
            }
        }
    }
    if (!manterDigitado)
        e.Label13->setText(u.descProduto);
    if (e.formaEntrada() != RegrasModoEntrada::LeitorBalanca)
        e.Edit2->setText(u.peso.toString(3));
    e.SpinGancheira->setValue(std::clamp(u.quantidade, 1, 12));
    if (u.quantidade > 1)
        e.cbGancheira->setChecked(true);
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

void LeituraCodigoBarras::LeEtiquetaPallet(const QString &numeroCaixa)
{
    TF_PesagemDesossaDetalhe &e = m_estacao;
    e.etiqueta.limpa();
    e.etiqueta.lendo_pallet = true;
    m_lendo << numeroCaixa;
    e.Edit6->setText(numeroCaixa);
    LeEtiquetaEstoque(numeroCaixa, numeroCaixa, 0);
}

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
    const EtiquetaRastreabilidade lida = EtiquetaRastreabilidade::le(m_db, c.codigo, c.idRegistroAbate, c.banda, c.tipoPeca,
                                                                    ctx.idOrdemProducao, ctx.idLinhaProducao);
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
    if (etq.id_carcaca_pesagem == 0) {
        if (!QStringList{QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("C")}.contains(lida.tipoRecepcao)) {
            recusa({tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20, T::Leitura});
            return;
        }
        etq.id_carcaca_pesagem = 1;
    }
    const QDate dataAbate = lida.dataAbate;
    const QDate dataSessao = situacao().dataAbateSessao;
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
    const int pecas = e.cbGancheira->isChecked() ? e.SpinGancheira->value() : 1;
    if (pecas > 1) {
        if (!m_dialogo) {
            m_dialogo = new TF_PesagemDesossaLeituraEtiqueta(&e);
            m_dialogo->manualObrigatorio = manualComTeclado();
            m_dialogo->LerCodigoBarraAcumulado = [this](const QString &codigo) { LerCodigoBarraAcumulado(codigo); };
        }
        m_dialogo->qtd_registros = pecas;
        if (m_dialogo->isHidden())
            m_dialogo->show();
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
        linha.SEQUENCIAL_PRODUTO = ctx.sequencialProdutoOrdem;
        linha.ID_ORDEM_PRODUCAO = ctx.idOrdemProducao;
        m_dialogo->adiciona(linha);
        if (m_dialogo->qEtq().size() < pecas)
            return;
    } else {
        selecionaChave(e.DBLookupComboBox1, especie);
        selecionaChave(e.DBLookupComboBox2, tipificacao);
        selecionaChave(e.DBLookupComboBox3, qualidade);
    }
    e.IniciaPesagemAposLeitura();
    QCoreApplication::processEvents();
}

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
    Query q(&m_db);
    q.setSql(QStringLiteral(
        "SELECT /*LeGancheira*/ g.data_desmontagem, g.usuario_desmontagem,\n"
        "       ARRAY(SELECT l.numero_caixa FROM norda_pcp.lote_entrada l\n"
        "              WHERE l.id_gancheira = g.id_gancheira AND l.cancelado = 0 AND l.expedido = 0\n"
        "              ORDER BY l.id_lote_entrada)::text[] AS etiquetas\n"
        "  FROM norda_pcp.gancheira g WHERE g.id_gancheira = :id_gancheira"));
    q.setParam(QStringLiteral("id_gancheira"), idGancheira);
    q.open();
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
    e.lendo_gancheira = true;
    Limpa fim{e.lendo_gancheira};
    m_erroEtqGancheira = false;
    try {
        for (const QString &numero : etiquetas) {
            e.etiqueta.limpa();
            m_lendo << numero;
            e.Edit6->setText(numero);
            e.v_erro = false;
            LeEtiquetaEstoque(numero, numero, 0);
            if (m_erroEtqGancheira || e.v_erro)
                break;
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
        if (t.isActive())
            t.rollback();
        e.v_erro = true;
        e.AtualizaGrids();
        e.LimpaDados();
        return;
    }
    t.commit();
}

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
