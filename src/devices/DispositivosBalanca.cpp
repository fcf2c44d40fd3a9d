/*
 * Manages the scale devices of a weighing station. MontaListaBalancas builds one port object per
 * distinct port key, ranked by the same key as the selector SQL, so the INDICE of a selector row
 * is a position in the list. MontaListaBalancas must therefore run before AbreBalancaSelecionada.
 * A serial choice binds the shared packet framer to the listed TComPort, configures it and opens
 * it. A network choice connects the single member socket instead, and only one of the two kinds is
 * left open. Framed packets and socket reads are forwarded unchanged as pacoteBalanca and
 * leituraRede.
 */
#include "DispositivosBalanca.h"

#include "data/Query.h"

TDispositivosBalanca::TDispositivosBalanca(QObject *parent)
    : QObject(parent), m_pacote(QStringLiteral("ComDataPacketBalanca")), m_socket(QStringLiteral("ssClientBalanca"))
{
    // Scale packets keep their start and end characters, unlike reader packets, which
    // AbrePortaLeitor sets to exclude them.
    m_pacote.includeStrings = true;
    connect(&m_pacote, &TComDataPacket::pacote, this, &TDispositivosBalanca::pacoteBalanca);
    connect(&m_socket, &TClientSocket::leitura, this, &TDispositivosBalanca::leituraRede);
}

TDispositivosBalanca::~TDispositivosBalanca()
{
    FechaTodos();
    // The list entries are created with new and no parent, so they are deleted here, after
    // FechaTodos has closed them.
    qDeleteAll(m_lista);
}

QStringList TDispositivosBalanca::SqlSeletorBalancas()
{
    const QString porta = QStringLiteral("COALESCE(PBI.PORTA, P.PORTA)");
    // For a network item the key is "IP:IP_PORTA", with a missing part written as ''. For a serial
    // item a path starting with '/' is kept as it is and any other name is uppercased, the same
    // rule as NomePortaNormalizado, so "com1" and "COM1" share one key. Any other COMUNICACAO
    // value gives NULL.
    const QString chave = QStringLiteral("CASE PBI.COMUNICACAO"
                                         " WHEN 'I' THEN COALESCE(PBI.IP, '') || ':' || COALESCE(PBI.IP_PORTA::text, '')"
                                         " WHEN 'S' THEN CASE WHEN %1 LIKE '/%' THEN %1 ELSE upper(COALESCE(%1, '')) END"
                                         " END").arg(porta);
    // DENSE_RANK minus 1 gives 0-based positions, and rows with the same key share one. Example:
    // keys COM1, COM1, COM3 give INDICE 0, 0, 1. Rows without a key get no INDICE. A NULL PADRAO
    // sorts as a default (1).
    return {
        QStringLiteral("SELECT B.DESCRICAO_BALANCA, PBI.ID_BALANCA, PBI.ID_PARAMETRO_BALANCA_ITEM, %1 AS PORTA,").arg(porta),
        QStringLiteral("       PBI.ID_PARAMETRO_BALANCA, PBI.PADRAO,"),
        QStringLiteral("       CASE WHEN (%1) IS NOT NULL").arg(chave),
        QStringLiteral("            THEN DENSE_RANK() OVER (PARTITION BY (%1) IS NOT NULL ORDER BY %1) - 1 END AS INDICE").arg(chave),
        QStringLiteral("FROM NORDA_PCP.PARAMETRO_BALANCA_ITEM PBI"),
        QStringLiteral("JOIN NORDA_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA"),
        QStringLiteral("LEFT JOIN NORDA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("  AND ") + CondicaoEstacao(QStringLiteral("P.ESTACAO"), QStringLiteral("ESTACAO")),
        QStringLiteral("ORDER BY COALESCE(PBI.PADRAO, 1) DESC, PBI.ID_PARAMETRO_BALANCA_ITEM"),
    };
}

void TDispositivosBalanca::MontaListaBalancas(int empresa, const QString &estacao,
                                              TParametrizacaoPeriferico &parametroPeriferico)
{
    // The flag is set before the query, so an empty result also counts as built and the warning
    // appears once. A later call leaves parametroPeriferico untouched.
    if (m_listaMontada)
        return;
    m_listaMontada = true;
    // One entry per INDICE of the selector, so that position and INDICE always agree.
    Query q;
    // Grouping keeps the lowest item id per INDICE, in ascending order, so each appended object
    // lands at the position equal to its INDICE.
    q.sql() << QStringLiteral("SELECT INDICE, MIN(ID_PARAMETRO_BALANCA_ITEM) AS ID_PARAMETRO_BALANCA_ITEM FROM (")
            << SqlSeletorBalancas()
            << QStringLiteral(") S WHERE INDICE IS NOT NULL GROUP BY INDICE ORDER BY INDICE");
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), qlonglong(empresa));
    q.setParam(QStringLiteral("ESTACAO"), estacao);
    q.open();
    if (q.isEmpty()) {
        MostraAviso(TextosDispositivos::tr("Aviso"),
                    TextosDispositivos::tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    for (; !q.eof(); q.next()) {
        // Each row reloads the full record of its item, overwriting the caller's record each time.
        parametroPeriferico = CarregaParametrosPeriferico(empresa, estacao,
                                                          int(q.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))));
        // Objects are created without settings; AbreBalanca applies them when opened. Network
        // entries only hold their position, because AbreBalancaSelecionada connects the member
        // socket instead.
        if (parametroPeriferico.balancaComunicacao == QLatin1String("S"))
            m_lista << new TComPort();
        else if (parametroPeriferico.balancaComunicacao == QLatin1String("I"))
            m_lista << new TClientSocket();
    }
}

