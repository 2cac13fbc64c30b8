// Recomputes the regression set and compares every case with the digests
// kept in the source tree; lists every building that differs.

#include "regression_set.h"
#include "support/address_sanitizer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace ravelin::test {
namespace {

// A sanitizer build is many times slower: it compares every fifth case.
constexpr std::size_t kSanitizerStride = 5;

std::map<QString, RegressionDigest> recorded()
{
    QFile file(digest_file_path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read_digest_file(file.readAll());
}

// The names of the cases of `familie` whose digests differ from the record.
QStringList differing(const QString& familie)
{
    const std::map<QString, RegressionDigest> record = recorded();
    const std::vector<RegressionCase> cases = regression_cases();
    QStringList names;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RegressionCase& c = cases[i];
        if (c.familie != familie || (kAddressSanitizer && i % kSanitizerStride != 0))
            continue;
        const auto it = record.find(c.naam);
        if (it == record.end()) {
            names << c.naam + QStringLiteral(" (not recorded)");
            continue;
        }
        const RegressionDigest now = regression_digest(c);
        if (now.json != it->second.json)
            names << c.naam + QStringLiteral(" (json)");
        if (now.issues != it->second.issues)
            names << c.naam + QStringLiteral(" (issues)");
        if (now.messages != it->second.messages)
            names << c.naam + QStringLiteral(" (messages)");
    }
    return names;
}

TEST(CalculationRegression, RecordHoldsExactlyTheCases)
{
    const std::map<QString, RegressionDigest> record = recorded();
    const std::vector<RegressionCase> cases = regression_cases();
    ASSERT_FALSE(record.empty()) << digest_file_path().toStdString();
    QStringList extra;
    for (const auto& [naam, digest] : record)
        if (std::none_of(cases.begin(), cases.end(), [&](const RegressionCase& c) { return c.naam == naam; }))
            extra << naam;
    EXPECT_TRUE(extra.isEmpty()) << "recorded but no longer a case: " << extra.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(record.size(), cases.size()) << "case names must be unique";
}

class CalculationRegressionFamily : public testing::TestWithParam<const char*> {};

TEST_P(CalculationRegressionFamily, ComputesAsRecorded)
{
    if (kAddressSanitizer && QLatin1String(GetParam()) == QLatin1String("groot"))
        GTEST_SKIP() << "the large buildings run in the optimised build";
    const QStringList names = differing(QString::fromLatin1(GetParam()));
    EXPECT_TRUE(names.isEmpty()) << "differ from the record: " << names.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, CalculationRegressionFamily,
                         testing::Values("voorbeeld", "gebouw", "sneltrap", "kamerrij", "groot"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace ravelin::test
