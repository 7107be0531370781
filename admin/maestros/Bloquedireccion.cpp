/*
 * Builds and runs a window's address block: a postal code edit, plus country, province and town
 * code edits, each with a search button and a name box, all bound to the window's main table. The
 * block is laid out either through the window's Colocar or as a grid of its own. An event filter
 * on the postal code edit tracks entering it, leaving it and its keys. On leaving, while the
 * record is inserted or edited, the code is normalised and, if it changed, the three codes are
 * filled from the postal code lookup. The province and town searches are filtered by the codes
 * already in the edits.
 */
#include "admin/maestros/Bloquedireccion.h"

#include "admin/maestros/Piezasventana.h"
#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "shared/datos/Clientes.h"
#include "shared/datos/Mdatos.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

BloqueDireccion::BloqueDireccion(TfrmCabecera& ventana, QWidget* padre, const Rotulos& rotulos, int grupo)
    : QObject(&ventana), ventana_(ventana), padre_(padre), rotulos_(rotulos) {
    Nombres = std::make_unique<NombresBuscados>(ventana.tblPrincipal);
    Nombres->AnadirDireccion(QStringLiteral("CodPais"), QStringLiteral("CodProvincia"), QStringLiteral("CodPoblacion"));

    // Each code edit is bound through Enlazar to its field and to the given grupo, then given a
    // fixed width.
    const auto codigo = [&](const char* campo, int ancho) {
        auto* e = ventana.Enlazar(new DBEdit(padre), QLatin1String(campo), grupo);
        e->setFixedWidth(ancho);
        return e;
    };
    DBedtCP = codigo("CodPostal", 70);
    DBedtCP->setObjectName(QStringLiteral("DBedtCP"));
    // The limit of 5 matches the five-digit form that the exit step writes back.
    DBedtCP->setMaxLength(5);
    DBedtPais = codigo("CodPais", 60);
    DBedtPais->setObjectName(QStringLiteral("DBedtPais"));
    DBedtProvincia = codigo("CodProvincia", 60);
    DBedtProvincia->setObjectName(QStringLiteral("DBedtProvincia"));
    DBedtPoblacion = codigo("CodPoblacion", 60);
    DBedtPoblacion->setObjectName(QStringLiteral("DBedtPoblacion"));

    const auto busqueda = [](TfrmBusqueda* b) { return std::unique_ptr<TfrmBusqueda>(b); };
    // Each factory builds a new search window every time its list runs, and hands it over in a
    // unique_ptr.
    AListaPais = ventana.DeclararListaCon([=] { return busqueda(new TfrmBusquedaPaises()); }, DBedtPais, nullptr, {});
    AListaProvincia = ventana.DeclararListaCon(
        [=, this] {
            auto* b = new TfrmBusquedaProvincias();
            // The country is read from the edit when the search opens, so a code just typed
            // filters it. The town search below takes the country and the province in the same
            // way.
            b->SetPais(DBedtPais->text());
            return busqueda(b);
        },
        DBedtProvincia, nullptr, {});
    AListaPoblacion = ventana.DeclararListaCon(
        [=, this] {
            auto* b = new TfrmBusquedaPoblaciones();
            b->SetPais(DBedtPais->text());
            b->SetProvincia(DBedtProvincia->text());
            return busqueda(b);
        },
        DBedtPoblacion, nullptr, {});
    edtNombrePais = NuevoNombreBuscado(padre, ventana.dsPrincipal, QStringLiteral("NombrePais"));
    edtNombreProvincia = NuevoNombreBuscado(padre, ventana.dsPrincipal, QStringLiteral("NombreProvincia"));
    edtNombrePoblacion = NuevoNombreBuscado(padre, ventana.dsPrincipal, QStringLiteral("NombrePoblacion"));

    // The filter drives the postal code's entering, leaving and key handling. It is installed once
    // the edit exists.
    DBedtCP->installEventFilter(this);
}

BloqueDireccion::~BloqueDireccion() = default;

// The three code rows in display order, shared by both layouts so they show the same rows.
std::array<BloqueDireccion::FilaCodigo, 3> BloqueDireccion::Filas() const {
    return {{{rotulos_.Pais, DBedtPais, AListaPais, edtNombrePais},
             {rotulos_.Provincia, DBedtProvincia, AListaProvincia, edtNombreProvincia},
             {rotulos_.Poblacion, DBedtPoblacion, AListaPoblacion, edtNombrePoblacion}}};
}

void BloqueDireccion::ColocarEnFormulario(QWidget* codigoPostalJunto) {
    // Each row is placed in three calls: the labelled code edit, then the button and the name box,
    // each unlabelled and given the control before it.
    ventana_.Colocar(padre_, rotulos_.CodPostal, DBedtCP, codigoPostalJunto);
    for (const FilaCodigo& f : Filas()) {
        ventana_.Colocar(padre_, f.rotulo, f.codigo);
        ventana_.Colocar(padre_, QString(), f.boton, f.codigo);
        ventana_.Colocar(padre_, QString(), f.nombre, f.boton);
    }
}

