/*
 * Small database lookups and writes, plus a few text and widget helpers, shared by the windows.
 * Most functions build a Query, bind named parameters, open or execute it, and read one column of
 * the first row. ProximoSequencial, LogotipoEmpresa and AtualizaUsoLayout instead run on
 * TDataModule_Library's Database1 through guardedBySavepoint. ProximoSequencial turns any failure
 * into a ModuleError naming the sequence, and LogotipoEmpresa turns it into an empty image.
 * HabilitaControles and RegistroAlterado work only on a widget tree and a CachedDataSet and run no
 * statement.
 */
#include "CommonRoutines.h"

#include "CachedDataSet.h"
#include "ModuleError.h"
#include "Query.h"
#include "TDataModule_Library.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHostInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <cctype>

QDateTime DataHoraServidor()
{
    // The instant, cut to the second (never rounded into the next second or day), in the
    // session's time zone, which is the plant's.
    Query q(QStringLiteral("SELECT date_trunc('second', now()) \"Data\""));
    q.open();
    return q.asDateTime(QStringLiteral("Data"));
}

QString UsuarioBanco()
{
    // The login user, also after a SET ROLE to the group role.
    Query q(QStringLiteral("select session_user \"USER\""));
    q.open();
    return q.asString(QStringLiteral("USER"));
}

QVariant EmpresaAtual()
{
    Query q(QStringLiteral("select norda.pkg_norda_get_empresa() EMPRESA"));
    q.open();
    return q.value(QStringLiteral("EMPRESA"));
}

// The name is trimmed before binding. Any std::exception (a missing sequence, but also a lost
// connection) becomes the same ModuleError.
double ProximoSequencial(const QString &sequence)
{
    const QString name = sequence.trimmed();
    try {
        Database &db = TDataModule_Library::instance()->Database1;
        return db.guardedBySavepoint([&] {
            Query q(QStringLiteral("SELECT nextval(:sequencia) SEQUENCIAL"), &db);
            q.setParam(QStringLiteral("sequencia"), name);
            q.open();
            return q.asFloat(QStringLiteral("SEQUENCIAL"));
        });
    } catch (const std::exception &) {
        throw ModuleError(QStringLiteral("Sequence %1 não existe!").arg(name));
    }
}

