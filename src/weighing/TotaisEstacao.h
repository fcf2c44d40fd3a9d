#pragma once

#include "data/Query.h"
#include "data/Weight.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

// The station's totals (Q_Total), its history of weighings (Q_Principal), the
// next piece number, the log of released or cancelled refusals and the mark of
// an order as in production.
class TotaisEstacao
{
    Q_DECLARE_TR_FUNCTIONS(TotaisEstacao)
public:
    TotaisEstacao();

    struct ParametrosTotal
    {
        qlonglong idTabelaPcp = 0;
        QString codigoProduto;           // the product edit, else the order's product
        QString codigoProdutoPrincipal;  // the order's product
        QString tipoLinha;               // the session order's ORIGEM
        QDate dataProducao;              // the session list's day
        bool operator==(const ParametrosTotal &o) const
        {
            return idTabelaPcp == o.idTabelaPcp && codigoProduto == o.codigoProduto
                   && codigoProdutoPrincipal == o.codigoProdutoPrincipal && tipoLinha == o.tipoLinha
                   && dataProducao == o.dataProducao;
        }
    };

    Query Q_Total;
    Query Q_Principal;

    void AbreTotal(const ParametrosTotal &p);
    // The history shows the newest weighings first, one page at a time: an order
    // with thousands of weighings opens as fast as a new one. The page is reread after
    // every weighing, so it holds a few screens of rows and no more.
    static constexpr int LinhasPorPagina = 50;
    void AbrePrincipal(qlonglong idOrdemProducao, qlonglong localProducao, int linhas = LinhasPorPagina);
    // Both, in one round trip (the history on its first page).
    void AbreTotalEPrincipal(const ParametrosTotal &p, qlonglong idOrdemProducao, qlonglong localProducao);
    // Commits t (a weighing) and reads both in its COMMIT's round trip, as AbreTotalEPrincipal
    // would with these parameters. That call then takes these rows instead of reading, when
    // it comes with the same parameters before any other statement; otherwise it reads.
    void ConfirmaELe(Transaction &t, const ParametrosTotal &p, qlonglong idOrdemProducao, qlonglong localProducao);
    void DescartaLidos();
    // Whether the history may have older weighings than it holds, and reading
    // one more page of them (the parameters stay those of the last opening).
    bool HaMaisLinhas() const;
    void MaisLinhas();

    // RESTANTES of the totals row (0 when the totals are blank).
    Weight Restantes() const;

    // MAX(NUMERO) + 1 of the order's weighings, 1 when it has none.
    static qlonglong ProximoNumero(qlonglong idOrdemProducao);

    struct Log
    {
        qlonglong idPesagemDesossa = 0;
        QDateTime data;
        QString username;
        QString descricao;               // cut to 250 characters
        qlonglong idOrdemProducao = 0;
    };
    // One row of NORDA_PEC.PESAGEM_DESOSSA_LOG with LIBERACAO 1, inside whatever
    // transaction the caller runs.
    static void GravaLog(const Log &log);

    // Marks the order as in production ("P"); an order closed meanwhile ("A")
    // stays closed. Returns the rows changed.
    static int MarcaOrdemEmProducao(qlonglong idOrdemProducao);

private:
    void parametrosTotal(const ParametrosTotal &p);
    static void vinculaTotal(Query &q, const ParametrosTotal &p);
    void parametrosPrincipal(qlonglong idOrdemProducao, qlonglong localProducao, int linhas);
    void vinculaPrincipal(Query &q, qlonglong idOrdemProducao, qlonglong localProducao, int linhas) const;
    QString sqlPrincipal(qlonglong localProducao, int linhas) const;
    QString m_sqlPrincipal;
    qlonglong m_localPrincipal = 0;
    int m_linhasPedidas = LinhasPorPagina;

    // The totals and history read with a weighing's COMMIT, and what they were read for.
    Query m_totalLido;
    Query m_principalLido;
    struct Lidos
    {
        ParametrosTotal parametros;
        qlonglong idOrdemProducao = 0;
        qlonglong localProducao = 0;
        quint64 comandos = 0;   // the connection's statement count right after the COMMIT
    };
    std::optional<Lidos> m_lidos;
};
