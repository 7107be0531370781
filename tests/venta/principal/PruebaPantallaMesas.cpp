// The main screen on the demo restaurant: "Mesa" seats the ticket on screen at a
// free table of the room map, "Ticket Mesa" brings back the ticket of an occupied
// one, and the rate button changes the desk's rate.
#include "BasePantalla.h"

#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formelegirtarifa.h"
#include "shared/tactil/Formseleccionarmesa.h"

#include <QFile>
#include <QLabel>

namespace {

using plataforma::bd::Connection;

class MesasPantalla : public PantallaVenta {
protected:
    // The room map taps the table of that code (empty: closes the map), after
    // running `antes` with the map shown; it notes its room, mode and the tables
    // it showed occupied.
    void elegirMesa(const QString& codigo, std::function<void()> antes = {}) {
        ui.onModal<TfrmSeleccionarMesa>([this, codigo, antes](TfrmSeleccionarMesa& d) {
            ++mapas;
            sala = d.Sala;
            modo = d.Modo;
            vistasOcupadas.clear();
            for (TMesas* t : d.Mesas())
                if (t->Estado == MesaOcupada) vistasOcupadas << t->Codigo;
            vistasOcupadas.sort();
            d.show();
            if (antes) antes();
            if (codigo.isEmpty()) {
                QTest::mouseClick(d.ToolButton1, Qt::LeftButton);
                return d.result();
            }
            TMesas* elegida = nullptr;
            for (TMesas* t : d.Mesas())
                if (t->Codigo == codigo) elegida = t;
            EXPECT_NE(elegida, nullptr) << codigo.toStdString();
            if (elegida) QTest::mouseClick(elegida, Qt::LeftButton);
            return d.result();
        });
    }

    // The rate picker taps rate n (0: CANCELAR).
    void elegirTarifa(int n) {
        ui.onModal<TfrmElegirTarifa>([n](TfrmElegirTarifa& d) {
            d.show();
            BotonTactil* botones[] = {d.LMDButton3, d.btnTarifa1, d.btnTarifa2,
                                      d.btnTarifa3, d.btnTarifa4, d.btnTarifa5};
            QTest::mouseClick(botones[n], Qt::LeftButton);
            return d.result();
        });
    }

    int mesa(const QString& codigo) {
        return conexion()
            .scalar(QStringLiteral("SELECT ID_MESA FROM PV_MESAS WHERE CODIGO = :codigo"),
                    {{QStringLiteral("codigo"), codigo}})
            .toInt();
    }
    // The codes of the occupied tables.
    QString ocupadas() { return filas(QStringLiteral("SELECT CODIGO FROM PV_MESAS WHERE ESTADO = 1 ORDER BY CODIGO")); }
    // The code of the ticket's table in the database; empty without one.
    QString mesaDe(int id) {
        return filas(QStringLiteral("SELECT m.CODIGO FROM PV_FACTURAS f LEFT JOIN PV_MESAS m ON m.ID_MESA = f.ID_MESA "
                                    "WHERE f.ID_FACTURA = %1")
                         .arg(id));
    }
    // LINEA:TARIFA of the ticket's lines.
    QString tarifas(int id) {
        return filas(QStringLiteral("SELECT LINEA, TARIFA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY LINEA")
                         .arg(id));
    }
    void tocarArticulo(const QString& familia, const QString& articulo) {
        tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), familia);
        tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), articulo);
    }
    static QString etiqueta(const QString& codigo) { return QStringLiteral("Sala: 1, Mesa :") + codigo; }

    // The picture of rate n as a button or a label shows it.
    QImage imagenTarifa(int n) {
        const QImage bmp = plataforma::ui::loadImageFile(dir.filePath(QStringLiteral("Imagenes/KVO/T%1.bmp").arg(n)));
        EXPECT_FALSE(bmp.isNull()) << n;
        return bmp.convertToFormat(QImage::Format_RGB32);
    }
    QImage glifo(int n) { return QIcon(GlifoDeBitmap(imagenTarifa(n))).pixmap(QSize(40, 40)).toImage(); }
    QImage glifoDelBoton() { return pantalla->btnTarifa->icon().pixmap(QSize(40, 40)).toImage(); }
    QImage imagenDelTicket() {
        return pantalla->imgTarifaTicket->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A desk of its own on this database, with a ticket of its own open.
    struct OtraCaja {
        explicit OtraCaja(Connection& nuestra) {
            conexion.open(nuestra.params());
            conexion.setSchema(nuestra.schema());
            kvo = DatosKVO;
            EXPECT_TRUE(motor.NuevoTicket());
        }
        Connection conexion;
        TDatosKVO kvo;
        TDatosTicket datos;
        Ticket motor{conexion, *BD, kvo, datos};
    };

    int mapas = 0;
    int sala = -1;
    int modo = -1;
    QStringList vistasOcupadas;
};

