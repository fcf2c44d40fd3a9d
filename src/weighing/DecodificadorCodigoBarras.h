#pragma once

#include <QHash>
#include <QString>
#include <optional>

class Database;

// Turns a read code into what it stands for: its kind by the leading
// characters, the label number cut by the barcode layout of its length, the
// carcass, side and piece of a traceability label, the hook-rack or pallet key.
// Holds the plant's barcode layouts (one per code length) and the label-number
// setting, read once per station session; decoding itself touches no database.
class DecodificadorCodigoBarras
{
public:
    enum class Tipo { Vazio, Rastreabilidade, Gancheira, Pallet, PalletAgrupado, Estoque };

    struct Campo { int posicao = 0; int digitos = 0; };
    // The fields of codes of one length (ITEM_PARAMETRO_CODIGO_BARRAS).
    struct Layout { Campo numeroCaixa; Campo codigoFabrica; };

    struct Recusa { QString texto; int fonte = 20; };

    struct Codigo
    {
        Tipo tipo = Tipo::Vazio;
        QString codigo;          // trimmed; a traceability side letter already a digit
        // Label number for the stock lookup (every kind but hook racks and pallets).
        QString numeroCaixa;
        // Why numeroCaixa cannot stand for a unit (no layout for the length, code too short).
        std::optional<Recusa> recusaNumero;
        // Traceability labels ("R" codes).
        qlonglong idRegistroAbate = 0;
        QChar lado;              // position 15 after normalisation
        QChar peca;              // position 16
        int banda = 0;           // 1 or 2, 0 when the side is not one of them
        int tipoPeca = 0;        // 1 to 3, 0 otherwise
        std::optional<Recusa> recusaRastreabilidade;
        // Hook racks ("G") and pallets ("P", "OP", "RP").
        QString idGancheira;
        QString idPallet;
    };

    DecodificadorCodigoBarras() = default;
    DecodificadorCodigoBarras(QHash<int, Layout> layouts, bool imprimeEmpresa)
        : m_layouts(std::move(layouts)), m_imprimeEmpresa(imprimeEmpresa) {}

    // The company's layouts and IMPRIME_EMPRESA, in one statement.
    static DecodificadorCodigoBarras carrega(Database &db, qlonglong codigoEmpresa);

    Codigo decodifica(const QString &lido) const;

    static Tipo tipo(const QString &codigo);
    // A non-empty run of the digits 0-9 only (codes' number positions).
    static bool soDigitos(QStringView s);
    // "A"/"B" at position 15 of a 16-character "R" code become "1"/"2".
    static QString normalizaLado(const QString &codigo);
    // The label number of a stock code: from the NUMERO_CAIXA item's position, its
    // digits plus, with IMPRIME_EMPRESA = 1, the factory-code digits.
    QString numeroCaixa(const QString &codigo, std::optional<Recusa> *recusa = nullptr) const;

    bool imprimeEmpresa() const { return m_imprimeEmpresa; }
    const QHash<int, Layout> &layouts() const { return m_layouts; }

private:
    QHash<int, Layout> m_layouts;
    bool m_imprimeEmpresa = false;
};
