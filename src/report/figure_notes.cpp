/*
 * Builds the title and contents of a note as plain text, one label and value to a line, with the
 * decimal sign passed in. A negative number of persons means there are no results and shortens the
 * title of an area or stair part, while their contents hold input data alone. For a connection the
 * passages also decide which direction's data is listed.
 */
#include "figure_notes.h"

#include "calculation/model_queries.h"
#include "model/number_format.h"
#include "model/value_domains.h"

namespace ravelin {

namespace {

QString line(const QString& label, const QString& value)
{
    return label + value + QLatin1Char('\n');
}

QString stair_contents(const Tgebied& g, QChar sep)
{
    return line(QStringLiteral("Nivo: "), format_fixed(g.nivo, 2, sep) + QStringLiteral(" m")) +
           line(QStringLiteral("Opp hoofdbordes: "), format_fixed(g.ToppBovenbordes, 1, sep) + QStringLiteral(" m2")) +
           line(QStringLiteral("Opp nevenbordes: "), format_fixed(g.ToppTussenbordes, 1, sep) + QStringLiteral(" m2")) +
           line(QStringLiteral("Aantal treden: "), QString::number(g.Treden) + QLatin1Char(' ')) +
           line(QStringLiteral("Trapbreedte: "), format_fixed(g.Tbreed, 2, sep) + QStringLiteral(" m")) +
           line(QStringLiteral("Trapbreedte corr: "), format_fixed(g.Tbreed_corr, 2, sep) + QStringLiteral(" m")) +
           line(QStringLiteral("Veiligheids VR: "), g.vvr);
}

QString area_contents(const Tgebied& g, QChar sep)
{
    QString inhoud = line(QStringLiteral("Nivo: "), format_fixed(g.nivo, 2, sep) + QStringLiteral(" m")) +
                     line(QStringLiteral("Opvangcapaciteit: "), format_fixed(g.oppervlakte, 1, sep) + QStringLiteral(" m2")) +
                     line(QStringLiteral("Ontruimingszone: "), g.ontruimingszone) +
                     line(QStringLiteral("Beschermde VR: "), g.beschermdVR) +
                     line(QStringLiteral("Bijeenkomstfunctie: "), g.bijeenkomstfunctie);
    // Vultijd is left out when beschermdVR is kNee, so the number of lines varies.
    if (g.beschermdVR != kNee)
        inhoud += line(QStringLiteral("Vultijd [s]: "), QString::number(g.vultijd));
    // The closing text has no line feed, unlike the lines made by line().
    return inhoud + line(QStringLiteral("Hellende vloer: "), g.hellend) + QStringLiteral("Type: Gebied ");
}

QString width_text(double breedte, QChar sep)
{
    return format_fixed(breedte, 2, sep) + QStringLiteral(" m");
}

} // namespace

// For an area A1 with 12 persons present, g.personen 40 and step 3 the title is "Gebied: A1: 12
// pers. (40) (1'30'')"; without results it is "A1:". The time label starts with blanks, which
// trimmed() removes. A stair part has a fixed 0 between the brackets and keeps its "Trap: " start
// without results.
NoteText area_note(const Tgebied& g, int personen, const QString& tijd, QChar sep)
{
    const bool results = personen >= 0;
    const QString aantal = QString::number(personen);
    if (is_stair_part(g)) {
        const QString titel = QStringLiteral("Trap: ") + g.naam + QStringLiteral(" : ") +
                              (results ? aantal + QStringLiteral(" pers. (0) ") + tijd : QString());
        return {titel, stair_contents(g, sep)};
    }
    const QString titel = results ? QStringLiteral("Gebied: ") + g.naam + QStringLiteral(": ") + aantal + QStringLiteral(" pers. (") +
                                        QString::number(g.personen) + QStringLiteral(") ") + tijd.trimmed()
                                  : g.naam + QLatin1Char(':');
    return {titel, area_contents(g, sep)};
}

NoteText connection_note(const Model& model, const TVerbinding& v, const ConnectionCounts& counts, const QString& tijd,
                         QChar sep)
{
    const int cumulatief = counts.cumulatief;
    NoteText note;
    note.titel = QStringLiteral("Verbinding ") + v.naam + QStringLiteral(" : ") + QString::number(cumulatief) +
                 QStringLiteral(" pers. ") + tijd.trimmed();
    note.inhoud = line(QStringLiteral("Brandwerendheid: "), v.brandwh);
    // Once persons have passed, just the direction with the larger total is listed: with C = 42
    // and counts.terug set, these are the terug values. With no passages an exit lists heen alone
    // and another connection lists both directions.
    if (cumulatief >= 1) {
        const bool terug = counts.terug;
        note.inhoud += line(QStringLiteral("Type: "), terug ? v.typeterug : v.typeheen) +
                       line(QStringLiteral("Breedte: "), width_text(terug ? v.breedterug : v.breedheen, sep));
    } else if (v.uitgang) {
        note.inhoud += line(QStringLiteral("Type: "), v.typeheen) + line(QStringLiteral("Breed: "), width_text(v.breedheen, sep));
    } else {
        note.inhoud += line(QStringLiteral("Typeheen: "), v.typeheen) + line(QStringLiteral("Typeterug: "), v.typeterug) +
                       line(QStringLiteral("Breedheen: "), width_text(v.breedheen, sep)) +
                       line(QStringLiteral("Breedterug: "), width_text(v.breedterug, sep));
    }
    note.inhoud += line(QStringLiteral("Van:  "), area_name(model, v.van_index));
    // An exit leads outside, so its naar_index is not looked up.
    note.inhoud += v.uitgang ? line(QStringLiteral("Naar: Buiten"), QString()) : line(QStringLiteral("Naar: "), area_name(model, v.naar_index));
    return note;
}

} // namespace ravelin