// "Mesa" shows the desk's room with its free tables to choose; the chosen table
// becomes the ticket's and occupied, the ticket takes its rate for the lines that
// follow, and moving on frees the table left unless another pending ticket sits
// there. A table without a valid rate keeps the ticket's; a closed map changes nothing.
TEST_P(MesasPantalla, SentarElTicketYCambiarDeMesa) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    QApplication::processEvents();
    EXPECT_FALSE(pantalla->btnRetirarEfectivo->isEnabled());
    EXPECT_TRUE(pantalla->btnCobroCreditos->isEnabled());
    EXPECT_TRUE(pantalla->btnTarifa->isEnabled());
    EXPECT_EQ(pantalla->btnRetirarEfectivo->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    const int otro = nuevo(QStringLiteral("Cafés"), {QStringLiteral("Café solo")});
    pulsar(pantalla->LMDButton14);

    const int t = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    elegirMesa(QStringLiteral("B1"));
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(mapas, 1);
    EXPECT_EQ(sala, 1);
    EXPECT_EQ(modo, ModoMesasLibres);
    EXPECT_EQ(frmSeleccionarMesa, nullptr);
    EXPECT_EQ(mesaDe(t), QStringLiteral("B1"));
    EXPECT_EQ(ocupadas(), QStringLiteral("B1"));
    EXPECT_EQ(pantalla->lblMesa->text(), etiqueta(QStringLiteral("B1")));
    EXPECT_EQ(DatosTicket.IdMesa, mesa(QStringLiteral("B1")));
    EXPECT_EQ(DatosTicket.IdSala, 1);
    EXPECT_EQ(DatosTicket.TarifaNum, 3);
    EXPECT_EQ(imagenDelTicket(), imagenTarifa(3));
    EXPECT_EQ(DatosKVO.TarifaNum, 1);  // the desk keeps its rate
    tocarArticulo(QStringLiteral("Cañas y vinos"), QStringLiteral("Tercio"));
    EXPECT_EQ(tarifas(t), QStringLiteral("1:1 | 2:3"));

    // To another table: B1 is free again, and the map showed it occupied before.
    elegirMesa(QStringLiteral("5"));
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(vistasOcupadas, QStringList{QStringLiteral("B1")});
    EXPECT_EQ(ocupadas(), QStringLiteral("5"));
    EXPECT_EQ(pantalla->lblMesa->text(), etiqueta(QStringLiteral("5")));
    EXPECT_EQ(DatosTicket.TarifaNum, 1);

    // Another pending ticket at table 5: leaving it keeps it occupied.
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ID_MESA = %1 WHERE ID_FACTURA = %2")
            .arg(mesa(QStringLiteral("5")))
            .arg(otro));
    elegirMesa(QStringLiteral("B3"));
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(ocupadas(), QStringLiteral("5 | B3"));
    EXPECT_EQ(DatosTicket.TarifaNum, 3);

    // A table stored with a rate that names no price: the ticket keeps its rate
    // and the next line is priced with it.
    sql(QStringLiteral("UPDATE PV_MESAS SET IDTarifa = 9 WHERE CODIGO = '8'"));
    elegirMesa(QStringLiteral("8"));
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(ocupadas(), QStringLiteral("5 | 8"));
    EXPECT_EQ(DatosTicket.TarifaNum, 3);
    tocarArticulo(QStringLiteral("Cañas y vinos"), QStringLiteral("Caña"));
    EXPECT_EQ(tarifas(t), QStringLiteral("1:1 | 2:3 | 3:3"));

    elegirMesa(QString());
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(mapas, 5);
    EXPECT_EQ(mesaDe(t), QStringLiteral("8"));
    EXPECT_EQ(pantalla->lblMesa->text(), etiqueta(QStringLiteral("8")));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();

    // A parked ticket keeps its table.
    pulsar(pantalla->LMDButton14);
    QApplication::processEvents();
    EXPECT_FALSE(pantalla->btnRetirarEfectivo->isEnabled());
    EXPECT_EQ(ocupadas(), QStringLiteral("5 | 8"));
}