// The column text is pasted into the SQL, not bound, so it may be an expression. When the result
// column's name differs from that text, fieldIndex fails and column 0 is read. Only the first row
// counts; no row gives a null QVariant.
QVariant LeConfig(const QString &column)
{
    Query q(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM NORDA.CONFIG_NORDA"));
    q.open();
    if (q.isEmpty())
        return QVariant();
    const int c = q.fieldIndex(column);
    return q.value(c >= 0 ? c : 0);
}

// One or two SQL lines with the key as :1. The condition is wrapped in parentheses so that an OR
// inside it stays under the AND: table T, expression NOME, key ID, condition "A=1 OR B=2" give
// "SELECT NOME FROM T WHERE ID = :1" and "AND (A=1 OR B=2)".
QStringList BuscaValorSql(const QString &table, const QString &expression, const QString &keyColumn,
                          const QString &condition)
{
    QStringList lines{QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + table
                      + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1")};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (") + condition + QStringLiteral(")");
    return lines;
}

QVariant BuscaValor(const QString &table, const QString &expression, const QString &keyColumn,
                    const QVariant &keyValue, const QString &condition)
{
    Query q;
    q.sql() = BuscaValorSql(table, expression, keyColumn, condition);
    // A non-null key is bound as its string form (42 goes as "42"); a null key stays null.
    q.setParam(QStringLiteral("1"), keyValue.isNull() ? QVariant() : QVariant(keyValue.toString()));
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

QString NomeEmpresa(double empresa)
{
    // Zero or a negative code means all companies, answered without a query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(QStringLiteral("select RAZAO_SOCIAL NOME from NORDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.open();
    return q.asString(QStringLiteral("NOME")).toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        Database &db = TDataModule_Library::instance()->Database1;
        return db.guardedBySavepoint([&] {
            Query q(QStringLiteral("SELECT LOGOTIPO FROM NORDA_FIS.EMPRESA\n"
                                   " WHERE CODIGO_EMPRESA = NORDA.PKG_NORDA_GET_EMPRESA()"), &db);
            q.open();
            // No row for the current company, or a null logo, gives an empty image;
            // QImage::fromData also gives an empty image for bytes it cannot decode.
            if (q.isEmpty() || q.isNull(QStringLiteral("LOGOTIPO")))
                return QImage();
            return QImage::fromData(q.value(QStringLiteral("LOGOTIPO")).toByteArray());
        });
    } catch (const std::exception &) {
        return QImage();
    }
}

// Removes every row under this key; InsereClausulaIn adds one value per call under the same key.
void LimpaClausulaIn(int chave)
{
    Query q(QStringLiteral("DELETE FROM NORDA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.setParam(QStringLiteral("Chave"), chave);
    q.execSql();
}

// The value's type picks the target column. The column text also closes the column list, so an int
// 7 gives "INSERT INTO NORDA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )".
void InsereClausulaIn(int chave, const QVariant &value)
{
    QString column;
    QVariant bound = value;
    // An exact numeric read from the database counts as a number.
    const int type = value.isNull() ? QMetaType::UnknownType
        : value.metaType() == QMetaType::fromType<Decimal>() ? QMetaType::Double : value.typeId();
    switch (type) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Float: case QMetaType::Double:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate: case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString: case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        bound = value.toString();
        break;
    // Null, bool and every type not listed above are refused before any statement runs.
    default:
        throw ModuleError(QStringLiteral("Tipo de dado inválido!"));
    }
    Query q;
    q.sql() << QStringLiteral("INSERT INTO NORDA.CLAUSULA_IN ( CHAVE , ") + column
            << QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    q.setParam(QStringLiteral("CHAVE"), chave);
    q.setParam(QStringLiteral("DADOS"), bound);
    q.execSql();
}

void AtualizaUsoLayout(const QString &databaseName, double idLayout)
{
    Database &db = TDataModule_Library::instance()->Database1;
    // The name is compared case-insensitively with Database1's, and a mismatch throws before the
    // savepoint is opened.
    if (databaseName.compare(db.databaseName(), Qt::CaseInsensitive) != 0)
        throw ModuleError(QStringLiteral("Banco de dados '%1' desconhecido.").arg(databaseName));
    // Stamping a layout's use must never break the transaction a label is printed in.
    db.guardedBySavepoint([&] {
        Query q(&db);
        q.sql() << QStringLiteral(" select ")
                << QStringLiteral("   norda_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp) ");
        q.setParam(QStringLiteral("id_layout_exp"), idLayout);
        q.execSql();
        return 0;
    });
}

// Reads the rows whose name starts with the marker, ordered by n_value, and returns them as
// name=value lines with the marker removed. For example "*BDE*PORT" with "5432" gives "PORT=5432",
// the same form Database::param reads. All marked rows are then deleted, so they are consumed
// once.
QString LeParametrosSessao()
{
    const QString marker = QStringLiteral("*BDE*");
    Query read(QStringLiteral("select name, n_value, c_value from norda.norda_session\n"
                              " where name like '*BDE*%' order by n_value"));
    read.open();
    QStringList lines;
    for (; !read.eof(); read.next()) {
        QString name = read.asString(QStringLiteral("name"));
        name.remove(marker);
        lines << name + QLatin1Char('=') + read.asString(QStringLiteral("c_value"));
    }
    read.close();
    Query del(QStringLiteral("delete from norda.norda_session where name like '*BDE*%'"));
    del.execSql();
    return lines.join(QLatin1Char('\n'));
}

QString NomeComputador()
{
    // The system keeps at most 15 characters of the computer name.
    return QHostInfo::localHostName().left(15);
}

QString ObtemNomeTerminal()
{
    QString name = qEnvironmentVariable("ClientName").trimmed();
    // ClientName is replaced by the computer name when it is empty, "Console", shorter than 4
    // characters, or holds '?' or U+00FF; the result is uppercased either way.
    if (name.isEmpty() || name == QLatin1String("Console") || name.size() < 4
        || name.contains(QLatin1Char('?')) || name.contains(QChar(0x00FF)))
        name = NomeComputador();
    return name.toUpper();
}

QString SubstituiTexto(const QString &text, const QString &oldPart, const QString &newPart)
{
    // Guarded because QString::replace with an empty pattern would insert newPart between every
    // character.
    if (oldPart.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldPart, newPart);
}

void SubstituiNoSQL(Query &query, const QString &marker, const QString &replacement)
{
    // Each SQL line is changed in place, so a marker split across two lines is not found.
    for (QString &line : query.sql())
        line = SubstituiTexto(line, marker, replacement);
}

// Two passes. First, hex pairs become bytes, stopping at the first pair that is not hex and
// ignoring an odd trailing digit. Then byte pairs become little-endian UTF-16 units, and an odd
// trailing byte is dropped: "41004200" gives bytes 41 00 42 00 and then "AB".
QString HexParaTexto(const QByteArray &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        if (!isxdigit(uchar(hex[i])) || !isxdigit(uchar(hex[i + 1])))
            break;
        bytes.append(QByteArray::fromHex(hex.mid(i, 2)));
    }
    QString text;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    return text;
}

static bool isEditorControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QComboBox *>(w) || qobject_cast<QTextEdit *>(w)
        || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w)
        || w->property("entradaControl").toBool();
}

void HabilitaControles(QWidget *container, bool enable)
{
    if (!container)
        return;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        // Line edits are made read-only rather than disabled. A combo box is disabled whole and
        // not descended into, so its inner line edit is left alone.
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setReadOnly(!enable);
            continue;
        }
        if (isEditorControl(w)) {
            w->setEnabled(enable);
            continue;
        }
        // Plain containers (panels, group boxes, tabs): their children first.
        HabilitaControles(w, enable);
    }
}

// False without a dataset, an open state or a current record. Blob fields count only through their
// modified flag; in Browse state only that flag can return true.
bool RegistroAlterado(const CachedDataSet *dataset)
{
    if (!dataset || !dataset->isOpen() || !dataset->hasCurrentRecord())
        return false;
    const auto state = dataset->state();
    for (const QString &field : dataset->fieldNames()) {
        if (dataset->isBlob(field)) {
            if (dataset->fieldModified(field))
                return true;
            continue;
        }
        if (state == CachedDataSet::State::Edit) {
            const QVariant now = dataset->value(field), before = dataset->oldValue(field);
            // String forms are compared, so an int 1 and a double 1.0 are equal, and so are a null
            // value and an empty string.
            if (now.toString() != before.toString())
                return true;
        } else if (state == CachedDataSet::State::Insert) {
            // In Insert, any non-null field counts as a change, including one set to a default.
            if (!dataset->value(field).isNull())
                return true;
        }
    }
    return false;
}
