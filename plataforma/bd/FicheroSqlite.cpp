/*
 * Vets the desktop database file through the file system alone, so that a file that is not one of
 * ours is refused before SQLite can write into it or beside it. check looks at existence, kind,
 * size, the first 16 bytes, whole pages and a leftover rollback journal, in that order.
 * checkWritable asks the system for write rights on the file and on its folder. createEmpty makes
 * a new file only when none exists, and firstRead and immutableUri choose how a file is first
 * opened from what lies beside it. Every refusal throws DatabaseError with a message for the user
 * and a details text naming the file and, where known, its size or the system's reason.
 */
#include "plataforma/bd/FicheroSqlite.h"

#include "plataforma/bd/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plataforma::bd::fichero {

namespace {

// The 16 bytes that open an unencrypted SQLite file, counted with the closing NUL byte; the
// explicit length keeps that NUL, which the plain C-string constructor would drop.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

QString withSuffix(const QString& file, const char* suffix) { return file + QLatin1String(suffix); }

// Never returns, which lets createEmpty end after it without a return statement.
[[noreturn]] void refuse(ErrorKind kind, const QString& message, const QString& details) {
    throw DatabaseError(kind, message, details);
}

// Closing sentences appended to messages: the first says the file was left as it was, the second
// asks for the last backup when the file itself looks damaged.
const QString kUntouched = QStringLiteral(" No se ha modificado.");
const QString kBackup = QStringLiteral(" Recupere la última copia de seguridad del fichero y vuelva a abrir el programa.");

}  // namespace

void check(const QString& file, bool keyed) {
    const QFileInfo info(file);
    if (!info.exists()) refuse(ErrorKind::NotFound, QStringLiteral("No existe el fichero de base de datos %1.").arg(file), file);
    if (!info.isFile())
        refuse(ErrorKind::NotFound, QStringLiteral("%1 no es un fichero de base de datos, sino una carpeta u otra cosa.").arg(file),
               file);
    const qint64 size = info.size();
    // Shared by every refusal from here on, e.g. "/datos/caja.db: 8192 bytes".
    const QString details = QStringLiteral("%1: %2 bytes").arg(file).arg(size);
    // Tested before the header: an empty file reads no header, so when keyed it would pass as
    // encrypted, and 0 is also a whole number of pages.
    if (size == 0)
        refuse(ErrorKind::Damaged,
               QStringLiteral("El fichero de base de datos %1 está vacío (0 bytes): está dañado o no es una base de "
                              "datos.")
                       .arg(file) +
                   kUntouched + kBackup,
               details);

    QFile f(file);
    // Opening for reading is where read rights are first tested; the system's reason goes into the
    // details.
    if (!f.open(QIODevice::ReadOnly))
        refuse(ErrorKind::NoPermission,
               QStringLiteral("El usuario del sistema que ejecuta el programa no puede leer el fichero de base de datos "
                              "%1. Los programas que comparten el fichero deben ejecutarse con el mismo usuario del "
                              "sistema.")
                   .arg(file),
               details + QStringLiteral("\n") + f.errorString());
    // A file shorter than 16 bytes reads fewer bytes and so never counts as plain.
    const bool plain = f.read(kPlainHeader.size()) == kPlainHeader;
    // A keyed file must not start with the plain header, and an unkeyed one must.
    if (keyed && plain)
        refuse(ErrorKind::Foreign,
               QStringLiteral("El fichero %1 es una base de datos sin cifrar de otro programa, no la de este programa.")
                       .arg(file) +
                   kUntouched + QStringLiteral(" Compruebe en la configuración la carpeta de la base de datos."),
               details + QStringLiteral("\nSQLite format 3"));
    if (!keyed && !plain)
        refuse(ErrorKind::Damaged,
               QStringLiteral("El fichero %1 está dañado o no es una base de datos.").arg(file) + kUntouched + kBackup,
               details);
    // Checked after the header, for encrypted files too: 8192 bytes passes, 8000 bytes is refused.
    if (size % kPageSize != 0)
        refuse(ErrorKind::Damaged,
               QStringLiteral("El fichero de base de datos %1 está cortado o dañado: mide %2 bytes, que no son páginas "
                              "enteras de %3 bytes.")
                       .arg(file)
                       .arg(size)
                       .arg(kPageSize) +
                   kUntouched + kBackup,
               details);

    // Our files always run with a write-ahead log: a rollback journal beside one
    // means another program wrote it, and SQLite would play the journal back into it.
    const QFileInfo journal(withSuffix(file, "-journal"));
    // Only a journal with content is refused; an empty journal, or none at all, lets the check
    // pass.
    if (journal.exists() && journal.size() > 0)
        refuse(ErrorKind::Foreign,
               QStringLiteral("Junto al fichero de base de datos %1 hay un diario de transacciones pendiente (%2), que "
                              "este programa no deja nunca: otro programa ha escrito en el fichero.")
                       .arg(file, journal.fileName()) +
                   kUntouched + QStringLiteral(" Avise al servicio técnico con los detalles de este mensaje."),
               details + QStringLiteral("\n%1: %2 bytes").arg(journal.filePath()).arg(journal.size()));
}

