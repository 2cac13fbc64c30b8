#pragma once

// The regression set of the calculation: the example projects and a few
// hundred generated buildings, each computed with all scenarios. What the
// calculation gives for them is kept as SHA-256 digests of the JSON of the
// results, of the issue lines and of the messages; every change to the
// calculation's code must keep them byte for byte.

#include "model/model.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace ravelin::test {

struct RegressionCase {
    QString naam;       // unique; the key in the digest file
    QString familie;    // "voorbeeld", "gebouw", "sneltrap", "kamerrij" or "groot"
    int rekenmethode = 0;
    std::function<void(Model&)> bouw;
};

struct RegressionDigest {
    QByteArray json;     // hex SHA-256 of the --json document
    QByteArray issues;   // of the lines of the issue list, each ended by a newline
    QByteArray messages; // of the message boxes and questions, each ended by a newline

    bool operator==(const RegressionDigest&) const = default;
};

// Every case, in a fixed order.
std::vector<RegressionCase> regression_cases();

// Builds the case's model and computes all its scenarios with `threads` threads.
RegressionDigest regression_digest(const RegressionCase& c, int threads = 1);

// The digest file: a comment line, then per case a line
// "naam<TAB>json<TAB>issues<TAB>messages".
QByteArray digest_file(const std::vector<std::pair<QString, RegressionDigest>>& rows);
std::map<QString, RegressionDigest> read_digest_file(const QByteArray& text);

// Where the digest file of the source tree is.
QString digest_file_path();

} // namespace ravelin::test
