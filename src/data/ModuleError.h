#pragma once

#include <QString>
#include <stdexcept>

// An error the module raises with a text for the operator ("Sequence X não existe!").
// Every error that reaches the error guard is one of these or a std::exception.
class ModuleError : public std::runtime_error
{
public:
    explicit ModuleError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
