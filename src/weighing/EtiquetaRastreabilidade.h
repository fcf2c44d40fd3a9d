#pragma once

#include "UnidadeEstoque.h"

#include <QDate>
#include <QString>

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
    bool pecaLida = false;
    bool jaPesadaNaOrdem = false;
    qlonglong idLoteEntrada = 0;
    QString tipoRecepcao;   // "X" without a reception
    OrigemCarcaca origem;   // of the side this label names

    // codigo: the 16-character label with its side already a digit.
    static EtiquetaRastreabilidade le(Database &db, const QString &codigo, qlonglong idRegistroAbate, int banda,
                                      int tipoPeca, qlonglong idOrdemProducao, qlonglong idLinhaProducao);
};
