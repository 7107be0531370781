/*
 * Ties a window's address columns to a postal-code lookup and to searches for the three codes. The
 * constructor points the three name tables at the main table's connection, adds lookup fields to
 * the main table, and builds the edits and search buttons; Abrir must open the name tables before
 * any name can show. An event filter on the postal-code edit keeps its text on focus-in. On
 * focus-out it runs DBedtCPExit, which pads the code and, only if the code changed, writes the
 * three codes found in ZULCODPOS into the record.
 */
#include "admin/stocks/Direccion.h"

#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "admin/principal/Formcabecera.h"
#include "admin/stocks/Controles.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "shared/datos/Mdatos.h"

#include <QKeyEvent>
#include <QToolButton>

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

CodigosDireccion CodigosDeCodigoPostal(plataforma::bd::Connection& c, const QString& codigoPostal) {
    // Rows come back in Identificativo order, so "first row" below always means the lowest
    // Identificativo for that code.
    const auto filas = c.select(QStringLiteral(" SELECT Pais, Provincia, Poblacion From ZULCODPOS where Codigo = :codigo "
                                               "ORDER BY Identificativo"),
                                {{QStringLiteral("codigo"), codigoPostal}});
    CodigosDireccion r;
    // No row leaves all three codes at 0.
    if (filas->rowCount() == 0) return r;
    r.pais = filas->value(0, 0).toInt();
    r.provincia = filas->value(0, 1).toInt();
    // The town is taken only when exactly one row matches. With two rows, country and province
    // come from the first and poblacion stays 0.
    if (filas->rowCount() == 1) r.poblacion = filas->value(0, 2).toInt();
    return r;
}

DireccionCabecera::DireccionCabecera(TfrmCabecera& ventana, QWidget* panel, QWidget* codigoPostalJunto, int grupo)
    : QObject(&ventana), ventana_(ventana) {
    plataforma::bd::Table& t = ventana.tblPrincipal;
    // The lookup tables read through the same connection as the main table they serve.
    for (plataforma::bd::Table* l : {&tblPaises, &tblProvincias, &tblPoblaciones}) l->setConnection(t.connection());
    tblPaises.setTableName(QStringLiteral("ZULPaises"));
    tblProvincias.setTableName(QStringLiteral("ZULProvincias"));
    tblPoblaciones.setTableName(QStringLiteral("ZULPoblaciones"));
    t.addLookupField(QStringLiteral("NomPais"), QStringLiteral("CodPais"), &tblPaises, QStringLiteral("Codigo"),
                     QStringLiteral("Nombre"));
    // The keys are compound lists joined by ";". A province is matched within its country, and a
    // town within its country and province, not by its own code alone.
    t.addLookupField(QStringLiteral("NomProvincia"), QStringLiteral("CodPais;CodProvincia"), &tblProvincias,
                     QStringLiteral("CodPais;Codigo"), QStringLiteral("Nombre"));
    t.addLookupField(QStringLiteral("NomPoblacion"), QStringLiteral("CodPais;CodProvincia;CodPoblacion"),
                     &tblPoblaciones, QStringLiteral("Pais;Provincia;Codigo"), QStringLiteral("Nombre"));

    plataforma::bd::DataSource* ds = &ventana.dsPrincipal;
    // The postal-code edit is placed beside codigoPostalJunto when one is given.
    DBedtCP = ventana.Campo<DBEdit>(panel, QStringLiteral("CP"), QStringLiteral("CodPostal"), grupo, codigoPostalJunto);
    DBedtCP->setObjectName(QStringLiteral("DBedtCP"));
    DBedtCP->setMaxLength(5);
    DBedtCP->setMaximumWidth(70);
    // The postal-code edit's focus and key events go through this object's eventFilter.
    DBedtCP->installEventFilter(this);

    // Each code edit gets the same width cap and a "DBedt"-prefixed object name.
    const auto codigo = [&](const QString& etiqueta, const QString& campo, const QString& nombre) {
        auto* e = ventana.Campo<DBEdit>(panel, etiqueta, campo, grupo);
        e->setObjectName(QStringLiteral("DBedt") + nombre);
        e->setMaximumWidth(70);
        return e;
    };
    DBedtPais = codigo(QStringLiteral("País"), QStringLiteral("CodPais"), QStringLiteral("Pais"));
    DBedtProvincia = codigo(QStringLiteral("Provincia"), QStringLiteral("CodProvincia"), QStringLiteral("Provincia"));
    DBedtPoblacion = codigo(QStringLiteral("Población"), QStringLiteral("CodPoblacion"), QStringLiteral("Poblacion"));
    edtNomPais = NombreDe(panel, ds, QStringLiteral("NomPais"));
    edtNomProvincia = NombreDe(panel, ds, QStringLiteral("NomProvincia"));
    edtNomPoblacion = NombreDe(panel, ds, QStringLiteral("NomPoblacion"));

    SpeedButtonPais = ventana.DeclararLista<TfrmBusquedaPaises>(DBedtPais, edtNomPais);
    SpeedButtonProvincia = ventana.DeclararListaCon(
        [pais = DBedtPais] {
            auto d = std::make_unique<TfrmBusquedaProvincias>();
            d->SetPais(pais->text());
            return std::unique_ptr<TfrmBusqueda>(std::move(d));
        },
        DBedtProvincia, edtNomProvincia, {});
    SpeedButtonPoblacion = ventana.DeclararListaCon(
        [pais = DBedtPais, provincia = DBedtProvincia] {
            auto d = std::make_unique<TfrmBusquedaPoblaciones>();
            d->SetPais(pais->text());
            d->SetProvincia(provincia->text());
            return std::unique_ptr<TfrmBusqueda>(std::move(d));
        },
        DBedtPoblacion, edtNomPoblacion, {});
    SpeedButtonPais->setObjectName(QStringLiteral("SpeedButtonPais"));
    SpeedButtonProvincia->setObjectName(QStringLiteral("SpeedButtonProvincia"));
    SpeedButtonPoblacion->setObjectName(QStringLiteral("SpeedButtonPoblacion"));
}

