// The ten simple code tables: each window's table, key, controls, browse grid and
// lists as the forms have them; a new row of each kept as typed, with the lists'
// texts shown; a row started empty; a withdrawal's header edited alone.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formtablascodigos.h"
#include "admin/maestros/RegistroMaestros.h"
#include "admin/maestros/TablasCodigos.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "admin/informes/Informedotaciones.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Calculocierre.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QToolButton>
#include <vector>

namespace {

using plataforma::bd::DatasetState;
using namespace plataforma::ui;

// The windows as the forms have them. Data panel: column and label, in order;
// a list also names its table, key and text.
struct Dato {
    // Column the control is bound to; the tests find the control by passing this name to
    // Control().
    const char* columna;
    const char* etiqueta;
    // When set, the test requires the control to be a DBLookupComboBox, and otherwise requires it
    // not to be one. The text is split on dots, so "PV_CAJAS.ID_CAJA.NOMBRE" gives the list table,
    // the key field and the shown field in that order.
    const char* lista = nullptr;  // "TABLA.CLAVE.TEXTO"
};
// One row per window class. A null clave marks a window with no key edit, no name label, no grid
// and an empty data panel. A null accion marks a window with no menu entry, which the tests build
// directly.
struct Ventana {
    const char* clase;
    const char* nombre;
    const char* titulo;
    const char* tabla;
    const char* clave;
    const char* etiquetaClave;
    std::vector<Dato> datos;
    // Grid column titles, compared in order with the header texts of the grid's model.
    std::vector<const char*> rejilla;
    // Menu action name that abrir() looks up. UnaFilaNuevaDeCadaTabla skips every row where this
    // is null.
    const char* accion;
};

// Built once on first call and shared by every test. The tests reach the withdrawals row as index
// 3, so reordering the rows breaks them; UnaRetiradaSinSusLineas asserts the class at that index
// to catch this.
const std::vector<Ventana>& Ventanas() {
    static const std::vector<Ventana> v{
        {"TfrmMesas", "frmMesas", "Mesas", "PV_MESAS", "ID_MESA", "Id Mesa:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"ESTADO", "Estado:", "Estados.IdEstado.Descripcion"},
          {"ACTIVO", "Activo"}},
         {"Id Mesa", "Nombre", "Estado"}, "ALMesas"},
        {"TfrmDescuentos", "frmDescuentos", "Descuentos", "PV_DESCUENTOS", "ID_DESCUENTO", "Id Descuento:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"VALOR", "Valor:"}, {"ES_PORCENTAJE", "Es porcentaje"},
          {"IMPRIMIR", "Imprimir"}, {"ACTIVO", "Activo"}},
         {"Id Descuento", "Nombre", "Valor"}, "ALDescuentos"},
        {"TfrmRemotas", "frmRemotas", "Impresoras remotas", "PV_REMOTAS", "ID_REMOTA", "Id Impresora remota:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"PATH", "Path:"}, {"ACTIVO", "Activo"}},
         {"Id Remota", "Nombre", "Path"}, "ALRemotas"},
        {"TfrmRetiradas", "frmRetiradas", "Retiradas", "PV_RETIRADAS", "ID_RETIRADA", "Id Retirada:",
         {{"ID_ESTABLECIMIENTO", "Establecimiento:"}, {"ID_CAJA", "Caja:", "PV_CAJAS.ID_CAJA.NOMBRE"},
          {"ID_USUARIO", "Usuario:", "PV_USUARIOS.ID_USUARIO.NOMBRE"}, {"FECHA", "Fecha:"},
          {"CONTABILIZADA", "Contabiliza"}},
         {"Id Retirada", "Fecha", "Nombre Usuario", "Nombre Caja"}, "ALRetiradas"},
        {"TfrmMotivosDevolucion", "frmMotivosDevolucion", "Motivos de Devolución", "PV_MOTIVOSDEVOLUCION",
         "ID_MOTIVODEVOLUCION", "Id Motivo Devolución:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"IMPRIMIR", "Imprimir"}, {"ACTIVO", "Activo"}},
         {"Id Motivo Devolución", "Nombre"}, "ALMotivosDevolucion"},
        {"TfrmMotivosDotacion", "frmMotivosDotacion", "Motivos Dotación", "PV_MOTIVOSDOTACION", "ID_MOTIVODOTACION",
         "Id Motivo Dotación:", {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"ACTIVO", "Activo"}},
         {"Id Motivo Dotación", "Nombre"}, "ALMotivosDotacion"},
        {"TfrmMotivosRetirada", "frmMotivosRetirada", "Motivos Retirada", "PV_MOTIVOSRETIRADA", "ID_MOTIVOSRETIRADA",
         "Id Motivo Retirada:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"REQUIERE_REFERENCIA", "Requiere Referencia"},
          {"ACTIVO", "Activo"}},
         {"Id Motivo Retirada", "Nombre"}, "ALMotivosRetirada"},
        {"TfrmSuplementos", "frmSuplementos", "Suplementos", "PV_SUPLEMENTOS", "ID_SUPLEMENTO", "Id Suplemento:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"VALOR", "Valor:"}, {"ES_PORCENTAJE", "Es porcentaje"},
          {"IMPRIMIR", "Imprimir"}, {"ACTIVO", "Activo"}},
         {"Id", "Código", "Nombre", "Valor"}, "ALSuplementos"},
        {"TfrmTiposVenta", "frmTiposVenta", "Tipos de Venta", "PV_TIPOVENTA", "ID_TIPOVENTA", "Id Tipo Venta:",
         {{"NOMBRE", "Nombre:"}, {"CODIGO", "Código:"}, {"IMPRIMIR", "Imprimir"}, {"ACTIVO", "Activo"}},
         {"Id", "Código", "Nombre"}, "ALTiposVenta"},
        {"TfrmDotaciones", "frmDotaciones", "Dotaciones", "PV_DOTACIONES", nullptr, nullptr, {}, {}, nullptr},
    };
    return v;
}