// Two desks seat a ticket at the table both maps showed free: the second one is
// told, and its ticket keeps its place, its rate and its label. A table deleted
// while the map was open is refused the same way.
TEST_P(MesasPantalla, MesaQueOtraCajaOcupaAntes) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int t = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    OtraCaja otra(conexion());
    const QString mesaVacia = pantalla->lblMesa->text();

    elegirMesa(QStringLiteral("B1"),
               [&] { EXPECT_EQ(otra.motor.AsignarMesa(mesa(QStringLiteral("B1"))), Ticket::Asiento::Sentado); });
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral("Mesa|") +
                          TextoMesaNoAsignada(Ticket::Asiento::MesaOcupada, QStringLiteral("B1"), DatosTicket.Numero)});
    EXPECT_EQ(
        filas(QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS WHERE ID_MESA = %1").arg(mesa(QStringLiteral("B1")))),
        QString::number(otra.datos.IdFacturaNum));
    EXPECT_EQ(mesaDe(t), QString());
    EXPECT_EQ(DatosTicket.IdMesa, 0);
    EXPECT_EQ(DatosTicket.TarifaNum, 1);
    EXPECT_EQ(pantalla->lblMesa->text(), mesaVacia);

    elegirMesa(QStringLiteral("B2"), [&] { sql(QStringLiteral("DELETE FROM PV_MESAS WHERE CODIGO = 'B2'")); });
    pulsar(pantalla->btnRetirarEfectivo);
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_EQ(mensajes()[1], QStringLiteral("Mesa|") +
                                 TextoMesaNoAsignada(Ticket::Asiento::MesaInexistente, QString(), DatosTicket.Numero));
    EXPECT_EQ(mesaDe(t), QString());

    // Another table is taken as usual.
    elegirMesa(QStringLiteral("B3"));
    pulsar(pantalla->btnRetirarEfectivo);
    EXPECT_EQ(mesaDe(t), QStringLiteral("B3"));
    EXPECT_EQ(ocupadas(), QStringLiteral("B1 | B3"));
    EXPECT_EQ(mensajes().size(), 2);

    EXPECT_EQ(TextoMesaNoAsignada(Ticket::Asiento::MesaOcupada, QStringLiteral("B1"), QStringLiteral("12")),
              QStringLiteral("La mesa B1 ya está ocupada: otra caja acaba de sentar un ticket en ella.\n\n"
                             "El ticket 12 sigue donde estaba. Pulse «Mesa» y elija otra mesa libre."));
}

