/*
 * Tests Weight, an amount in kilograms held as whole grams. Covered are parsing text with a given
 * decimal separator, exact multiplication and scaling, printing, and splitting into shares that
 * add up to the total. The value is also bound to the server as a numeric and read back from one.
 */
#include "support/ModuleFixture.h"

#include "data/Query.h"
#include "data/Weight.h"

#include <gtest/gtest.h>

TEST(Weight, ParsesExactDecimalTextAndRejectsTheRest)
{
    struct Case { QString text; QChar sep; std::optional<qint64> grams; };
    // Parsing rounds to the gram, half away from zero: 3.3335 gives 3334, -3.3335 gives -3334, and
    // 3.33349 gives 3333. Integer or fraction digits may be missing. Grouping separators and any
    // separator other than the one passed are rejected.
    const QList<Case> cases = {
        {"12.345", '.', 12345}, {"12,345", ',', 12345}, {"  -0.5 ", '.', -500},
        {"3.3335", '.', 3334}, {"-3.3335", '.', -3334}, {"3.33349", '.', 3333},
        {"99999.999", '.', 99999999}, {"7", '.', 7000}, {".25", '.', 250}, {"+1.", '.', 1000},
        {"", '.', std::nullopt}, {"1.2.3", '.', std::nullopt}, {"1,234.5", '.', std::nullopt},
        {"12a", '.', std::nullopt}, {"-", '.', std::nullopt}, {"12,345", '.', std::nullopt},
    };
    for (const Case &c : cases) {
        const auto w = Weight::parse(c.text, c.sep);
        ASSERT_EQ(w.has_value(), c.grams.has_value()) << c.text.toStdString();
        if (w)
            EXPECT_EQ(w->grams(), *c.grams) << c.text.toStdString();
    }
}

TEST(Weight, ArithmeticHasNoBinaryNoise)
{
    // 55 % of 1.28 kg is exactly 0.704 kg: a limit equal to it must compare equal.
    const Weight limit = *Weight::parse(u"1.28")->multipliedBy(u"0.55");
    EXPECT_EQ(limit, *Weight::parse(u"0.704"));
    // scaled(1, 3) takes a third of 10 kg, which prints to the gram as 3.333.
    EXPECT_EQ(Weight::fromKg(10).scaled(1, 3).toString(), "3.333");
    EXPECT_EQ(Weight::fromGrams(-1500).toString(), "-1.500");
    // toString(1, ',') prints one decimal with a comma, so 12.345 kg shows as 12,3.
    EXPECT_EQ(Weight::fromGrams(12345).toString(1, ','), "12,3");
    EXPECT_EQ(Weight::fromGrams(-1).toString(), "-0.001");
    EXPECT_FALSE(Weight::fromGrams(1).multipliedBy(u"abc").has_value());
}

TEST(Weight, SharesAddUpToTheWhole)
{
    const Weight total = *Weight::parse(u"100.000");
    // Split three ways, 100.000 gives 33.333 first, and the last share takes the leftover gram,
    // giving 33.334.
    const QVector<Weight> even = total.splitEvenly(3);
    ASSERT_EQ(even.size(), 3);
    EXPECT_EQ(even[0].toString(), "33.333");
    EXPECT_EQ(even[2].toString(), "33.334");

    const QVector<Weight> parts = {Weight::fromGrams(1000), Weight::fromGrams(2000), Weight::fromGrams(0)};
    // The shares follow the 1000:2000:0 ratio: 10001 g gives 3334 g to the first, and the three
    // add up exactly to the total.
    const QVector<Weight> shares = Weight::fromGrams(10001).splitProportionally(parts);
    ASSERT_EQ(shares.size(), 3);
    EXPECT_EQ(shares[0] + shares[1] + shares[2], Weight::fromGrams(10001));
    EXPECT_EQ(shares[0].grams(), 3334);
    // When every part is zero there is no ratio, and the split comes back empty.
    EXPECT_TRUE(Weight::fromGrams(5).splitProportionally({Weight(), Weight()}).isEmpty());
}

class WeightQueryTest : public ModuleFixture {};

TEST_F(WeightQueryTest, BindsAsAnExactNumeric)
{
    Query q("select :w::text as t, :w = 0.704 as eq");
    // Bound as a parameter, a Weight reaches the server as an exact numeric: its text is 0.704 and
    // it equals the literal.
    q.setParam("w", QVariant::fromValue(*Weight::parse(u"0.704")));
    q.open();
    EXPECT_EQ(q.asString("t"), "0.704");
    EXPECT_EQ(q.asString("eq"), "true");
}

TEST_F(WeightQueryTest, ReadsANumericExactly)
{
    Query q("select 3.334::numeric(12,3) as a, 1.28 * 0.55 as b, null::numeric as c");
    q.open();
    EXPECT_EQ(q.asWeight("a"), Weight::fromGrams(3334));
    EXPECT_EQ(q.asWeight("b"), Weight::fromGrams(704));
    // A NULL numeric reads as a zero weight.
    EXPECT_TRUE(q.asWeight("c").isZero());
}
