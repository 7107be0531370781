#pragma once

// Header only: rooms and tables on the test's database, with the table pictures
// of cash desk 1, for the tests of the table control and of the programs' room
// maps (the terminal's map, the back office's designer).

#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Cmesas.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace salas_prueba {

inline const QColor kMadera(200, 150, 80);
inline const QColor kRojo(200, 30, 30);

// A table picture as the pictures are drawn: a white corner colour around the table.
inline QImage DibujoMesa(const QColor& color) {
    QImage i(90, 90, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.fillRect(10, 10, 70, 70, color);
    return i;
}

inline void Raton(QWidget* w, QEvent::Type tipo, Qt::MouseButton boton, const QPoint& punto) {
    const Qt::MouseButtons pulsados = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(boton);
    QMouseEvent e(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)), tipo == QEvent::MouseMove ? Qt::NoButton : boton,
                  pulsados, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Pulsar(QWidget* w, Qt::MouseButton boton = Qt::LeftButton, const QPoint& punto = QPoint(20, 20)) {
    Raton(w, QEvent::MouseButtonPress, boton, punto);
    Raton(w, QEvent::MouseButtonRelease, boton, punto);
}

inline TMesas* Buscar(const QList<TMesas*>& mesas, const QString& codigo) {
    for (TMesas* m : mesas)
        if (m->Codigo == codigo) return m;
    return nullptr;
}

// The colour of the picture's table inside a control.
inline QColor ColorMesa(TMesas* m) { return m->grab().toImage().pixelColor(15, 15); }

// On a data-module fixture: cash desk 1 keeps the pictures (the tables' ones found
// whatever their case, the rate glyph T3), establishment 1 names the five rates,
// room 1 "Salón" is 600 x 400 and room 2 "Terraza" 500 x 300.
template <class Base>
class SalasDePrueba : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        imagenes = this->dir.filePath(QStringLiteral("Imagenes"));
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/mesas")));
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/KVO")));
        for (const char* tipo : {"Mesa2", "Mesa4", "Mesa6", "Barra"}) {
            ASSERT_TRUE(DibujoMesa(kMadera).save(imagenes + QStringLiteral("/mesas/%1l.bmp").arg(QLatin1String(tipo)), "BMP"));
            ASSERT_TRUE(DibujoMesa(kRojo).save(imagenes + QStringLiteral("/mesas/%1O.BMP").arg(QLatin1String(tipo)), "BMP"));
        }
        QImage glifo(48, 48, QImage::Format_RGB32);
        glifo.fill(Qt::blue);
        ASSERT_TRUE(glifo.save(imagenes + QStringLiteral("/KVO/T3.bmp"), "BMP"));
        this->conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG) VALUES (1, 'Caja', :r)"),
                                 {{QStringLiteral("r"), imagenes}});
        this->conexion().execute(QStringLiteral(
            "INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOM_TARIFA1, NOM_TARIFA2, NOM_TARIFA3, "
            "NOM_TARIFA4, NOM_TARIFA5) VALUES (1, 'Bar', 'Salón', 'Terraza', 'Barra', 'Happy hour', 'Empleados')"));
        this->modulo->IdCaja = QStringLiteral("1");
        sala(1, QStringLiteral("Salón"), 400, 600);
        sala(2, QStringLiteral("Terraza"), 300, 500);
    }

    QVariant si() { return this->conexion().trueValue(); }

    void sala(int id, const QString& nombre, int largo, int ancho, const QImage& imagen = QImage()) {
        QByteArray bytes;
        if (!imagen.isNull()) {
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            imagen.save(&b, "PNG");
        }
        this->conexion().execute(QStringLiteral("INSERT INTO PV_SALAS (ID_SALA, Descripción, Tipo, Largo, Ancho, Imagen) "
                                                "VALUES (:id, :d, 'S', :l, :a, :i)"),
                                 {{QStringLiteral("id"), id},
                                  {QStringLiteral("d"), nombre},
                                  {QStringLiteral("l"), largo},
                                  {QStringLiteral("a"), ancho},
                                  {QStringLiteral("i"), bytes.isEmpty() ? QVariant() : QVariant(bytes)}});
    }

    int mesa(const QString& codigo, int sala, int estado, int tarifa, int x, int y,
             const QString& imagen = QStringLiteral("Mesa4"), bool activo = true) {
        this->conexion().execute(
            QStringLiteral("INSERT INTO PV_MESAS (CODIGO, NOMBRE, ESTADO, ACTIVO, Comensales, Id_Sala, IDTarifa, POSX, "
                           "POSY, Imagen) VALUES (:c, :n, :e, :a, 4, :s, :t, :x, :y, :i)"),
            {{QStringLiteral("c"), codigo},
             {QStringLiteral("n"), QStringLiteral("Mesa ") + codigo},
             {QStringLiteral("e"), estado},
             {QStringLiteral("a"), activo ? si() : QVariant(0)},
             {QStringLiteral("s"), sala},
             {QStringLiteral("t"), tarifa},
             {QStringLiteral("x"), x},
             {QStringLiteral("y"), y},
             {QStringLiteral("i"), imagen}});
        return static_cast<int>(this->conexion().lastInsertId());
    }

    // A column of a table's row; invalid when the row is not there.
    QVariant columna(int id, const QString& nombre) {
        return this->conexion().scalar(
            QStringLiteral("SELECT ") + nombre + QStringLiteral(" FROM PV_MESAS WHERE ID_MESA = :id"),
            {{QStringLiteral("id"), id}});
    }
    int filasMesas() { return this->conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_MESAS")).toInt(); }

    QString imagenes;
};

}  // namespace salas_prueba
