/*
 * Keeps a query's result in memory as rows that can be browsed, edited, inserted and deleted, then
 * written back. open runs m_select, copies every value into a Row that also keeps an original
 * copy, and closes the query. Edits go into m_buffer while in Edit or Insert state and reach the
 * row on post. Deleted rows stay in m_rows, hidden from navigation, because m_current counts only
 * visible rows and rowIndex maps them. applyUpdates replays each changed row through modifySql,
 * insertSql or deleteSql; afterwards commitUpdates folds the changes into the cache, or
 * cancelUpdates restores the originals.
 */
#include "CachedDataSet.h"

#include "ModuleError.h"
#include "Transaction.h"

CachedDataSet::CachedDataSet(Database *database, QObject *parent)
    : QObject(parent), m_select(database), m_database(database) {}

void CachedDataSet::open()
{
    // Closing first keeps a reopen from appending fields and rows to the previous ones.
    close();
    m_select.open();
    for (int c = 0; c < m_select.fieldCount(); ++c) {
        m_fields << m_select.fieldName(c);
        m_types << m_select.fieldType(c);
    }
    m_rows.reserve(m_select.recordCount());
    for (int r = 0; r < m_select.recordCount(); ++r) {
        Row row;
        for (int c = 0; c < m_fields.size(); ++c)
            row.values << m_select.valueAt(r, c);
        // original holds the values as read. OLD_ parameters bind from it, and cancelUpdates
        // restores it.
        row.original = row.values;
        m_rows << row;
    }
    // From here on the data lives only in m_rows.
    m_select.close();
    m_current = 0;
    m_eof = m_rows.isEmpty();
    setState(State::Browse);
    emit recordChanged();
}

void CachedDataSet::close()
{
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    m_buffer.clear();
    m_current = 0;
    m_eof = true;
    setState(State::Inactive);
}

void CachedDataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

int CachedDataSet::recordCount() const
{
    int n = 0;
    for (const Row &r : m_rows)
        n += r.status != UpdateStatus::Deleted;
    return n;
}

// Maps a visible position to an index in m_rows, skipping Deleted rows. Example: statuses
// [Unmodified, Deleted, Inserted] with visible 1 give index 2. A position past the end, or a
// negative one, gives -1.
int CachedDataSet::rowIndex(int visible) const
{
    int n = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].status == UpdateStatus::Deleted)
            continue;
        if (++n == visible)
            return i;
    }
    return -1;
}

bool CachedDataSet::hasCurrentRecord() const
{
    // While inserting, the buffer is the record even though no row exists yet.
    return m_state == State::Insert || (isOpen() && rowIndex(m_current) >= 0);
}

CachedDataSet::Row *CachedDataSet::currentRow()
{
    const int i = rowIndex(m_current);
    return i < 0 ? nullptr : &m_rows[i];
}

const CachedDataSet::Row *CachedDataSet::currentRow() const
{
    const int i = rowIndex(m_current);
    return i < 0 ? nullptr : &m_rows[i];
}

void CachedDataSet::first() { setRecNo(0); }
void CachedDataSet::last() { setRecNo(recordCount() - 1); }

void CachedDataSet::next()
{
    // Moving off a record posts its pending edit first.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (m_current + 1 < recordCount()) {
        ++m_current;
        emit recordChanged();
    } else {
        // At the last record, next only sets eof and stays on that record.
        m_eof = true;
    }
}

void CachedDataSet::setRecNo(int row)
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // Clamps to the visible rows. Example: with 5 records, setRecNo(9) lands on 4. With none it
    // lands on 0 and eof is set.
    m_current = qBound(0, row, qMax(0, recordCount() - 1));
    m_eof = recordCount() == 0;
    emit recordChanged();
}

int CachedDataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int CachedDataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw ModuleError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return i;
}

QMetaType::Type CachedDataSet::fieldType(const QString &name) const
{
    return m_types.value(requireField(name));
}

bool CachedDataSet::isBlob(const QString &name) const
{
    return fieldType(name) == QMetaType::QByteArray;
}

