/*
 * Checks how a zone's shortage is computed and how it then limits the zone's links, on two areas
 * joined by one door. The fixture prepares the network, resets the run and starts a step; each
 * test then overwrites the door or room fields it needs. Every case gets a fresh building, so
 * nothing carries over.
 */
#include "calc_fixture.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/step_bookkeeping.h"
#include "calculation/zone_shortage.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

// An exit hall and a room behind a door: one zone whose zone link is the door.
struct ZoneBuilding {
    Building b;
    int hall = 0;
    int room = 0;
    int door = 0;

    explicit ZoneBuilding(int roomPersons)
    {
        hall = b.area(QStringLiteral("Hal"), 0, 0);
        room = b.area(QStringLiteral("Kamer"), 0, roomPersons);
        b.exit(hall);
        door = b.door(room, hall);
        prepare_network(b.ctx);
        reset_for_run(b.ctx);
        b.ctx.run.tijd = 30;
        stap_start(b.ctx);
    }
    int zone() { return b.g(room).zuigzone; }
};

TEST(ZoneTekort, IsWhatWasAskedMinusWhatCrossedOnceTheZoneIsEmpty)
{
    for (const int left : {0, 3}) {
        ZoneBuilding z(0);
        // With a single zone link the sum rests on the door alone: 40 asked less 25 crossed is 15.
        ASSERT_EQ(z.b.ctx.network.zuigzones[z.zone()].nrzuigV, 1);
        z.b.v(z.door).dt_vraag = 40;
        z.b.v(z.door).passheen = 25; // crossed in this step
        z.b.g(z.room).personen_act = left;
        EXPECT_EQ(zone_tekort(z.b.ctx, z.zone()), left == 0 ? 15 : 0) << left;
        // The link records 15 even when three persons remain and the call returns 0.
        EXPECT_EQ(z.b.v(z.door).nrzonetekort, 15);
    }
}

TEST(ZoneTekort, ShowsMisluktForAZoneLinkWithPassagesBothWays)
{
    ZoneBuilding z(0);
    z.b.v(z.door).passheen = 2;
    z.b.v(z.door).passterug = 1;
    zone_tekort(z.b.ctx, z.zone());
    EXPECT_EQ(z.b.reporter.messages, QStringList{QStringLiteral("mislukt")});
}

TEST(ZoneBeperk, LimitsTheZoneLinksToWhatCanStillBeDrawnLessTheShortage)
{
    struct Case {
        int shortage;
        int expected;
    };
    // With 10 persons in the room, a shortage of 4 leaves 10 - 4 = 6, while 15 exceeds the 10 and
    // leaves the limit at 10.
    for (const Case& c : {Case{15, 10}, Case{4, 6}}) {
        ZoneBuilding z(10);
        z.b.v(z.door).dt_vraag = 40;
        z.b.ctx.run.zone_shortage(z.zone()).nrTekort = c.shortage;
        zone_beperk(z.b.ctx, z.zone());
        EXPECT_EQ(z.b.v(z.door).dt_maxpassheen, c.expected) << c.shortage;
        EXPECT_EQ(z.b.v(z.door).dt_maxpassterug, c.expected) << c.shortage;
        EXPECT_EQ(z.b.v(z.door).rest_dtheen, 55 - c.expected) << c.shortage;
    }
}

} // namespace
} // namespace ravelin
