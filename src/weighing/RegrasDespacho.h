#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

// What the dispatcher refuses before it looks at a code at all: an order that
// reads no labels, and an order the station may not weigh for now.
class RegrasDespacho
{
    Q_DECLARE_TR_FUNCTIONS(LeituraCodigoBarras)
public:
    // IGNORA_LEITURA_ETIQUETA of the selected order.
    static std::optional<QString> leituraDesativada(int ignoraLeituraEtiqueta, qlonglong idTabelaPcp);

    // The session row's state: with yield control the planning table must have been
    // started by production control; without it the raw-material lot must be open.
    struct EstadoOrdem
    {
        int utilizaRendimento = 0;
        QString situacaoTabelaPcp;   // SITUACAO_TABELA_PCP ("Iniciada", ...)
        qlonglong idTabelaPcp = 0;   // 0: the session row has none
        QString situacao;            // ORDEM_PRODUCAO.SITUACAO
    };
    static std::optional<QString> ordemNaoPermite(const EstadoOrdem &e);
};