QVariant CachedDataSet::value(const QString &name) const
{
    const int f = requireField(name);
    // In Edit or Insert, reads come from the buffer, so unposted changes are visible.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(f);
    const Row *row = currentRow();
    return row ? row->values.value(f) : QVariant();
}

QVariant CachedDataSet::oldValue(const QString &name) const
{
    const int f = requireField(name);
    if (m_state == State::Insert)
        return QVariant();
    // Gives the row's last posted values, the state before the pending edit, not the original as
    // read.
    const Row *row = currentRow();
    return row ? row->values.value(f) : QVariant();
}

void CachedDataSet::setValue(const QString &name, const QVariant &value)
{
    const int f = requireField(name);
    if (m_state != State::Edit && m_state != State::Insert)
        throw ModuleError(QStringLiteral("Registro não está em edição ou inclusão."));
    m_buffer[f] = value;
    m_modified[f] = true;
    emit dataChanged();
}

bool CachedDataSet::fieldModified(const QString &name) const
{
    const int f = requireField(name);
    return (m_state == State::Edit || m_state == State::Insert) && m_modified.value(f);
}

void CachedDataSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    const Row *row = currentRow();
    if (!row)
        throw ModuleError(QStringLiteral("Não há registro para alterar."));
    // The buffer starts as a copy of the row, with no field marked modified.
    m_buffer = row->values;
    m_modified = QVector<bool>(m_fields.size(), false);
    setState(State::Edit);
}

void CachedDataSet::insert()
{
    if (!isOpen())
        throw ModuleError(QStringLiteral("Conjunto de dados fechado."));
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    m_buffer = QVector<QVariant>(m_fields.size());
    for (int f = 0; f < m_fields.size(); ++f)
        m_buffer[f] = QVariant(QMetaType(m_types[f]));
    m_modified = QVector<bool>(m_fields.size(), false);
    // On post, the new row goes after the record that is current now.
    m_insertAt = m_current;
    setState(State::Insert);
}

void CachedDataSet::post()
{
    if (m_state == State::Edit) {
        Row *row = currentRow();
        // Only a real change marks the row; an Inserted row keeps its status, so it is still
        // written with insertSql.
        if (row->values != m_buffer) {
            row->values = m_buffer;
            if (row->status == UpdateStatus::Unmodified)
                row->status = UpdateStatus::Modified;
        }
    } else if (m_state == State::Insert) {
        Row row;
        row.values = m_buffer;
        row.original = QVector<QVariant>(m_fields.size());
        row.status = UpdateStatus::Inserted;
        // On an empty set the row goes first; otherwise it goes right after the row at m_insertAt.
        // Example: visible rows at indexes 0 and 2 (1 deleted) with m_insertAt 1 give rowIndex 2,
        // so the row is inserted at 3.
        const int at = recordCount() == 0 ? 0 : qMin(rowIndex(m_insertAt) + 1, int(m_rows.size()));
        m_rows.insert(at < 0 ? m_rows.size() : at, row);
        // The new record becomes the current one.
        int visible = 0;
        // Counts the visible rows ahead of the new one to find its visible position. In the
        // example above, rows 0 and 2 give m_current 2.
        for (int i = 0; i < at && i < m_rows.size(); ++i)
            visible += m_rows[i].status != UpdateStatus::Deleted;
        m_current = visible;
        m_eof = false;
    } else {
        return;
    }
    m_buffer.clear();
    setState(State::Browse);
    emit dataChanged();
}

void CachedDataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.clear();
    setState(State::Browse);
    emit recordChanged();
}

void CachedDataSet::deleteRecord()
{
    // A record being inserted has no row yet, so deleting it only drops the buffer.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the delete.
    cancel();
    const int i = rowIndex(m_current);
    if (i < 0)
        throw ModuleError(QStringLiteral("Não há registro para excluir."));
    // Inserted rows never reached the server, so they are removed outright; the others are marked
    // so that applyUpdates sends deleteSql.
    if (m_rows[i].status == UpdateStatus::Inserted)
        m_rows.remove(i);
    else
        m_rows[i].status = UpdateStatus::Deleted;
    m_current = qBound(0, m_current, qMax(0, recordCount() - 1));
    m_eof = recordCount() == 0;
    emit dataChanged();
    emit recordChanged();
}

