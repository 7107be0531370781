#pragma once

// Header only: the main screen of the sales terminal over a database of each
// engine, started on a cash desk of the settings file, with its dialogs answered
// through the modal seam.

#include "soporte/ModuloPrueba.h"

#include "bd/demo/Demo.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formelegircamarero.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/principal/Kvoresmain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

// Shows a new main screen on the settings file and runs its first activation.
inline void arrancarPantalla(std::unique_ptr<TfrmKVOMain>& pantalla, const QString& ficheroAjustes) {
    pantalla = std::make_unique<TfrmKVOMain>(nullptr, ficheroAjustes);
    frmKVOMain = pantalla.get();
    pantalla->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    QApplication::processEvents();  // the coalesced enabling
}

class PantallaVenta : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        DatosKVO = TDatosKVO();
        DatosTicket = TDatosTicket();
        soporte::PruebaModulo::SetUp();
    }

    void TearDown() override {
        frmKVOMain = nullptr;
        pantalla.reset();
        soporte::PruebaModulo::TearDown();
    }

    // The workstation's establishment and cash desk in the settings file.
    void puesto(const QString& establecimiento, const QString& caja) {
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("Establecimiento"), establecimiento);
        k.writeString(QStringLiteral("Caja"), caja);
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QString si() const { return BD->BooleanoSQL(true); }

    // The rows of a statement, columns joined by ":" and rows by " | ", numbers
    // with a decimal point.
    QString filas(const QString& consulta) { return soporte::filasComoTexto(conexion(), consulta); }

    // Taps the tile of the record whose field holds the value.
    void tocar(plataforma::ui::TileGrid* grid, plataforma::bd::Dataset& datos, const QString& campo, const QString& valor) {
        ASSERT_TRUE(datos.locate(campo, {valor})) << qPrintable(valor);
        const QRect tile = grid->tileRect(datos.recNo());
        ASSERT_FALSE(tile.isEmpty()) << qPrintable(valor);
        QTest::mouseClick(grid, Qt::LeftButton, {}, tile.center());
    }

    // Presses keypad keys by their captions.
    void teclear(const QString& teclas) {
        for (const QChar c : teclas) {
            QPushButton* b = nullptr;
            for (BotonTactil* k : pantalla->findChildren<BotonTactil*>())
                if (k->text() == QString(c)) b = k;
            ASSERT_NE(b, nullptr) << "key " << QString(c).toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }

    // The demo restaurant on desk 1 of establishment 1; the waiter picker taps
    // `camarero` (empty: CANCELAR) and counts how often it is shown.
    void demo() {
        bd::crearDemo(conexion(), dir.filePath(QStringLiteral("Imagenes")), dir.filePath(QStringLiteral("Impresoras")),
                      QDate(2024, 3, 15));
        puesto(QStringLiteral("1"), QStringLiteral("1"));
        ui.onModal<TfrmElegirCamarero>([this](TfrmElegirCamarero& d) {
            ++selectores;
            if (alElegir) alElegir();
            if (camarero.isEmpty()) {
                d.LMDButton3->click();
            } else {
                EXPECT_TRUE(d.tblUsuarios.locate(QStringLiteral("USUARIO"), {camarero}));
                d.DBImagenClick(d.tblUsuarios.recNo());
            }
            return d.result();
        });
    }
    // The batch opening screen accepts what it proposes.
    void abrirCajaAcepta() {
        ui.onModal<TfrmAbrirCaja>([](TfrmAbrirCaja& d) {
            d.btnAceptarClick();
            return d.result();
        });
    }
    // Shows the screen and runs its first activation.
    void arrancar() { arrancarPantalla(pantalla, reg()); }

    // The demo with its batch opened, the screen started at the smallest size it
    // runs on (1024x768, whatever screen the test has) and a new sale begun.
    void ventaNuevaEnPantallaPequena() {
        demo();
        abrirCajaAcepta();
        ASSERT_NO_FATAL_FAILURE(arrancar());
        pantalla->setWindowState(Qt::WindowNoState);
        pantalla->resize(1024, 768);
        QApplication::processEvents();
        ASSERT_EQ(pantalla->size(), QSize(1024, 768));
        QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
        ASSERT_NE(DatosTicket.IdFacturaNum, 0);
    }

    // The demo with its batch opened by Javi, the screen started; every ticket
    // opens a minute after the one before. `antes` changes the demo before the
    // screen reads it.
    void empezar(const std::function<void()>& antes = {}) {
        demo();
        if (antes) antes();
        abrirCajaAcepta();
        ASSERT_NO_FATAL_FAILURE(arrancar());
        pantalla->MotorTicket.Ahora = [n = 0]() mutable {
            return QDateTime(QDate(2024, 3, 15), QTime(21, 30)).addSecs(60 * n++);
        };
    }

    // "Nuevo", then the articles of a family by their tiles; the new ticket's id.
    int nuevo(const QString& familia, const QStringList& articulos) {
        QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
        const int id = DatosTicket.IdFacturaNum;
        EXPECT_NE(id, 0);
        tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), familia);
        for (const QString& a : articulos)
            tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), a);
        return id;
    }

    // Presses a button once the coalesced enabling has run; it must be enabled.
    void pulsar(QPushButton* b) {
        QApplication::processEvents();
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    QString estado(int id) {
        return filas(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(id));
    }
    QString numero(int id) {
        return conexion()
            .scalar(QStringLiteral("SELECT NUMERO FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(id))
            .toString();
    }

    // The message boxes shown, as "title|text".
    QStringList mensajes() const {
        QStringList m;
        for (const plataforma::ui::Shown& s : ui.shown())
            if (s.kind == plataforma::ui::Shown::Kind::Message) m << s.title + QLatin1Char('|') + s.text;
        return m;
    }

    std::unique_ptr<TfrmKVOMain> pantalla;
    QString camarero = QStringLiteral("Javi");
    int selectores = 0;
    std::function<void()> alElegir;
};

