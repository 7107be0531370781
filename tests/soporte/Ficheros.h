#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace soporte {

// The bytes of a file; empty when it cannot be read.
inline QByteArray contenidoFichero(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribirFichero(const QString& fichero, const QByteArray& bytes) {
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << fichero.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace soporte
