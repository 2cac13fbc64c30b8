/*
 * Empties the model in place; each collection keeps its entry 0 after clearing.
 */
#include "model.h"

namespace ravelin {

void Model::clear()
{
    gebieden.clear();
    verbindingen.clear();
    teksten.clear();
    figuren.clear();
    fouten.clear();
    brandindex = 0;
    project.clear();
    variant.clear();
    omschrijving.clear();
}

} // namespace ravelin
