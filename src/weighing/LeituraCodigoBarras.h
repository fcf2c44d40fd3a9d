#pragma once

#include "DecodificadorCodigoBarras.h"
#include "RecusaLeitura.h"
#include "SelecaoOrdemLeitura.h"
#include "UnidadeEstoque.h"
#include "ValidacaoMercadoDestino.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <optional>

class Database;
class TF_PesagemDesossaDetalhe;
class TF_PesagemDesossaLeituraEtiqueta;

// Every code that reaches a station, from its reader, its label field, the
// typed-code box or the label reading dialog: decoded, checked (reading only,
// nothing is written) and handed to the weighing through the station's label
// context and its confirmation. One per station; it keeps the session's barcode
// layouts and the destination requirements of the orders it has seen.
class LeituraCodigoBarras
{
public:
    explicit LeituraCodigoBarras(TF_PesagemDesossaDetalhe &estacao);
    ~LeituraCodigoBarras();

    // DataPacketLeitorPacket: the one entry. A code that arrives while another is
    // being read (a message, a hook rack) waits its turn.
    void DataPacketLeitorPacket(const QString &lido);
    void LerCodigoBarraAcumulado(const QString &lido) { DataPacketLeitorPacket(lido); }

    // ValidaMercadoDestino for the label the station holds.
    bool ValidaMercadoDestino(const QString &banda);
    // ValidaDataAbateEtiqueta: the slaughter date of the unit the station holds, when it
    // is not a carcass quarter, against the order's.
    bool ValidaDataAbateEtiqueta();

    // The multi-piece rack's label list; the confirmation reads its rows and frees it
    // (liberaDialogo) once the rack is recorded.
    TF_PesagemDesossaLeituraEtiqueta *dialogo() const { return m_dialogo; }
    void liberaDialogo();
    bool lendoGancheira() const;
    bool erroEtqGancheira() const { return m_erroEtqGancheira; }
    // One label of an ordinary pallet, read (and in mode "Leitor" recorded) as a stock label.
    void LeEtiquetaPallet(const QString &numeroCaixa);
    // A pallet label shown in the label field: leaving the field does not read it again.
    void mostraEtiquetaPallet(const QString &numeroCaixa);
    // The order made current in the station's list and combo, and in the session list.
    void selecionaOrdem(qlonglong idOrdemProducao);
    // The order made current unless a pallet's labels are being checked; the product
    // field takes its product (unless a typed one is kept) and is validated.
    void tornaCorrente(qlonglong idOrdemProducao, const QString &codigoProduto);
    // Which orders this terminal may take (CONTROLA_PRODUCAO_TERMINAL).
    SelecaoOrdemLeitura::Terminal terminal() const;
    // What a stock label read at this station is checked against.
    static RegrasEtiquetaEstoque::Situacao situacao(TF_PesagemDesossaDetalhe &estacao);

private:
    void processa(const QString &lido);
    void ProcessaCodigoBarras(const DecodificadorCodigoBarras::Codigo &c);
    void despacha(const DecodificadorCodigoBarras::Codigo &c);
    // Q_VerificaQuarteioAutomatico and LocalizaOPTendal; false ends the reading.
    bool VerificaQuarteioAutomatico();
    // LocalizaOPPorLoteAbate and LocalizaMateriaPrimaOP; false when the label was refused.
    bool LocalizaOrdem(qlonglong sequencialProduto, qlonglong idRegistroAbate);
    bool materiaPrimaAtiva(const QString &codigoProduto) const;
    bool manterProdutoDigitado() const;
    void LeEtiquetaDoQuarteio(const DecodificadorCodigoBarras::Codigo &c);
    void LeEtiquetaEstoque(const QString &codigo, const QString &numeroCaixa, int tipoPeca);
    void LerEtiquetaRastreabilidade(const DecodificadorCodigoBarras::Codigo &c);
    void LeGancheira(const QString &idGancheira);
    void recusa(const RecusaLeitura &r);
    void entrega();
    const DecodificadorCodigoBarras &decodificador();
    const ValidacaoMercadoDestino::Exigencias &exigencias(qlonglong idOrdemProducao);
    RegrasEtiquetaEstoque::Situacao situacao() const { return situacao(m_estacao); }
    bool modoLeitor() const;
    bool manualComTeclado() const;

    TF_PesagemDesossaDetalhe &m_estacao;
    Database &m_db;
    std::optional<DecodificadorCodigoBarras> m_decodificador;
    QHash<qlonglong, ValidacaoMercadoDestino::Exigencias> m_exigencias;
    std::optional<QString> m_gerarEstoqueAbate;        // CONFIG_NORDA, read once per station
    QHash<qlonglong, SelecaoOrdemLeitura::QuarteioAutomatico> m_quarteios;   // per order product
    SelecaoOrdemLeitura::QuarteioAutomatico m_quarteio; // of the code being read
    qlonglong m_idLoteQuarteio = 0;                     // the carcass label's quarter unit (stock control 2)
    QPointer<TF_PesagemDesossaLeituraEtiqueta> m_dialogo;
    bool m_ocupado = false;
    bool m_erroEtqGancheira = false;
    QStringList m_fila;
    QStringList m_lendo;   // the codes this reading put in the label field
};
