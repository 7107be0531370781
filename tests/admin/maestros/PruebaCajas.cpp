// The cash desks window: the rules it checks, a new desk's numbering as the
// terminal reads it, the two printer modes and the installed printers, the
// peripherals tab, the picture folder and the warehouse.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formcajas.h"
#include "admin/maestros/ReglasCajas.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "venta/cobros/CobroCreditos.h"
#include "venta/nucleo/AvisoNumeracion.h"
#include "venta/nucleo/DispositivosCaja.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Shown;
using DBEditEn = plataforma::ui::DBEdit* TfrmCajas::*;

TEST(ReglasCajas, TarifaYNumeracion) {
    using C = ReparoCaja::Campo;
    const std::optional<std::int64_t> nada;
    const struct {
        const char* caso;
        ValoresCaja v;
        std::optional<C> campo;
    } casos[] = {
        {"la de una caja nueva", {1, kNumDesdeNueva, kNumHastaNueva, kNumSiguienteNueva}, std::nullopt},
        {"tarifa 5, agotada", {5, 10, 20, 20}, std::nullopt},
        {"un solo número", {3, 7, 7, 7}, std::nullopt},
        {"sin tarifa", {nada, 1, 9, 1}, C::Tarifa},
        {"tarifa 0", {0, 1, 9, 1}, C::Tarifa},
        {"tarifa 6", {6, 1, 9, 1}, C::Tarifa},
        {"sin desde", {1, nada, 9, 1}, C::NumDesde},
        {"sin hasta", {1, 1, nada, 1}, C::NumHasta},
        {"sin siguiente", {1, 1, 9, nada}, C::NumSiguiente},
        {"la de una caja sin numerar", {1, 0, 0, 0}, C::NumDesde},
        {"hasta menor que desde", {1, 10, 9, 10}, C::NumHasta},
        {"siguiente antes del rango", {1, 10, 20, 9}, C::NumSiguiente},
        {"siguiente pasado el rango", {1, 10, 20, 21}, C::NumSiguiente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<ReparoCaja> r = ComprobarCaja(c.v);
        ASSERT_EQ(r.has_value(), c.campo.has_value());
        if (!r) continue;
        EXPECT_EQ(r->campo, *c.campo);
        EXPECT_FALSE(r->mensaje.isEmpty());
    }
}

// Every port offered is a port the terminal opens: "COM n" is its port n.
TEST(ReglasCajas, LosPuertosOfrecidosSonLosDelTerminal) {
    const QStringList puertos = PuertosCaja();
    ASSERT_EQ(puertos.size(), 8);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(puertos[n - 1], QStringLiteral("COM %1").arg(n));
        EXPECT_EQ(PuertoDeTexto(puertos[n - 1]), n);
    }
}

// Desk 1 "Barra": graphic ticket printer "HP Oficina", text invoices to
// /dev/usb/lp0, a display on "COM 2"; desk 2 "Terraza": text mode, no devices;
// desk 3 "Vieja": a printer no longer installed, numbering 0, 0, 0. Two
// printers installed: "Tickets barra" and "HP Oficina".
class PruebaCajas : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        insertarAcceso(QStringLiteral("Encargado"), QStringLiteral("frmCajas"), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Almacén central'), (2, 'Bodega')"));
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE, MODO, "
                           "NOMBRE_IMPRESORA, MODOF, NOMBRE_IMPRESORAF, ID_ALMACEN, VISOR, PUERTO_VISOR, "
                           "PROTOCOLO_VISOR, BASCULA) VALUES (1, 'Barra', 1, 1, 999999, 57, 1, 'HP Oficina', 0, "
                           "'/dev/usb/lp0', 1, :si, 'COM 2', 'EPSON', 0)"),
            {{QStringLiteral("si"), conexion().trueValue()}});
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE, MODO, "
                           "NOMBRE_IMPRESORA, VISOR, BASCULA) VALUES (2, 'Terraza', 2, 500001, 999999, 500001, 0, "
                           "'/dev/usb/lp1', 0, 0)"));
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE, MODO, "
                           "NOMBRE_IMPRESORA) VALUES (3, 'Vieja', 1, 0, 0, 0, 1, 'Impresora vieja')"));
        impresoras = std::make_unique<plataforma::dispositivos::FakePrinters>(
            QStringList{QStringLiteral("Tickets barra"), QStringLiteral("HP Oficina")});
        mdi.entrar(QStringLiteral("Jefa"));
    }

    void TearDown() override {
        delete frmCajas;
        impresoras.reset();
        ModuloAdmin::TearDown();
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }

    TfrmCajas& abrir(int caja) {
        AbrirEnMDI(frmCajas, mdi.area);
        QApplication::processEvents();
        EXPECT_TRUE(frmCajas->tblPrincipal.locate(QStringLiteral("ID_CAJA"), {caja}));
        return *frmCajas;
    }

    QVariant deCaja(int caja, const char* columna) {
        return conexion().scalar(QStringLiteral("SELECT %1 FROM PV_CAJAS WHERE ID_CAJA = :c").arg(QLatin1String(columna)),
                                 {{QStringLiteral("c"), caja}});
    }

    // Shown on its page (the page itself may be behind another).
    static bool seVe(QWidget* w) { return !w->isHidden(); }

    admin_prueba::PrincipalDePrueba mdi;
    std::unique_ptr<plataforma::dispositivos::FakePrinters> impresoras;
};

