// planix-convert IN OUT: reads IN through the engine's file plug-in for its
// extension and writes the drawing to OUT through the plug-in that writes
// OUT's extension. OUT is replaced only by a complete file: the plug-in
// writes beside it, and the file is renamed over OUT when it is whole. Exit
// status 0 on success, 1 when a step fails, 2 for a wrong command line, 3
// when OUT could not be written (an OUT that was there stays as it was).

#include "planix.h"

#include "files/atomic_file.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kWriteFailed = 3;

// The engine's configuration folder, where plug-ins keep their options.
std::string config_folder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Planix_SDIMain")).toStdString();
}

std::string extension_of(const std::string& file)
{
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

// The interface of that type for the file's extension, or -1 with a message.
int interface_for(int type, const std::string& file)
{
    const std::string ext = extension_of(file);
    const char* verb = type == PX_IFACE_IMPORT ? "reads" : "writes";
    if (ext.empty()) {
        std::fprintf(stderr, "planix-convert: %s has no extension, so no plug-in can be chosen for it\n", file.c_str());
        return -1;
    }
    const int iface = pxIfaceFind(type, ext.c_str());
    if (iface < 0)
        std::fprintf(stderr, "planix-convert: no plug-in %s .%s files\n", verb, ext.c_str());
    return iface;
}

// Why the engine's last call failed, as it says.
std::string last_error()
{
    char text[512];
    pxGetLastError(text, sizeof text);
    return text;
}

// Exports the drawing to a file beside OUT and puts it in OUT's place.
int write(int writer, PXHANDLE drawing, const std::string& out)
{
    ravelin::PendingFile file(QString::fromStdString(out));
    ravelin::WriteOutcome outcome = file.prepared();
    if (outcome.ok && !pxIfaceExport(writer, drawing, file.temporaryPath().toStdString().c_str()))
        outcome = {false, QStringLiteral("the plug-in could not write it")};
    if (outcome.ok)
        outcome = file.commit();
    if (outcome.ok)
        return 0;
    std::fprintf(stderr, "planix-convert: cannot write %s (%s)\n", out.c_str(), outcome.reason.toLocal8Bit().constData());
    return kWriteFailed;
}

int convert(const std::string& in, const std::string& out)
{
    const int reader = interface_for(PX_IFACE_IMPORT, in);
    const int writer = interface_for(PX_IFACE_EXPORT, out);
    if (reader < 0 || writer < 0)
        return kFailed;
    const PXHANDLE drawing = pxCreateDrawing();
    int status = kFailed;
    if (!pxIfaceImport(reader, drawing, in.c_str()))
        std::fprintf(stderr, "planix-convert: cannot read %s (%s)\n", in.c_str(), last_error().c_str());
    else
        status = write(writer, drawing, out);
    pxDeleteDrawing(drawing);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: planix-convert IN OUT\n"
                             "Reads IN and writes OUT through the engine's file plug-ins, chosen by extension.\n");
        return kUsage;
    }
    ravelin::let_file_size_limit_fail_writes();
    if (!pxInitialize(config_folder().c_str())) {
        std::fprintf(stderr, "planix-convert: the engine cannot start (configuration folder %s)\n",
                     config_folder().c_str());
        return kFailed;
    }
    const int status = convert(argv[1], argv[2]);
    pxUninitialize();
    return status;
}