void DireccionCabecera::Abrir() {
    tblPaises.open();
    tblProvincias.open();
    tblPoblaciones.open();
}

bool DireccionCabecera::eventFilter(QObject* o, QEvent* e) {
    // Only the postal-code edit is handled here. Every other object's events pass untouched.
    if (o != DBedtCP) return false;
    if (e->type() == QEvent::FocusIn) {
        CodPostalInicial = DBedtCP->text();
    } else if (e->type() == QEvent::FocusOut) {
        // Errors from the exit step are shown to the user instead of leaving the event filter as
        // exceptions.
        plataforma::ui::runShowingErrors([this] { DBedtCPExit(); });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter or Return moves on to the country and is consumed, so the edit never sees it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            DBedtPais->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Digits pass, and keys that type nothing (Backspace, the arrows, Tab).
        const QString texto = k->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit()) return true;
    }
    // Returning false lets the edit handle focus changes and allowed keys as usual.
    return false;
}

void DireccionCabecera::DBedtCPExit() {
    plataforma::bd::Table& t = ventana_.tblPrincipal;
    // Nothing is written unless the main table is being edited or inserted and the edit is
    // writable.
    const bool escribiendo = t.state() == DatasetState::Edit || t.state() == DatasetState::Insert;
    if (!escribiendo || DBedtCP->isReadOnly()) return;
    const QString codigo = TModDatos::CodigoCincoDigitos(DBedtCP->text());
    // The padded form, for example 08001 for 8001, is written back only when it differs from the
    // text.
    if (codigo != DBedtCP->text()) DBedtCP->writeText(codigo);
    // Comparing with the text at focus-in keeps codes set by hand when the postal code was only
    // tabbed through. Updating it afterwards stops a second focus-out from looking up the same
    // code again.
    if (codigo == CodPostalInicial) return;
    CodPostalInicial = codigo;
    const CodigosDireccion c = CodigosDeCodigoPostal(*t.connection(), codigo);
    // All three fields are always set. A code with no match clears them to 0.
    t.fieldByName(QStringLiteral("CodPais"))->setAsInteger(c.pais);
    t.fieldByName(QStringLiteral("CodProvincia"))->setAsInteger(c.provincia);
    t.fieldByName(QStringLiteral("CodPoblacion"))->setAsInteger(c.poblacion);
}
