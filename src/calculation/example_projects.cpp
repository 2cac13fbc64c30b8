/*
 * Builds the example projects in memory. Each function fills in the measures of a building, lets a
 * generator add it to an empty model and then sets the project texts; example_projects() gathers
 * the results in a fixed order. Nothing is written to disk here.
 */
#include "example_projects.h"

#include "calculation/generated_buildings.h"

namespace ravelin {

namespace {

// The variant and omschrijving texts repeat the numbers of vorm in words, so a change to one needs
// the other.
ExampleProject kantoor()
{
    ExampleProject p{QStringLiteral("kantoor4.rvl"), {}};
    GebouwVorm vorm;
    vorm.bouwlagen = 4;
    vorm.trappenhuizen = 2;
    vorm.kamers = 8;
    vorm.personen_per_kamer = 10;
    vorm.zaal = false;
    add_gebouw(p.model, vorm);
    p.model.project = QStringLiteral("Kantoor Havenkade");
    p.model.variant = QStringLiteral("vier bouwlagen, twee trappenhuizen");
    p.model.omschrijving = {QStringLiteral("Kantoor van vier bouwlagen met per laag een gang,"),
                            QStringLiteral("acht kamers en twee trappenhuizen met voorsluis.")};
    return p;
}

ExampleProject school()
{
    ExampleProject p{QStringLiteral("school.rvl"), {}};
    GebouwVorm vorm;
    vorm.bouwlagen = 2;
    vorm.trappenhuizen = 2;
    vorm.kamers = 6;
    vorm.personen_per_kamer = 30;
    // The hall and its 250 persons are set together; the office switches the hall off and gives no
    // number for it.
    vorm.zaal = true;
    vorm.personen_zaal = 250;
    add_gebouw(p.model, vorm);
    p.model.project = QStringLiteral("Basisschool De Wilg");
    p.model.variant = QStringLiteral("aula op de begane grond");
    p.model.omschrijving = {QStringLiteral("School van twee bouwlagen met zes lokalen per laag"),
                            QStringLiteral("en een aula met eigen uitgang.")};
    return p;
}

// Uses the stairwell generator instead of add_gebouw. The types of the exits can only be completed
// after add_sneltrap, when the connections exist.
ExampleProject toren()
{
    ExampleProject p{QStringLiteral("toren12.rvl"), {}};
    SneltrapWaarden w;
    w.bouwlagen = 12;
    w.trappen = 2;
    w.gefaseerd = true;
    w.personen = 90;
    w.oppervlakte = 200;
    add_sneltrap(p.model, w);
    // The quick stairwell leaves the "terug" type of its exits empty; the
    // example gives them one so that the project reads without messages.
    for (TVerbinding& v : p.model.verbindingen)
        if (v.uitgang)
            v.typeterug = v.typeheen;
    p.model.project = QStringLiteral("Woontoren Zuidas");
    p.model.variant = QStringLiteral("gefaseerde ontruiming per bouwlaag");
    p.model.omschrijving = {QStringLiteral("Twaalf bouwlagen, twee trappen met voorsluis,"),
                            QStringLiteral("iedere bouwlaag een eigen ontruimingszone.")};
    return p;
}

} // namespace

// Builds new models on each call, so a caller may change what it receives.
std::vector<ExampleProject> example_projects()
{
    std::vector<ExampleProject> projects;
    projects.push_back(kantoor());
    projects.push_back(school());
    projects.push_back(toren());
    return projects;
}

} // namespace ravelin
