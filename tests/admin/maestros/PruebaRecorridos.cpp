// Whole set-ups made through the back office's windows, as a manager would, then
// used by the sales terminal's own code on the same database.
#include "venta/principal/BasePantalla.h"

#include "../../venta/cobros/Teclas.h"
#include "programas/Procesos.h"
#include "soporte/Ficheros.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formconfigformapago.h"
#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formformatotickets.h"
#include "admin/maestros/Formseries.h"
#include "admin/maestros/Formcompuestos.h"
#include "admin/maestros/Formcopiarperfil.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formmodificadores.h"
#include "admin/maestros/Formperfiles.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/PrincipalDePrueba.h"
#include "admin/stocks/Formalmacen.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/texto/CodePages.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/principal/Formutilidades.h"

#include <QAction>
#include <QDir>
#include <QLockFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;

void elegir(plataforma::ui::DBLookupComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    QStringList hay;
    for (int j = 0; j < lista->count(); ++j) hay << lista->itemText(j);
    ASSERT_GE(i, 0) << texto.toStdString() << " not in " << hay.join(QLatin1Char('|')).toStdString();
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
}

// What the windows showed, for the failures' reports.
const plataforma::ui::ScriptedUi* mostrado = nullptr;

// Accepts a window's record; it must be written.
template <class Ventana>
void aceptar(Ventana& v) {
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse)
        << v.windowTitle().toStdString() << ": " << mostrado->texts().join(QLatin1Char('\n')).toStdString();
}

// The number pad takes `digitos` on its keys, then Ok.
int teclearEnPad(TfrmNumberPad& d, const QString& digitos) {
    const auto tecla = [&d](const QString& texto) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == texto) return b;
        ADD_FAILURE() << "no key " << texto.toStdString();
        return static_cast<QPushButton*>(nullptr);
    };
    for (const QChar c : digitos) tecla(QString(c))->click();
    tecla(QStringLiteral("Ok"))->click();
    return d.result();
}

// A new tax; its id.
QString impuestoNuevo(QMdiArea* area, const QString& nombre, const QString& porcentaje) {
    TfrmImpuestos& v = *AbrirEnMDI(frmImpuestos, area);
    v.Nuevo->trigger();
    const QString id = v.DBEdtIdImpuesto->text();
    v.DBEdtNombre->writeText(nombre);
    v.DBEdtPorcentaje->writeText(porcentaje);
    aceptar(v);
    return id;
}

// A new group and a new family of it, made from the group's window; the family's id.
int grupoYFamilia(QMdiArea* area, const QString& grupo, const QString& familia) {
    TfrmGrupos& g = *AbrirEnMDI(frmGrupos, area);
    g.Nuevo->trigger();
    g.edtCodigo->writeText(grupo.left(3).toUpper());
    g.edtNombre->writeText(grupo);
    g.chkActivo->click();
    aceptar(g);
    g.bhFamilias->trigger();
    EXPECT_NE(frmFamilias, nullptr);
    if (!frmFamilias) return 0;
    TfrmFamilias& f = *frmFamilias;
    f.Nuevo->trigger();
    f.edtCodigo->writeText(familia.left(3).toUpper());
    f.edtNombre->writeText(familia);
    aceptar(f);
    return f.tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->asInteger();
}

// Starts a new article of the family at the tax, with its price of rate 1.
void articuloNuevo(TfrmArticulos& a, const QString& codigo, const QString& nombre, int familia, const QString& impuesto,
                   const QString& precio) {
    a.Nuevo->trigger();
    a.edtCodigo->writeText(codigo);
    a.DBEdtNombre->writeText(nombre);
    a.edtNombreKvo->writeText(nombre);
    a.edtFamilia->writeText(QString::number(familia));
    elegir(a.DBLUCBImpuestos, impuesto);
    a.edtPrecio[0]->writeText(precio);
}

class Recorridos : public PantallaVenta {
protected:
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        PantallaVenta::TearDown();
    }
};