void checkWritable(const QString& file) {
    // By the effective user, who opens the file, not the real one.
    const auto closed = [](const QString& path, int mode) {
        // Non-zero from faccessat means the access is refused or could not be tested; errno then
        // holds the reason, read at once by the caller below.
        return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) != 0;
    };
    const QString sameUser = QStringLiteral(" Los programas que comparten el fichero deben ejecutarse con el mismo "
                                            "usuario del sistema, que debe poder escribir en él y en su carpeta.");
    if (closed(file, W_OK)) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        refuse(ErrorKind::NoPermission,
               QStringLiteral("El usuario del sistema que ejecuta el programa no puede escribir en el fichero de base "
                              "de datos %1.")
                       .arg(file) +
                   sameUser + kUntouched,
               file + QStringLiteral("\n") + why);
    }
    // absolutePath gives the folder even when the file was named by a relative path.
    const QString folder = QFileInfo(file).absolutePath();
    // Making the -wal and -shm files needs both writing in the folder and entering it.
    if (closed(folder, W_OK | X_OK)) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        refuse(ErrorKind::NoPermission,
               QStringLiteral("El usuario del sistema que ejecuta el programa no puede crear ficheros en la carpeta %1, "
                              "donde la base de datos %2 guarda a su lado su registro de cambios (%3-wal y %3-shm).")
                       .arg(folder, file, QFileInfo(file).fileName()) +
                   sameUser + kUntouched,
               folder + QStringLiteral("\n") + why);
    }
}

bool createEmpty(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    // O_EXCL makes the test for an existing file and the creation a single step: when two programs
    // race, only one of them gets true.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // An existing file is reported by false, not as an error; any other failure, such as a missing
    // folder or missing rights, throws.
    if (errno == EEXIST) return false;
    const QString why = QString::fromLocal8Bit(strerror(errno));
    refuse(ErrorKind::Io, QStringLiteral("No se puede crear el fichero de base de datos %1: %2.").arg(file, why),
           file + QStringLiteral("\n") + why);
}

FirstRead firstRead(const QString& file) {
    const bool wal = QFileInfo::exists(withSuffix(file, "-wal"));
    const bool shm = QFileInfo::exists(withSuffix(file, "-shm"));
    // A log and its index together: another desk may be writing, so read without copying the log.
    // Exactly one of them: a remnant, so read the file alone.
    if (wal && shm) return FirstRead::ReadOnly;
    if (wal || shm) return FirstRead::Immutable;
    return FirstRead::Direct;
}

QByteArray immutableUri(const QString& file) {
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + QByteArrayLiteral("?immutable=1");
}

}  // namespace plataforma::bd::fichero
