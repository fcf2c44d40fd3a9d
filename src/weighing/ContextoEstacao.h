#pragma once

#include <QDate>
#include <QString>

// What the station's rules need to know of the order being weighed and of the
// plant's settings. The station fills it from the session list's current rows
// and its own order list, and refreshes it on an order switch.
struct ContextoEstacao
{
    qlonglong codigoEmpresa = 0;
    qlonglong idLinhaProducao = 0;
    // The session order.
    qlonglong idOrdemProducao = 0;
    qlonglong idTabelaPcp = 0;
    qlonglong idFamilia = 0;             // 0: no family
    QString descFamilia;
    QString origem;                      // TABELA_PCP.ORIGEM
    QString operacao;                    // TABELA_PCP.OPERACAO
    QString formaMovimentacao;
    QString situacao;                    // ORDEM_PRODUCAO.SITUACAO
    QString codigoProdutoOrdem;          // the order's own product
    qlonglong sequencialProdutoOrdem = 0;
    // Settings.
    int versaoControleEstoque = 1;
    int utilizaRendimento = 0;
    int exigeMateriaPrimaOP = 0;
    int reclasProdutosEntrDesossa = 0;
    int permitirSubstMpEntProd = 0;      // of the line
    // The session list's day and production place (0: every place).
    QDate dia;
    qlonglong localProducao = 0;
};
