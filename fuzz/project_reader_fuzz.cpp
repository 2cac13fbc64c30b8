// Feeds arbitrary bytes to the project reader. Whatever it accepts must write
// back to a file that reads again without damage and then stays the same.

#include "model/project_file.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace ravelin;

class QuietReporter final : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
};

ReadResult read_bytes(Model& model, QByteArray bytes)
{
    QuietReporter reporter;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read_project(model, buffer, reporter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Model model;
    const ReadResult result = read_bytes(model, QByteArray(reinterpret_cast<const char*>(data),
                                                           static_cast<qsizetype>(size)));
    if (!result.ok)
        return 0;
    QuietReporter reporter;
    const QByteArray written = project_bytes(model, reporter);
    Model again;
    const ReadResult reread = read_bytes(again, written);
    if (!reread.ok || !reread.checkOk || project_bytes(again, reporter) != written)
        std::abort();
    return 0;
}
