#pragma once

#include <QString>

// A column or table name written into a statement: always as a quoted identifier,
// so a name that comes from data cannot change what the statement does.
QString identificadorSql(const QString &name);
