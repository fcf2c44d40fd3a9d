#pragma once

#include <QString>
#include <QVariant>

#include <libpq-fe.h>

// A fresh plant database cloned from one of the cluster's templates, dropped at the end.
class ScratchDatabase
{
public:
    enum class Content { Schema, Demo };
    explicit ScratchDatabase(Content content = Content::Demo);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const QString &name() const { return m_name; }

    // A new connection to this database; the caller finishes it.
    PGconn *connect(const QString &role) const;

    // Runs SQL as the schema owner on a connection of its own (fixtures only).
    void exec(const QString &sql) const;
    // First value of the first row of a query run as the schema owner, or null.
    QVariant scalar(const QString &sql) const;

private:
    QString m_name;
};