// A new desk proposes the numbering 1 to 999999 with 1 next, which the terminal
// takes without a warning and from which it can number a merged invoice.
TEST_P(PruebaCajas, UnaCajaNuevaNumeraSusTickets) {
    TfrmCajas& v = abrir(1);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cajas"));
    v.Nuevo->trigger();
    EXPECT_EQ(v.DBEdtNumDesde->text(), QStringLiteral("1"));
    EXPECT_EQ(v.DBEdtNumHasta->text(), QStringLiteral("999999"));
    EXPECT_EQ(v.DBEdtNumSiguiente->text(), QStringLiteral("1"));
    EXPECT_EQ(v.DBEdtTarifa->text(), QStringLiteral("1"));
    EXPECT_TRUE(v.Ticket.Texto->isChecked());
    for (auto* e : {v.DBEdtNumDesde, v.DBEdtNumHasta, v.DBEdtNumSiguiente}) {
        EXPECT_TRUE(seVe(e));
        EXPECT_FALSE(e->isReadOnly());
    }
    v.DBEdtNombre->writeText(QStringLiteral("Comedor"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    const int id = v.tblPrincipal.fieldByName(QStringLiteral("ID_CAJA"))->asInteger();
    EXPECT_GT(id, 3);
    EXPECT_EQ(deCaja(id, "NOMBRE").toString(), QStringLiteral("Comedor"));
    for (const auto& [columna, valor] : {std::pair{"NUM_DESDE", 1}, std::pair{"NUM_HASTA", 999999},
                                         std::pair{"NUM_SIGUIENTE", 1}, std::pair{"TARIFA", 1}, std::pair{"MODO", 0},
                                         std::pair{"MODOF", 0}})
        EXPECT_EQ(deCaja(id, columna).toInt(), valor) << columna;
    EXPECT_EQ(avisoNumeracion(deCaja(id, "NUM_HASTA").toLongLong(), deCaja(id, "NUM_SIGUIENTE").toLongLong()),
              AvisoNumeracion::Ninguno);
    EXPECT_TRUE(cobros::QuedaNumeroFactura(conexion(), id));
    EXPECT_FALSE(cobros::QuedaNumeroFactura(conexion(), 3));  // what a desk numbered 0, 0, 0 would give
}

// What is typed into a desk and refused: told, the desk stays in edit and nothing
// is stored; fixed, it is stored.
TEST_P(PruebaCajas, TarifaYNumeracionRechazadas) {
    const struct {
        const char* caso;
        int caja;
        DBEditEn edit;
        const char* tecleado;
        const char* mensaje;  // nullptr: stored
    } casos[] = {
        {"tarifa 0", 1, &TfrmCajas::DBEdtTarifa, "0", "La tarifa por defecto de la caja tiene que ser"},
        {"tarifa 6", 1, &TfrmCajas::DBEdtTarifa, "6", "La tarifa por defecto de la caja tiene que ser"},
        {"sin tarifa", 1, &TfrmCajas::DBEdtTarifa, "", "La tarifa por defecto de la caja tiene que ser"},
        {"tarifa 5", 1, &TfrmCajas::DBEdtTarifa, "5", nullptr},
        {"siguiente pasado el último", 1, &TfrmCajas::DBEdtNumSiguiente, "1000000", "«Nº Siguiente:» (1000000)"},
        {"hasta antes del siguiente", 1, &TfrmCajas::DBEdtNumHasta, "56", "«Nº Siguiente:» (57)"},
        {"hasta antes del desde", 2, &TfrmCajas::DBEdtNumHasta, "500000", "«Nº Hasta:» (500000)"},
        {"sin siguiente", 2, &TfrmCajas::DBEdtNumSiguiente, "", "Escriba los tres números"},
        {"hasta al siguiente", 1, &TfrmCajas::DBEdtNumHasta, "57", nullptr},
        // A desk left unnumbered is told so at its next change.
        {"una caja sin numerar", 3, &TfrmCajas::DBEdtNombre, "Vieja 2", "«Nº Desde:» tiene que ser 1 o más."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TfrmCajas& v = abrir(c.caja);
        const QString fila = QStringLiteral("SELECT NOMBRE, TARIFA, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE FROM PV_CAJAS "
                                            "WHERE ID_CAJA = %1")
                                 .arg(c.caja);
        const auto antes = conexion().select(fila);
        v.Editar->trigger();
        (v.*c.edit)->writeText(QString::fromUtf8(c.tecleado));
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        if (c.mensaje) {
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_TRUE(ui.shown().back().text.startsWith(QString::fromUtf8(c.mensaje))) << ui.shown().back().text.toStdString();
            const auto despues = conexion().select(fila);
            for (int col = 0; col < 5; ++col) EXPECT_EQ(despues->value(0, col), antes->value(0, col)) << col;
            v.Cancelar->trigger();
        } else {
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(ui.shown().size(), vistos);
            EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString(),
                      conexion().select(fila)->value(0, 0).toString());
        }
        delete frmCajas;
    }
}

TEST_P(PruebaCajas, ModosDeLaImpresora) {
    TfrmCajas& v = abrir(1);
    const TfrmCajas::PestanaImpresora& t = v.Ticket;
    // Graphic: the installed printers, the desk's chosen; the invoices' tab in text mode.
    EXPECT_TRUE(t.Grafico->isChecked());
    EXPECT_FALSE(t.Texto->isChecked());
    EXPECT_TRUE(seVe(t.Impresoras));
    EXPECT_FALSE(seVe(t.Puerto));
    EXPECT_EQ(t.Impresoras->count(), 2);
    EXPECT_EQ(t.Impresoras->currentText(), QStringLiteral("HP Oficina"));
    EXPECT_TRUE(seVe(v.Facturas.Puerto));
    EXPECT_FALSE(seVe(v.Facturas.Impresoras));
    EXPECT_EQ(v.Facturas.Puerto->text(), QStringLiteral("/dev/usb/lp0"));
    // While browsing the list writes nothing.
    Q_EMIT t.Impresoras->activated(0);
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(t.Impresoras->currentText(), QStringLiteral("HP Oficina"));

    // A printer chosen in the list is stored with its exact name.
    v.Editar->trigger();
    t.Impresoras->setCurrentIndex(0);
    Q_EMIT t.Impresoras->activated(0);
    v.Aceptar->trigger();
    EXPECT_EQ(deCaja(1, "NOMBRE_IMPRESORA").toString(), QStringLiteral("Tickets barra"));

    // Unticking "Modo Gráfico" ticks "Modo Texto", stores 0 and shows the port
    // edit, where what is typed is stored as typed.
    v.Editar->trigger();
    t.Grafico->click();
    EXPECT_TRUE(t.Texto->isChecked());
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("MODO"))->asInteger(), 0);
    EXPECT_TRUE(seVe(t.Puerto));
    EXPECT_FALSE(seVe(t.Impresoras));
    const QString ruta = QStringLiteral("/tmp/tique $(touch x); `y` | z.txt");
    t.Puerto->writeText(ruta);
    v.Aceptar->trigger();
    EXPECT_EQ(deCaja(1, "MODO").toInt(), 0);
    EXPECT_EQ(deCaja(1, "NOMBRE_IMPRESORA").toString(), ruta);

    // Ticking "Modo Texto" of the invoices again changes nothing; ticking "Modo
    // Gráfico" stores 1 and shows the list, with nothing chosen for a path.
    v.Editar->trigger();
    v.Facturas.Grafico->click();
    EXPECT_FALSE(v.Facturas.Texto->isChecked());
    EXPECT_TRUE(seVe(v.Facturas.Impresoras));
    EXPECT_EQ(v.Facturas.Impresoras->currentIndex(), -1);
    v.Aceptar->trigger();
    EXPECT_EQ(deCaja(1, "MODOF").toInt(), 1);

    // A desk whose printer is not installed here: nothing chosen, the list says
    // what the desk holds.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_CAJA"), {3}));
    EXPECT_TRUE(seVe(t.Impresoras));
    EXPECT_EQ(t.Impresoras->currentIndex(), -1);
    EXPECT_TRUE(t.Impresoras->placeholderText().startsWith(QStringLiteral("Impresora vieja"))) << t.Impresoras->placeholderText().toStdString();

    // A desk with no mode ticks neither box: the printer controls stay as they were.
    sql(QStringLiteral("UPDATE PV_CAJAS SET MODO = NULL WHERE ID_CAJA = 2"));
    v.Refrescar->trigger();
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_CAJA"), {2}));
    EXPECT_FALSE(t.Grafico->isChecked());
    EXPECT_FALSE(t.Texto->isChecked());
    EXPECT_TRUE(seVe(t.Impresoras));
}

