#include "Decimal.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace {

// The conversions QVariant offers for a Decimal, registered once when the module loads.
[[maybe_unused]] const bool conversionsRegistered = [] {
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    // Float has no member of its own and goes through the double.
    QMetaType::registerConverter<Decimal, float>([](const Decimal &d) { return float(d.toDouble()); });
    QMetaType::registerConverter<Decimal, qlonglong>(&Decimal::toLongLong);
    QMetaType::registerConverter<Decimal, int>(&Decimal::toInt);
    QMetaType::registerConverter<Decimal, bool>(&Decimal::toBool);
    return true;
}();

// Exponents beyond this are refused rather than expanded into millions of digits.
constexpr int kMaxExponent = 1000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Any character above ASCII refuses the whole text, so only bytes the other overload understands
// reach it after the narrowing.
std::optional<Decimal> Decimal::parse(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    for (QChar c : trimmed)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const QByteArray latin = trimmed.toLatin1();
    return parse(latin.constData(), int(latin.size()));
}

std::optional<Decimal> Decimal::parse(const char *text, int length)
{
    // Null, empty or negative-length input is not a number.
    if (!text || length <= 0)
        return std::nullopt;
    // Blanks are trimmed by index from both ends; an all-blank text ends up empty and later fails
    // for having no digits.
    int b = 0, e = length;
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' || text[e - 1] == '\r'))
        --e;
    const QByteArray s = QByteArray(text + b, e - b);
    Decimal d;
    // The special names are matched case-insensitively and only in these spellings; "+nan" or
    // "-nan" fall through and fail as having no digits.
    const QByteArray lower = s.toLower();
    if (lower == "nan") { d.m_kind = Kind::NaN; return d; }
    if (lower == "infinity" || lower == "+infinity" || lower == "inf" || lower == "+inf") { d.m_kind = Kind::Infinity; return d; }
    if (lower == "-infinity" || lower == "-inf") { d.m_kind = Kind::MinusInfinity; return d; }

    int i = 0;
    const int n = int(s.size());
    bool negative = false;
    // The sign is optional and "+" leaves the number positive.
    if (i < n && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    QByteArray integer, fraction;
    while (i < n && isDigit(s[i]))
        integer += s[i++];
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i]))
            fraction += s[i++];
    }
    // There must be at least one digit on one side of the point: "." and "-" fail, while ".5" and
    // "5." pass.
    if (integer.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '-' || s[i] == '+'))
            expNegative = s[i++] == '-';
        if (i >= n || !isDigit(s[i]))
            return std::nullopt;
        // The exponent is refused as soon as it passes kMaxExponent, so a long run of digits
        // cannot overflow the long.
        while (i < n && isDigit(s[i])) {
            exponent = exponent * 10 + (s[i++] - '0');
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        if (expNegative)
            exponent = -exponent;
    }
    // Any leftover character, such as a second point or a trailing letter, refuses the whole text.
    if (i != n)
        return std::nullopt;

    // Move the point by the exponent.
    QByteArray digits = integer + fraction;
    // For "1.5e3": digits "15", point 1+3=4, zeros pad to "1500", integer "1500", fraction "". For
    // "12.5e-3": point 2-3=-1, one zero is prepended ("0125") and point becomes 0, giving integer
    // "" and fraction "0125".
    int point = int(integer.size()) + int(exponent);
    if (point < 0) {
        digits.prepend(QByteArray(-point, '0'));
        point = 0;
    } else if (point > digits.size()) {
        digits.append(QByteArray(point - int(digits.size()), '0'));
    }
    integer = digits.left(point);
    fraction = digits.mid(point);
    // Stripping leading and trailing zeros gives each value one form, which compareMagnitude
    // relies on when it compares integer lengths.
    int lead = 0;
    while (lead < integer.size() && integer[lead] == '0')
        ++lead;
    integer.remove(0, lead);
    int tail = int(fraction.size());
    while (tail > 0 && fraction[tail - 1] == '0')
        --tail;
    fraction.truncate(tail);
    d.m_integer = integer;
    d.m_fraction = fraction;
    // "-0" and "-0.000" lose their sign, so zero is never negative.
    d.m_negative = negative && !d.isZero();
    return d;
}

QString Decimal::toString() const
{
    switch (m_kind) {
    case Kind::NaN: return QStringLiteral("NaN");
    case Kind::Infinity: return QStringLiteral("Infinity");
    case Kind::MinusInfinity: return QStringLiteral("-Infinity");
    case Kind::Finite: break;
    }
    QByteArray out;
    if (m_negative)
        out += '-';
    // An empty integer part prints as "0", so a parsed "-.5" comes out as "-0.5".
    out += m_integer.isEmpty() ? QByteArray("0") : m_integer;
    if (!m_fraction.isEmpty())
        out += '.' + m_fraction;
    return QString::fromLatin1(out);
}

