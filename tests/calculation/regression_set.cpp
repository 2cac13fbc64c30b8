/*
 * Builds the fixed list of regression cases, computes a case into three digests, and writes and
 * reads the text that keeps them. A case carries a function instead of a model, so
 * regression_digest fills an empty Model only when it needs one. The families are appended in a
 * fixed order to one list, and the position in that list decides a case's rule set, so the order
 * is part of what the digests record. digest_file and read_digest_file must agree on the
 * separators, the number of fields and the comment sign.
 */
#include "regression_set.h"

#include "calculation/calc_context.h"
#include "calculation/example_projects.h"
#include "calculation/generated_buildings.h"
#include "calculation/results_json.h"
#include "calculation/scenario_driver.h"

#include <QCryptographicHash>
#include <QList>

#include <tuple>

namespace ravelin::test {

namespace {

constexpr int kRuleSets = 6;

// Keeps the message boxes and the questions (answered "Nee") in order.
class MessageLog final : public Reporter {
public:
    void message(const QString& text) override { lines << text; }
    Answer ask(const QString& question, bool) override
    {
        // The prefix keeps a question apart from a message with the same text, so turning one into
        // the other changes the digest.
        lines << QStringLiteral("vraag: ") + question;
        return Answer::No;
    }

    QStringList lines;
};

QByteArray sha256_hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// The newline after each line makes the division into lines count: "ab", "c" and "a", "bc" give
// different bytes. An empty list gives no bytes, a list with one empty line gives one newline.
QByteArray joined_lines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + '\n';
    return out;
}

// The tenth case is added when the size is 9 and so gets rule set 9 % 6 = 3. A case inserted
// between others shifts the rule set of those after it; one appended at the very end leaves them
// as they were.
void add(std::vector<RegressionCase>& cases, const QString& naam, const QString& familie, std::function<void(Model&)> bouw)
{
    // The rule sets take turns, so that every one of them meets every family.
    const int rekenmethode = static_cast<int>(cases.size()) % kRuleSets;
    cases.push_back({naam, familie, rekenmethode, std::move(bouw)});
}

void add_examples(std::vector<RegressionCase>& cases)
{
    const std::vector<ExampleProject> projects = example_projects();
    // The function keeps only the index and asks for the projects again when it runs, so
    // example_projects must return them in the same order every time.
    for (std::size_t i = 0; i < projects.size(); ++i)
        add(cases, projects[i].bestand, QStringLiteral("voorbeeld"),
            [i](Model& model) { model = example_projects()[i].model; });
}

void add_gebouwen(std::vector<RegressionCase>& cases)
{
    for (int bouwlagen = 1; bouwlagen <= 5; ++bouwlagen)
        for (int trappenhuizen = 1; trappenhuizen <= 3; ++trappenhuizen)
            for (int kamers : {1, 4, 8, 12})
                for (bool zaal : {false, true}) {
                    // The persons per room are 5, 16, 27 or 38. For example, bouwlagen 1,
                    // trappenhuizen 1 and kamers 4 give 6 % 4 = 2, and so 5 + 22 = 27.
                    GebouwVorm vorm;
                    vorm.bouwlagen = bouwlagen;
                    vorm.trappenhuizen = trappenhuizen;
                    vorm.kamers = kamers;
                    vorm.zaal = zaal;
                    // From a few persons per room to crowded rooms.
                    vorm.personen_per_kamer = 5 + 11 * ((bouwlagen + trappenhuizen + kamers) % 4);
                    vorm.personen_zaal = 100 + 50 * bouwlagen;
                    add(cases, QStringLiteral("gebouw %1x%2x%3%4").arg(bouwlagen).arg(trappenhuizen).arg(kamers)
                                   .arg(zaal ? QStringLiteral(" zaal") : QString()),
                        QStringLiteral("gebouw"), [vorm](Model& model) { add_gebouw(model, vorm); });
                }
}

void add_sneltrappen(std::vector<RegressionCase>& cases)
{
    for (int bouwlagen = 2; bouwlagen <= 6; ++bouwlagen)
        for (int trappen = 1; trappen <= 3; ++trappen)
            for (bool sluis : {true, false})
                for (bool gefaseerd : {false, true}) {
                    SneltrapWaarden w;
                    w.bouwlagen = bouwlagen;
                    w.trappen = trappen;
                    w.sluis = sluis;
                    w.gefaseerd = gefaseerd;
                    // Gives 40, 75 or 110: bouwlagen 2 and trappen 2 leave 4 % 3 = 1, so 75.
                    w.personen = 40 + 35 * ((bouwlagen + trappen) % 3);
                    add(cases, QStringLiteral("sneltrap %1x%2%3%4").arg(bouwlagen).arg(trappen)
                                   .arg(sluis ? QStringLiteral(" sluis") : QString(),
                                        gefaseerd ? QStringLiteral(" gefaseerd") : QString()),
                        QStringLiteral("sneltrap"), [w](Model& model) { add_sneltrap(model, w); });
                }
}

void add_kamerrijen(std::vector<RegressionCase>& cases)
{
    for (int kamers : {1, 2, 3, 5, 8, 12, 20, 30, 50, 80, 100})
        for (int personen : {5, 40})
            add(cases, QStringLiteral("kamerrij %1x%2").arg(kamers).arg(personen), QStringLiteral("kamerrij"),
                [kamers, personen](Model& model) { add_kamerrij(model, kamers, personen); });
}

// Buildings of hundreds of areas and the rows deeper than the levels the
// calculation follows.
void add_large(std::vector<RegressionCase>& cases)
{
    const QString familie = QStringLiteral("groot");
    // The tuples hold bouwlagen, kamers, trappenhuizen, while the name puts kamers last: the first
    // becomes "gebouw 10x2x20 zaal".
    for (auto [bouwlagen, kamers, trappenhuizen] : {std::tuple{10, 20, 2}, std::tuple{8, 30, 3}, std::tuple{20, 20, 2}}) {
        GebouwVorm vorm;
        vorm.bouwlagen = bouwlagen;
        vorm.kamers = kamers;
        vorm.trappenhuizen = trappenhuizen;
        vorm.personen_per_kamer = 10;
        add(cases, QStringLiteral("gebouw %1x%2x%3 zaal").arg(bouwlagen).arg(trappenhuizen).arg(kamers), familie,
            [vorm](Model& model) { add_gebouw(model, vorm); });
    }
    SneltrapWaarden w;
    w.bouwlagen = 100;
    add(cases, QStringLiteral("sneltrap 100x1 sluis"), familie, [w](Model& model) { add_sneltrap(model, w); });
    add(cases, QStringLiteral("kamerrij 130x5"), familie, [](Model& model) { add_kamerrij(model, 130); });
}

} // namespace

