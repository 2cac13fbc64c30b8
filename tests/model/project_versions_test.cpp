/*
 * Reads one fixture for each version around the points where the file layout changed, and compares
 * the model with what that version could store. Each VersionCase names a version and flags the
 * features its file contains. The same test body runs for every case: a set flag selects the value
 * written in the fixture, a cleared one the default the reader must fill in. Values without a flag
 * must be equal in all versions.
 */
#include "model/project_file.h"

#include "model/value_domains.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

// What each version boundary adds; the fixtures are written by
// tests/data/make_project_fixtures.py with the non-default values.
struct VersionCase {
    // Selects the fixture file and is also the version text the reader must return.
    const char* version;
    bool areaLabelPosition;  // from "2.0zz"
    bool opvangPerM2;        // from "2.2zz"
    bool labels;             // after "3.0g"
    bool vultijdHellend;     // from "X3.3zz"
    bool labelAlign;         // after "X3.4a"
    bool connectionLabel;    // from "X3.5"
};

// GoogleTest calls this when it shows a parameter, so a failure names the version instead of
// dumping the bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << "version " << c.version;
}

class ProjectVersions : public testing::TestWithParam<VersionCase> {};

TEST_P(ProjectVersions, ReadWithTheDefaultsOfWhatTheVersionLacks)
{
    const VersionCase& c = GetParam();
    const QString version = QString::fromLatin1(c.version);
    test::RecordingReporter reporter;
    Model model;
    const ReadResult result =
        read_inputfile(model, test::test_data(QStringLiteral("versions/v%1.rvl").arg(version)), reporter);
    ASSERT_TRUE(result.ok) << reporter.messages.join(u'|').toStdString();
    EXPECT_TRUE(result.checkOk);
    EXPECT_EQ(result.version, version);
    // A missing feature is normal for an old file, so the defaults are filled in without a
    // message.
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();

    ASSERT_EQ(model.gebieden.count(), 2);
    const Tgebied& area = model.gebieden[1];
    const Tgebied& stair = model.gebieden[2];
    EXPECT_EQ(area.personen_act, 40);
    EXPECT_DOUBLE_EQ(area.text_dx, c.areaLabelPosition ? 1.0 : 0.0);
    EXPECT_DOUBLE_EQ(area.px_textangle, c.areaLabelPosition ? 0.5 : 0.0);
    EXPECT_EQ(area.Uopvangcapaciteit, c.opvangPerM2 ? 2 : 4);
    EXPECT_EQ(area.vultijd, c.vultijdHellend ? 90 : 60);
    EXPECT_EQ(area.hellend, c.vultijdHellend ? kJa : kNee);
    // Stays at no in every version, because the reader does not keep the stored value.
    EXPECT_EQ(area.trapeinde, kNee);
    EXPECT_EQ(stair.trapeinde, kNee);
    EXPECT_EQ(stair.Treden, 18);
    EXPECT_DOUBLE_EQ(stair.Tbreed_corr, 1.1);
    EXPECT_EQ(stair.nr_vertex, 4);
    EXPECT_DOUBLE_EQ(stair.px_x, 12);
    EXPECT_DOUBLE_EQ(stair.px_hoog, 6);

    ASSERT_EQ(model.verbindingen.count(), 2);
    const TVerbinding& exit = model.verbindingen[2];
    EXPECT_TRUE(exit.uitgang);
    EXPECT_EQ(exit.maxpersheen, 9999);
    EXPECT_EQ(exit.typeheen, passage_type(2));
    EXPECT_DOUBLE_EQ(model.verbindingen[1].text_dx, c.connectionLabel ? 0.5 : 0.0);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_X1, 11.0);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_Y0, 3.0);

    EXPECT_EQ(model.omschrijving.size(), 2);
    ASSERT_EQ(model.teksten.count(), c.labels ? 1 : 0);
    // Without labels the list is empty, and position 1 may not be looked at.
    if (c.labels) {
        EXPECT_EQ(model.teksten[1].align, c.labelAlign ? 3 : 4);
    }
    ASSERT_EQ(model.figuren.count(), 1);
    EXPECT_DOUBLE_EQ(model.figuren[1].x, -20);
}

// Versions on both sides of a boundary are listed. Some boundaries exclude the version they name:
// "3.0g" itself has no labels yet, and "X3.4a" has labels but no alignment, while "2.0zz" already
// includes its new fields.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ProjectVersions,
    testing::Values(VersionCase{"1.9", false, false, false, false, false, false},
                    VersionCase{"2.0zz", true, false, false, false, false, false},
                    VersionCase{"2.2zz", true, true, false, false, false, false},
                    VersionCase{"3.0g", true, true, false, false, false, false},
                    VersionCase{"X3.3zz", true, true, true, true, false, false},
                    VersionCase{"X3.4", true, true, true, true, false, false},
                    VersionCase{"X3.4a", true, true, true, true, false, false},
                    VersionCase{"X3.5", true, true, true, true, true, true},
                    VersionCase{"X3.6", true, true, true, true, true, true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        // Test names may hold only letters, digits and underscores, so "X3.4a" becomes "vX3_4a".
        // The names must also differ from each other.
        std::string name = info.param.version;
        for (char& ch : name)
            if (ch == '.')
                ch = '_';
        return "v" + name;
    });

} // namespace
} // namespace ravelin
