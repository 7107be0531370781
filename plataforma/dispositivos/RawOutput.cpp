/*
 * Sends raw bytes to whatever a configured value names. rawTarget resolves the value to an
 * installed printer, a /dev device or a file; writeRaw then hands a printer one raw CUPS job, and
 * writes a device or a file with POSIX calls. Failures come back as Spanish text built from CUPS's
 * last error or from errno through reason. While a FakeRawJobs lives, the process-wide fake state
 * catches printer jobs only, recording or refusing them, while devices and files are still
 * written.
 */
#include "plataforma/dispositivos/RawOutput.h"

#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/texto/Rutas.h"

#include <cups/cups.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace plataforma::dispositivos {

namespace {

// The state behind FakeRawJobs: the recorded jobs, and the refusal given to every job while it is
// non-empty.
struct FakeState {
    std::vector<FakeRawJobs::Job> jobs;
    QString refusal;
};

// Empty when no FakeRawJobs lives; one shared instance per process.
std::optional<FakeState>& fake() {
    static std::optional<FakeState> state;
    return state;
}

// Why an open or a write failed, in words for the user.
QString reason(int err) {
    // Maps an errno value to the user's words; ENOENT gives "no existe", and an unlisted number n
    // gives "error n del sistema".
    switch (err) {
    case ENOENT: return QStringLiteral("no existe");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("no hay permiso para escribir en él");
    case EBUSY: return QStringLiteral("está ocupado por otro programa");
    case ENXIO:
    case ENODEV:
    case EIO: return QStringLiteral("el dispositivo no responde (apagado o desconectado)");
    case EISDIR: return QStringLiteral("es una carpeta");
    case ENOSPC: return QStringLiteral("no queda espacio en el disco");
    case ENOTDIR: return QStringLiteral("su carpeta no existe");
    case EAGAIN: return QStringLiteral("el dispositivo no admite más datos ahora (sin papel o atascado)");
    default: return QStringLiteral("error %1 del sistema").arg(err);
    }
}

bool submitToCups(const QString& printer, const QString& title, const QByteArray& bytes, QString* error) {
    // The fake is checked first, so a test never reaches CUPS.
    if (auto& f = fake()) {
        if (!f->refusal.isEmpty()) {
            *error = f->refusal;
            return false;
        }
        f->jobs.push_back({printer, title, bytes});
        return true;
    }
    const QByteArray name = printer.toUtf8();
    const QByteArray doc = title.toUtf8();
    // Reads cupsLastErrorString when it is called, so it must run right after the failing step;
    // `step` names which of the four steps failed.
    const auto failed = [&](const char* step) {
        *error = QStringLiteral("la impresora \"%1\" no ha aceptado el trabajo (%2: %3)")
                     .arg(printer, QString::fromLatin1(step), QString::fromUtf8(cupsLastErrorString()));
        return false;
    };
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), doc.constData(), 0, nullptr);
    if (job <= 0) return failed("crear");
    // The raw format passes the bytes to the printer unchanged; the final 1 marks this as the
    // job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, doc.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        // Cancelled so that a job whose document never opened does not stay in the queue.
        cupsCancelJob(name.constData(), job);
        return failed("abrir");
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        // The open document is finished before the job is cancelled, closing the request that was
        // started.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob(name.constData(), job);
        return failed("enviar");
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK) return failed("terminar");
    return true;
}

bool writePath(const QString& path, bool device, FileMode mode, const QByteArray& bytes, QString* error) {
    const QByteArray local = path.toLocal8Bit();
    // O_NOCTTY keeps a terminal device from becoming the process's controlling terminal; O_CLOEXEC
    // keeps the descriptor out of child processes.
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (device) {
        // A serial line without carrier would wait in open: open without waiting,
        // then write as usual.
        flags |= O_NONBLOCK;
    } else {
        // Only files are truncated or created; a device is opened as it is, and with ExistingOnly
        // a missing file fails with ENOENT.
        flags |= O_TRUNC;
        if (mode == FileMode::CreateOrTruncate) flags |= O_CREAT;
    }
    // 0666 is reduced by the process umask when a file is created.
    const int fd = ::open(local.constData(), flags, 0666);
    if (fd < 0) {
        *error = QStringLiteral("\"%1\" %2").arg(path, reason(errno));
        return false;
    }
    // Blocking is restored so the writes below wait for the device instead of failing with EAGAIN.
    if (device) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qsizetype done = 0;
    int err = 0;
    // Loops because write may take only part of the buffer: an interrupted write is retried, and a
    // write of 0 bytes is reported as EIO.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // A close error counts only when every byte was written, and an EINTR from close is not taken
    // as a failure.
    if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    if (err != 0) {
        *error = QStringLiteral("\"%1\": no se ha podido escribir, %2").arg(path, reason(err));
        return false;
    }
    return true;
}

}  // namespace

// Installed printers are tried before paths, so a printer named like a file wins. The match
// returns the print system's own spelling: "epson" with "EPSON" installed gives Printer "EPSON".
RawTarget rawTarget(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {};
    for (const QString& printer : installedPrinters())
        if (printer.compare(trimmed, Qt::CaseInsensitive) == 0) return {RawTarget::Kind::Printer, printer};
    const QString path = texto::localPath(value);
    // Any path starting with /dev/ is a device, whether or not it exists.
    if (path.startsWith(QLatin1String("/dev/"))) return {RawTarget::Kind::Device, path};
    return {RawTarget::Kind::File, path};
}

bool writeRaw(const QString& value, const QByteArray& bytes, const QString& title, QString* error, FileMode mode) {
    QString ignored;
    // `error` may be null, and the message then goes to a local string. Clearing it first leaves
    // an empty message on success.
    QString& why = error ? *error : ignored;
    why.clear();
    const RawTarget target = rawTarget(value);
    switch (target.kind) {
    case RawTarget::Kind::None: why = QStringLiteral("no hay ninguna impresora configurada"); return false;
    case RawTarget::Kind::Printer: return submitToCups(target.name, title, bytes, &why);
    case RawTarget::Kind::Device: return writePath(target.name, true, mode, bytes, &why);
    case RawTarget::Kind::File: return writePath(target.name, false, mode, bytes, &why);
    }
    // Reached only for a kind outside the enum.
    return false;
}

// Starts an empty fake with no refusal; the destructor removes it, so jobs() and refuseWith work
// only while this object lives.
FakeRawJobs::FakeRawJobs() { fake().emplace(); }

FakeRawJobs::~FakeRawJobs() { fake().reset(); }

const std::vector<FakeRawJobs::Job>& FakeRawJobs::jobs() const { return fake()->jobs; }

void FakeRawJobs::refuseWith(const QString& reason) { fake()->refusal = reason; }

}  // namespace plataforma::dispositivos
