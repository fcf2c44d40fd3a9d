#pragma once

#include "data/Query.h"
#include "data/Weight.h"

#include <QCoreApplication>
#include <QString>

// Raw material going back to the cold store: the unit that had entered
// deboning is read, what goes back is weighed, and a new unit with its return
// row is recorded in one transaction.
class RetornoMateriaPrima
{
    Q_DECLARE_TR_FUNCTIONS(RetornoMateriaPrima)
public:
    // The read unit consumed by a weighing of the order (Q_DadosEtiqueta), newest first.
    Query Q_DadosEtiqueta;
    // The returns of the order, newest first (Q_PesagemRetorno).
    Query Q_PesagemRetorno;

    RetornoMateriaPrima();

    void AbreRetornos(qlonglong idOrdemProducao);

    // A typed short label completed to the traceability form ("R" or "A", zeros, the
    // rest; 16 characters). Only when no NUMERO_CAIXA barcode item exists for its length:
    // a stock label of a configured length stays as typed. "PA" and codes of 16
    // characters or more stay as they are.
    static QString CompletaEtiqueta(const QString &texto);
    // The NUMERO_CAIXA item's digits for a code length; 0 when there is none.
    static int DigitosNumeroCaixa(int comprimento);

    // Opens Q_DadosEtiqueta for the label and checks it; the refusal text, or empty.
    QString ValidaEtiquetaRetorno(const QString &etiqueta, qlonglong idOrdemProducao);

    struct Entrada
    {
        qlonglong idOrdemProducao = 0;
        qlonglong idLinhaProducao = 0;
        Weight pesoLiquido;
        Weight tara;
        int pecas = 1;
        QString nomeTerminal;
    };
    struct Gravado
    {
        qlonglong idLoteEntrada = 0;
        QString numeroCaixa;
        qlonglong idEntradaDesossaRetorno = 0;
    };
    // The checks of a confirmation that need no database (tare, label, product, weight):
    // the refusal text, or empty. erroEtiqueta tells whether the refusal concerns the label.
    static QString ValidaEntrada(const Entrada &e, const QString &etiqueta, const QString &produto,
                                 bool *erroEtiqueta = nullptr);
    // Records the return of the current Q_DadosEtiqueta row in one transaction, with the
    // read unit locked while the weight already returned is summed. Throws ModuleError with
    // the operator's text on an over-return or when no label number could be made.
    Gravado Grava(const Entrada &e);

    // Whether the employee with that database user may print second copies of labels
    // (an employee without the right, or no employee at all, may not).
    static bool PermiteSegundaVia(const QString &usuario);

    // "Atenção! O Peso da Etiqueta Lida: ..." for a return that exceeds the weighing.
    static QString TextoExcesso(Weight pesoDesossa, Weight totalRetorno);
};

// Undoing one return: the return row and the unit it created.
class EstornoRetorno
{
    Q_DECLARE_TR_FUNCTIONS(EstornoRetorno)
public:
    enum class Resultado { Estornado, NaoEncontrado, Expedido, Cancelado };
    // Deletes the return and its unit in one transaction, with the company switched to
    // codigoEmpresa for the statements and restored afterwards. The return row is locked
    // first: a return another station already reversed is NaoEncontrado and nothing is
    // written; a unit that left stock or was consumed is refused.
    static Resultado Estorna(qlonglong idEntradaDesossaRetorno, const QVariant &codigoEmpresa);
    static QString texto(Resultado r);
};
