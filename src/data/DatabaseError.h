#pragma once

#include "ModuleError.h"

// A statement the server refused: the server's message and its SQLSTATE.
class DatabaseError : public ModuleError
{
public:
    DatabaseError(const QString &message, const QString &sqlState = QString(),
                  const QString &statement = QString())
        : ModuleError(message), m_sqlState(sqlState), m_statement(statement) {}

    const QString &sqlState() const { return m_sqlState; }
    const QString &statement() const { return m_statement; }

private:
    QString m_sqlState;
    QString m_statement;
};
