#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include <sys/resource.h>

namespace soporte {

// What a folder holds, to compare before and after: one line per entry, sorted,
// with its size and a hash of its bytes ("(carpeta)" for a folder).
std::string contenidoCarpeta(const QString& carpeta);

// Writes a file with these bytes (its folder must exist).
void escribirFichero(const QString& fichero, const QByteArray& bytes);

QByteArray leerFichero(const QString& fichero);

// The bytes of a file; empty when it is not there or cannot be read.
QByteArray contenidoFichero(const QString& fichero);

// While it lives, no file of the process may grow past `bytes`: a write beyond
// fails as on a full disk (EFBIG; the signal that would end the process is
// ignored).
class LimiteDeFichero {
public:
    explicit LimiteDeFichero(rlim_t bytes);
    ~LimiteDeFichero();
    LimiteDeFichero(const LimiteDeFichero&) = delete;
    LimiteDeFichero& operator=(const LimiteDeFichero&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int);
};

}  // namespace soporte