// The literals carry accented text such as "Código:", so they are decoded as UTF-8 before
// comparison with widget texts.
QString u(const char* t) { return QString::fromUtf8(t); }

// The label of a data control: its caption, or the text of the label that names it.
QString Etiqueta(QWidget* control) {
    // A check box holds its own caption. Any other control is named by a QLabel whose buddy is
    // that control.
    if (auto* c = qobject_cast<QCheckBox*>(control)) return c->text();
    // The search covers every label under the control's parent, so the control must have a parent
    // widget.
    for (QLabel* l : control->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == control) return l->text();
    // No label was found; the empty text then fails the caller's comparison with the expected
    // label.
    return QString();
}

// Every test of this fixture starts with the same setup. It grants one profile access level 3 to
// each window in Ventanas(), seeds a manager account, two desks and two users, logs in, registers
// the masters menu, and shows a main window built on that menu.
class TablasCodigos : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        // When the base setup skipped or failed, none of the seeding below runs.
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        // Level 3 is the value that the first test later reads back as NivelAcceso.
        for (const Ventana& v : Ventanas()) insertarAcceso(QStringLiteral("Encargado"), u(v.nombre), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        // The desk ids are fixed here because Escribir expects choosing "Barra" to store key 2.
        conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (1, 'Caja uno'), (2, 'Barra')"));
        conexion().execute(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, NOMBRE) VALUES ('ana', 'Ana Ruiz'), "
                                          "('luis', 'Luis Gil')"));
        // The user id is produced by the database rather than fixed, so it is read back here. The
        // lookup choice for this user is expected to store this id.
        luis = conexion().scalar(QStringLiteral("SELECT ID_USUARIO FROM PV_USUARIOS WHERE USUARIO = 'luis'")).toInt();
        mdi.entrar(QStringLiteral("Jefa"));
        // The menu must be filled before the main window is built on it.
        RegistrarMaestros(menu);
        principal = std::make_unique<TfrmPrincipal>(menu, reg());
        principal->show();
    }
    void TearDown() override {
        // Header windows are deleted before the main window is reset, so each window goes before
        // the main window it was opened from.
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        principal.reset();
        ModuloAdmin::TearDown();
    }

    // The window of a row, opened by its menu action as the main menu does.
    TfrmTablaCodigos* abrir(const Ventana& v) {
        // Buscar yields null for an unregistered action. That case fails the test and returns
        // nullptr before anything is dereferenced.
        const RegistroMenu::Entrada* e = menu.Buscar(u(v.accion));
        EXPECT_TRUE(e);
        if (!e) return nullptr;
        // The menu entry must open the same class as the table row.
        EXPECT_EQ(e->ventana, u(v.clase));
        e->abrir(*principal);
        // Pending events are processed so the new window is listed before the search below.
        QApplication::processEvents();
        // Returns the first open header window whose class name matches the row. The result is
        // nullptr when no such window exists or when it is not a TfrmTablaCodigos.
        for (TfrmCabecera* w : VentanasCabecera())
            if (QLatin1String(w->metaObject()->className()) == QLatin1String(v.clase))
                return qobject_cast<TfrmTablaCodigos*>(w);
        return nullptr;
    }

    RegistroMenu menu;
    admin_prueba::PrincipalDePrueba mdi;
    std::unique_ptr<TfrmPrincipal> principal;
    // Id of the user luis, set in SetUp.
    int luis = 0;
};

