/*
 * Turns short test calls into records of the model. Areas and stair parts go through add_area,
 * connections through connect; both hand back the table position, which tests use as the handle
 * for later lookups. Area indices given to connect are not checked, so tests can build broken
 * links with it.
 */
#include "calc_fixture.h"

#include "model/new_records.h"

namespace ravelin::test {

namespace {

int add_area(Model& model, const QString& soort, const QString& naam, double nivo, int personen)
{
    Tgebied g = new_gebied(soort);
    g.naam = naam;
    g.nivo = nivo;
    g.personen = personen;
    const int index = model.gebieden.add(g);
    // The position is known only after add, so it is written into the stored record and not into
    // g.
    model.gebieden[index].index = index;
    return index;
}

} // namespace

int Building::area(const QString& naam, double nivo, int personen)
{
    return add_area(model, kind::gebied, naam, nivo, personen);
}

int Building::stair(const QString& naam, double nivo)
{
    return add_area(model, kind::trappenhuis, naam, nivo, 0);
}

int Building::connect(int a, int b, const QString& heen, const QString& terug, const QString& brandwh)
{
    TVerbinding v = new_verbinding(false);
    v.van_index = a;
    v.naar_index = b;
    v.typeheen = heen;
    v.typeterug = terug;
    v.brandwh = brandwh;
    const int index = model.verbindingen.add(v);
    model.verbindingen[index].index = index;
    model.verbindingen[index].naam = QStringLiteral("v") + QString::number(index);
    return index;
}

int Building::door(int a, int b, const QString& brandwh)
{
    return connect(a, b, kTypeDeur, kTypeDeur, brandwh);
}

int Building::stairs(int a, int b)
{
    return connect(a, b, kTrap, kTrap, QStringLiteral("geen"));
}

int Building::exit(int a, const QString& type)
{
    // Tables count from 1, so index 0 as the far end means that no area lies behind the exit.
    const int index = connect(a, 0, type, type);
    model.verbindingen[index].uitgang = true;
    return index;
}

QStringList Building::issue_texts() const
{
    QStringList texts;
    for (const Tfout& f : model.fouten)
        texts << f.foutstr;
    return texts;
}

} // namespace ravelin::test