// On the demo restaurant: a waiter with a PIN in a profile copied from another, a
// tax, a group and a family, an article with its picture and supplier, a modifier
// of the family and a compound article, all through the windows; the terminal then
// starts with that waiter, who enters with his PIN and sells the article.
TEST_P(Recorridos, ElCamareroNuevoVendeElArticuloNuevo) {
    mostrado = &ui;
    demo();
    ModDatos->IdCaja = QStringLiteral("1");  // the back office's workstation
    const QString foto = dir.filePath(QStringLiteral("Imagenes/Articulos/Tinto.bmp"));
    QImage dibujo(40, 40, QImage::Format_RGB32);
    dibujo.fill(Qt::darkRed);
    ASSERT_TRUE(dibujo.save(foto, "BMP"));
    admin_prueba::PrincipalDePrueba mdi;
    mdi.entrar(QStringLiteral("Antonio"));

    // ---- The profile "Barra", copied from "Encargado".
    ui.onModal<TfrmCopiarPerfil>([](TfrmCopiarPerfil& d) {
        d.edtNombre->setText(QStringLiteral("Barra"));
        d.edtDescripcion->setText(QStringLiteral("Camareros de barra"));
        d.btnAceptar->click();
        return d.result();
    });
    TfrmPerfiles& perfiles = *AbrirEnMDI(frmPerfiles, mdi.area);
    ASSERT_TRUE(perfiles.tblPrincipal.locate(QStringLiteral("Perfil"), {QStringLiteral("Encargado")}));
    perfiles.bhCopiarPerfil->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM GUAccesoPerfiles WHERE Perfil = 'Barra'")),
              filas(QStringLiteral("SELECT COUNT(*) FROM GUAccesoPerfiles WHERE Perfil = 'Encargado'")));

    // ---- The waiter "Marta", PIN 4321, in that profile.
    TfrmUsuarios& usuarios = *AbrirEnMDI(frmUsuarios, mdi.area);
    usuarios.Nuevo->trigger();
    usuarios.DBedtUsuario->writeText(QStringLiteral("Marta"));
    usuarios.DBedtNombre->writeText(QStringLiteral("Marta Ruiz"));
    elegir(usuarios.DBLUCBPerfiles, QStringLiteral("Barra"));
    usuarios.DBchkUsuarioPV->click();
    usuarios.edtPasswordPV->setText(QStringLiteral("4321"));
    ASSERT_NO_FATAL_FAILURE(aceptar(usuarios));

    // ---- The tax, the group and its family.
    const QString impuesto = impuestoNuevo(mdi.area, QStringLiteral("IVA cultural"), QStringLiteral("5"));
    ASSERT_FALSE(HasFatalFailure());
    const int familia = grupoYFamilia(mdi.area, QStringLiteral("Vinos"), QStringLiteral("Vinos tintos"));
    ASSERT_FALSE(HasFatalFailure());

    // ---- The article, its picture chosen in the file dialog and its supplier
    // line taken with it.
    TfrmArticulos& articulos = *AbrirEnMDI(frmArticulos, mdi.area);
    articuloNuevo(articulos, QStringLiteral("VT01"), QStringLiteral("Copa de tinto"), familia, QStringLiteral("IVA cultural"),
                  QStringLiteral("2,2"));
    ui.answerPath(foto);
    articulos.Imagen->btnImagen->click();
    ASSERT_NO_FATAL_FAILURE(aceptar(articulos));
    const int tinto = articulos.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    articulos.Editar->trigger();
    articulos.Proveedores->Nuevo->trigger();
    articulos.edtProveedor->writeText(QStringLiteral("1"));
    articulos.edtRefProveedor->writeText(QStringLiteral("TIN-75"));
    ASSERT_NO_FATAL_FAILURE(aceptar(articulos));

    // ---- A modifier of the family.
    TfrmModificadores& modificadores = *AbrirEnMDI(frmModificadores, mdi.area);
    modificadores.Nuevo->trigger();
    modificadores.DBEdtCodigo->writeText(QStringLiteral("FR"));
    modificadores.DBEdtNombre->writeText(QStringLiteral("Fresco"));
    modificadores.DBEdtFamilia->writeText(QString::number(familia));
    ASSERT_NO_FATAL_FAILURE(aceptar(modificadores));

    // ---- A compound article: the tasting, two glasses of the wine.
    articuloNuevo(articulos, QStringLiteral("VT02"), QStringLiteral("Cata"), familia, QStringLiteral("IVA cultural"),
                  QStringLiteral("4"));
    articulos.DBCBCompuesto->click();
    ASSERT_NO_FATAL_FAILURE(aceptar(articulos));
    const int cata = articulos.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    articulos.Editar->trigger();
    ASSERT_TRUE(articulos.btnCompuestos->isEnabled());
    articulos.btnCompuestos->click();
    ASSERT_NE(frmCompuestos, nullptr);
    TfrmCompuestos& compuestos = *frmCompuestos;
    compuestos.Nuevo->trigger();
    compuestos.edtComponente->writeText(QString::number(tinto));
    compuestos.edtDosis->writeText(QStringLiteral("2"));
    ASSERT_NO_FATAL_FAILURE(aceptar(compuestos));
    ASSERT_NO_FATAL_FAILURE(aceptar(articulos));

    for (TfrmCabecera* v : VentanasCabecera()) delete v;
    EXPECT_EQ(filas(QStringLiteral("SELECT u.PERFIL, u.USUARIO_PV <> 0, u.PV_PASSWORD <> '4321' FROM PV_USUARIOS u "
                                   "WHERE u.USUARIO = 'Marta'")),
              QStringLiteral("Barra:1:1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT a.IMAGEN, a.ID_IMPUESTO, p.ref_proveedor FROM PV_ARTICULOS a JOIN "
                                   "PV_ARTICULOS_PROVEEDOR p ON p.id_articulo = a.ID_ARTICULO WHERE a.ID_ARTICULO = %1")
                        .arg(tinto)),
              QStringLiteral("Articulos\\Tinto.bmp:%1:TIN-75").arg(impuesto));
    EXPECT_EQ(filas(QStringLiteral("SELECT m.NOMBRE FROM PV_MODIFICADORES m WHERE m.ID_FAMILIA = %1").arg(familia)),
              QStringLiteral("Fresco"));
    EXPECT_EQ(filas(QStringLiteral("SELECT LINEA, ID_COMPONENTE, DOSIS FROM PV_COMPUESTOS WHERE ID_ARTICULO = %1").arg(cata)),
              QStringLiteral("1:%1:2").arg(tinto));

    // ---- The terminal: Marta is picked and types her PIN.
    camarero = QStringLiteral("Marta");
    int pins = 0;
    ui.onModal<TfrmNumberPad>([&pins](TfrmNumberPad& d) {
        ++pins;
        return teclearEnPad(d, QStringLiteral("4321"));
    });
    abrirCajaAcepta();
    ASSERT_NO_FATAL_FAILURE(arrancar());
    EXPECT_EQ(pins, 1);
    ASSERT_EQ(DatosKVO.Usuario, QStringLiteral("Marta")) << mensajes().join(QLatin1Char('\n')).toStdString();
    const int id = nuevo(QStringLiteral("Vinos tintos"), {QStringLiteral("Copa de tinto")});
    // The line: the article, its price of rate 1 with its own tax, served by Marta.
    EXPECT_EQ(filas(QStringLiteral("SELECT l.ID_ARTICULO, ROUND(l.PRECIO_NETO, 6), l.IMPUESTO, u.USUARIO FROM "
                                   "PV_FACTURAS_LINEAS l JOIN PV_FACTURAS f ON f.ID_FACTURA = l.ID_FACTURA JOIN "
                                   "PV_USUARIOS u ON u.ID_USUARIO = f.ID_USUARIO WHERE l.ID_FACTURA = %1")
                        .arg(id)),
              QStringLiteral("%1:2.2:5:Marta").arg(tinto));
}

