#pragma once

// The example projects of the README, made from the generated buildings.

#include "model/model.h"

#include <QString>

#include <vector>

namespace ravelin {

struct ExampleProject {
    QString bestand; // file name in the examples folder
    Model model;
};

// A four-storey office with two stairwells, a school with an assembly hall
// and a phased twelve-storey building with two stairs per storey.
std::vector<ExampleProject> example_projects();

} // namespace ravelin
