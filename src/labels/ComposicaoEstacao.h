#pragma once

#include "EtiquetaZPL.h"

#include <QString>
#include <QStringList>

class Query;

// A station label layout (record lines) composed once: its data query, its fields and the
// statement that turns them into record lines are read on the first label; every further
// label runs that one statement. A station keeps it while it weighs into one order.
// No savepoints: these labels are spooled inside the weighing's transaction, and a label
// that fails there undoes the whole weighing.
class ComposicaoEstacao
{
public:
    // Reads and composes the layout; the data query runs once with these parameters so
    // that the types of its columns are known. Raises ModuleError for a layout without SQL.
    ComposicaoEstacao(double idLayout, const TParametrosEtiquetaList &parametros);

    double idLayout() const { return m_idLayout; }
    // The record lines of one label, each trimmed.
    QStringList linhas(const TParametrosEtiquetaList &parametros) const;
    // The same in two steps, for a caller that opens the label's data itself (in the round
    // trip of another statement): the data statement with its parameters, prepared, then
    // the lines of it once open.
    void vincula(Query &dados, const TParametrosEtiquetaList &parametros) const;
    static QStringList linhas(Query &dados);

private:
    double m_idLayout = 0;
    QString m_comando;
};
