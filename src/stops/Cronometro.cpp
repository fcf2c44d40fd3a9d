/*
 * Stores the start time and the server-minus-local offset, then shifts each local reading by that
 * offset to count whole seconds since the start.
 */
#include "Cronometro.h"

void Cronometro::inicia(const QDateTime &dataInicial, const QDateTime &servidorAgora, const QDateTime &localAgora)
{
    m_dataInicial = dataInicial;
    m_diferencaMs = localAgora.msecsTo(servidorAgora);
}

qint64 Cronometro::segundosDecorridos(const QDateTime &localAgora) const
{
    if (!m_dataInicial.isValid())
        return 0;
    const qint64 ms = m_dataInicial.msecsTo(localAgora.addMSecs(m_diferencaMs));
    return ms > 0 ? ms / 1000 : 0;
}

QString Cronometro::texto(const QDateTime &localAgora) const
{
    const qint64 s = segundosDecorridos(localAgora);
    // For 90061 seconds this gives 25 hours, 1 minute and 1 second, shown as "25:01:01".
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
