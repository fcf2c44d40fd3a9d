#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class Database;

// The order a read label belongs to: the rail order that takes automatically
// quartered carcasses, the order whose raw material the label is, the order of
// the label's slaughter lot. One statement each; the reading decides what to do
// with the answer.
class SelecaoOrdemLeitura
{
    Q_DECLARE_TR_FUNCTIONS(LeituraCodigoBarras)
public:
    // Q_VerificaQuarteioAutomatico: whether the order's product quarters
    // automatically (only where the plant generates stock at slaughter, 'X').
    struct QuarteioAutomatico
    {
        bool quarteia = false;
        qlonglong sequencialProduto = 0;
        QString codigoProduto;
    };
    static QuarteioAutomatico verificaQuarteioAutomatico(Database &db, qlonglong sequencialProduto);

    // LocalizaOPTendal: the newest rail planning table of the company with an open
    // activation, 0 when there is none.
    static qlonglong localizaOPTendal(Database &db, qlonglong codigoEmpresa);
    static QString mensagemSemOPTendal(qlonglong codigoEmpresa);

    // LocalizaMateriaPrimaOP: the started orders of the line and day whose product
    // is the label's.
    struct OrdemMateriaPrima
    {
        qlonglong idOrdemProducao = 0;
        qlonglong idTabelaPcp = 0;
        QString codigoProduto;
        QString texto;   // "O.P: 1 - planning, Matéria-Prima: product"
    };
    static QList<OrdemMateriaPrima> localizaMateriaPrimaOP(Database &db, qlonglong idLinhaProducao, const QDate &data,
                                                           qlonglong sequencialProduto);
    static QString mensagemVariasOP(const QList<OrdemMateriaPrima> &ordens);

    // LocalizaOPPorLoteAbate: the carcass's slaughter date and lot, and the order of
    // the day made with that lot for this product (0 when none).
    struct LoteAbate
    {
        QDate dataAbate;             // DataAbateRegistro: invalid without a record
        QString numeroLote;
        QString sequencia;
        qlonglong idOrdemProducao = 0;
        QString codigoProduto;
    };
    struct Terminal { bool controla = false; QString nome; };
    static LoteAbate localizaOPPorLoteAbate(Database &db, qlonglong sequencialProduto, qlonglong idRegistroAbate,
                                            const QDate &data, const Terminal &terminal);
    static QString mensagemDataAbate(const QDate &dataAbate);

    // The order of a planning table for a product on the session's day (a lot-grouped
    // "OP" code names the planning table); 0 when there is none.
    static qlonglong localizaOrdemTabela(Database &db, qlonglong idTabelaPcp, qlonglong sequencialProduto,
                                         const QDate &data, const Terminal &terminal);
    static QString mensagemLoteSemOP(const LoteAbate &l, qlonglong idTabelaPcp);

    // ExigeDataAbateIgual: the carcass's slaughter date must be the order's unless
    // DATA_ABATE_MERCADO_DESTINO is 1 and the order's destinations do not ask for it.
    static bool exigeDataAbateIgual(Database &db, qlonglong codigoEmpresa, qlonglong idOrdemProducao);
    // The same as an SQL expression (1 or 0) over the aliases par (NORDA_PCP.PARAMETROS)
    // and o (NORDA_PCP.ORDEM_PRODUCAO), for statements that bring it along.
    static const char *sqlExigeDataAbateIgual();
};