TEST_P(PruebaCajas, PestanaDeOtrosPerifericos) {
    TfrmCajas& v = abrir(2);
    const int pestana = v.pcCaja->indexOf(v.tsPerifericos);
    EXPECT_EQ(v.pcCaja->tabText(pestana), QStringLiteral("Otros Perifericos"));
    EXPECT_FALSE(v.pcCaja->isTabVisible(pestana));
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_CAJA"), {1}));  // a display
    EXPECT_TRUE(v.pcCaja->isTabVisible(pestana));
    EXPECT_EQ(v.DBCBPuertoVisor->currentText(), QStringLiteral("COM 2"));
    EXPECT_EQ(v.DBCBProtocoloVisor->currentText(), QStringLiteral("EPSON"));

    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_CAJA"), {2}));
    EXPECT_FALSE(v.pcCaja->isTabVisible(pestana));
    v.Editar->trigger();
    v.DBCBVisor->click();
    EXPECT_TRUE(v.pcCaja->isTabVisible(pestana));
    // Only the display's fields are open.
    EXPECT_FALSE(v.DBCBPuertoVisor->isReadOnly());
    EXPECT_FALSE(v.DBEdtTextoVisor->isReadOnly());
    EXPECT_TRUE(v.DBCBPuertoBascula->isReadOnly());
    EXPECT_TRUE(v.DBCBProtocoloBascula->isReadOnly());
    QStringList ofrecidos;
    for (int i = 0; i < v.DBCBPuertoVisor->count(); ++i) ofrecidos << v.DBCBPuertoVisor->itemText(i);
    EXPECT_EQ(ofrecidos, PuertosCaja());
    Q_EMIT v.DBCBPuertoVisor->activated(2);
    Q_EMIT v.DBCBProtocoloVisor->activated(0);
    v.DBEdtTextoVisor->writeText(QStringLiteral("Bienvenidos"));
    v.DBCBBascula->click();
    EXPECT_FALSE(v.DBCBPuertoBascula->isReadOnly());
    v.DBCBBascula->click();  // unticked again: closed again, the tab stays for the display
    EXPECT_TRUE(v.DBCBPuertoBascula->isReadOnly());
    EXPECT_TRUE(v.pcCaja->isTabVisible(pestana));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_NE(deCaja(2, "VISOR").toInt(), 0);
    EXPECT_EQ(deCaja(2, "BASCULA").toInt(), 0);
    EXPECT_EQ(deCaja(2, "PUERTO_VISOR").toString(), QStringLiteral("COM 3"));
    EXPECT_EQ(deCaja(2, "PROTOCOLO_VISOR").toString(), QStringLiteral("AEDEX"));
    EXPECT_EQ(deCaja(2, "TEXTO_VISOR").toString(), QStringLiteral("Bienvenidos"));
    // While browsing every field of the tab is read-only.
    EXPECT_TRUE(v.DBCBPuertoVisor->isReadOnly());
}

