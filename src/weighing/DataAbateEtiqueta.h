#pragma once

#include "RecusaLeitura.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// The slaughter date of a label that is not a carcass quarter (a box, a third
// party's piece): where the order's destinations ask for the carcass's date to be
// the order's, the date the stock unit carries must be the order's too.
struct DataAbateEtiqueta
{
    QDate dataAbate;                  // of the stock unit, invalid when it has none
    bool semRegistroAbate = true;     // EtiquetaSemRegistroAbate of its label number
    bool exigeDataAbateIgual = true;

    // The unit's date, its quarter and the order's requirement, in one statement.
    static DataAbateEtiqueta le(Database &db, qlonglong idLoteEntrada, qlonglong codigoEmpresa,
                                qlonglong idOrdemProducao);
    // True when no quarter with a slaughter record belongs to a unit with this label number.
    static bool EtiquetaSemRegistroAbate(Database &db, const QString &numeroCaixa);
    // ValidaDataAbateEtiqueta: the refusal, or nothing when the label may go on.
    static std::optional<RecusaLeitura> valida(const DataAbateEtiqueta &d, const QDate &dataAbateSessao);
};
