#include "Weight.h"

#include <cmath>
#include <limits>

namespace {

// The compiler's 128-bit integer, a GNU extension: declared as one so that -Wpedantic accepts it.
__extension__ typedef __int128 int128;

// Rounds n/d to the nearest integer, halves away from zero (d > 0).
int128 roundDiv(int128 n, int128 d)
{
    if (d < 0) { n = -n; d = -d; }
    const int128 q = n / d, r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

qint64 clampGrams(int128 v)
{
    constexpr qint64 maxV = std::numeric_limits<qint64>::max();
    if (v > maxV) return maxV;
    if (v < -maxV) return -maxV;
    return qint64(v);
}

// An exact decimal as digits/10^scale. Up to 30 significant digits.
struct Decimal { int128 digits = 0; int scale = 0; };

std::optional<Decimal> parseDecimal(QStringView text, QChar sep)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    Decimal d;
    bool negative = false, seenSep = false, seenDigit = false;
    qsizetype i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    int significant = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == sep && !seenSep) {
            seenSep = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        seenDigit = true;
        if (d.digits != 0 || c != QLatin1Char('0'))
            ++significant;
        if (significant > 30) {
            // Digits past the 30th only matter before the separator.
            if (!seenSep)
                return std::nullopt;
            continue;
        }
        d.digits = d.digits * 10 + (c.unicode() - '0');
        if (seenSep)
            ++d.scale;
    }
    if (!seenDigit)
        return std::nullopt;
    if (negative)
        d.digits = -d.digits;
    return d;
}

int128 pow10(int n)
{
    int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

} // namespace

Weight Weight::fromKg(double kg)
{
    if (!std::isfinite(kg))
        return Weight();
    return Weight(qint64(std::llround(kg * 1000.0)));
}

std::optional<Weight> Weight::parse(QStringView text, QChar decimalSeparator)
{
    const auto d = parseDecimal(text, decimalSeparator);
    if (!d)
        return std::nullopt;
    const int128 grams = d->scale <= 3 ? d->digits * pow10(3 - d->scale)
                                         : roundDiv(d->digits, pow10(d->scale - 3));
    if (grams > std::numeric_limits<qint64>::max() || grams < -std::numeric_limits<qint64>::max())
        return std::nullopt;
    return Weight(qint64(grams));
}

Weight Weight::fromNumericText(QStringView text)
{
    return parse(text).value_or(Weight());
}

QString Weight::toString(int decimals, QChar decimalSeparator) const
{
    decimals = qBound(0, decimals, 3);
    const qint64 shown = clampGrams(roundDiv(m_grams, pow10(3 - decimals)));
    const quint64 a = shown < 0 ? quint64(-shown) : quint64(shown);
    const quint64 unit = quint64(pow10(decimals));
    QString s = QString::number(a / unit);
    if (decimals > 0)
        s += decimalSeparator + QStringLiteral("%1").arg(a % unit, decimals, 10, QLatin1Char('0'));
    return shown < 0 ? QLatin1Char('-') + s : s;
}

std::optional<Weight> Weight::multipliedBy(QStringView decimalFactor) const
{
    const auto f = parseDecimal(decimalFactor, QLatin1Char('.'));
    if (!f)
        return std::nullopt;
    return Weight(clampGrams(roundDiv(int128(m_grams) * f->digits, pow10(f->scale))));
}

Weight Weight::scaled(qint64 num, qint64 den) const
{
    if (den == 0)
        return Weight();
    return Weight(clampGrams(roundDiv(int128(m_grams) * num, den)));
}

QVector<Weight> Weight::splitProportionally(const QVector<Weight> &proportions) const
{
    QVector<Weight> shares;
    qint64 total = 0;
    for (Weight p : proportions)
        total += p.m_grams;
    if (proportions.isEmpty() || total == 0)
        return shares;
    shares.reserve(proportions.size());
    Weight given;
    for (int i = 0; i < proportions.size() - 1; ++i) {
        const Weight s = scaled(proportions[i].m_grams, total);
        shares.append(s);
        given += s;
    }
    shares.append(*this - given);
    return shares;
}

QVector<Weight> Weight::splitEvenly(int n) const
{
    QVector<Weight> shares;
    if (n <= 0)
        return shares;
    shares.reserve(n);
    Weight given;
    for (int i = 0; i < n - 1; ++i) {
        const Weight s = scaled(1, n);
        shares.append(s);
        given += s;
    }
    shares.append(*this - given);
    return shares;
}
