#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Raw bytes to a text printer or a cash drawer: the value a desk or a remote
// printer is configured with names an installed printer, a device or a file.
namespace plataforma::dispositivos {

struct RawTarget {
    enum class Kind { None, Printer, Device, File };
    Kind kind = Kind::None;
    QString name;  // the installed printer's own name, or the local path
};

// An empty value names nothing; the name of an installed printer (matched without
// regard to case) is that printer; a local path under /dev is a device; anything
// else is a file.
RawTarget rawTarget(const QString& value);

// Whether a file that is not there may be created. A device is never created.
enum class FileMode { CreateOrTruncate, ExistingOnly };

// Sends the bytes as one piece: one raw job (title names it in the printer's queue)
// to a printer, one opening and writing of a device or a file (truncated first).
// A device is opened only when it is there. Returns false, with why in `error`
// (Spanish, for the user), when not all the bytes went out.
bool writeRaw(const QString& value, const QByteArray& bytes, const QString& title, QString* error,
              FileMode mode = FileMode::CreateOrTruncate);

// Tests replace the print system's raw jobs while the object lives: the jobs are
// recorded, not sent (one object at a time).
class FakeRawJobs {
public:
    struct Job {
        QString printer;
        QString title;
        QByteArray data;
    };
    FakeRawJobs();
    ~FakeRawJobs();
    FakeRawJobs(const FakeRawJobs&) = delete;
    FakeRawJobs& operator=(const FakeRawJobs&) = delete;

    const std::vector<Job>& jobs() const;
    // The jobs that follow are refused with this reason (empty: accepted again).
    void refuseWith(const QString& reason);
};

}  // namespace plataforma::dispositivos
