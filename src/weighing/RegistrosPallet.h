#pragma once

#include "GravacaoPesagem.h"
#include "ItemPallet.h"
#include "RecusaLeitura.h"
#include "UnidadeEstoque.h"
#include "data/Weight.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

class Database;


// A label refused while a pallet is recorded: the whole pallet is undone and the
// station shows the text.
class RecusaPallet : public std::runtime_error
{
public:
    explicit RecusaPallet(RecusaLeitura r) : std::runtime_error(r.texto.toStdString()), recusa(std::move(r)) {}
    RecusaLeitura recusa;
};

// Pallet codes, pallet contents and the weighing records of a pallet load: the
// rules and the statements, no widgets. Everything a pallet writes happens in
// one transaction (a savepoint inside a caller's) that a refusal undoes whole.
class RegistrosPallet
{
    Q_DECLARE_TR_FUNCTIONS(RegistrosPallet)
public:
    // "P" + pallet number; nothing for a malformed code.
    static std::optional<qlonglong> idPalletDoCodigo(const QString &codigo);
    // "OP"/"RP" + 9-digit key + 8-digit product code.
    struct ChaveAgrupada { QString tipo; qlonglong idChave = 0; QString codigoProduto; };
    static std::optional<ChaveAgrupada> chaveAgrupada(const QString &codigo);

    // The labels of an ordinary pallet still in stock and not weighed, by product code.
    struct Conteudo
    {
        QVector<ItemPallet> itens;
        Weight pesoTotal;
        int qtdeTendal = 0;                       // labels of rail products, counted in the same set
        std::optional<RecusaLeitura> recusa;      // a blocked or expired label (pallet wording)
        bool tendal() const { return !itens.isEmpty() && qtdeTendal == itens.size(); }
    };
    static Conteudo lePallet(Database &db, qlonglong idPallet, qlonglong idFamilia, qlonglong codigoEmpresa,
                             qlonglong idLinhaProducao);
    // Q_PalletAgrupadoPorLote: the open labels of a product in a planning table ("OP") or reception ("RP"),
    // of the traceability origin of the order when it has one.
    static Conteudo leAgrupado(Database &db, const ChaveAgrupada &chave, qlonglong idOrdemProducao,
                               qlonglong codigoEmpresa, qlonglong idLinhaProducao);

    // The weight on the scale shared in proportion to the labels' weights, each share
    // rounded to the gram and the last taking the remainder; empty when the labels weigh 0.
    static QVector<Weight> partilha(const QVector<Weight> &pesos, Weight total);
    // The shares of a rail pallet's labels, in the list's order.
    static QVector<Weight> partilhaPallet(const QVector<ItemPallet> &itens, Weight total);

    // What each weighing row of the load takes from the station; the unit, weight and
    // product are set per label.
    struct Contexto
    {
        GravacaoPesagem::Peca modelo;
        UnidadeEstoque::Chave chave;
        RegrasEtiquetaEstoque::Situacao situacao;
    };
    struct Resultado
    {
        QVector<GravacaoPesagem::Gravada> gravadas;
        QStringList etiquetas;          // the labels consumed
        QString etiquetaNova;           // lot-grouped: the label made of exactly the weight
        QString etiquetaResto;          // lot-grouped: the label with the rest, kept in stock
    };

    // GravaPesagemPalletTendal: one weighing per label, the weight shared among them,
    // then the pallet dismantled. Throws RecusaPallet or DatabaseError; nothing is kept then.
    static Resultado gravaTendal(Database &db, const QVector<ItemPallet> &itens, Weight peso, const Contexto &ctx);
    // GravaPesagemPalletAgrupado: one weighing of a label of exactly the weight, merged and
    // split out of the list when no label weighs exactly that.
    static Resultado gravaAgrupado(Database &db, const QVector<ItemPallet> &itens, const QString &tipo, Weight peso,
                                   const Contexto &ctx);

    // validarEtiqueta: the stock label read again inside the recording transaction,
    // after its unit is locked; the refusal of the reading, or nothing.
    static std::optional<RecusaLeitura> validarEtiqueta(Database &db, qlonglong idLoteEntrada, const QString &numeroCaixa,
                                                        const Contexto &ctx, UnidadeEstoque *lida = nullptr);

    static void DesmontaPallet(Database &db, qlonglong idPallet);
    static QString textoFalhaNovaPesagem();
    static QString textoPesoZero();   // a pallet whose labels weigh nothing
};
