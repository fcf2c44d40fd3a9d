#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

// A weight in kilograms held exactly as whole grams. Weights are stored with three
// decimals, so grams are exact: sums, differences, tares and shares never pick up
// binary noise, and comparisons at a limit are exact.
class Weight
{
public:
    constexpr Weight() = default;
    static constexpr Weight fromGrams(qint64 grams) { return Weight(grams); }
    // Rounds to the nearest gram, halves away from zero. For values that arrive as
    // doubles (a display figure); exact sources use parse().
    static Weight fromKg(double kg);
    // Exact decimal text in kilograms: optional sign, digits, one decimal separator
    // ('.' or the one given), no group separators, optional surrounding blanks.
    // More than three decimals round half away from zero. Anything else: nullopt.
    static std::optional<Weight> parse(QStringView text, QChar decimalSeparator = QLatin1Char('.'));
    // Like parse(), for the text of a numeric database value (always '.').
    static Weight fromNumericText(QStringView text);

    constexpr qint64 grams() const { return m_grams; }
    // Kilograms as a double, for display-only figures.
    double toKg() const { return double(m_grams) / 1000.0; }
    // "-12.345": three decimals by default, '.' as separator, no group separators.
    QString toString(int decimals = 3, QChar decimalSeparator = QLatin1Char('.')) const;

    constexpr bool isZero() const { return m_grams == 0; }
    constexpr bool isPositive() const { return m_grams > 0; }
    constexpr bool isNegative() const { return m_grams < 0; }

    // The weight times an exact decimal factor given as text ("0.55", "1.28", "55"),
    // rounded to the gram half away from zero. nullopt when the factor is not a number.
    std::optional<Weight> multipliedBy(QStringView decimalFactor) const;
    // The weight times num/den, rounded to the gram half away from zero (den != 0).
    Weight scaled(qint64 num, qint64 den) const;
    // Shares of this weight proportional to the given weights, each rounded to the
    // gram; the last share takes the remainder so the shares add up exactly.
    // Empty when the proportions add up to zero or are empty.
    QVector<Weight> splitProportionally(const QVector<Weight> &proportions) const;
    // n equal shares (n > 0), the last one taking the remainder.
    QVector<Weight> splitEvenly(int n) const;

    constexpr Weight operator-() const { return Weight(-m_grams); }
    constexpr Weight operator+(Weight o) const { return Weight(m_grams + o.m_grams); }
    constexpr Weight operator-(Weight o) const { return Weight(m_grams - o.m_grams); }
    Weight &operator+=(Weight o) { m_grams += o.m_grams; return *this; }
    Weight &operator-=(Weight o) { m_grams -= o.m_grams; return *this; }
    constexpr Weight operator*(qint64 n) const { return Weight(m_grams * n); }
    constexpr bool operator==(Weight o) const { return m_grams == o.m_grams; }
    constexpr bool operator!=(Weight o) const { return m_grams != o.m_grams; }
    constexpr bool operator<(Weight o) const { return m_grams < o.m_grams; }
    constexpr bool operator<=(Weight o) const { return m_grams <= o.m_grams; }
    constexpr bool operator>(Weight o) const { return m_grams > o.m_grams; }
    constexpr bool operator>=(Weight o) const { return m_grams >= o.m_grams; }

private:
    constexpr explicit Weight(qint64 grams) : m_grams(grams) {}
    qint64 m_grams = 0;
};

Q_DECLARE_METATYPE(Weight)