CachedDataSet::UpdateStatus CachedDataSet::updateStatus() const
{
    const Row *row = currentRow();
    return row ? row->status : UpdateStatus::Unmodified;
}

bool CachedDataSet::updatesPending() const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    for (const Row &r : m_rows)
        if (r.status != UpdateStatus::Unmodified)
            return true;
    return false;
}

void CachedDataSet::bindRow(Query &q, const Row &row) const
{
    for (const QString &name : q.paramNames()) {
        // An OLD_ prefix binds the value as read; for example, OLD_ID binds the original of field
        // ID. If no field matches the stripped name, a field named with the prefix itself is
        // tried. Names matching no field are left unbound.
        const bool old = name.startsWith(QLatin1String("OLD_"));
        const int f = fieldIndex(old ? name.mid(4) : name);
        if (f < 0) {
            const int plain = fieldIndex(name);
            if (plain >= 0)
                q.setParam(name, row.values[plain]);
            continue;
        }
        q.setParam(name, old ? row.original[f] : row.values[f]);
    }
}

// All changes or none: under its own transaction, or a savepoint inside the
// caller's. An update or delete must touch exactly its one row; touching none
// means another station changed or removed it since it was read.
void CachedDataSet::applyUpdates()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (!updatesPending())
        return;
    Database *db = m_select.database();
    Transaction transaction(*db);
    for (const Row &row : std::as_const(m_rows)) {
        const QString *sql = nullptr;
        switch (row.status) {
        case UpdateStatus::Unmodified: continue;
        case UpdateStatus::Modified: sql = &modifySql; break;
        case UpdateStatus::Inserted: sql = &insertSql; break;
        case UpdateStatus::Deleted: sql = &deleteSql; break;
        }
        // A change with no statement of its kind stops the whole write.
        if (sql->trimmed().isEmpty())
            throw ModuleError(QStringLiteral("Não há instrução para gravar a alteração."));
        Query q(*sql, m_database);
        bindRow(q, row);
        q.execSql();
        // Only updates and deletes are checked for their count; an insert may report any number.
        if (row.status != UpdateStatus::Inserted && q.rowsAffected() != 1)
            throw ModuleError(q.rowsAffected() == 0
                                  ? tr("O registro foi alterado ou excluído por outro usuário. "
                                       "Atualize a tela e repita a alteração.")
                                  : tr("A gravação alteraria %1 registros em vez de um. Nada foi gravado.")
                                        .arg(q.rowsAffected()));
    }
    // Row statuses are left as they were. Until commitUpdates runs, updatesPending still reports
    // these rows, and another applyUpdates would write them again.
    transaction.commit();
}

void CachedDataSet::commitUpdates()
{
    // Walking backwards keeps each removal from shifting rows not yet visited.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows[i].status == UpdateStatus::Deleted) {
            m_rows.remove(i);
            continue;
        }
        // The written values become the new originals, so the next OLD_ parameters match what the
        // server now holds.
        m_rows[i].original = m_rows[i].values;
        m_rows[i].status = UpdateStatus::Unmodified;
    }
    m_current = qBound(0, m_current, qMax(0, recordCount() - 1));
}

void CachedDataSet::cancelUpdates()
{
    cancel();
    // Rows inserted since the last commit are dropped, and every other row, deleted ones included,
    // gets its original values back.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        Row &r = m_rows[i];
        if (r.status == UpdateStatus::Inserted) {
            m_rows.remove(i);
            continue;
        }
        r.values = r.original;
        r.status = UpdateStatus::Unmodified;
    }
    m_current = qBound(0, m_current, qMax(0, recordCount() - 1));
    m_eof = recordCount() == 0;
    emit dataChanged();
    emit recordChanged();
}
