/*
 * Maps the station's input modes to the letters stored in FORMA_ENTRADA, picks the mode a station
 * opens in, and decides whether the operator's permissions and the device configuration allow a
 * mode. Every function is static and reads only its arguments.
 */
#include "RegrasModoEntrada.h"

#include "devices/Rotinas.h"

QChar RegrasModoEntrada::letra(int modo)
{
    switch (modo) {
    case Manual: return QLatin1Char('M');
    case Leitor: return QLatin1Char('L');
    case LeitorBalanca: return QLatin1Char('A');
    // Any index outside the enum is stored as "B", like Balanca.
    default: return QLatin1Char('B');
    }
}

int RegrasModoEntrada::modoInicial(const QString &formaEntradaPadrao, bool temDataAbate, int atual)
{
    const QString f = formaEntradaPadrao.trimmed();
    int modo = atual;
    // Trace: default "M" with a slaughter date gives Leitor. An unknown default such as "X" keeps
    // atual, but an atual of Manual or Balanca is still turned into Leitor by the check below when
    // there is a slaughter date.
    if (f.isEmpty() || f == QLatin1String("B"))
        modo = temDataAbate ? Leitor : Balanca;
    else if (f == QLatin1String("M"))
        modo = temDataAbate ? Leitor : Manual;
    else if (f == QLatin1String("L"))
        modo = Leitor;
    else if (f == QLatin1String("A"))
        modo = LeitorBalanca;
    // An order with a slaughter date is read, never only weighed or typed.
    if (temDataAbate && (modo == Balanca || modo == Manual))
        modo = Leitor;
    return modo;
}

bool RegrasModoEntrada::manualPermitido(const Permissoes &p)
{
    return p.permiteManual == 1 && p.pesagemManual == 1;
}

bool RegrasModoEntrada::automaticaDisponivel(const Permissoes &p, bool protocoloTicket)
{
    return p.permiteAutomatica == 1 && !protocoloTicket;
}

QString RegrasModoEntrada::recusaTroca(int modo, const TParametrizacaoPeriferico &parametro, const QString &terminal)
{
    const bool balanca = usaBalanca(modo);
    // A serial scale without a port is refused only when the mode uses the scale and the terminal
    // is not marked as having no serial port. A scale set to "I" needs an IP address instead.
    if (parametro.balancaComunicacao == QLatin1String("S") && parametro.PortaComunicacao.trimmed().isEmpty() && balanca
        && parametro.TerminalSemPortaSerial == 0)
        return tr("Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!").arg(terminal);
    if (parametro.balancaComunicacao == QLatin1String("I") && parametro.balancaIP.trimmed().isEmpty() && balanca)
        return tr("Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!").arg(terminal);
    // No reader port is required when TipoLeitor is "L".
    if (usaLeitor(modo) && parametro.PortaComunicacaoLeitor.trimmed().isEmpty()
        && parametro.TipoLeitor != QLatin1String("L"))
        return tr("Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!").arg(terminal);
    return QString();
}