MVLT_EN_AMBOS_MOTORES(Recorridos);

// A database fresh from `MvltBD crear --usuario Jefa`, on the settings' engine; the
// terminal runs over it on the settings' establishment and desk.
class RecorridoDesdeCero : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        DatosKVO = TDatosKVO();
        DatosTicket = TDatosTicket();
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        if (motor() == plataforma::bd::EngineKind::SQLCipher) {
            k.writeDword(QStringLiteral("BDTYPE"), 0);
            k.writeString(QStringLiteral("JETDIR"), dir.filePath(QStringLiteral("Datos")));
        } else {
            reserva = programas::reservarBaseDelServidor();
            k.writeDword(QStringLiteral("BDTYPE"), 2);
            k.writeString(QStringLiteral("MYHOST"), soporte::servidorMariaDB());
            k.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("root"));
        }
        const programas::Salida s = programas::ejecutar(
            "MvltBD", reg(), dir.path(),
            {QStringLiteral("crear"), QStringLiteral("--reemplazar"), QStringLiteral("--usuario"), QStringLiteral("Jefa")},
            120000, "Clave 1\n");
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        modulo = std::make_unique<TModDatos>(nullptr, CZULSQL::Programa::Venta, reg());
        ASSERT_TRUE(modulo->Conectado()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    }

    void TearDown() override {
        frmKVOMain = nullptr;
        pantalla.reset();
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        modulo.reset();
    }

    void puesto(const QString& establecimiento, const QString& caja) {
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("Establecimiento"), establecimiento);
        k.writeString(QStringLiteral("Caja"), caja);
    }
    QString filas(const QString& consulta) { return soporte::filasComoTexto(modulo->ADOConexion, consulta); }
    QString reg() const { return dir.filePath(QStringLiteral("mvlt.reg")); }

    QTemporaryDir dir;
    plataforma::ui::ScriptedUi ui;
    std::unique_ptr<QLockFile> reserva;
    std::unique_ptr<TModDatos> modulo;
    std::unique_ptr<TfrmKVOMain> pantalla;
};

