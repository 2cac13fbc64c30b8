#pragma once

#include <QString>

namespace ravelin {

// Settings of the program that the user or the installer may change in the
// file "ravelin.ini" of the data folder (an ini file; keys below). A
// missing file or key gives the default.
struct ProgramSettings {
    // "instructievideo": the web page with the instruction videos; empty
    // hides the about box's button.
    QString instructievideo;
    // "rapport/eigenaarwachtwoord": the owner password that keeps the
    // report from being edited; the report opens without a password.
    QString eigenaarwachtwoord;
};

inline constexpr const char* kProgramSettingsName = "ravelin.ini";

ProgramSettings read_program_settings(const QString& path);

} // namespace ravelin
