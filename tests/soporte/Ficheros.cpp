/*
 * Small file helpers for tests: listing a folder with hashes, and reading or writing whole files.
 * The two readers differ in how they fail: one throws, the other returns empty. LimiteDeFichero
 * lowers the soft file-size limit for its lifetime and puts the old limit and SIGXFSZ handler
 * back.
 */
#include "Ficheros.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <csignal>
#include <stdexcept>

namespace soporte {

std::string contenidoCarpeta(const QString& carpeta) {
    QStringList lineas;
    // Hidden and system entries are included and . and .. are not; subfolders are listed by name
    // only, not entered.
    const auto entradas = QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entradas) {
        if (e.isDir()) {
            lineas << e.fileName() + QStringLiteral(" (carpeta)");
            continue;
        }
        const QByteArray bytes = leerFichero(e.filePath());
        lineas << QStringLiteral("%1 %2 bytes %3")
                      .arg(e.fileName())
                      .arg(bytes.size())
                      .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    }
    // Sorted after formatting, so the text does not depend on the order the folder is listed in.
    lineas.sort();
    return lineas.join(QLatin1Char('\n')).toStdString();
}

void escribirFichero(const QString& fichero, const QByteArray& bytes) {
    QFile f(fichero);
    // A short write throws as well as a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("no se puede escribir " + fichero.toStdString());
}

QByteArray leerFichero(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no se puede leer " + fichero.toStdString());
    return f.readAll();
}

QByteArray contenidoFichero(const QString& fichero) {
    QFile f(fichero);
    // Unlike leerFichero, this never throws.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SIGXFSZ is ignored before the limit is lowered, so a write past the limit returns an error
// instead of ending the process. Only the soft limit changes; the hard limit stays as it was.
LimiteDeFichero::LimiteDeFichero(rlim_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    rlimit limite = antes_;
    limite.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limite);
}

LimiteDeFichero::~LimiteDeFichero() {
    // The limit is restored before the old handler, so the signal stays ignored while the smaller
    // limit is still in force.
    setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
}

}  // namespace soporte
