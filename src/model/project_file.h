#pragma once

// The project file (".rvl"): one value per line, Windows-1252 text with CRLF
// line ends, versioned, with a check string over the part before the check
// line. The reader accepts every earlier version; the writer writes the
// current version or the 2018 layout ("X3.4").

#include "model.h"
#include "reporter.h"

#include <QChar>
#include <QIODevice>
#include <QString>

namespace ravelin {

inline const QString kMeldingOpenenMislukt =
    QStringLiteral("openen van het bestand is mislukt; waarschijnlijk geen rechten of bestand in gebruik..");
inline const QString kMeldingOpslaanMislukt =
    QStringLiteral("opslaan van het bestand is mislukt; waarschijnlijk geen rechten of bestand in gebruik..");
inline const QString kMeldingCrc = QStringLiteral("foutje gevonden: CRC");

// The version the 2018 format writes.
inline const QString kVersie2018 = QStringLiteral("X3.4");

struct ReadResult {
    bool ok = false;      // the whole file was read
    bool checkOk = false; // the check line matched
    QString version;      // as the file states it
};

// Reads a project into `model` (emptied first). On a failure the complete
// records read so far stay in the model and the failure message is reported;
// a check-string mismatch is reported and reading goes on.
ReadResult read_inputfile(Model& model, const QString& path, Reporter& reporter);

// The same from an open device (the file itself, or memory for tests and fuzzing).
ReadResult read_project(Model& model, QIODevice& device, Reporter& reporter);

struct WriteOptions {
    bool format2018 = false;
    // The user's decimal separator; it is stored as "." in numbers and in the
    // name and kind lines of areas and connections.
    QChar decimalSeparator = QLatin1Char('.');
};

// Writes the project. The file is replaced only after it was written
// completely and flushed to the disk; on a failure the previous file stays as
// it was and the failure message is reported with its reason. Progress and
// the status texts go to `reporter`.
bool write_inputfile(const Model& model, const QString& path, Reporter& reporter,
                     const WriteOptions& options = {});

// The failure message of a save: kMeldingOpslaanMislukt, then on a line of
// its own "reden: " and why the file could not be written.
QString save_failure_message(const QString& reason);

// The whole file as bytes, as write_inputfile stores it.
QByteArray project_bytes(const Model& model, Reporter& reporter, const WriteOptions& options = {});

} // namespace ravelin
