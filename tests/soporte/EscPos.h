#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace soporte {

// An ESC/POS byte stream as readable tokens, one per element:
//   [INIT CP858]           ESC t 19 (other tables: [CODEPAGE n])
//   [NORMAL] [BOLD] [FONT B] [BOLD+DOUBLE] ...   ESC ! m, by its bits
//   [FEED n] [CUT] [LOGO n] [DRAWER p t1 t2]
//   |text|                 a line ended by CR LF (text read as code page 858)
//   |text|[SIN SALTO]      text not ended by CR LF: before a command or the end, or,
//                          when the paper's width in columns is given, a line that
//                          fills it (the printer goes on on the next line by itself;
//                          font B holds 1.34 times the width, double size half)
//   [LF]                   a line feed without its CR; other control bytes as [0x1d]
QStringList decodificarEscPos(const QByteArray& bytes, int ancho = 0);

// The text of a decoded line ("|text|" or "|text|[SIN SALTO]"), without its bars.
QString textoDeLinea(const QString& linea);
// Whether a decoded line in the normal font ends on paper of `ancho` columns: by its
// CR LF or, under 80 columns, by filling the paper, where the printer goes on on the
// next line by itself.
bool terminaEnElPapel(const QString& linea, int ancho);

// Whether two streams are equal; when not, the decoded tokens of both side by side
// from the first difference ("-" expected, "+" obtained), with the byte offset.
::testing::AssertionResult mismoFlujo(const QByteArray& esperado, const QByteArray& obtenido, int ancho = 0);

// A folder of the sources ("tests/venta/impresion/dorados").
QString carpetaFuentes(const QString& relativa);

// The golden file `nombre` of a folder of the sources compared with a stream.
// With MVLT_ACTUALIZAR_DORADOS=1 in the environment the file is written instead.
::testing::AssertionResult comoFicheroDorado(const QString& carpeta, const QString& nombre, const QByteArray& obtenido,
                                             int ancho = 0);

}  // namespace soporte
