// Every number box of every back-office window, on the demo restaurant: a figure its
// field refuses is refused naming the caption the user reads beside the box (on
// its left, or over it as a column's title), never the column behind it.
#include "admin/comun/CapturasDemo.h"

#include "admin/maestros/Formaccesoperfiles.h"
#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formautonomias.h"
#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formcodpostales.h"
#include "admin/maestros/Formcompuestos.h"
#include "admin/maestros/Formconfigformapago.h"
#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formformaspago.h"
#include "admin/maestros/Formformatofacturas.h"
#include "admin/maestros/Formformatotickets.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formmodificadores.h"
#include "admin/maestros/Formpaises.h"
#include "admin/maestros/Formpantallas.h"
#include "admin/maestros/Formperfiles.h"
#include "admin/maestros/Formpoblaciones.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/Formsalas.h"
#include "admin/maestros/Formseries.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/maestros/Formtablascodigos.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/stocks/Formalbaranes.h"
#include "admin/stocks/Formalmacen.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formpedidosaproveedores.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/DBControles.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

// Fixture that opens each back-office window over the demo data and feeds every visible number box
// an oversized figure. It then checks that the refusal names one of the captions found next to
// that box. rotulosJunto collects those candidate captions from geometry alone; recorrer walks one
// window and returns how many boxes it tried.
class RotulosCifras : public admin_prueba::CapturasDemo {
protected:
    // What the user reads beside a box: the nearest label on its left on its row,
    // the nearest over it in its column (without their colons), and the tip the box
    // shows when pointed at.
    static QStringList rotulosJunto(QWidget& ventana, const DBEdit& caja) {
        // The box's rectangle is taken in the window's coordinates, like each label's below, so
        // boxes and labels inside different nested panels compare on the same axes.
        const QRect r(caja.mapTo(&ventana, QPoint(0, 0)), caja.size());
        const QLabel *izquierda = nullptr, *encima = nullptr;
        int dIzquierda = 0, dEncima = 0;
        for (const QLabel* l : ventana.findChildren<QLabel*>()) {
            // Labels the user cannot see, or that show only blanks, are never taken as a caption.
            if (!l->isVisibleTo(&ventana) || l->text().trimmed().isEmpty()) continue;
            const QRect e(l->mapTo(&ventana, QPoint(0, 0)), l->size());
            const int cy = e.center().y();
            // A label on the left must end at or before the box's left edge, and its vertical
            // centre must fall within the box's rows. The smallest gap wins: with the box at x=120
            // and labels ending at 100 and 60, the gaps are 20 and 60, so the first label is
            // taken. On equal gaps the strict < keeps the label found first.
            if (e.right() <= r.left() && cy >= r.top() && cy <= r.bottom() && (!izquierda || r.left() - e.right() < dIzquierda)) {
                izquierda = l;
                dIzquierda = r.left() - e.right();
            }
            // A label above must end at or over the box's top and overlap it horizontally, as a
            // column title does. The smallest vertical gap wins.
            if (e.bottom() <= r.top() && e.left() < r.right() && e.right() > r.left() &&
                (!encima || r.top() - e.bottom() < dEncima)) {
                encima = l;
                dEncima = r.top() - e.bottom();
            }
        }
        QStringList t;
        for (const QLabel* l : {izquierda, encima}) {
            if (!l) continue;
            // The '&' that marks a keyboard shortcut and a trailing colon are dropped, so
            // "&Precio:" yields "Precio", the text the refusal is expected to quote.
            QString s = l->text().remove(QLatin1Char('&')).trimmed();
            if (s.endsWith(QLatin1Char(':'))) s.chop(1);
            t << s.trimmed();
        }
        // The tooltip is a third candidate, for boxes whose caption is not a label next to them.
        if (!caja.toolTip().isEmpty()) t << caja.toolTip();
        return t;
    }