// Column 0 holds the right-aligned labels, column 1 the codes, column 2 the buttons and column 3
// the names, which alone stretches. Row 0 is the postal code; rows 1 to 3 are country, province
// and town.
QGridLayout* BloqueDireccion::NuevaRejilla() {
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(5);
    const auto rotulo = [&](const QString& texto, QWidget* control, int fila) {
        auto* l = new QLabel(texto, padre_);
        // The buddy lets the label's mnemonic move focus to its edit.
        l->setBuddy(control);
        rejilla->addWidget(l, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
    };
    rotulo(rotulos_.CodPostal, DBedtCP, 0);
    rejilla->addWidget(DBedtCP, 0, 1);
    int fila = 1;
    for (const FilaCodigo& f : Filas()) {
        rotulo(f.rotulo, f.codigo, fila);
        rejilla->addWidget(f.codigo, fila, 1);
        rejilla->addWidget(f.boton, fila, 2);
        rejilla->addWidget(f.nombre, fila, 3);
        ++fila;
    }
    rejilla->setColumnStretch(3, 1);
    return rejilla;
}

// The text on entry is kept so that leaving can tell whether the code changed.
void BloqueDireccion::DBedtCPEnter() { CodPostalInicial = DBedtCP->text(); }

void BloqueDireccion::DBedtCPExit() {
    plataforma::bd::Table& t = ventana_.tblPrincipal;
    // The edit takes text only while the record is being inserted or edited.
    if (t.state() != DatasetState::Insert && t.state() != DatasetState::Edit) return;
    // The normalised code is written back even when it is unchanged, so the field always holds
    // what CodigoCincoDigitos returns.
    const QString codigo = TModDatos::CodigoCincoDigitos(DBedtCP->text());
    t.fieldByName(QStringLiteral("CodPostal"))->setAsString(codigo);
    // Codes the user set by hand stay when the postal code is left as it was on entry. Otherwise,
    // all three are overwritten with what the lookup returns for the new code.
    if (codigo == CodPostalInicial) return;
    const clientes::CodigosPostales codigos = clientes::BuscarCodigoPostal(*t.connection(), codigo);
    t.fieldByName(QStringLiteral("CodPais"))->setAsString(codigos.Pais);
    t.fieldByName(QStringLiteral("CodProvincia"))->setAsString(codigos.Provincia);
    t.fieldByName(QStringLiteral("CodPoblacion"))->setAsString(codigos.Poblacion);
}

// True for a key the edit refuses: any typed text other than a single digit or backspace
// (character 8). Tab, Backtab, Delete and keys without text, such as arrows, pass. For example,
// 'a' or a two-character text is refused, and '7' is not.
bool TeclaRechazadaEnCodigoPostal(const QKeyEvent& tecla) {
    const QString t = tecla.text();
    // Tab and Shift+Tab move on, as in every other field.
    if (tecla.key() == Qt::Key_Tab || tecla.key() == Qt::Key_Backtab) return false;
    if (tecla.key() == Qt::Key_Delete || t.isEmpty()) return false;
    return !(t.size() == 1 && (t[0] == QChar(8) || (t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9'))));
}

bool BloqueDireccion::DBedtCPKeyPress(const QKeyEvent& tecla) {
    // Enter moves focus to the country code, and the false return makes the filter swallow the
    // key.
    if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
        DBedtPais->setFocus(Qt::TabFocusReason);
        return false;
    }
    // True lets the key reach the edit; false makes the filter consume it.
    return !TeclaRechazadaEnCodigoPostal(tecla);
}

bool BloqueDireccion::AListaPaisExecute() { return ventana_.EjecutarLista(DBedtPais); }
bool BloqueDireccion::AListaProvinciaExecute() { return ventana_.EjecutarLista(DBedtProvincia); }
bool BloqueDireccion::AListaPoblacionExecute() { return ventana_.EjecutarLista(DBedtPoblacion); }

bool BloqueDireccion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBedtCP) {
        switch (event->type()) {
        // Entered and left for other controls of the window only: the focus given back
        // when another window (a message, the window before Ctrl+Tab) lets it go finds
        // the box as it was left, and a focus taken back before it reached the box
        // (another box's refusal, told as the focus was leaving that box) leaves nothing.
        case QEvent::FocusIn:
            // dentro_ keeps entering and leaving paired, so a second FocusIn without a counted
            // FocusOut does not overwrite the text kept on entry.
            if (!dentro_) {
                dentro_ = true;
                DBedtCPEnter();
            }
            break;
        case QEvent::FocusOut:
            if (dentro_ && !plataforma::ui::focusLeavesWindow(DBedtCP, *static_cast<QFocusEvent*>(event))) {
                dentro_ = false;
                // Errors while leaving are shown through runShowingErrors rather than escaping the
                // event filter.
                plataforma::ui::runShowingErrors([this] { DBedtCPExit(); });
            }
            break;
        case QEvent::KeyPress:
            // A refused key is consumed by returning true. Every other event goes on to the
            // default filter.
            if (!DBedtCPKeyPress(*static_cast<QKeyEvent*>(event))) return true;
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
