#pragma once

#include "RecusaLeitura.h"
#include "data/Weight.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Database;
class Query;

// The carcass origin of a label against the origins its order accepts
// (ORDEM_PRODUCAO_PROCEDENCIA), checked only on lines that ask for it.
struct OrigemCarcaca
{
    bool validaLinha = false;      // ATIVAR_VALIDACAO_PROCEDENCIA = 1
    qlonglong idDestinoAbate = 0;  // the origin of the side read, 0 when unknown
    bool permitida = true;
    QString sigla;
    QStringList permitidas;        // the order's origins
    // ProcedenciaBloqueada: the refusal when the origin is not among the order's.
    std::optional<RecusaLeitura> bloqueio() const;
    // From a row with valida_procedencia, id_destino_procedencia, sigla_procedencia,
    // procedencia_permitida and procedencias (text array).
    static OrigemCarcaca le(const Query &q);
};

// A stock label unit (NORDA_PCP.LOTE_ENTRADA) as the reading needs it, read in
// one statement together with the settings of the order, line and company that
// its checks compare it with; and the checks themselves.
struct UnidadeEstoque
{
    bool existe = false;
    qlonglong idLoteEntrada = 0;
    QString numeroCaixa;
    qlonglong sequencialProduto = 0;
    QString codigoProduto;
    QString descProduto;
    Weight peso;
    int quantidade = 1;
    QString especieMovimento;
    int liberado = 0;
    QDate dataValidade;
    int bloqueado = 0;
    QString mensagemBloqueio;          // first open block of the unit, empty without one
    QString mensagemBloqueioPallet;
    qlonglong codigoAlmoxarifado = 0;
    qlonglong idEnderecoAlmoxarifado = 0;
    QString codigoSif;
    qlonglong idItemTabelaPcp = 0;
    qlonglong idItemRecepcaoProduto = 0;
    qlonglong idRastreioOrigem = 0;
    qlonglong idQuarteio = 0;          // the quarter made from it
    qlonglong idPallet = 0;
    int desmontarAutomatico = 0;
    QString idGancheira;
    QString formaMovimentacao;
    QString movimentacaoProducao;
    int apuracaoQuantidadeExpedida = 0;
    QString tipoClassificacao;
    int produtoComposto = 0;
    qlonglong idRecepcaoProduto = 0;
    QString tipoRecepcao;              // of its reception, empty without one
    bool jaPesada = false;             // a deboning weighing already points at it
    // Its quarter's carcass, side and slaughter record (0 without a quarter).
    qlonglong idCarcacaPesagem = 0;
    int banda = 0;
    int sobraProducao = 0;
    qlonglong idRegistroAbate = 0;
    QDate dataAbateRegistro;
    qlonglong idEspecie = 0, idTipificacao = 0, idQualidade = 0;
    int idadeMinima = 0, idadeMaxima = 0;

    // What the unit is checked against (same statement).
    QDate hoje;                        // the server's date
    QString sifOrdem;
    qlonglong idRecepcaoProdutoOrdem = 0;
    qlonglong idRecepcaoItemRastreadoOrdem = 0;
    int bloqueiaVencida = 0;           // of the line
    bool almoxarifadoDevolucao = false; // the unit lies in the company's returns warehouse
    QString nomeAlmoxarifadoDevolucao;
    int pecasMaximaGancheira = 0;
    int utilizaQuebraFrio = 0;
    bool exigeDataAbateIgual = true;
    OrigemCarcaca origem;              // of its quarter's side

    struct Chave { qlonglong codigoEmpresa = 0; qlonglong idOrdemProducao = 0; qlonglong idLinhaProducao = 0; };
    // The newest unit in stock with this label number in the company's warehouses.
    static UnidadeEstoque le(Database &db, const QString &numeroCaixa, const Chave &chave);
    // Inside the weighing's transaction, before the unit is claimed: locks the unit,
    // checks block and expiry again and dismantles its pallet when the pallet says so.
    static std::optional<RecusaLeitura> confereNaTransacao(Database &db, qlonglong idLoteEntrada,
                                                           qlonglong idLinhaProducao, bool lendoPallet);
    // A carcass label without a unit of its own stands for the unit of its side's quarter,
    // which the weighing consumes: that unit is found, locked and checked the same way.
    // idLoteEntrada receives it (0 when the side has no quarter in stock: nothing to check).
    struct QuarteioLido { qlonglong idRegistroAbate = 0; int banda = 0; int tipoPeca = 0; QString etiqueta; };
    static std::optional<RecusaLeitura> confereQuarteioNaTransacao(Database &db, const QuarteioLido &quarteio,
                                                                   qlonglong idLinhaProducao, bool lendoPallet,
                                                                   qlonglong *idLoteEntrada);

private:
    static std::optional<RecusaLeitura> confere(Database &db, qlonglong idLoteEntrada, const QuarteioLido &quarteio,
                                                qlonglong idLinhaProducao, bool lendoPallet, qlonglong *encontrada);
};

// The checks of a stock label, in the order the operator meets them. Everything
// they need is in the unit and the station's situation: no statement runs here.
class RegrasEtiquetaEstoque
{
public:
    struct Situacao
    {
        int formaEntrada = 0;              // 0 B, 1 M, 2 L, 3 A
        int versaoControleEstoque = 1;
        bool lendoGancheira = false;
        bool lendoPallet = false;          // the pallet wording of expiry and block
        int idOrdemSessao = 0;             // for the SIF message
        qlonglong idTabelaPcpSessao = 0;
        QString codigoProdutoCampo;        // the product field
        int reclasProdutos = 0;
        QDate dataAbateSessao;
        QString operacao;                  // of the session's planning table
        QString formaMovimentacao;         // of the product in the product field
        // Stock control version 2: the product to be weighed is raw material of a
        // started order of the day, and its order item asks for leftovers or not.
        bool materiaPrimaAtiva = true;
        bool itemSobra = false;
        QString codigoProdutoPesado, descricaoProduto;
        // The label read again when a pallet load is recorded: hook rack, traceability
        // and carcass origin, expiry, block and physical reception are not checked again
        // (expiry and block are checked under the unit's lock).
        bool revalidacao = false;
    };

    // The label is taken as it is (no quarter, weight or piece checks).
    static bool aceiteDireto(const UnidadeEstoque &u, const Situacao &s);

    // Refusal of the unit behind a stock code, or nothing when it may go on.
    static std::optional<RecusaLeitura> verifica(const UnidadeEstoque &u, const Situacao &s);
    // The expiry and block checks alone (repeated where the unit is claimed).
    // The leftover kind of the label against the order item's (stock control version 2).
    static std::optional<RecusaLeitura> verificaSobra(const UnidadeEstoque &u, const Situacao &s);
    static std::optional<RecusaLeitura> verificaValidadeBloqueio(const UnidadeEstoque &u, bool lendoPallet,
                                                                 RecusaLeitura::Tratamento t);
};