    // Each number box of the window shown, the tab pages that hold it chosen: a
    // figure far out of any range written into its field is refused naming a label
    // beside it. Returns how many boxes were tried.
    template <class Ventana>
    int recorrer(Ventana*& global, const char* nombre, const std::function<void(Ventana&)>& preparar = {}) {
        SCOPED_TRACE(nombre);
        Ventana& v = abrirPreparada(global, preparar);
        v.SubVentana()->showMaximized();
        QApplication::processEvents();
        int probadas = 0;
        for (DBEdit* caja : v.template findChildren<DBEdit*>()) {
            // Only boxes bound to a data field that carries a number range are tried; unbound,
            // calculated or unlimited boxes are skipped without being counted.
            plataforma::bd::Field* campo = caja->field();
            if (!campo || campo->kind() != plataforma::bd::FieldKind::Data ||
                campo->range().kind == plataforma::bd::NumberRange::Kind::None)
                continue;
            bool enPaginaOculta = false;
            // Walks from the box up to the window. A tab page's parent is the tab widget's
            // internal stack, so the grandparent is tested for QTabWidget. Each page found is made
            // current. If any of those tabs is hidden, the box is marked as one the user can never
            // reach.
            for (QWidget* w = caja; w && w != &v; w = w->parentWidget())
                if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                    if (const int i = paginas->indexOf(w); i >= 0) {
                        paginas->setCurrentIndex(i);
                        enPaginaOculta = enPaginaOculta || !paginas->isTabVisible(i);
                    }
            // A panel shown only at times (a line being edited) is shown.
            std::vector<QWidget*> mostrados;
            // Hidden ancestors are shown so the box becomes visible, except pages of a
            // QStackedWidget, where hiding is how the stack picks its page. Each one shown is
            // recorded so it can be hidden again.
            for (QWidget* w = caja->parentWidget(); w && w != &v; w = w->parentWidget())
                if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget())) {
                    w->show();
                    mostrados.push_back(w);
                }
            QApplication::processEvents();
            // The guard runs at the end of every iteration, including the continue below, so the
            // next box sees the window as it was found.
            const auto ocultar = qScopeGuard([&] {
                for (QWidget* w : mostrados) w->hide();
            });
            if (enPaginaOculta || !caja->isVisibleTo(&v)) continue;  // never shown to the user
            const QString cual = QStringLiteral("%1 (%2)").arg(caja->objectName(), campo->fieldName());
            SCOPED_TRACE(cual.toStdString());
            ++probadas;
            const QStringList junto = rotulosJunto(v, *caja);
            plataforma::bd::Dataset& ds = campo->dataset();
            // Setting a field requires an editing state. From browse mode the current record is
            // edited, or one is appended when the dataset is empty. The cancel below then discards
            // the change. A dataset already editing is left as it is.
            const bool navegando = ds.state() == DatasetState::Browse;
            if (navegando) {
                if (ds.recordCount() > 0)
                    ds.edit();
                else
                    ds.append();
            }
            QString mensaje;
            try {
                // Twenty nines lie beyond any range a field allows. If nothing is thrown, mensaje
                // stays empty, no caption matches, and the expectation fails.
                campo->setAsString(QStringLiteral("99999999999999999999"));
            } catch (const plataforma::bd::DatabaseError& e) {
                mensaje = e.message();
            }
            if (navegando) ds.cancel();
            // The message must open with the exact phrase around one candidate, for example "El
            // campo «Precio» admite …". A caption that differs by one character does not match.
            bool nombrado = false;
            for (const QString& r : junto)
                nombrado = nombrado || mensaje.startsWith(QStringLiteral("El campo «%1» admite ").arg(r));
            EXPECT_TRUE(nombrado) << mensaje.toStdString() << " | beside: " << junto.join(QStringLiteral(" / ")).toStdString();
        }
        // Closing and then flushing deferred deletions destroys the window. The expectation
        // requires that destruction to clear the global pointer, so the next call opens a fresh
        // instance.
        v.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(global, nullptr);
        return probadas;
    }
};

