#pragma once

#include "calculation/generated_buildings.h"

namespace ravelin {

// Crowded storeys over one stairwell and a full hall: a building whose
// calculation finds issues in the scenario without fire and in fire scenarios.
inline GebouwVorm crowded_building()
{
    GebouwVorm vorm;
    vorm.bouwlagen = 6;
    vorm.trappenhuizen = 1;
    vorm.kamers = 6;
    vorm.personen_per_kamer = 40;
    vorm.personen_zaal = 600;
    return vorm;
}

} // namespace ravelin
