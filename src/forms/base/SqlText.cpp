/*
 * Quotes a name as a PostgreSQL identifier, escaping it through the library's open connection when
 * there is one and otherwise quoting it by hand.
 */
#include "SqlText.h"

#include "data/TDataModule_Library.h"

#include <libpq-fe.h>

QString identificadorSql(const QString &name)
{
    PGconn *conn = DataModule_Library ? DataModule_Library->Database1.handle() : nullptr;
    if (conn) {
        const QByteArray utf8 = name.toUtf8();
        if (char *quoted = PQescapeIdentifier(conn, utf8.constData(), size_t(utf8.size()))) {
            const QString result = QString::fromUtf8(quoted);
            PQfreemem(quoted);
            return result;
        }
    }
    // With no connection, or when escaping returns null, each double quote is doubled and the name
    // is wrapped in double quotes. Example: a"b becomes "a""b".
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