TEST_P(RotulosCifras, CadaCajaDeCifrasNombraLoQueSeLeeJuntoAElla) {
    modulo->IdCaja = QStringLiteral("1");
    // Gives article 1 a component line, so the compounds window opened for that article below has
    // a row whose boxes can be shown.
    conexion().execute(QStringLiteral("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES "
                                      "(1, 1, 2, 1)"));
    // The per-window counts are summed so the final check fails if the walk tried too few boxes
    // across all windows.
    int cajas = 0;
    cajas += recorrer(frmPantallas, "pantallas");
    cajas += recorrer(frmPerfiles, "perfiles");
    // The access window is given a profile before it is walked, so its boxes have a profile's data
    // to show.
    cajas += recorrer<TfrmAccesoPerfiles>(frmAccesoPerfiles, "accesos",
                                          [](TfrmAccesoPerfiles& v) { v.SetPerfil(QStringLiteral("Administrador")); });
    cajas += recorrer(frmImpuestos, "impuestos");
    cajas += recorrer(frmModificadores, "modificadores");
    cajas += recorrer(frmGrupos, "grupos");
    cajas += recorrer(frmFamilias, "familias");
    cajas += recorrer(frmArticulos, "articulos");
    cajas += recorrer<TfrmCompuestos>(frmCompuestos, "compuestos", [](TfrmCompuestos& v) {
        v.SetArticulo(1, QStringLiteral("Artículo"));
    });
    // Desks with a scale and a pole display, whose page of peripherals shows.
    conexion().execute(QStringLiteral("UPDATE PV_CAJAS SET BASCULA = :v, VISOR = :v"),
                       {{QStringLiteral("v"), conexion().trueValue()}});
    cajas += recorrer(frmCajas, "cajas");
    cajas += recorrer(frmFormatoTickets, "formato de tickets");
    cajas += recorrer(frmFormatoFacturas, "formato de facturas");
    cajas += recorrer(frmSeries, "series");
    cajas += recorrer(frmFormasPago, "formas de pago");
    cajas += recorrer(frmConfigFormaPago, "configuración de cobros");
    cajas += recorrer(frmEstablecimientos, "establecimientos");
    cajas += recorrer(frmSalas, "salas");
    cajas += recorrer(frmUsuarios, "usuarios");
    cajas += recorrer(frmPaises, "países");
    cajas += recorrer(frmAutonomias, "autonomías");
    cajas += recorrer(frmProvincias, "provincias");
    cajas += recorrer(frmPoblaciones, "poblaciones");
    cajas += recorrer(frmCodPostales, "códigos postales");
    cajas += recorrer(frmBancos, "bancos");
    cajas += recorrer(frmSucursales, "sucursales");
    cajas += recorrer(frmClientes, "clientes");
    cajas += recorrer(frmProveedores, "proveedores");
    cajas += recorrer(frmMesas, "mesas");
    cajas += recorrer(frmDescuentos, "descuentos");
    cajas += recorrer(frmRemotas, "remotas");
    cajas += recorrer(frmRetiradas, "retiradas");
    cajas += recorrer(frmMotivosDevolucion, "motivos de devolución");
    cajas += recorrer(frmMotivosDotacion, "motivos de dotación");
    cajas += recorrer(frmMotivosRetirada, "motivos de retirada");
    cajas += recorrer(frmSuplementos, "suplementos");
    cajas += recorrer(frmTiposVenta, "tipos de venta");
    cajas += recorrer(frmDotaciones, "dotaciones");
    cajas += recorrer(frmPedidosAproveedores, "pedidos");
    cajas += recorrer(frmAlbaranes, "albaranes");
    cajas += recorrer(frmGestionStocks, "stocks");
    cajas += recorrer(frmAlmacen, "almacenes");
    cajas += recorrer(frmUnidadesPedidos, "unidades");
    EXPECT_GT(cajas, 100);  // the walk reached the windows' boxes
}

MVLT_EN_AMBOS_MOTORES(RotulosCifras);

}  // namespace