// Everything a bar needs to sell, set up through the windows by the first user;
// then the terminal on the new desk opens a batch, sells and charges the article,
// prints its receipt and closes the batch, which takes the article out of the
// desk's warehouse.
TEST_P(RecorridoDesdeCero, UnBarNuevoVendeSuPrimerTicket) {
    mostrado = &ui;
    admin_prueba::PrincipalDePrueba mdi;
    mdi.entrar(QStringLiteral("Jefa"));
    const QString imagenes = dir.filePath(QStringLiteral("Imagenes"));
    ASSERT_TRUE(QDir().mkpath(imagenes));
    const QString impresora = dir.filePath(QStringLiteral("ticket.txt"));

    // ---- The establishment, then its two series, named in it.
    TfrmEstablecimientos& estab = *AbrirEnMDI(frmEstablecimientos, mdi.area);
    estab.Nuevo->trigger();
    estab.DBEdtCodigo->writeText(QStringLiteral("BN"));
    estab.DBEdtNombreEstab->writeText(QStringLiteral("Bar Nuevo"));
    estab.DBEdtNombre->writeText(QStringLiteral("Bar Nuevo SL"));
    estab.DBEdtCabecera[0]->writeText(QStringLiteral("Bar Nuevo"));
    ASSERT_NO_FATAL_FAILURE(aceptar(estab));
    const QString establecimiento = estab.DBEdtId->text();
    ASSERT_FALSE(establecimiento.isEmpty());
    TfrmSeries& series = *AbrirEnMDI(frmSeries, mdi.area);
    for (const char* serie : {"T", "F"}) {
        series.Nuevo->trigger();
        series.DBEdtIdEstablecimiento->writeText(establecimiento);
        series.DBEdtSerie->writeText(QLatin1String(serie));
        ASSERT_NO_FATAL_FAILURE(aceptar(series));
    }
    estab.Editar->trigger();
    estab.DBEdtSerieF1->writeText(QStringLiteral("T"));
    estab.DBEdtSerieF2->writeText(QStringLiteral("F"));
    ASSERT_NO_FATAL_FAILURE(aceptar(estab));

    // ---- The catalogue: a tax, a group and family, an article.
    const QString impuesto = impuestoNuevo(mdi.area, QStringLiteral("IVA reducido"), QStringLiteral("10"));
    ASSERT_FALSE(HasFatalFailure());
    const int familia = grupoYFamilia(mdi.area, QStringLiteral("Bebidas"), QStringLiteral("Cervezas"));
    ASSERT_FALSE(HasFatalFailure());
    TfrmArticulos& articulos = *AbrirEnMDI(frmArticulos, mdi.area);
    articuloNuevo(articulos, QStringLiteral("C1"), QStringLiteral("Caña"), familia, QStringLiteral("IVA reducido"),
                  QStringLiteral("2,5"));
    articulos.chkTieneStock->click();  // its stock is kept
    ASSERT_NO_FATAL_FAILURE(aceptar(articulos));
    const QString articulo = articulos.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asString();

    // ---- The warehouse the desk sells from.
    TfrmAlmacen& almacenes = *AbrirEnMDI(frmAlmacen, mdi.area);
    almacenes.Nuevo->trigger();
    almacenes.DBedtNombre->writeText(QStringLiteral("Barra"));
    ASSERT_NO_FATAL_FAILURE(aceptar(almacenes));
    const QString almacen = almacenes.DBedtIdAlmacen->text();
    ASSERT_FALSE(almacen.isEmpty());

    // ---- The desk with its warehouse, printing its tickets as text to a file; its ticket format.
    TfrmCajas& cajas = *AbrirEnMDI(frmCajas, mdi.area);
    cajas.Nuevo->trigger();
    cajas.DBEdtNombre->writeText(QStringLiteral("Barra"));
    cajas.DBEdtCodigo->writeText(QStringLiteral("BA"));
    cajas.DBEdtIdAlmacen->writeText(almacen);
    cajas.DBChkActivo->click();
    cajas.DBChkImprimeTicket->click();
    ASSERT_TRUE(cajas.Ticket.Texto->isChecked());
    cajas.Ticket.Puerto->writeText(impresora);
    ui.answerPath(imagenes);
    cajas.btnDirImg->click();
    ASSERT_NO_FATAL_FAILURE(aceptar(cajas));
    const QString caja = cajas.DBEdtIdCaja->text();
    TfrmFormatoTickets& formato = *AbrirEnMDI(frmFormatoTickets, mdi.area);
    formato.Nuevo->trigger();
    elegir(formato.DBLCBEstablecimiento, QStringLiteral("Bar Nuevo SL"));
    elegir(formato.DBLCBCaja, QStringLiteral("Barra"));
    formato.DBEdtAncho->writeText(QStringLiteral("40"));
    ASSERT_NO_FATAL_FAILURE(aceptar(formato));

    // ---- Its payment buttons: cash and card.
    TfrmConfigFormaPago& botones = *AbrirEnMDI(frmConfigFormaPago, mdi.area);
    botones.Nuevo->trigger();
    botones.DBEdtIdCaja->writeText(caja);
    botones.Botones[0].FormaPago->writeText(QStringLiteral("1"));
    botones.Botones[0].Texto->writeText(QStringLiteral("Efectivo"));
    botones.Botones[1].FormaPago->writeText(QStringLiteral("2"));
    botones.Botones[1].Texto->writeText(QStringLiteral("Tarjeta"));
    ASSERT_NO_FATAL_FAILURE(aceptar(botones));

    // ---- The waiter, who may close the batch.
    TfrmUsuarios& usuarios = *AbrirEnMDI(frmUsuarios, mdi.area);
    usuarios.Nuevo->trigger();
    usuarios.DBedtUsuario->writeText(QStringLiteral("Lola"));
    usuarios.DBedtNombre->writeText(QStringLiteral("Lola Pardo"));
    usuarios.DBchkUsuarioPV->click();
    usuarios.DBchkCierre->click();
    ASSERT_NO_FATAL_FAILURE(aceptar(usuarios));
    for (TfrmCabecera* v : VentanasCabecera()) delete v;

    // ---- The terminal on that desk: Lola serves, the batch opens as proposed.
    puesto(establecimiento, caja);
    PermisoUsr = nullptr;
    ui.onModal<TfrmElegirCamarero>([](TfrmElegirCamarero& d) {
        EXPECT_TRUE(d.tblUsuarios.locate(QStringLiteral("USUARIO"), {QStringLiteral("Lola")}));
        d.DBImagenClick(d.tblUsuarios.recNo());
        return d.result();
    });
    ui.onModal<TfrmAbrirCaja>([](TfrmAbrirCaja& d) {
        d.btnAceptarClick();
        return d.result();
    });
    ui.onModal<TfrmFormaPago>([](TfrmFormaPago& d) {
        d.show();
        d.btnB[0]->click();
        return d.result();
    });
    ui.onModal<TfrmPagoEfectivo>([](TfrmPagoEfectivo& d) {
        pruebas_cobros::pulsar(d, QStringLiteral("5€ cobrar"));
        return d.result();
    });
    QString cambio;
    ui.onModal<TfrmDevolucion>([&cambio](TfrmDevolucion& d) {
        cambio = d.lblDevolucion->text();
        return 1;
    });
    ASSERT_NO_FATAL_FAILURE(arrancarPantalla(pantalla, reg()));
    const QString mostrado = ui.texts().join(QLatin1Char('\n'));
    ASSERT_FALSE(DatosKVO.IdLote.isEmpty()) << mostrado.toStdString();
    EXPECT_EQ(DatosKVO.Usuario, QStringLiteral("Lola"));
    const QString lote = DatosKVO.IdLote;

    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    const int ticket = DatosTicket.IdFacturaNum;
    ASSERT_NE(ticket, 0) << ui.texts().join(QLatin1Char('\n')).toStdString();
    const auto tocar = [](plataforma::ui::TileGrid* grid, plataforma::bd::Dataset& datos, const QString& campo,
                          const QString& valor) {
        ASSERT_TRUE(datos.locate(campo, {valor})) << valor.toStdString();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->tileRect(datos.recNo()).center());
    };
    ASSERT_NO_FATAL_FAILURE(
        tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cervezas")));
    ASSERT_NO_FATAL_FAILURE(
        tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Caña")));
    QApplication::processEvents();
    ASSERT_TRUE(pantalla->btnCobrar->isEnabled());
    QTest::mouseClick(pantalla->btnCobrar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cambio.trimmed(), QStringLiteral("2,25 €"));
    EXPECT_EQ(filas(QStringLiteral("SELECT f.ESTADO, f.SERIE, c.ID_FORMAPAGO, c.IMPORTE_COBRADO FROM PV_FACTURAS f JOIN "
                                   "PV_FACTURAS_COBROS c ON c.ID_FACTURA = f.ID_FACTURA WHERE f.ID_FACTURA = %1")
                        .arg(ticket)),
              QStringLiteral("2:T:1:2.75"));

    // The receipt: the establishment, the article and the total.
    ASSERT_TRUE(QFileInfo::exists(impresora)) << ui.texts().join(QLatin1Char('\n')).toStdString();
    const QString recibo = plataforma::texto::fromCp858(soporte::contenidoFichero(impresora));
    for (const char* esperado : {"Bar Nuevo", "Caña", "2,75"})
        EXPECT_TRUE(recibo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << recibo.toStdString();

    // ---- Lola closes the batch from the utilities menu.
    int cierres = 0;
    QString ventas;
    ui.onModal<TfrmCerrarCaja>([&cierres, &ventas](TfrmCerrarCaja& f) {
        ++cierres;
        // The batch's figures are loaded once the screen shows.
        f.show();
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.Temporizador.isActive(); }));
        ventas = f.edtVentas->text();
        f.btnAceptarClick();
        return f.result();
    });
    ui.onModal<TfrmUtilidades>([](TfrmUtilidades& m) {
        m.show();
        EXPECT_TRUE(m.btnCerrarCaja->isEnabled());
        m.btnCerrarCaja->click();
        return 1;
    });
    QApplication::processEvents();
    QTest::mouseClick(pantalla->btnUtilidades, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cierres, 1);
    EXPECT_EQ(ventas, QStringLiteral("2,75"));
    // The batch closed (the desk's next one not opened yet), its count written.
    EXPECT_EQ(filas(QStringLiteral("SELECT Id_Lote, Activo <> 0 FROM PV_LOTE WHERE Id_Caja = %1").arg(caja)).toStdString(),
              QStringLiteral("%1:0").arg(lote.toInt() + 1).toStdString());
    EXPECT_EQ(filas(QStringLiteral("SELECT Ventas_Lote_Actual, Total_Ventas_Lote_Actual, Metalico FROM PV_ARQUEO WHERE "
                                   "Id_Caja = %1 AND Id_Lote = %2")
                        .arg(caja, lote))
                  .toStdString(),
              "2.75:2.75:2.75");
    // The closing took the glass sold out of the desk's warehouse.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, STOCK FROM PV_STOCK")).toStdString(),
              QStringLiteral("%1:%2:-1").arg(almacen, articulo).toStdString());
}

MVLT_EN_AMBOS_MOTORES(RecorridoDesdeCero);

}  // namespace