// Each window as its form: Name, caption, table, key, the data panel's columns and
// labels in order, the lists' tables, the grid's titles; the dotations window has
// nothing of its own and no menu item.
TEST_P(TablasCodigos, CadaVentanaComoSuFormulario) {
    for (const Ventana& v : Ventanas()) {
        SCOPED_TRACE(v.clase);
        // The window without a menu entry is owned here and freed at the end of the iteration.
        // Windows opened from the menu stay open until TearDown.
        std::unique_ptr<TfrmTablaCodigos> propia;
        TfrmTablaCodigos* w = nullptr;
        if (v.accion) {
            w = abrir(v);
        } else {
            // The code-table definition for this class must also have no action, matching the
            // absent menu entry.
            EXPECT_EQ(DefinicionCodigosDe(v.clase).accion, nullptr);
            propia = std::make_unique<TfrmDotaciones>();
            propia->Abrir();
            w = propia.get();
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), u(v.nombre));
        EXPECT_EQ(w->windowTitle(), u(v.titulo));
        EXPECT_EQ(w->NivelAcceso, 3);
        EXPECT_EQ(w->tblPrincipal.tableName(), u(v.tabla));
        EXPECT_TRUE(w->tblPrincipal.active());
        // Rows without a key stop here: only the name, title, access level, table and active state
        // are checked.
        if (!v.clave) {
            EXPECT_FALSE(w->edtClave || w->lblNombre || w->Rejilla);
            EXPECT_TRUE(w->PanelDatos->findChildren<QWidget*>().isEmpty());
            continue;
        }
        ASSERT_TRUE(w->edtClave);
        EXPECT_EQ(w->edtClave->fieldName(), u(v.clave));
        EXPECT_TRUE(w->edtClave->isReadOnly());
        EXPECT_EQ(Etiqueta(w->edtClave), u(v.etiquetaClave));

        // Holds the vertical position of the previous control. Each data control must lie strictly
        // lower than the one before, so the controls on screen follow the order of datos.
        int y = -1;
        int enlazados = 0;
        for (const Dato& d : v.datos) {
            SCOPED_TRACE(d.columna);
            QWidget* c = w->Control(u(d.columna));
            ASSERT_TRUE(c);
            EXPECT_EQ(Etiqueta(c), u(d.etiqueta));
            // Every data control is expected to carry tag 1.
            EXPECT_EQ(Tag(c), 1);
            EXPECT_GT(c->mapTo(w, QPoint()).y(), y) << "fuera de orden";
            y = c->mapTo(w, QPoint()).y();
            auto* lista = qobject_cast<DBLookupComboBox*>(c);
            EXPECT_EQ(lista != nullptr, d.lista != nullptr);
            if (lista) {
                const QStringList l = u(d.lista).split(QLatin1Char('.'));
                // The list's source dataset must be a Table, so that its table name can be
                // compared with the first part of lista.
                auto* tabla = qobject_cast<plataforma::bd::Table*>(lista->listSource()->dataSet());
                ASSERT_TRUE(tabla);
                EXPECT_EQ(tabla->tableName(), l[0]);
                EXPECT_TRUE(tabla->active());
                EXPECT_EQ(lista->keyField(), l[1]);
                EXPECT_EQ(lista->listField(), l[2]);
            }
        }
        // Counts every data-aware widget in the panel, including nested ones. The count must equal
        // the number of datos, so the panel has no bound control beyond those listed; the key edit
        // therefore sits outside the panel.
        for (QWidget* c : w->PanelDatos->findChildren<QWidget*>())
            if (dynamic_cast<DataAware*>(c)) ++enlazados;
        EXPECT_EQ(enlazados, static_cast<int>(v.datos.size()));

        ASSERT_TRUE(w->Rejilla);
        QStringList titulos;
        for (int c = 0; c < w->Rejilla->model()->columnCount(); ++c)
            titulos << w->Rejilla->model()->headerData(c, Qt::Horizontal).toString();
        QStringList esperados;
        for (const char* t : v.rejilla) esperados << u(t);
        EXPECT_EQ(titulos, esperados);
        // The window is only closed here; it is freed in TearDown.
        w->close();
    }
}

