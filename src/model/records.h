#pragma once

// The records of the building model, of the calculation's working state and of
// its results. Field names are the domain's own; choices chosen in the
// property panel are kept as the literal texts of its lists ("JA", "NEE", ...).

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace ravelin {

// Number of time steps kept per scenario (steps 0..150 of 30 seconds).
inline constexpr int kResultSteps = 151;

struct Tvertex {
    double x = 0;
    double y = 0;
};

struct Tbuur {
    int g_index = 0;
    int v_index = 0;
    int geleverd = 0;
    int personen_act = 0;
    int vraag_frac = 0;
    int dcap = 0;
    double dc = 0;
    double dc_actual = 0;
    double aanvraag = 0;
    bool heen = false;
    bool trappenhuis = false;
    bool echt = false;
    int dt_maxpass = 0;
    int maxpass = 0;
};

struct Tzuigverbinding {
    int G_index = 0;
    int V_index = 0;
    int Zrank = 0;
    bool heen = false;
    bool actief = false;
    std::vector<int> achterland;
    int nrachter = 0;
    int zuigzone = 0;
    QString achterstr;
    double nivo = 0;
};

struct Tzuiggebied {
    int G_index = 0;
    std::array<int, 20> exit_Vindex{};
    int V_index = 0;
    int nrexits = 0;
    bool actief = false;
    bool heen = false;
    bool exit = false;
    double exitdc = 0;
    double afstandO2 = 0;
    int Zrank = 0;
};

// Fixed capacity of one suction zone's lists.
inline constexpr int kZoneCapacity = 100;

// The member areas and zone links are kept from position 0: member k
// (1..nrGebieden) is gebiedindexen[k - 1], link k (1..nrzuigV) is
// zuigv_indexen[k - 1], so a zone holds kZoneCapacity of each.
struct Tzuigzone {
    int ZL_index = 0;
    int nrzuigV = 0;
    int nrGebieden = 0;
    std::array<int, kZoneCapacity> zuigv_indexen{};
    std::array<int, kZoneCapacity> gebiedindexen{};
    std::array<bool, kZoneCapacity> Vheenarray{};
    QString zz_string;
    bool tekort = false;
    bool leeg = false;
    bool bijeenkomstfunctie = false;
    int nrTekort = 0;
};

struct Tuitgang {
    double nivo = 0;
    double capaciteit = 0;
    int g_index = 0;
    int v_index = 0;
};

struct Tsorteer {
    int index = 0;
    double waarde = 0;
};

struct Tnaam {
    int index = 0;
    QString tekst;
};

struct Tcopyitem {
    int index = 0; // model index of the copied object
    int hEnt = 0;  // engine handle
    int soort = 0; // kind code of the copied object; 4 is a text label
};

struct Tbrandbuur {
    int g_index = 0;
    int Bxx = 0;
};

struct Ttekstpos {
    QString tekst;
    double posx = 0;
    double posy = 0;
    double hoek = 0;
    int align = 0;
};

// Entity ids of one pooled label text and of its background rectangle.
struct Tid {
    int Tid = 0;
    int Lid = 0;
};

// Results of one connection in one scenario: cumulative passages per step
// (steps 0..kResultSteps - 1). Only the steps up to the last one stored
// (`lastcalc`) are kept, and a step beyond it reads 0: a fire scenario ends
// at step 12, so arrays of 151 steps for every scenario would grow with the
// square of the model. Storing step k drops what an earlier run stored
// after k (the second run of a scenario starts again at step 0) but keeps
// its room for the steps to come; `trim` gives back what a longer earlier
// run left over once the scenario is done.
struct Vresult {
    std::vector<int> passheen;
    std::vector<int> passterug;
    int lastcalc = 0;

    int passheen_at(int k) const { return step_value(passheen, k); }
    int passterug_at(int k) const { return step_value(passterug, k); }
    // Stores the passages of step k (0..kResultSteps - 1; others are ignored).
    void store(int k, int heen, int terug);
    void trim();

    static int step_value(const std::vector<int>& steps, int k)
    {
        return k >= 0 && static_cast<std::size_t>(k) < steps.size() ? steps[static_cast<std::size_t>(k)] : 0;
    }
    // Makes k the last step: grows the steps to it or drops those after it.
    static void set_step(std::vector<int>& steps, int k, int value);
    // Gives back the room beyond what the steps kept need.
    static void trim_steps(std::vector<int>& steps);
};

// Results of one area in one scenario: persons present per step, kept as
// the connections' results are (steps 0..lastcalc; later steps read 0).
struct Gresult {
    std::vector<int> personen;
    int lastcalc = 0;

    int personen_at(int k) const { return Vresult::step_value(personen, k); }
    // Stores the persons of step k (0..kResultSteps - 1; others are ignored).
    void store(int k, int persons);
    void trim() { Vresult::trim_steps(personen); }
};

// One area (kind "gebied") or one stair part (kind "trappenhuis").
struct Tgebied {
    QString naam;
    int hEnt = 0;
    int id = 0;
    int index = 0;
    int personen = 0;
    int personen_act = 0;
    int pers_60 = 0;
    int quar_60 = 0;
    int textid = 0;
    int blokid = 0;
    double px_x = 0;
    double px_y = 0;
    double px_breed = 0;
    double px_hoog = 0;
    double cx = 0;
    double cy = 0;
    int nr_vertex = 0;
    std::vector<Tvertex> vertices; // 1..nr_vertex used; entry 0 stays empty
    QString soort;
    QString hellend;
    int vultijd = 0;
    double oppervlakte = 0;
    double px_textangle = 0;
    double nivo = 0;
    double afstandO2 = 0;
    bool deleted = false;
    bool moved = false;
    bool actief = false;
    bool uitgang = false;
    bool dummy = false;
    bool vulgevraagd = false;
    int nruitgangen = 0;
    std::vector<int> uitgangen;
    QString trapeinde;
    QString ontruimingszone;
    QString bijeenkomstfunctie;
    QString bijeenkomstbuur;
    QString beschermdVR;
    QString vvr;
    double ToppBovenbordes = 0;
    double ToppTussenbordes = 0;
    double Tbreed = 0;
    double Tbreed_corr = 0;
    double opvangcapaciteit = 0;
    double opvang_gebruikt = 0;
    int Uopvangcapaciteit = 0;
    int Treden = 0;
    std::vector<Tbuur> buren;
    std::vector<Tzuigverbinding> zuigverbindingen;
    int nrburen = 0;
    int nrzuigverbindingen = 0;
    int s_personen_act = 0;
    int s_quarantaine = 0;
    int quarantaine = 0;
    QString pxtype;
    int z_activator = 0;
    std::vector<Gresult> resultaten; // per scenario: fire-area index, 0 without fire
    bool pers_GE200 = false;
    int zuigzone = 0;
    int zuiggebied_index = 0;
    int Zrank = 0;
    double tekortdeling = 0;
    bool plekvrij = false;
    bool doorstroom = false;
    bool tijdfout = false;
    bool toselect = false;
    int trapnr = 0;
    int trapdeelnr = 0;
    double text_dx = 0;
    double text_dy = 0;
    bool B0zuiger = false;
    QString uitg_conn;
    QString pdfTekst;
    QString lastTekst;
    QString currTekst;
    bool selected = false;
    bool textselected = false;
    double FigOpp = 0;
};

// One connection between two areas, or from an area to the open air (an exit).
struct TVerbinding {
    int viewid = 0;
    int index = 0;
    int textid = 0;
    int textid2 = 0;
    int blokId = 0;
    QString naam;
    QString soort;
    double px_X0 = 0;
    double px_X1 = 0;
    double px_Y0 = 0;
    double px_Y1 = 0;
    bool naarHouden = false;
    bool vanHouden = false;
    double houdenX = 0;
    double houdenY = 0;
    double text_dx = 0;
    double text_dy = 0;
    double px_textangle = 0;
    int pxPijlIndexheen = 0;
    int pxPijlindexterug = 0;
    QString brandwh;
    double nivo = 0;
    double breedheen = 0;
    double breedterug = 0;
    QString typeheen;
    QString typeterug;
    // Flow bookkeeping of the calculation per direction.
    int passheen60 = 0;
    int passterug60 = 0;
    int maxpassheen = 0;
    int maxpassterug = 0;
    int dt_maxpassheen = 0;
    int dt_maxpassterug = 0;
    int dt_passheen = 0;
    int dt_passterug = 0;
    int rest_dtheen = 0;
    int rest_dtterug = 0;
    int s_passheen = 0;
    int s_passterug = 0;
    int s_maxpassheen = 0;
    int s_maxpassterug = 0;
    int s_dt_maxpassheen = 0;
    int s_dt_maxpassterug = 0;
    int dt_vraag = 0;
    int passheen = 0;
    int passterug = 0;
    int extra = 0;
    bool heenleeg = false;
    bool terugleeg = false;
    bool dtheenleeg = false;
    bool dtterugleeg = false;
    bool fout37pmin = false;
    QString uitvoering;
    int maxvraag = 0;
    double dc_heen = 0;
    double dc_terug = 0;
    int van_index = 0;
    int naar_index = 0;
    int zuig_V_index = 0;
    int zuig_G_index = 0;
    bool deleted = false;
    bool moved = false;
    bool uitgang = false;
    bool actief = false;
    // Calculation and report working values.
    bool LT100heen = false;
    bool LT100terug = false;
    int LT100passheen = 0;
    int LT100passterug = 0;
    int faseertijd = 0;
    int mem_passheen = 0;
    int mem_passterug = 0;
    bool s_heenleeg = false;
    bool s_terugleeg = false;
    bool s_actief = false;
    int zuigzone = 0;
    int zzvraag = 0;
    bool exitzuiger = false;
    bool doodeinde = false;
    bool gevuld = false;
    bool opentrap = false;
    std::vector<Vresult> resultaten; // per scenario, indexed like the areas' results
    bool trapeindegebied = false;
    bool toselect = false;
    int poppenbereikbaar = 0;
    int nrzonetekort = 0;
    double rhoek = 0;
    QString rtekst;
    QString pdfTekst;
    QString lastTekst;
    QString currTekst;
    double hoogteVerschil = 0;
    bool selected = false;
    bool textselected = false;
    double dx0 = 0;
    double dx1 = 0;
    double dy0 = 0;
    double dy1 = 0;
    // The stored maxima of persons per direction.
    int maxpersheen = 0;
    int maxpersterug = 0;
    // Persons the connection lets through in the run per direction: 9999, or
    // 60 / 37 for doors against the escape direction, 0 for voids.
    int tviddheen = 0;
    int tviddterug = 0;
};

// One free text label.
struct Ttekst {
    int nummer = 0;
    bool deleted = false;
    bool toselect = false;
    bool selected = false;
    int rectid = 0;
    int id = 0;
    QString tekst;
    QString naam;
    QString kleur;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double angle = 0;
    double breed = 0;
    int fontsize = 0;
    int align = 0; // 3 left, 4 centre, 5 right
};

// One imported floor-plan picture.
struct Tfiguur {
    int nummer = 0;
    int pdfImageNr = 0;
    bool deleted = false;
    bool rerender = false;
    bool found = false;
    int refid = 0;
    int hImage = 0;
    QString naam; // full path of the picture file
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double angle = 0;
    double Pdfbreed = 0;
    double PdfHoog = 0;
    double PdfDiagonaal = 0;
};

// One issue: for a connection o1 is the connection and o2, o3 its areas; for
// an area o1 is 0, o2 the area and o3 0.
struct Tfout {
    int o1 = 0;
    int o2 = 0;
    int o3 = 0;
    QString foutstr;
    int tijd = 0;
    int brandindex = 0;
};

// One stairwell, built by the calculation from the stair parts.
struct Ttrappenhuis {
    std::vector<int> Gdelen;
    std::vector<int> Tdelen;
    int nrGDelen = 0;
    int nrTDelen = 0;
    int standtijd = 0;
    QString Gdelenstr;
    bool active = false;
};

} // namespace ravelin