QString Decimal::toFixed(int decimals) const
{
    if (m_kind != Kind::Finite)
        return toString();
    decimals = qBound(0, decimals, 1000);
    QByteArray integer = m_integer.isEmpty() ? QByteArray("0") : m_integer;
    // The fraction is padded with zeros or cut to exactly decimals digits: "1234.5" with 2 gives
    // "50".
    QByteArray fraction = m_fraction.leftJustified(decimals, '0', true);
    // Only the first dropped digit decides, on the magnitude, so halves round away from zero for
    // both signs. For 0.995 with 2 decimals, digits "099" carry to "100", giving integer "1" and
    // fraction "00". For 9.99 with 1 decimal, "99" becomes "00", a "1" is prepended and the result
    // reads "10.0".
    if (m_fraction.size() > decimals && m_fraction[decimals] >= '5') {
        // Carry the rounding up through the kept digits.
        QByteArray digits = integer + fraction;
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0)
            digits.prepend('1');
        else
            ++digits[i];
        integer = digits.left(digits.size() - decimals);
        fraction = digits.right(decimals);
    }
    // A value that rounds to all zeros drops its sign: "-0.001" with 2 decimals gives "0.00".
    const bool zero = integer.count('0') == integer.size() && fraction.count('0') == fraction.size();
    QByteArray out = (m_negative && !zero ? "-" : "") + integer;
    if (decimals > 0)
        out += '.' + fraction;
    return QString::fromLatin1(out);
}

double Decimal::toDouble() const
{
    switch (m_kind) {
    case Kind::NaN: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Infinity: return std::numeric_limits<double>::infinity();
    case Kind::MinusInfinity: return -std::numeric_limits<double>::infinity();
    case Kind::Finite: break;
    }
    // The exact text has no exponent, so a large value is read back as its nearest double.
    return toString().toLatin1().toDouble();
}

qlonglong Decimal::toLongLong(bool *ok) const
{
    if (ok)
        *ok = false;
    // More than 19 integer digits always exceed qlonglong. Nineteen digits plus the rounding step
    // still fit in unsigned long long.
    if (m_kind != Kind::Finite || m_integer.size() > 19)
        return 0;
    unsigned long long magnitude = 0;
    for (char c : m_integer)
        magnitude = magnitude * 10 + unsigned(c - '0');
    // 2.5 becomes 3 and -2.5 becomes -3; 2.49 becomes 2.
    if (!m_fraction.isEmpty() && m_fraction[0] >= '5')
        ++magnitude;
    constexpr unsigned long long limit = std::numeric_limits<qlonglong>::max();
    // The negative side allows one more than the maximum, so the smallest qlonglong is reachable.
    if (magnitude > limit + (m_negative ? 1 : 0))
        return 0;
    if (ok)
        *ok = true;
    // Negating in unsigned arithmetic before the cast avoids signed overflow for the smallest
    // value.
    return m_negative ? qlonglong(0 - magnitude) : qlonglong(magnitude);
}

int Decimal::toInt(bool *ok) const
{
    bool fits = false;
    const qlonglong v = toLongLong(&fits);
    // The range check comes after rounding; a value outside int gives 0 and false.
    fits = fits && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    if (ok)
        *ok = fits;
    return fits ? int(v) : 0;
}

int Decimal::compareMagnitude(const Decimal &other) const
{
    // With normalized digits, fewer integer digits means a smaller magnitude, and equal lengths
    // compare as text.
    if (m_integer.size() != other.m_integer.size())
        return m_integer.size() < other.m_integer.size() ? -1 : 1;
    if (const int c = m_integer.compare(other.m_integer))
        return c < 0 ? -1 : 1;
    // Fractions compare digit by digit; a missing digit is a zero.
    const qsizetype n = qMax(m_fraction.size(), other.m_fraction.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char a = i < m_fraction.size() ? m_fraction[i] : '0';
        const char b = i < other.m_fraction.size() ? other.m_fraction[i] : '0';
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

int Decimal::compare(const Decimal &other) const
{
    // Kinds are ranked first. Only two finite values go on to sign and then magnitude, and the
    // magnitude order is reversed when both are negative.
    const auto rank = [](const Decimal &d) {
        switch (d.m_kind) {
        case Kind::MinusInfinity: return 0;
        case Kind::Finite: return 1;
        case Kind::Infinity: return 2;
        case Kind::NaN: return 3;
        }
        return 1;
    };
    const int ra = rank(*this), rb = rank(other);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (m_kind != Kind::Finite)
        return 0;
    if (m_negative != other.m_negative)
        return m_negative ? -1 : 1;
    const int m = compareMagnitude(other);
    return m_negative ? -m : m;
}
