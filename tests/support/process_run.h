#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>

#include <sys/resource.h>

namespace ravelin {

// What a program run printed and how it ended (-1 when it crashed).
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Limits of the system that a child process starts under: the largest file
// it may write (a full disk) and the address space it may take (too little
// memory). RLIM_INFINITY leaves a limit as it is.
struct ChildLimits {
    rlim_t fileSize = RLIM_INFINITY;
    rlim_t addressSpace = RLIM_INFINITY;
};

// Sets the limits in the child, between its start and the program's.
inline void limit_child(QProcess& process, const ChildLimits& limits)
{
    process.setChildProcessModifier([limits] {
        for (const auto& [resource, value] : {std::pair{RLIMIT_FSIZE, limits.fileSize}, std::pair{RLIMIT_AS, limits.addressSpace}}) {
            if (value == RLIM_INFINITY)
                continue;
            const rlimit limit{value, value};
            ::setrlimit(resource, &limit);
        }
    });
}

inline ProcessRun run_process(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                              const ChildLimits& limits = {},
                              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    limit_child(process, limits);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The bytes of a file a program wrote; empty when it cannot be read.
inline QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ravelin