// What a control is given, and what its column then holds.
struct Valor {
    // The value the column should hold after saving. This is true for a check box, 7 or the typed
    // text for an edit, the chosen key for a list, and an OLE date for a date picker.
    QVariant guardado;
    QString texto;  // what the grid or the key panel shows for a list
};

// Operates one control as a user would and returns what its column should then hold. An unknown
// control type fails the test and returns an empty Valor.
Valor Escribir(QWidget* c, const QString& columna, int luis) {
    if (auto* e = qobject_cast<DBEdit*>(c)) {
        // Edits narrower than 100 pixels count as numeric and get "7". Any other edit gets the
        // lower-cased column name plus " de prueba"; for example, NOMBRE gives "nombre de prueba".
        const bool numero = e->maximumWidth() < 100;
        const QString t = numero ? QStringLiteral("7") : QStringLiteral("%1 de prueba").arg(columna.toLower());
        e->writeText(t);
        return {numero ? QVariant(7) : QVariant(t), {}};
    }
    if (auto* b = qobject_cast<DBCheckBox*>(c)) {
        // A new row's boxes start unticked, as the empty pass checks, so one click ticks the box.
        b->click();
        return {true, {}};
    }
    if (auto* l = qobject_cast<DBLookupComboBox*>(c)) {
        // The choice depends on the column. ESTADO picks "Ocupada" and expects key 1. ID_CAJA
        // picks "Barra" and expects key 2, the desk seeded in SetUp. Any other list column picks
        // the user text and expects the id in luis.
        const QString elegido = columna == QLatin1String("ESTADO")    ? QStringLiteral("Ocupada")
                                : columna == QLatin1String("ID_CAJA") ? QStringLiteral("Barra")
                                                                      : QStringLiteral("Luis Gil");
        const int i = l->findText(elegido);
        EXPECT_GE(i, 0) << elegido.toStdString();
        // The activated signal is emitted for index i, the signal a user's pick sends, so the
        // control reacts as it would to a real pick.
        Q_EMIT l->activated(i);
        const QVariant clave = columna == QLatin1String("ESTADO") ? 1 : columna == QLatin1String("ID_CAJA") ? 2 : luis;
        return {clave, elegido};
    }
    if (auto* f = qobject_cast<DBDateTimePicker*>(c)) {
        // The picker must offer a check box, which is ticked if needed so the date is kept rather
        // than left null.
        EXPECT_TRUE(f->showCheckBox());
        if (!f->checkBox()->isChecked()) f->checkBox()->click();
        f->editor()->setDate(QDate(2026, 3, 14));
        return {plataforma::texto::toOleDate(QDate(2026, 3, 14)), {}};
    }
    ADD_FAILURE() << "control sin valor: " << columna.toStdString();
    return {};
}

// Reports whether a control shows nothing: empty text, an unticked box, no combo index, or a null
// bound field for a picker. A picker with no field, or any other control type, counts as not
// empty.
bool Vacio(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().isEmpty();
    if (auto* b = qobject_cast<QCheckBox*>(c)) return !b->isChecked();
    if (auto* l = qobject_cast<QComboBox*>(c)) return l->currentIndex() < 0;
    if (auto* f = qobject_cast<DBDateTimePicker*>(c)) return f->field() && f->field()->isNull();
    return false;
}