std::vector<RegressionCase> regression_cases()
{
    std::vector<RegressionCase> cases;
    add_examples(cases);
    add_gebouwen(cases);
    add_sneltrappen(cases);
    add_kamerrijen(cases);
    add_large(cases);
    return cases;
}

RegressionDigest regression_digest(const RegressionCase& c, int threads)
{
    Model model;
    c.bouw(model);
    MessageLog log;
    CalcContext ctx(model, log);
    ctx.set_rekenmethode(c.rekenmethode);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios, threads);
    return {sha256_hex(results_json(model, outcome, c.rekenmethode)), sha256_hex(joined_lines(outcome.foutlist)),
            sha256_hex(joined_lines(log.lines))};
}

QByteArray digest_file(const std::vector<std::pair<QString, RegressionDigest>>& rows)
{
    QByteArray out = "# naam\tjson\tissues\tmessages (SHA-256); rewritten by calculation_regression_record\n";
    for (const auto& [naam, d] : rows)
        out += naam.toUtf8() + '\t' + d.json + '\t' + d.issues + '\t' + d.messages + '\n';
    return out;
}

// Lines without exactly four fields are dropped without a message, so their cases show up later as
// not recorded. A name that occurs twice keeps its last line. The piece after the final newline is
// empty and is skipped.
std::map<QString, RegressionDigest> read_digest_file(const QByteArray& text)
{
    std::map<QString, RegressionDigest> rows;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4)
            rows[QString::fromUtf8(fields[0])] = {fields[1], fields[2], fields[3]};
    }
    return rows;
}

QString digest_file_path()
{
    return QStringLiteral(RAVELIN_TEST_DATA "/calculation/regression/buildings.tsv");
}

} // namespace ravelin::test