TEST_P(PruebaCajas, CarpetaDeImagenesDelDialogo) {
    const QString carpeta = dir.filePath(QStringLiteral("Imagenes"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    sql(QStringLiteral("UPDATE PV_CAJAS SET RUTA_IMG = :ruta WHERE ID_CAJA = 1"),
        {{QStringLiteral("ruta"), QStringLiteral(".\\Imagenes\\")}});
    TfrmCajas& v = abrir(1);
    EXPECT_FALSE(v.btnDirImg->isEnabled());  // browsing
    v.Editar->trigger();
    ASSERT_TRUE(v.btnDirImg->isEnabled());
    const auto carpetas = [this] {
        std::vector<Shown> s;
        for (const Shown& x : ui.shown())
            if (x.kind == Shown::Kind::Folder) s.push_back(x);
        return s;
    };

    ui.answerPath(std::nullopt);  // cancelled: nothing changes
    v.btnDirImg->click();
    ASSERT_EQ(carpetas().size(), 1u);
    EXPECT_EQ(carpetas().back().text, QStringLiteral("./Imagenes/"));  // starts at the folder typed, as a local path
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("RUTA_IMG"))->asString(), QStringLiteral(".\\Imagenes\\"));

    const QString larga = QLatin1Char('/') + QString(80, QLatin1Char('a'));
    ui.answerPath(larga);  // longer than the column: told, nothing changes
    v.btnDirImg->click();
    EXPECT_TRUE(ui.shown().back().text.contains(QStringLiteral("admite 75"))) << ui.shown().back().text.toStdString();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("RUTA_IMG"))->asString(), QStringLiteral(".\\Imagenes\\"));

    ui.answerPath(carpeta);
    v.btnDirImg->click();
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(deCaja(1, "RUTA_IMG").toString(), carpeta);
    // The terminal finds its pictures there.
    EXPECT_EQ(QDir(plataforma::texto::localPath(modulo->RutaImagenes(QStringLiteral("1")))).canonicalPath(),
              QDir(carpeta).canonicalPath());
}

