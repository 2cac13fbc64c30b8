/*
 * Builds records with the starting values of a newly drawn object; each function returns its
 * record by value and leaves the other fields at the record's own defaults.
 */
#include "new_records.h"

#include "value_domains.h"

namespace ravelin {

Tgebied new_gebied(const QString& soort)
{
    Tgebied g;
    g.soort = soort;
    g.personen = 0;
    g.oppervlakte = 25;
    g.nivo = 0;
    g.bijeenkomstfunctie = kNee;
    g.Uopvangcapaciteit = 4;
    g.beschermdVR = kNee;
    g.opvangcapaciteit = 100;
    g.ontruimingszone = QStringLiteral("0");
    g.vultijd = 60;
    g.hellend = kNee;
    g.deleted = false;
    // Only a stair part gets stair dimensions; an area keeps the record's defaults here.
    if (soort == kind::trappenhuis) {
        g.Tbreed = 1;
        g.Tbreed_corr = 1;
        g.ToppBovenbordes = 5;
        g.ToppTussenbordes = 5;
        g.Treden = 20;
        g.vvr = kNee;
        g.trapeinde = kNee;
    }
    return g;
}

TVerbinding new_verbinding(bool uitgang)
{
    TVerbinding v;
    v.soort = kind::verbinding;
    v.breedheen = 1;
    v.breedterug = 1;
    v.brandwh = QStringLiteral("B30");
    v.uitgang = uitgang;
    v.passheen = 0;
    v.passterug = 0;
    // The project reader sets the same two limits, whatever the file holds.
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    return v;
}

Ttekst new_tekst()
{
    Ttekst t;
    t.id = -1;
    t.align = 4;
    return t;
}

} // namespace ravelin
