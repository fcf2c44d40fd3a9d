#pragma once

#include "RecusaLeitura.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class Database;

// Whether a carcass may enter an order for the markets the order produces for:
// slaughter date, pH, maturation, origin and Chile classification, anomalies,
// disqualified slaughter lot and age. The requirements of an order and the
// facts of a carcass are read in one statement each; the rules touch no database.
class ValidacaoMercadoDestino
{
public:
    // The aggregated requirements of the order's destinations (Q_VerificaDestino).
    struct Exigencias
    {
        int dataAbate = 0, ph = 0, tempoMaturacao = 0, classificadoAbate = 0, exigenciaCronologia = 0;
        int qtdeTempoMaturacao = 0;
        int modeloRastreabilidade = 0;     // S 3, B 2, N 1
        int mesMinimoCronologia = 0, mesMaximoCronologia = 99;
        QString minimoPh = QStringLiteral("0"), maximoPh = QStringLiteral("99");
        QString minimoPhMaturado = QStringLiteral("0"), maximoPhMaturado = QStringLiteral("99");
        int ordemExportacao = 0;
        QString destinos;                  // the destinations' ids as a numeric[] literal
        static Exigencias le(Database &db, qlonglong idOrdemProducao);
    };

    struct Ph { QString valor; int maturacao = 0; int horas = 0; QString camara; QString resultado; };
    struct Procedencia
    {
        QString siglaProcedencia, descricaoProcedencia, siglaDestino, descricaoDestino;
        int permitir = 1, exigeClassificacaoChile = 0;
        QStringList classificacoesPermitidas;
    };
    // What the plant knows of one carcass side (Q_RegistroAbate and what hangs on it).
    struct Carcaca
    {
        bool existe = false;
        qlonglong idRegistroAbate = 0;
        QDate dataAbate;
        QString sequenciaAbate;
        QString classificacaoChile;        // of the side read
        qlonglong idDestinoProcedencia = 0;
        QString loteDesclassificado;       // DESCLASSIFICA_DESTINO_ABATE, empty when not
        QVector<Ph> historicoPh;           // first row first
        QVector<Procedencia> procedencias; // of its origin for the order's destinations
        QStringList motivos;               // disqualifying anomalies of its side
        QString siglaMercadoMotivos;
        int idadeMinima = 0, idadeMaxima = 0;
        static Carcaca le(Database &db, qlonglong idRegistroAbate, QChar lado, qlonglong idLoteEntrada,
                          qlonglong idOrdemProducao, const Exigencias &e);
    };

    struct Situacao
    {
        bool habilitadoUE = false;
        bool lendoGancheira = false;
        QDate dataAbateSessao;
        bool operacaoReprocesso = false;   // OPERACAO R or product moved by S: nothing is checked
    };

    // "1"/"A" is side A, "2"/"B" side B; any other text stays as it is.
    static QString letraLado(const QString &banda);
    static std::optional<RecusaLeitura> valida(const Exigencias &e, const Carcaca &c, const Situacao &s);
    static bool exigeCarcaca(const Exigencias &e)
    {
        return e.dataAbate == 1 || e.ph == 1 || e.tempoMaturacao == 1 || e.exigenciaCronologia == 1;
    }
};
