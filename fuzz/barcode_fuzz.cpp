// Barcode decoding: any bytes as a read code, against fixed barcode layouts. Every
// code is decoded or refused with a text; decoding is stable and never cuts a
// label number out of thin air.
#include "weighing/DecodificadorCodigoBarras.h"

#include <cstdint>
#include <cstdlib>

namespace {
const DecodificadorCodigoBarras &decodificador(bool imprimeEmpresa)
{
    static const auto fazer = [](bool imprime) {
        QHash<int, DecodificadorCodigoBarras::Layout> l;
        l[8] = {{1, 8}, {}};
        l[11] = {{1, 8}, {9, 3}};
        l[16] = {{1, 16}, {}};
        l[20] = {{3, 10}, {13, 4}};
        l[30] = {{9, 8}, {24, 3}};
        l[12] = {{5, 10}, {}};
        l[5] = {{0, 0}, {}};
        return DecodificadorCodigoBarras(l, imprime);
    };
    static const DecodificadorCodigoBarras sem = fazer(false), com = fazer(true);
    return imprimeEmpresa ? com : sem;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool imprime = data[0] & 1;
    const QString lido = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const DecodificadorCodigoBarras &d = decodificador(imprime);
    const auto r = d.decodifica(lido);
    using Tipo = DecodificadorCodigoBarras::Tipo;
    // Decoding a decoded code gives the same.
    const auto again = d.decodifica(r.codigo);
    if (again.codigo != r.codigo || again.tipo != r.tipo || again.numeroCaixa != r.numeroCaixa)
        abort();
    switch (r.tipo) {
    case Tipo::Vazio:
        if (!lido.trimmed().isEmpty())
            abort();
        break;
    case Tipo::Gancheira:
    case Tipo::Pallet:
    case Tipo::PalletAgrupado:
        if (!r.numeroCaixa.isEmpty())
            abort();
        break;
    case Tipo::Rastreabilidade:
        // Either a carcass, a side and a piece, or a refusal with its text.
        if (r.recusaRastreabilidade ? r.recusaRastreabilidade->texto.isEmpty()
                                    : (r.banda < 1 || r.banda > 2 || r.tipoPeca < 1 || r.tipoPeca > 3 || r.codigo.size() != 16))
            abort();
        [[fallthrough]];
    case Tipo::Estoque:
        // A label number, or a refusal with its text; the number is part of the code.
        if (r.recusaNumero ? (r.recusaNumero->texto.isEmpty() || !r.numeroCaixa.isEmpty())
                           : (r.numeroCaixa.isEmpty() || !r.codigo.contains(r.numeroCaixa)))
            abort();
        break;
    }
    if (r.tipo == Tipo::Rastreabilidade && r.codigo.size() == 16
        && (r.codigo.at(14) == QLatin1Char('A') || r.codigo.at(14) == QLatin1Char('B')))
        abort();   // side letters never survive decoding
    return 0;
}
