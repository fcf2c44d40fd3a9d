#pragma once

#include <QCoreApplication>
#include <QString>

class Database;
struct ContextoEstacao;

// Yield control at the confirmation: the lot typed must be one of the company's lots
// that this database user may use, for the piece's species and the order's family;
// the product must belong to the family of the piece type read (hindquarter, "PA",
// forequarter) or, for other weighings, to the order's family.
class RegrasRendimento
{
    Q_DECLARE_TR_FUNCTIONS(RegrasRendimento)
public:
    struct Peca
    {
        qlonglong idEspecie = 0;
        qlonglong sequencialProduto = 0;
        int tipoPeca = 0;
    };
    struct Leitura
    {
        qlonglong idParametroLote = 0;   // 0: no such lot for this user, species and family
        QString codigoProduto;
        QString descricaoProduto;
        bool familiaDaPeca = false;      // the material is in a family whose traceability reference is the piece type
        bool familiaDaOrdem = false;     // the material is in the order's family
    };

    // One statement: the lot (by its number, as typed) and the product's families.
    static Leitura le(Database &db, const ContextoEstacao &ctx, const QString &usuario, const QString &numeroLote,
                      const Peca &peca);

    // The family reference of a piece type (9 is weighed as "PA"); 0 for a weighing without one.
    static int referencia(int tipoPeca);
    // The refusal of a product outside the family of its piece type.
    static QString textoFamiliaPeca(int tipoPeca, const QString &codigo, const QString &descricao);
    static QString textoFamiliaOrdem(const QString &descricaoFamilia);
    static QString textoLote();
    static QString textoLoteEspecie(qlonglong idEspecie);
};
