/*
 * Checks Decimal, an exact decimal number type: parsing text into it, ordering and equality,
 * conversion through QVariant for callers that want integers or doubles, and fixed-point printing.
 * Printing is checked both directly and through TReport::formatValue with US and Brazilian
 * locales. Each test walks a hand-written table of inputs and expected results, and the failing
 * input is printed on each failed check.
 */
#include "data/Decimal.h"
#include "forms/report/TReport.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>

TEST(Decimal, ReadsNumericTextExactly)
{
    struct Case { QString text; QString printed; };
    // The printed form drops trailing fraction zeros and leading integer zeros, turns negative
    // zero into 0, and applies exponents: 125E-5 moves the point five places left, giving 0.00125.
    // The long value keeps every digit, which a double could not hold.
    const QList<Case> cases = {
        {"123456789012345678", "123456789012345678"},
        {"3.3340", "3.334"}, {"-0.001", "-0.001"}, {"-0.000", "0"}, {"0010.500", "10.5"},
        {"+.5", "0.5"}, {"5.", "5"}, {"  7 ", "7"}, {"1.5e3", "1500"}, {"125E-5", "0.00125"},
        {"99999999999999999999999999999.000000000000000000001", "99999999999999999999999999999.000000000000000000001"},
        {"NaN", "NaN"}, {"infinity", "Infinity"}, {"-Infinity", "-Infinity"},
    };
    for (const Case &c : cases) {
        const auto d = Decimal::parse(c.text);
        ASSERT_TRUE(d.has_value()) << c.text.toStdString();
        EXPECT_EQ(d->toString(), c.printed) << c.text.toStdString();
    }
    // Rejected inputs: empty or sign-only text, a second point, a comma, trailing letters, an
    // exponent without digits or one too large, digits outside ASCII, and hex.
    for (const QString bad : {"", "-", ".", "1.2.3", "1,5", "12a", "e5", "1e", "1e99999", "١٢", "0x10"})
        EXPECT_FALSE(Decimal::parse(bad).has_value()) << bad.toStdString();
}

TEST(Decimal, ComparesInTheServersOrder)
{
    // The list is in strictly ascending order, so compare() must return the sign of i - j for
    // every pair. NaN sorts above Infinity. The two 18-digit neighbours, which round to the same
    // double, must stay distinct.
    const QStringList ascending = {"-Infinity", "-123456789012345678", "-0.0011", "-0.001", "0",
                                   "0.704", "0.7040000000000001", "9.99", "10", "123456789012345678",
                                   "123456789012345679", "Infinity", "NaN"};
    for (int i = 0; i < ascending.size(); ++i) {
        for (int j = 0; j < ascending.size(); ++j) {
            const Decimal a = *Decimal::parse(ascending[i]), b = *Decimal::parse(ascending[j]);
            EXPECT_EQ(a.compare(b), i < j ? -1 : i > j ? 1 : 0) << ascending[i].toStdString() << " vs "
                                                                << ascending[j].toStdString();
        }
    }
    // Equality ignores trailing fraction zeros.
    EXPECT_EQ(*Decimal::parse(u"1.50"), *Decimal::parse(u"1.5"));
}

TEST(Decimal, ConvertsThroughQVariantForApproximateCallers)
{
    const QVariant v = QVariant::fromValue(*Decimal::parse(u"123456789012345678"));
    EXPECT_EQ(v.toString(), QStringLiteral("123456789012345678"));
    EXPECT_EQ(v.toLongLong(), 123456789012345678LL);
    bool ok = false;
    EXPECT_DOUBLE_EQ(v.toDouble(&ok), 1.2345678901234568e17);
    EXPECT_TRUE(ok);

    struct Case { QString text; qlonglong rounded; bool fits; };
    // toLongLong rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. It reports through
    // fits whether the result is in range: the qlonglong minimum fits, while one past the maximum
    // and NaN do not and return 0.
    for (const Case &c : {Case{"2.5", 3, true}, Case{"-2.5", -3, true}, Case{"2.49", 2, true},
                          Case{"-9223372036854775808", std::numeric_limits<qlonglong>::min(), true},
                          Case{"9223372036854775808", 0, false}, Case{"NaN", 0, false}}) {
        bool fits = false;
        EXPECT_EQ(Decimal::parse(c.text)->toLongLong(&fits), c.rounded) << c.text.toStdString();
        EXPECT_EQ(fits, c.fits) << c.text.toStdString();
    }
    // Through QVariant, toInt also rounds, so 41.6 gives 42. A default Decimal converts to false.
    EXPECT_EQ(QVariant::fromValue(*Decimal::parse(u"41.6")).toInt(), 42);
    EXPECT_TRUE(std::isinf(QVariant::fromValue(*Decimal::parse(u"-Infinity")).toDouble()));
    EXPECT_FALSE(QVariant::fromValue(Decimal()).toBool());
    EXPECT_EQ(QVariant::fromValue(*Decimal::parse(u"1.50")), QVariant::fromValue(*Decimal::parse(u"1.5")));
}

TEST(Decimal, PrintsRoundedToTheShownDecimalsWithoutBinaryNoise)
{
    struct Case { QString text; int decimals; QString fixed; QString report; };
    // toFixed rounds half away from zero at the requested decimals: 2.0005 gives 2.001, and
    // 999.9995 carries into 1000.000. -0.0004 prints as 0.000 with no sign. TReport adds the
    // locale's grouping on top of the same digits.
    const QList<Case> cases = {
        {"123456789012345678", 0, "123456789012345678", "123,456,789,012,345,678"},
        {"0.7040000000000001", 3, "0.704", "0.704"},
        {"2.0005", 3, "2.001", "2.001"},
        {"-2.0005", 3, "-2.001", "-2.001"},
        {"999.9995", 3, "1000.000", "1,000.000"},
        {"-0.0004", 3, "0.000", "0.000"},
        {"1.5", 0, "2", "2"},
        {"12", 2, "12.00", "12.00"},
        {"NaN", 2, "NaN", "NaN"},
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const Case &c : cases) {
        const Decimal d = *Decimal::parse(c.text);
        EXPECT_EQ(d.toFixed(c.decimals), c.fixed) << c.text.toStdString();
        const auto format = c.decimals == 0 ? TReport::Format::integer() : TReport::Format::number(c.decimals);
        EXPECT_EQ(TReport::formatValue(QVariant::fromValue(d), format, us), c.report) << c.text.toStdString();
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // With the Brazilian locale, dots group the thousands and a comma precedes the decimals.
    EXPECT_EQ(TReport::formatValue(QVariant::fromValue(*Decimal::parse(u"-1234567.5")), TReport::Format::number(2), br),
              QStringLiteral("-1.234.567,50"));
}
