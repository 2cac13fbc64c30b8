// Recomputes the regression set and compares every case with the digests
// kept in the source tree; lists every building that differs.

#include "regression_set.h"
#include "support/address_sanitizer.h"
#include "support/thread_sanitizer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace ravelin::test {
namespace {

// A sanitizer build is many times slower: it compares every fifth case and
// leaves the large buildings to the optimised build.
constexpr bool kSanitizer = kAddressSanitizer || kThreadSanitizer;
constexpr std::size_t kSanitizerStride = 5;

std::map<QString, RegressionDigest> recorded()
{
    QFile file(digest_file_path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read_digest_file(file.readAll());
}

// The names of the cases of `familie` whose digests differ from the record
// when computed with `threads` threads.
QStringList differing(const QString& familie, int threads)
{
    const std::map<QString, RegressionDigest> record = recorded();
    const std::vector<RegressionCase> cases = regression_cases();
    QStringList names;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RegressionCase& c = cases[i];
        if (c.familie != familie || (kSanitizer && i % kSanitizerStride != 0))
            continue;
        const auto it = record.find(c.naam);
        if (it == record.end()) {
            names << c.naam + QStringLiteral(" (not recorded)");
            continue;
        }
        const RegressionDigest now = regression_digest(c, threads);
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
    for (const auto& entry : record) {
        const QString& naam = entry.first;
        if (std::none_of(cases.begin(), cases.end(), [&](const RegressionCase& c) { return c.naam == naam; }))
            extra << naam;
    }
    EXPECT_TRUE(extra.isEmpty()) << "recorded but no longer a case: " << extra.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(record.size(), cases.size()) << "case names must be unique";
}

// A family of cases and the number of threads that computes them.
class CalculationRegressionFamily : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(CalculationRegressionFamily, ComputesAsRecorded)
{
    const auto [familie, threads] = GetParam();
    if (kSanitizer && QLatin1String(familie) == QLatin1String("groot"))
        GTEST_SKIP() << "the large buildings run in the optimised build";
    const QStringList names = differing(QString::fromLatin1(familie), threads);
    EXPECT_TRUE(names.isEmpty()) << "differ from the record: " << names.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, CalculationRegressionFamily,
                         testing::Combine(testing::Values("voorbeeld", "gebouw", "sneltrap", "kamerrij", "groot"),
                                          testing::Values(1, 3)),
                         [](const testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "_threads";
                         });

} // namespace
} // namespace ravelin::test