// A new row starts with every control empty and stays so when accepted at once;
// then what is typed, ticked and chosen is stored, each list storing its key, and
// the grid and the key panel show the lists' texts.
TEST_P(TablasCodigos, UnaFilaNuevaDeCadaTabla) {
    for (const Ventana& v : Ventanas()) {
        // Windows without a menu entry are not exercised here.
        if (!v.accion) continue;
        SCOPED_TRACE(v.clase);
        TfrmTablaCodigos* w = abrir(v);
        ASSERT_TRUE(w);
        const QString tabla = u(v.tabla);
        const QString clave = u(v.clave);
        // Reads a column from the row with the highest key. This assumes the newest row has the
        // highest key; the column, table and key are spliced into the SQL text.
        const auto ultima = [&](const QString& columna) {
            return conexion().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2)")
                                         .arg(columna, tabla, clave));
        };

        // First pass: a new row is accepted untouched.
        w->Nuevo->trigger();
        ASSERT_EQ(w->tblPrincipal.state(), DatasetState::Insert);
        for (const Dato& d : v.datos) EXPECT_TRUE(Vacio(w->Control(u(d.columna)))) << d.columna;
        w->Aceptar->trigger();
        ASSERT_EQ(w->tblPrincipal.state(), DatasetState::Browse);
        for (const Dato& d : v.datos) {
            const QVariant g = ultima(u(d.columna));
            // An empty value may come back as null, as empty text or as zero, depending on the
            // column type.
            EXPECT_TRUE(g.isNull() || g.toString().isEmpty() || g.toDouble() == 0) << d.columna;
        }

        // Second pass: each control is filled in datos order, and the expected values are kept in
        // that same order.
        w->Nuevo->trigger();
        std::vector<Valor> valores;
        for (const Dato& d : v.datos) valores.push_back(Escribir(w->Control(u(d.columna)), u(d.columna), luis));
        w->Aceptar->trigger();
        ASSERT_EQ(w->tblPrincipal.state(), DatasetState::Browse);
        for (size_t i = 0; i < v.datos.size(); ++i) {
            SCOPED_TRACE(v.datos[i].columna);
            const QVariant g = ultima(u(v.datos[i].columna));
            // The check depends on the expected value's type. A tick only needs a non-zero value,
            // and text must match exactly. Numbers, keys and dates are compared as doubles, since
            // the engines may return different numeric types.
            if (valores[i].guardado.typeId() == QMetaType::Bool)
                EXPECT_NE(g.toInt(), 0);
            else if (valores[i].guardado.typeId() == QMetaType::QString)
                EXPECT_EQ(g.toString(), valores[i].guardado.toString());
            else
                EXPECT_EQ(g.toDouble(), valores[i].guardado.toDouble());
            if (!valores[i].texto.isEmpty()) {
                // The grid's row of the new record shows the list's text.
                const int fila = w->Rejilla->currentIndex().row();
                QStringList celdas;
                for (int c = 0; c < w->Rejilla->model()->columnCount(); ++c)
                    celdas << w->Rejilla->model()->index(fila, c).data().toString();
                EXPECT_TRUE(celdas.contains(valores[i].texto)) << celdas.join(QLatin1Char('|')).toStdString();
            }
        }
        // The name label shows the typed NOMBRE for most tables. For withdrawals it shows the
        // chosen user's text instead.
        const QString nombreGrande =
            tabla == QLatin1String("PV_RETIRADAS") ? QStringLiteral("Luis Gil") : QStringLiteral("nombre de prueba");
        EXPECT_EQ(w->lblNombre->text(), nombreGrande);
        w->close();
    }
}