TEST_P(PruebaCajas, AlmacenDeLaLista) {
    TfrmCajas& v = abrir(1);
    EXPECT_EQ(v.DBEdtNombreAlmacen->text(), QStringLiteral("Almacén central"));
    EXPECT_FALSE(v.btnAlmacen->isEnabled());
    v.Editar->trigger();
    ui.onModal<TfrmBusquedaAlmacenes>([](TfrmBusquedaAlmacenes& b) {
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("ID_ALMACEN"), {2}));
        b.ALAceptarExecute();
        return int(QDialog::Accepted);
    });
    v.btnAlmacen->click();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("ID_ALMACEN"))->asInteger(), 2);
    EXPECT_EQ(v.DBEdtNombreAlmacen->text(), QStringLiteral("Bodega"));
    // A warehouse added meanwhile is found when its number is typed at the next edit.
    v.Aceptar->trigger();
    sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (3, 'Cámara')"));
    v.Editar->trigger();
    v.DBEdtIdAlmacen->writeText(QStringLiteral("3"));
    EXPECT_EQ(v.DBEdtNombreAlmacen->text(), QStringLiteral("Cámara"));
    // A number that names no warehouse shows no name and is not stored: the closing
    // would take the desk's stock from nowhere.
    v.DBEdtIdAlmacen->writeText(QStringLiteral("9"));
    EXPECT_TRUE(v.DBEdtNombreAlmacen->text().isEmpty());
    const size_t desde = ui.shown().size();
    v.Aceptar->trigger();
    ASSERT_EQ(ui.shown().size(), desde + 1);
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("No existe el almacén 9: elija uno de la lista."));
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_EQ(deCaja(1, "ID_ALMACEN").toInt(), 2);
    v.DBEdtIdAlmacen->writeText(QStringLiteral("3"));
    v.Aceptar->trigger();
    EXPECT_EQ(deCaja(1, "ID_ALMACEN").toInt(), 3);
}

MVLT_EN_AMBOS_MOTORES(PruebaCajas);

}  // namespace
