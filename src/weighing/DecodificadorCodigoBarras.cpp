/*
 * Decodes scanned codes using the plant's barcode layouts. carrega reads the layouts once into a
 * hash keyed by code length, together with the company's label-number setting. decodifica trims
 * the code, turns a traceability side letter into its digit, classifies it by prefix and fills
 * that kind's fields. Stock and traceability codes also get their label number, cut by the layout
 * whose key equals the code's length. Refusals come back inside the result and are not shown here.
 */
#include "DecodificadorCodigoBarras.h"

#include "data/Query.h"

#include <QCoreApplication>

namespace {
// Translations are looked up under the LeituraCodigoBarras context, not under this class's name.
QString tr(const char *texto)
{
    return QCoreApplication::translate("LeituraCodigoBarras", texto);
}

} // namespace

bool DecodificadorCodigoBarras::soDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

DecodificadorCodigoBarras DecodificadorCodigoBarras::carrega(Database &db, qlonglong codigoEmpresa)
{
    // One row per layout field, plus the company's setting on every row (or on a
    // lone row when the plant has no layout at all).
    Query q(&db);
    // Selecting from a one-row subquery with LEFT JOINs always yields at least one row, so
    // imprime_empresa is read even when no layout exists. Items of other columns are filtered in
    // the join and arrive with a null column, which the loop skips.
    q.setSql(QStringLiteral(
        "SELECT /*PRG #7843*/ p.campo_chave, i.coluna_relacionada, i.posicao, i.qtd_digitos,\n"
        "       (SELECT COALESCE(e.imprime_empresa, 0) FROM norda_pcp.parametro_numero_etiqueta e\n"
        "         WHERE e.codigo_empresa = :codigo_empresa) AS imprime_empresa\n"
        "  FROM (SELECT 1) um\n"
        "  LEFT JOIN norda_pcp.parametro_codigo_barras p ON true\n"
        "  LEFT JOIN norda_pcp.item_parametro_codigo_barras i\n"
        "    ON i.id_parametro_codigo_barras = p.id_parametro_codigo_barras\n"
        "   AND i.coluna_relacionada IN ('NUMERO_CAIXA', 'CODIGO_FABRICA')"));
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    QHash<int, Layout> layouts;
    bool imprime = false;
    for (q.first(); !q.eof(); q.next()) {
        imprime = q.asInteger(QStringLiteral("imprime_empresa")) == 1;
        if (q.isNull(QStringLiteral("campo_chave")) || q.isNull(QStringLiteral("coluna_relacionada")))
            continue;
        // campo_chave keys the layout and is matched against the code's length in numeroCaixa.
        Layout &l = layouts[int(q.asInteger(QStringLiteral("campo_chave")))];
        const Campo c{int(q.asInteger(QStringLiteral("posicao"))), int(q.asInteger(QStringLiteral("qtd_digitos")))};
        if (q.asString(QStringLiteral("coluna_relacionada")) == QLatin1String("NUMERO_CAIXA"))
            l.numeroCaixa = c;
        else
            l.codigoFabrica = c;
    }
    return DecodificadorCodigoBarras(std::move(layouts), imprime);
}

DecodificadorCodigoBarras::Tipo DecodificadorCodigoBarras::tipo(const QString &codigo)
{
    if (codigo.isEmpty())
        return Tipo::Vazio;
    // The two-letter prefixes go first: "RP..." would otherwise count as a traceability label and
    // "OP..." as stock.
    if (codigo.startsWith(QLatin1String("OP")) || codigo.startsWith(QLatin1String("RP")))
        return Tipo::PalletAgrupado;
    switch (codigo.at(0).unicode()) {
    case 'R': return Tipo::Rastreabilidade;
    case 'G': return Tipo::Gancheira;
    case 'P': return Tipo::Pallet;
    default: return Tipo::Estoque;
    }
}