// The withdrawals window edits a header alone: its lines stay as the terminal wrote them.
TEST_P(TablasCodigos, UnaRetiradaSinSusLineas) {
    // COD_MOTIVO and Id_Lote have no control on the form, so the edit must leave them as stored.
    // The single line with amount 120.5 must also stay untouched.
    conexion().execute(QStringLiteral("INSERT INTO PV_RETIRADAS (ID_RETIRADA, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
                                      "FECHA, COD_MOTIVO, Id_Lote) VALUES (5, 1, 1, 1, 46000, 'Banco', 3)"));
    conexion().execute(QStringLiteral("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote) "
                                      "VALUES (5, 1, 120.5, 3)"));
    // The assertion guards against the rows of Ventanas() being reordered.
    const Ventana& v = Ventanas()[3];
    ASSERT_EQ(QLatin1String(v.clase), QLatin1String("TfrmRetiradas"));
    TfrmTablaCodigos* w = abrir(v);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->tblPrincipal.locate(QStringLiteral("ID_RETIRADA"), {5}));
    EXPECT_EQ(w->lblNombre->text(), QString());  // user 1 is none of the list
    w->Editar->trigger();
    // The return values are not used; the expected keys, luis and desk 2, are checked against the
    // database below.
    Escribir(w->Control(QStringLiteral("ID_USUARIO")), QStringLiteral("ID_USUARIO"), luis);
    Escribir(w->Control(QStringLiteral("ID_CAJA")), QStringLiteral("ID_CAJA"), luis);
    w->Aceptar->trigger();
    EXPECT_EQ(w->lblNombre->text(), QStringLiteral("Luis Gil"));
    // Reads back the two edited columns and the two columns the form does not show.
    const auto fila = conexion().select(
        QStringLiteral("SELECT ID_USUARIO, ID_CAJA, COD_MOTIVO, Id_Lote FROM PV_RETIRADAS WHERE ID_RETIRADA = 5"));
    EXPECT_EQ(fila->value(0, 0).toInt(), luis);
    EXPECT_EQ(fila->value(0, 1).toInt(), 2);
    EXPECT_EQ(fila->value(0, 2).toString(), QStringLiteral("Banco"));
    EXPECT_EQ(fila->value(0, 3).toInt(), 3);
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT IMPORTE FROM PV_RETIRADAS_LINEAS WHERE ID_RETIRADA = 5")).toDouble(),
              120.5);
}

