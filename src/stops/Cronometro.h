#pragma once

#include <QDateTime>
#include <QString>

// The stop's elapsed time on the server's clock without asking the server every
// second: the offset between the two clocks is read once, then local time runs it.
class Cronometro
{
public:
    // servidorAgora and localAgora are read at the same moment.
    void inicia(const QDateTime &dataInicial, const QDateTime &servidorAgora, const QDateTime &localAgora);

    // Elapsed time as "hh:mm:ss" (hours go past 24; never negative).
    QString texto(const QDateTime &localAgora) const;
    qint64 segundosDecorridos(const QDateTime &localAgora) const;

private:
    QDateTime m_dataInicial;
    qint64 m_diferencaMs = 0;   // server minus local
};
