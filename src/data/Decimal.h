#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

// An exact decimal number, as the database's numeric type holds it: read from the
// server's text without passing through binary floating point, so that it shows,
// prints and compares exactly (123456789012345678 stays 123456789012345678).
// QVariant converts it to double, integers, bool and text, so code that only needs
// an approximate figure keeps using toDouble().
class Decimal
{
public:
    Decimal() = default;   // zero

    // "-12.3400", "+7", ".5", "5.", "NaN", "Infinity", "-Infinity" (case ignored for the
    // last three), optionally with an exponent ("1.5e3") and surrounding blanks.
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(const char *text, int length);

    // The shortest exact text: no exponent, no leading zeros, no trailing zeros after
    // the point ("12.34", "-0.001", "123456789012345678", "0"); "NaN", "Infinity",
    // "-Infinity" as the server writes them.
    QString toString() const;
    // Rounded to the given number of decimals, halves away from zero, always with that many
    // ("1234.50" for 2); no group separators. NaN and the infinities as in toString().
    QString toFixed(int decimals) const;
    // The nearest double (infinities and NaN as such).
    double toDouble() const;
    // Rounded to the nearest integer, halves away from zero; false when not finite or
    // out of range.
    qlonglong toLongLong(bool *ok = nullptr) const;
    int toInt(bool *ok = nullptr) const;
    bool toBool() const { return !isZero(); }

    bool isZero() const { return m_kind == Kind::Finite && m_integer.isEmpty() && m_fraction.isEmpty(); }
    bool isFinite() const { return m_kind == Kind::Finite; }
    bool isNaN() const { return m_kind == Kind::NaN; }
    bool isNegative() const { return m_negative || m_kind == Kind::MinusInfinity; }

    // The server's order: -Infinity < every number < Infinity < NaN; NaN equals NaN.
    int compare(const Decimal &other) const;
    friend bool operator==(const Decimal &a, const Decimal &b) { return a.compare(b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return a.compare(b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return a.compare(b) < 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return a.compare(b) <= 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return a.compare(b) > 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return a.compare(b) >= 0; }

private:
    enum class Kind : quint8 { Finite, Infinity, MinusInfinity, NaN };
    int compareMagnitude(const Decimal &other) const;

    Kind m_kind = Kind::Finite;
    bool m_negative = false;   // never set on zero
    QByteArray m_integer;      // digits before the point, no leading zeros ("" for 0)
    QByteArray m_fraction;     // digits after the point, no trailing zeros
};

Q_DECLARE_METATYPE(Decimal)