QString DecodificadorCodigoBarras::normalizaLado(const QString &codigo)
{
    if (codigo.size() != 16 || tipo(codigo) != Tipo::Rastreabilidade)
        return codigo;
    QString c = codigo;
    // Index 14 is the fifteenth character, the side: a 16-character R code ending in "A3" ends in
    // "13" afterwards.
    if (c.at(14) == QLatin1Char('A'))
        c[14] = QLatin1Char('1');
    else if (c.at(14) == QLatin1Char('B'))
        c[14] = QLatin1Char('2');
    return c;
}

QString DecodificadorCodigoBarras::numeroCaixa(const QString &codigo, std::optional<Recusa> *recusa) const
{
    const auto it = m_layouts.constFind(int(codigo.size()));
    if (it == m_layouts.constEnd() || it->numeroCaixa.posicao <= 0 || it->numeroCaixa.digitos <= 0) {
        // No layout for codes of this length: nothing stands for a unit.
        if (recusa)
            *recusa = Recusa{tr("Etiqueta Inexistente!"), 24};
        return QString();
    }
    int digitos = it->numeroCaixa.digitos;
    // With the setting on, the cut is longer: a NUMERO_CAIXA item at position 5 with 8 digits plus
    // a 3-digit factory code takes 11 characters from index 4.
    if (m_imprimeEmpresa && it->codigoFabrica.digitos > 0)
        digitos += it->codigoFabrica.digitos;
    const QString numero = codigo.mid(it->numeroCaixa.posicao - 1, digitos);
    // mid returns fewer characters when the field runs past the code's end. Position 15 with 8
    // digits on a 20-character code yields 6, which is refused.
    if (numero.size() < digitos) {
        if (recusa)
            *recusa = Recusa{tr("Código de Barras Inválido!"), 24};
        return QString();
    }
    return numero;
}

DecodificadorCodigoBarras::Codigo DecodificadorCodigoBarras::decodifica(const QString &lido) const
{
    Codigo r;
    r.codigo = normalizaLado(lido.trimmed());
    r.tipo = tipo(r.codigo);
    switch (r.tipo) {
    case Tipo::Vazio:
        break;
    case Tipo::Gancheira:
        r.idGancheira = r.codigo.mid(1, 15).trimmed();
        break;
    case Tipo::Pallet:
        r.idPallet = r.codigo.mid(1);
        break;
    case Tipo::PalletAgrupado:
        // The grouped pallet key is the 9 characters after the two-letter prefix.
        r.idPallet = r.codigo.mid(2, 9);
        break;
    case Tipo::Rastreabilidade:
        if (r.codigo.size() != 16) {
            r.recusaRastreabilidade = Recusa{tr("Etiqueta inválida!"), 27};
        } else {
            r.lado = r.codigo.at(14);
            r.peca = r.codigo.at(15);
            if (r.lado == QLatin1Char('1') || r.lado == QLatin1Char('2'))
                r.banda = r.lado.digitValue();
            if (r.peca >= QLatin1Char('1') && r.peca <= QLatin1Char('3'))
                r.tipoPeca = r.peca.digitValue();
            const QString registro = r.codigo.mid(1, 13);
            if (soDigitos(registro))
                r.idRegistroAbate = registro.toLongLong();
            // Only the first failing check is kept, in this order: piece, side, slaughter-record
            // digits. Fields already filled stay set.
            if (r.tipoPeca == 0)
                r.recusaRastreabilidade = Recusa{tr("Código de Barras com Origem (%1) Inválida!").arg(r.peca), 23};
            else if (r.banda == 0)
                r.recusaRastreabilidade = Recusa{tr("Código de Barras com Banda (%1) Inválida!").arg(r.lado), 23};
            else if (!soDigitos(registro))
                r.recusaRastreabilidade = Recusa{tr("Registro Abate(%1) Inválido!").arg(registro), 20};
        }
        // The label number is cut even for a traceability code of the wrong length; each refusal
        // has its own field.
        r.numeroCaixa = numeroCaixa(r.codigo, &r.recusaNumero);
        break;
    case Tipo::Estoque:
        r.numeroCaixa = numeroCaixa(r.codigo, &r.recusaNumero);
        break;
    }
    return r;
}
