/*
 * Turns an order's settings into the refusal text the dispatcher shows, or nothing when the order
 * may go on; both checks read only their arguments.
 */
#include "RegrasDespacho.h"

std::optional<QString> RegrasDespacho::leituraDesativada(int ignoraLeituraEtiqueta, qlonglong idTabelaPcp)
{
    if (ignoraLeituraEtiqueta != 1)
        return std::nullopt;
    return tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!").arg(idTabelaPcp);
}

std::optional<QString> RegrasDespacho::ordemNaoPermite(const EstadoOrdem &e)
{
    if (e.utilizaRendimento == 1) {
        // With yield control only the planning table is checked, and a session row without one (id
        // 0) passes; the lot's situação is read only without yield control.
        if (e.situacaoTabelaPcp != QLatin1String("Iniciada") && e.idTabelaPcp != 0)
            return tr("A Ordem de Produção %1 não foi iniciada pelo Controle de Produção! ").arg(e.idTabelaPcp);
        return std::nullopt;
    }
    if (e.situacao == QLatin1String("A"))
        return tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ");
    return std::nullopt;
}
