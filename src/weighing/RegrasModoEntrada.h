#pragma once

#include <QCoreApplication>
#include <QString>

struct TParametrizacaoPeriferico;

// The station's input modes and the rules for choosing and switching them.
// Mode index: 0 "Balança" (B), 1 "Manual" (M), 2 "Leitor" (L), 3 "Leitor e Balança" (A).
class RegrasModoEntrada
{
    Q_DECLARE_TR_FUNCTIONS(RegrasModoEntrada)
public:
    enum Modo { Balanca = 0, Manual = 1, Leitor = 2, LeitorBalanca = 3 };

    // The operator's station permissions (NORDA_RH.FUNCIONARIO), 0 without a row.
    struct Permissoes
    {
        int permiteManual = 0;    // PERMITE_PESAGEM_DESOSSA_MANUAL
        int permiteAutomatica = 0;// PERMITIR_PESAGEM_DESOSSA_AUT
        int pesagemManual = 0;    // PESAGEM_DESOSSA_MANUAL
        int pesagemLeitor = 0;    // PESAGEM_DESOSSA_LEITOR
    };

    // The letter stored in FORMA_ENTRADA.
    static QChar letra(int modo);
    // The mode the station opens in: the line's default entry form and whether
    // the order has a slaughter date; atual is kept for an unknown default.
    static int modoInicial(const QString &formaEntradaPadrao, bool temDataAbate, int atual = Balanca);
    // "Manual" can be chosen only with both manual permissions.
    static bool manualPermitido(const Permissoes &p);
    // Automatic confirmation is offered unless it is not allowed or the scale prints tickets.
    static bool automaticaDisponivel(const Permissoes &p, bool protocoloTicket);
    // Scale selector and weight panel modes.
    static bool usaBalanca(int modo) { return modo == Balanca || modo == LeitorBalanca; }
    static bool usaLeitor(int modo) { return modo == Leitor || modo == LeitorBalanca; }

    // Why a switch to the mode is refused by the device configuration; empty
    // when it may go ahead. terminal is the session list's terminal name.
    static QString recusaTroca(int modo, const TParametrizacaoPeriferico &parametro, const QString &terminal);
};