void TDispositivosBalanca::ConfiguraPacoteBalanca(const TParametrizacaoPeriferico &parametro)
{
    // Codes 1 to 255 become one Latin-1 character. Zero, negative or larger codes give an empty
    // string, which means no delimiter on that side.
    auto caractere = [](int codigo) {
        return codigo > 0 && codigo <= 0xFF ? QString(QChar(char16_t(codigo))) : QString();
    };
    m_pacote.setStartString(caractere(parametro.CaracterInicio));
    m_pacote.setStopString(caractere(parametro.CaracterFim));
    // Drops bytes buffered under the previous delimiters so they cannot join a packet framed by
    // the new ones.
    m_pacote.limpaBuffer();
}

void TDispositivosBalanca::AbreBalancaSelecionada(TParametrizacaoPeriferico &parametro, int indice,
                                                  const QVariant &idItem)
{
    if (parametro.balancaComunicacao == QLatin1String("S")) {
        // Only one scale is open at a time, so a serial choice drops any network connection.
        FechaDispositivo(&m_socket);
        // An index out of range, or one whose entry is a socket, yields nullptr and nothing is
        // opened.
        auto *porta = indice >= 0 && indice < m_lista.size() ? qobject_cast<TComPort *>(m_lista.at(indice)) : nullptr;
        if (!porta)
            return;
        // Remembered so that a later network choice can close this port. The QPointer turns null
        // if the object is destroyed.
        m_portaBalanca = porta;
        // The framer is bound before the port opens so the first bytes are framed.
        m_pacote.setComPort(porta);
        ConfiguraPacoteBalanca(parametro);
        // The result is not checked. When detection is on, DetectaPortaBalanca closes and reopens
        // the port itself while probing.
        AbreBalanca(porta, parametro);
        // Set before detection because a port found there is written against this item id.
        parametro.id_parametro_balanca_item = idItem;
        DetectaPortaBalanca(parametro, porta);
    } else if (parametro.balancaComunicacao == QLatin1String("I")
               && !(m_socket.ativo() && m_socket.host == parametro.balancaIP.trimmed()
                    && int(m_socket.port) == parametro.balancaIpPorta)) {
        // Reached only when the socket is not already connected to this IP and port, so
        // reselecting the same network scale keeps its live connection. FechaDispositivo does
        // nothing for a null m_portaBalanca.
        FechaDispositivo(m_portaBalanca);
        // For a socket AbreBalanca only starts an asynchronous connect and always returns false,
        // so the socket state is checked instead.
        AbreBalanca(&m_socket, parametro);
        // A refused address or port was already reported; nothing is connecting.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            AguardaConexaoBalanca(&m_socket);
    }
}

void TDispositivosBalanca::DesligaPacoteBalanca()
{
    m_pacote.setComPort(nullptr);
}

void TDispositivosBalanca::FechaTodos()
{
    // The framer is detached first, so it follows no port while they close.
    DesligaPacoteBalanca();
    for (QObject *d : std::as_const(m_lista))
        FechaDispositivo(d);
    // The member socket is not in the list, so it is closed separately.
    FechaDispositivo(&m_socket);
}
