#pragma once

#include "data/Weight.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class Database;
class Query;
class Transaction;

// The write of a confirmed weighing: each piece through one database routine
// (norda_pec.pkg_pesagem_desossa_grava_peca) that numbers it under the order's
// lock, writes its quarter and stock label when the product quarters
// automatically, its cover-fat piece, and consumes the unit read with a
// conditional update. All pieces of one confirmation run in one transaction
// (a savepoint inside a caller's), so a refused piece leaves none written.
class GravacaoPesagem
{
    Q_DECLARE_TR_FUNCTIONS(GravacaoPesagem)
public:
    // One weighing row and what goes with it. Ids of 0 are stored as null.
    struct Peca
    {
        qlonglong idOrdemProducao = 0;
        qlonglong idTabelaPcp = 0;
        Weight peso;
        qlonglong sequencialProduto = 0;
        qlonglong idEspecieGado = 0;
        qlonglong idTipificacaoGado = 0;
        qlonglong idQualidadeCarcaca = 0;
        qlonglong idParametroLote = 0;
        qlonglong idLocalProducao = 0;
        QString formaEntrada = QStringLiteral("B");
        qlonglong idLoteEntrada = 0;           // the unit read
        bool consomeUnidade = true;            // this piece consumes it (the first of its pieces)
        qlonglong idEnderecoAlmoxarifado = 0;
        qlonglong idRegistroAbate = 0;
        int banda = 0;
        QString etiquetaRastreabilidade;       // null when empty
        Weight taraGancheira;
        Weight taraCarretilha;
        Weight taraBalancim;
        Weight taraGancheiraProduto;
        Weight taraCarretilhaProduto;
        qlonglong idRecipienteIndustrial = 0;
        QVariant pesoRecipiente;               // null without a container
        int qtdeVara = 0;
        Weight taraTotalVara;
        QString nomeTerminal;
        bool atualizaTaraGancheira = false;
        // Automatic quarter (when no quarter of the side exists yet).
        bool quarteioAutomatico = false;
        qlonglong idLinhaProducao = 0;
        int tipoPeca = 0;
        qlonglong idCarcacaPesagem = 0;
        Weight taraQuarteio;
        QDate dataEntrada;
        qlonglong idTabelaPcpTendal = 0;
        qlonglong idEnderecoAbate = 0;
        qlonglong idLoteEntradaComposto = 0;   // composite product unit consumed with its stock exit
        bool rendimento = false;               // yield control: the plant day starts at hora_inicio_dia
    };

    struct Gravada
    {
        qlonglong idPesagemDesossa = 0;
        qlonglong numero = 0;
        qlonglong idLoteEntradaNovo = 0;       // the automatic quarter's stock label
        QString numeroCaixaNovo;
        qlonglong idQuarteioNovo = 0;
    };

    // Why a piece was refused by the database, as the station tells the operator.
    enum class Recusa { Nenhuma, OrdemConcluida, EtiquetaJaLida, TaraProdutoNegativa, EtiquetaExpedida };
    static Recusa recusaDe(const QString &sqlState);
    static QString textoRecusa(Recusa recusa);

    explicit GravacaoPesagem(Database &database) : m_database(database) {}

    // Writes one piece in the caller's transaction; throws DatabaseError on refusal.
    // junto: prepared reads opened right after it, in its round trip.
    Gravada gravaPeca(const Peca &peca, const QVector<Query *> &junto = {});

    // What runs inside the transaction of grava() around its pieces.
    struct Etapas
    {
        // Before the first piece (the read unit's re-check).
        std::function<void()> antesDasPecas;
        // Prepared reads opened right after the last piece, in its round trip (the entry
        // label's data, which sees the pieces written).
        QVector<Query *> lidasComAUltimaPeca;
        // After the last piece (label spooling); a failure there undoes every piece too.
        std::function<void(const QVector<Gravada> &)> antesDeConfirmar;
        // Ends the transaction; by default t.commit().
        std::function<void(Transaction &t)> confirma;
    };
    // Writes every piece in one transaction (a savepoint inside an open one) and ends it.
    QVector<Gravada> grava(const QVector<Peca> &pecas, const Etapas &etapas = {});

private:
    Database &m_database;
};