// Deleting a withdrawal: while its desk's batch is open the header goes with its
// amount, and neither the withdrawals list nor the closing count it any more; once
// the desk was closed with it, it is refused and both rows stay. A line whose
// header was deleted earlier is left as it is.
TEST_P(TablasCodigos, BorrarUnaRetiradaConSuImporte) {
    // Runs a statement with optional named parameters against the test connection.
    const auto sql = [this](const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); };
    // Desk 1's batch 4 is open; desk 2 was closed with batch 3 and waits for batch 4.
    sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 4, :si), "
                       "(1, 2, 4, 0)"),
        {{QStringLiteral("si"), conexion().trueValue()}});
    // An opening count for desk 1's batch 4, which the closing figures read from.
    sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Caja_Inicio) VALUES (1, 1, 4, 100)"));
    // Withdrawals 5 and 7 belong to desk 1's open batch 4. Withdrawal 6 belongs to desk 2, closed
    // with batch 3.
    const struct {
        int id, caja, lote;
        const char* motivo;
        double importe;
    } retiradas[] = {{5, 1, 4, "Banco", 300}, {6, 2, 3, "Banco", 1500}, {7, 1, 4, "Cambio", 200}};
    // Each withdrawal gets a header and one line sharing its id, desk and batch.
    for (const auto& r : retiradas) {
        const plataforma::bd::Params p{{QStringLiteral("id"), r.id},
                                       {QStringLiteral("caja"), r.caja},
                                       {QStringLiteral("lote"), r.lote},
                                       {QStringLiteral("motivo"), QLatin1String(r.motivo)},
                                       {QStringLiteral("importe"), r.importe},
                                       {QStringLiteral("fecha"), plataforma::texto::toOleDate(QDate(2026, 3, 14))}};
        sql(QStringLiteral("INSERT INTO PV_RETIRADAS (ID_RETIRADA, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, FECHA, "
                           "COD_MOTIVO, Id_Lote) VALUES (:id, 1, :caja, 1, :fecha, :motivo, :lote)"),
            p);
        sql(QStringLiteral("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote, "
                           "Id_Establecimiento, Id_Caja) VALUES (:id, 1, :importe, :lote, 1, :caja)"),
            p);
    }
    // A line with id 99 has no header. Deleting withdrawal 5 must leave it in place.
    sql(QStringLiteral("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote, "
                       "Id_Establecimiento, Id_Caja) VALUES (99, 1, 40, 2, 1, 1)"));
    // Text of each header with its line count, then " / ", then every line id. The expected texts
    // use ":" between columns and " | " between rows, as in "5:1 | 6:1".
    const auto quedan = [this] {
        return soporte::filasComoTexto(
            conexion(), QStringLiteral("SELECT r.ID_RETIRADA, (SELECT COUNT(*) FROM PV_RETIRADAS_LINEAS l WHERE "
                                       "l.ID_RETIRADA = r.ID_RETIRADA) FROM PV_RETIRADAS r ORDER BY r.ID_RETIRADA")) +
               QStringLiteral(" / ") +
               soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ID_RETIRADA FROM PV_RETIRADAS_LINEAS ORDER BY "
                                                                  "ID_RETIRADA"));
    };
    // The withdrawals of desk 1's batch 4 as the list shows them, and as the closing adds them up.
    const auto informe = [this] {
        // Loads the withdrawals report for establishment 1 and batch 4, and returns each row's
        // amount as text; for example, 300.0 gives "300".
        TInfRetiradas inf(conexion());
        inf.CargarDatos(false, QStringLiteral("1"), {}, {}, true, QStringLiteral("4"), QStringLiteral("Turno 4"));
        QStringList filas;
        for (inf.qryPrincipal.first(); !inf.qryPrincipal.eof(); inf.qryPrincipal.next())
            filas << QString::number(inf.qryPrincipal.fieldByName(QStringLiteral("IMPORTE"))->asFloat());
        return filas;
    };
    // The additional-withdrawal figure of the closing for establishment 1, desk 1, batch 4.
    const auto cierre = [this] {
        return caja::CargarCifras(conexion(), *BD, caja::idsCierre(QStringLiteral("1"), QStringLiteral("1"),
                                                                   QStringLiteral("4"), QStringLiteral("0")))
            .retiradaAdicional;
    };
    // Baseline: all three headers and four lines are present, and the report lists 300 and 200 for
    // batch 4.
    ASSERT_EQ(quedan(), QStringLiteral("5:1 | 6:1 | 7:1 / 5 | 6 | 7 | 99"));
    ASSERT_EQ(informe(), (QStringList{QStringLiteral("300"), QStringLiteral("200")}));
    ASSERT_EQ(cierre(), 50000);

    TfrmTablaCodigos* w = abrir(Ventanas()[3]);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->tblPrincipal.locate(QStringLiteral("ID_RETIRADA"), {5}));
    // The Yes answer is queued before Borrar triggers the confirmation.
    ui.answer(Answer::Yes);
    w->Borrar->trigger();
    EXPECT_EQ(quedan(), QStringLiteral("6:1 | 7:1 / 6 | 7 | 99"));
    EXPECT_EQ(informe(), QStringList{QStringLiteral("200")});
    EXPECT_EQ(cierre(), 20000);
    EXPECT_EQ(w->tblPrincipal.recordCount(), 2);

    ASSERT_TRUE(w->tblPrincipal.locate(QStringLiteral("ID_RETIRADA"), {6}));
    // Records how many dialogs were shown, so exactly two more can be counted: the last of them
    // must be the refusal.
    const size_t vistos = ui.shown().size();
    ui.answer(Answer::Yes);
    w->Borrar->trigger();
    ASSERT_EQ(ui.shown().size(), vistos + 2);
    EXPECT_EQ(ui.shown().back().text,
              QStringLiteral("No se puede borrar la retirada 6: su caja (Barra) ya se ha cerrado con ella, lote 3."));
    EXPECT_EQ(quedan(), QStringLiteral("6:1 | 7:1 / 6 | 7 | 99"));
    EXPECT_EQ(w->tblPrincipal.recordCount(), 2);
    // After the refusal, the cursor stays on withdrawal 6.
    EXPECT_EQ(w->tblPrincipal.fieldByName(QStringLiteral("ID_RETIRADA"))->asInteger(), 6);
    // The refused delete must leave no transaction open.
    EXPECT_FALSE(conexion().inTransaction());
}

// Supplies the parameters for this fixture's TEST_P cases; they run only once instantiated.
MVLT_EN_AMBOS_MOTORES(TablasCodigos);

}  // namespace
