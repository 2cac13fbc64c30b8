#pragma once

// The view settings as text: the rules of the form's four number fields, the
// file "ravelin_settings.ini" that keeps the settings from one session to the
// next, and where the program finds that file.

#include "files/atomic_file.h"
#include "model/display_settings.h"

#include <QString>

#include <optional>

namespace ravelin {

// The view settings file in the program's per-user data folder.
inline constexpr char kSettingsFileName[] = "ravelin_settings.ini";

// A number field of the view settings holds at most this many characters.
inline constexpr int kSettingsFieldLength = 2;

// A line-width field holds tenths: "10" is a width of 1.0. A value of 0 or
// less, or a field that holds no number, gives the thinnest width, 0.1.
double line_width_from_field(const QString& text);
// A font-size field holds the size itself; 0 or less (or no number) gives 1.
int font_size_from_field(const QString& text);
// The field texts of a line width (whole tenths, rounded) and of a font size.
QString line_width_field(double width);
QString font_size_field(int size);

// The per-user configuration folder (for example ~/.config), or the
// program's folder when the system names none.
QString application_data_folder();
// The program's per-user data folder: "norvik" in the per-user configuration
// folder (the program's own folder when the system names none).
QString user_data_folder();
// The view settings file in that folder: read at start-up, written at exit.
QString display_settings_path();
// The settings the user's file holds, or the defaults when there is no file
// or its first line is not the settings file's.
DisplaySettings user_display_settings();

// Reads a settings file. Its first line must contain "bestandsversie"; up to
// 14 lines follow in the file's order, and a setting whose line is missing
// keeps its default. A check box line is true exactly when it contains
// "true"; a field line is taken as a field takes it, cut to its length.
// Nothing (nullopt) for a missing or unreadable file or another first line.
std::optional<DisplaySettings> read_display_settings(const QString& path);
// Writes the 15 lines of the settings file; a failed write leaves a
// previous file as it was and says why.
WriteOutcome write_display_settings(const QString& path, const DisplaySettings& settings);

} // namespace ravelin
