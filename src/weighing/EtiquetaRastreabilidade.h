#pragma once

#include "UnidadeEstoque.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// What a traceability label's carcass says at the moment it is read: the slaughter
// record, whether this piece was already read (its flag A1..B3), whether this
// order already weighed the label, and the stock unit the label stands for.
// One statement.
struct EtiquetaRastreabilidade
{
    bool registroExiste = false;
    qlonglong idCarcacaPesagem = 0;
    qlonglong idEnderecoAlmoxarifado = 0;
    QDate dataAbate;
    qlonglong idEspecie = 0, idTipificacao = 0, idQualidade = 0;
    // This piece's flag, or the flag of a piece of the same side that the product in
    // the product field is composed of (its families' traceability references).
    bool pecaLida = false;
    bool jaPesadaNaOrdem = false;
    qlonglong idLoteEntrada = 0;
    qlonglong sequencialProduto = 0;   // of that unit
    qlonglong sequencialProdutoCampo = 0;   // of the product in the product field (0 when unknown)
    QString tipoRecepcao;   // "X" without a reception
    OrigemCarcaca origem;   // of the side this label names

    // codigo: the 16-character label with its side already a digit.
    // codigoProduto: the product field, whose compositions count as pieces of the label.
    static EtiquetaRastreabilidade le(Database &db, const QString &codigo, qlonglong idRegistroAbate, int banda,
                                      int tipoPeca, qlonglong idOrdemProducao, qlonglong idLinhaProducao,
                                      const QString &codigoProduto = QString());

    // Q_BuscaProdutoQuarteio: the unit in stock of the quarter of this carcass, side and
    // piece, or the unit the label itself numbers when that unit has no quarter.
    struct UnidadeDoQuarteio { qlonglong idLoteEntrada = 0; QString numeroCaixa; QString codigoProduto; };
    static std::optional<UnidadeDoQuarteio> unidadeDoQuarteio(Database &db, qlonglong codigoEmpresa, const QString &codigo,
                                                              qlonglong idRegistroAbate, int banda, int tipoPeca);
    // Q_RegistroQuarteio: the label numbers in stock of the quarter this carcass label
    // stands for (when quarter labels are not printed), first the quarter of its piece.
    static QStringList etiquetasDoQuarteio(Database &db, const QString &codigo, qlonglong idRegistroAbate, int banda,
                                           int tipoPeca);
};