// "Ticket Mesa" shows the desk's room with its occupied tables; the one pending
// ticket of the chosen table comes back with the table's rate and label, parking
// the one on screen. A table whose ticket another desk took first says so; one
// with two pending tickets does nothing.
TEST_P(MesasPantalla, TicketDeUnaMesa) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int a = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    elegirMesa(QStringLiteral("B1"));
    pulsar(pantalla->btnRetirarEfectivo);
    tocarArticulo(QStringLiteral("Cañas y vinos"), QStringLiteral("Tercio"));
    pulsar(pantalla->LMDButton14);
    const int b = nuevo(QStringLiteral("Cafés"), {QStringLiteral("Café solo")});

    elegirMesa(QStringLiteral("B1"));
    pulsar(pantalla->btnCobroCreditos);
    EXPECT_EQ(modo, ModoMesasOcupadas);
    EXPECT_EQ(sala, 1);
    EXPECT_EQ(vistasOcupadas, QStringList{QStringLiteral("B1")});
    EXPECT_EQ(DatosTicket.IdFacturaNum, a);
    EXPECT_EQ(estado(a), QStringLiteral("0"));
    EXPECT_EQ(estado(b), QStringLiteral("1"));
    EXPECT_EQ(pantalla->lblMesa->text(), etiqueta(QStringLiteral("B1")));
    EXPECT_EQ(DatosTicket.TarifaNum, 3);
    EXPECT_EQ(pantalla->DBGFacturasLineas->model()->rowCount(), 2);
    EXPECT_TRUE(pantalla->GridArticulos->isEnabled());

    // Parked again; another desk takes it while the map is open.
    pulsar(pantalla->LMDButton14);
    OtraCaja otra(conexion());
    elegirMesa(QStringLiteral("B1"), [&] { EXPECT_TRUE(otra.motor.RecuperarTicket(a)); });
    pulsar(pantalla->btnCobroCreditos);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Recuperar ticket|") + TextoTicketNoPendiente(numero(a))});
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(estado(a), QStringLiteral("0"));

    // Two pending tickets at B1: nothing comes back, nothing is said.
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '1' WHERE ID_FACTURA = %1").arg(a));
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ID_MESA = %1 WHERE ID_FACTURA = %2")
            .arg(mesa(QStringLiteral("B1")))
            .arg(b));
    elegirMesa(QStringLiteral("B1"));
    pulsar(pantalla->btnCobroCreditos);
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(mensajes().size(), 1);
    EXPECT_EQ(estado(a), QStringLiteral("1"));
    EXPECT_EQ(estado(b), QStringLiteral("1"));
}

// The rate button: the chosen rate is the desk's (new tickets take it) and the
// ticket on screen's from its next line on; the button shows its picture, none
// when the picture is missing, without a word. CANCELAR changes nothing.
TEST_P(MesasPantalla, BotonDeTarifa) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    EXPECT_EQ(glifoDelBoton(), glifo(1));

    elegirTarifa(3);
    pulsar(pantalla->btnTarifa);
    EXPECT_EQ(frmElegirTarifa, nullptr);
    EXPECT_EQ(DatosKVO.TarifaNum, 3);
    EXPECT_EQ(DatosKVO.Tarifa, QStringLiteral("3"));
    EXPECT_EQ(glifoDelBoton(), glifo(3));
    EXPECT_EQ(imagenDelTicket(), imagenTarifa(3));  // the next ticket's rate
    const int t = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    EXPECT_EQ(DatosTicket.TarifaNum, 3);

    elegirTarifa(2);
    pulsar(pantalla->btnTarifa);
    EXPECT_EQ(DatosTicket.TarifaNum, 2);
    EXPECT_EQ(DatosKVO.TarifaNum, 2);
    EXPECT_EQ(imagenDelTicket(), imagenTarifa(2));
    tocarArticulo(QStringLiteral("Cañas y vinos"), QStringLiteral("Tercio"));
    EXPECT_EQ(tarifas(t), QStringLiteral("1:3 | 2:2"));

    elegirTarifa(0);
    pulsar(pantalla->btnTarifa);
    EXPECT_EQ(DatosKVO.TarifaNum, 2);
    EXPECT_EQ(DatosTicket.TarifaNum, 2);
    EXPECT_EQ(glifoDelBoton(), glifo(2));

    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Imagenes/KVO/T4.bmp"))));
    elegirTarifa(4);
    pulsar(pantalla->btnTarifa);
    EXPECT_EQ(DatosKVO.TarifaNum, 4);
    EXPECT_TRUE(pantalla->btnTarifa->icon().isNull());
    EXPECT_EQ(imagenDelTicket(), imagenTarifa(2));  // the ticket's picture stays
    pulsar(pantalla->LMDButton14);
    nuevo(QStringLiteral("Cafés"), {QStringLiteral("Café solo")});
    EXPECT_EQ(DatosTicket.TarifaNum, 4);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
}

MVLT_EN_AMBOS_MOTORES(MesasPantalla);

}  // namespace
