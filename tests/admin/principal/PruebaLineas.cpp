// The line editor of a master-detail window, and the layout step's tab pages,
// through the example window of VentanaLineas.h.
#include "ModuloAdmin.h"
#include "PrincipalDePrueba.h"
#include "VentanaLineas.h"

#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Editorlineas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;
using plataforma::ui::Shown;

// ---- The enabling as data ----------------------------------------------------------------

TEST(ReglasLineas, AccionesPorEstadoDeCabeceraYLineas) {
    using S = DatasetState;
    // Nuevo Editar Borrar Aceptar Cancelar, the line edits, the grid
    struct Caso {
        S cabecera, lineas;
        int filas;
        bool cabeceraNueva;
        const char* esperado;
    };
    const Caso casos[] = {
        {S::Browse, S::Browse, 3, false, "00000|-|R"},   // the record is only shown
        {S::Insert, S::Browse, 0, false, "00000|-|R"},   // its lines need it saved
        {S::Insert, S::Browse, 0, true, "10000|-|R"},    // unless the window takes them then
        {S::Edit, S::Inactive, 0, false, "10000|-|R"},
        {S::Edit, S::Browse, 0, false, "10000|-|R"},
        {S::Edit, S::Browse, 2, false, "11100|-|R"},
        {S::Edit, S::Insert, 2, false, "00011|E|-"},
        {S::Edit, S::Edit, 2, false, "00011|E|-"},
        {S::Browse, S::Insert, 2, false, "00011|E|-"},   // a pending line can always be finished
    };
    for (const Caso& c : casos) {
        const LineasHabilitadas h = HabilitacionLineas({c.cabecera, c.lineas, c.filas, c.cabeceraNueva});
        QString s;
        for (bool b : {h.Nuevo, h.Editar, h.Borrar, h.Aceptar, h.Cancelar}) s += b ? QLatin1Char('1') : QLatin1Char('0');
        s += h.Campos ? QStringLiteral("|E") : QStringLiteral("|-");
        s += h.Rejilla ? QStringLiteral("|R") : QStringLiteral("|-");
        EXPECT_EQ(s, QLatin1String(c.esperado)) << int(c.cabecera) << " " << int(c.lineas) << " " << c.filas;
    }
}

// ---- The example window on both engines ---------------------------------------------------

class PruebaLineas : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* p : {"Bodegas Ribera", "Cafés del Sur"})
            ejecutar(QStringLiteral("INSERT INTO PV_PROVEEDORES (RazonSocial) VALUES (:r)"),
                     {{QStringLiteral("r"), QString::fromUtf8(p)}});
        for (const char* a : {"Café solo", "Vino tinto"})
            ejecutar(QStringLiteral("INSERT INTO PV_ARTICULOS (NOMBRE, PRECIO_1) VALUES (:n, 1.5)"),
                     {{QStringLiteral("n"), QString::fromUtf8(a)}});
        // The wine comes from the winery already.
        ejecutar(QStringLiteral("INSERT INTO PV_ARTICULOS_PROVEEDOR (id_articulo, id_proveedor, ref_proveedor, precio) "
                                "VALUES (2, 1, 'VT-1', 3.2)"));
        insertarPerfil(QStringLiteral("Compras"));
        insertarAcceso(QStringLiteral("Compras"), QStringLiteral("frmArticulosEjemplo"), 3);
        insertarUsuario(QStringLiteral("prueba"), QString(), true, false, QStringLiteral("Compras"));
        mdi.entrar(QStringLiteral("prueba"));
    }

    void TearDown() override {
        delete frmArticulosEjemplo;
        ModuloAdmin::TearDown();
    }

    long long ejecutar(const QString& sql, const plataforma::bd::Params& p = {}) { return conexion().execute(sql, p); }
    QVariant valor(const QString& sql) { return conexion().scalar(sql); }
    // The supplier lines stored, "article:supplier:reference", in order.
    QStringList lineasGuardadas() {
        QStringList l;
        const auto s = conexion().select(QStringLiteral(
            "SELECT id_articulo, id_proveedor, ref_proveedor FROM PV_ARTICULOS_PROVEEDOR ORDER BY id_articulo, id_proveedor"));
        for (int r = 0; r < s->rowCount(); ++r)
            l << QStringLiteral("%1:%2:%3").arg(s->value(r, 0).toInt()).arg(s->value(r, 1).toInt()).arg(s->value(r, 2).toString());
        return l;
    }

    // The example window inside the main window, on the article `id`.
    TfrmArticulosEjemplo& abrir(int id = 1) {
        AbrirEnMDI(frmArticulosEjemplo, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(frmArticulosEjemplo->NivelAcceso, 3);
        EXPECT_TRUE(frmArticulosEjemplo->tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {id}));
        return *frmArticulosEjemplo;
    }

    // A new line of supplier `proveedor` with the reference, on the article being edited.
    static void nuevaLinea(TfrmArticulosEjemplo& v, int proveedor, const QString& referencia) {
        ASSERT_TRUE(v.lineas->Nuevo->isEnabled());
        v.lineas->Nuevo->trigger();
        if (proveedor) v.edtProveedor->writeText(QString::number(proveedor));
        v.edtReferencia->writeText(referencia);
    }

    admin_prueba::PrincipalDePrueba mdi;
};

// What is enabled of the line actions, and whether the line edits are open.
QString estado(const TfrmArticulosEjemplo& v) {
    QString s;
    for (const QAction* a : {v.lineas->Nuevo, v.lineas->Editar, v.lineas->Borrar, v.lineas->Aceptar, v.lineas->Cancelar})
        s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s + (v.edtReferencia->isReadOnly() ? QStringLiteral("|-") : QStringLiteral("|E"));
}

TEST_P(PruebaLineas, LineasSoloMientrasSeEditaElArticulo) {
    TfrmArticulosEjemplo& v = abrir(2);
    EXPECT_EQ(v.lineas->tblLineas.recordCount(), 1);  // the wine's winery
    EXPECT_EQ(estado(v), QStringLiteral("00000|-"));
    // A lookup on a line edit that is not open asks nothing (no dialog is answered here).
    EXPECT_FALSE(v.EjecutarLista(v.edtProveedor));

    v.Nuevo->trigger();  // a new article: its lines wait until it is saved
    EXPECT_EQ(estado(v), QStringLiteral("00000|-"));
    EXPECT_EQ(v.lineas->tblLineas.recordCount(), 0);
    v.Cancelar->trigger();

    v.Editar->trigger();
    EXPECT_EQ(estado(v), QStringLiteral("11100|-"));
    v.paginas->setCurrentWidget(v.paginaProveedores);
    v.lineas->Nuevo->trigger();
    EXPECT_EQ(estado(v), QStringLiteral("00011|E"));
    EXPECT_FALSE(v.lineas->Rejilla->isEnabled());
    EXPECT_EQ(v.edtReferencia->palette().color(QPalette::Base), ColoresCabecera::Blanco);
    EXPECT_TRUE(v.lineas->btnAceptarLinea->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.edtProveedor);
    // The link gives the new line its article.
    EXPECT_EQ(v.lineas->tblLineas.fieldByName(QStringLiteral("id_articulo"))->asInteger(), 2);
    v.lineas->Cancelar->trigger();
    EXPECT_EQ(estado(v), QStringLiteral("11100|-"));
    EXPECT_EQ(v.edtReferencia->palette().color(QPalette::Base), ColoresCabecera::Luz3D);
    EXPECT_TRUE(v.lineas->Rejilla->isEnabled());
    v.Cancelar->trigger();
    EXPECT_EQ(estado(v), QStringLiteral("00000|-"));
}

TEST_P(PruebaLineas, LaCabeceraGuardaOCancelaLaLineaPendiente) {
    struct Caso {
        const char* nombre;
        int proveedor;        // 0: none chosen, the line's check refuses it
        bool aceptar;         // the article's Aceptar, else its Cancelar
        DatasetState articulo, linea;
        QStringList guardadas;
        const char* nombreGuardado;
        const char* mensaje;  // shown, or nullptr
    };
    const QString vino = QStringLiteral("2:1:VT-1");
    const Caso casos[] = {
        {"aceptar guarda antes la línea", 2, true, DatasetState::Browse, DatasetState::Browse,
         {vino, QStringLiteral("2:2:NUEVA")}, "Vino de la casa", nullptr},
        {"cancelar cancela la línea", 2, false, DatasetState::Browse, DatasetState::Browse, {vino}, "Vino tinto", nullptr},
        {"una línea rechazada detiene la aceptación", 0, true, DatasetState::Edit, DatasetState::Insert, {vino},
         "Vino tinto", "Debe  seleccionar el proveedor"},
        {"una clave repetida se dice como tal", 1, true, DatasetState::Edit, DatasetState::Insert, {vino}, "Vino tinto",
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmArticulosEjemplo& v = abrir(2);
        v.Editar->trigger();
        v.edtNombre->writeText(QStringLiteral("Vino de la casa"));
        nuevaLinea(v, c.proveedor, QStringLiteral("NUEVA"));
        // A pending line is a pending edit of the window.
        EXPECT_EQ(VentanasConEdicionPendiente(), QStringList{QStringLiteral("Artículos de ejemplo")});
        const size_t vistos = ui.shown().size();
        (c.aceptar ? v.Aceptar : v.Cancelar)->trigger();
        EXPECT_EQ(v.tblPrincipal.state(), c.articulo);
        EXPECT_EQ(v.lineas->tblLineas.state(), c.linea);
        EXPECT_EQ(lineasGuardadas(), c.guardadas);
        EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PV_ARTICULOS WHERE ID_ARTICULO = 2")).toString(),
                  QString::fromUtf8(c.nombreGuardado));
        if (c.proveedor == 1) {
            // The supplier the article already has: the database refuses the line, and
            // the user reads why and what to do; what was typed stays.
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_EQ(ui.shown().back().text, MensajeClaveDuplicada());
            EXPECT_EQ(ui.shown().back().icon, plataforma::ui::Icon::Error);
            EXPECT_EQ(v.edtReferencia->text(), QStringLiteral("NUEVA"));
        } else if (c.mensaje) {
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(c.mensaje));
        } else {
            EXPECT_EQ(ui.shown().size(), vistos);
        }
        EXPECT_EQ(VentanasConEdicionPendiente().isEmpty(), c.articulo == DatasetState::Browse);
        v.Cancelar->trigger();
        EXPECT_TRUE(VentanasConEdicionPendiente().isEmpty());
        ejecutar(QStringLiteral("DELETE FROM PV_ARTICULOS_PROVEEDOR WHERE ref_proveedor = 'NUEVA'"));
        ejecutar(QStringLiteral("UPDATE PV_ARTICULOS SET NOMBRE = 'Vino tinto' WHERE ID_ARTICULO = 2"));
        delete frmArticulosEjemplo;
    }
}

TEST_P(PruebaLineas, CerrarConUnaLineaPendientePregunta) {
    for (const Answer respuesta : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(respuesta));
        TfrmArticulosEjemplo& v = abrir(1);
        v.Editar->trigger();
        nuevaLinea(v, 2, QStringLiteral("CS-9"));
        ui.answer(respuesta);
        v.bhSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ui.texts().last(), QStringLiteral("¿Desea Guardar los cambios realizados antes de salir?"));
        EXPECT_EQ(frmArticulosEjemplo == nullptr, respuesta != Answer::Cancel);
        EXPECT_EQ(lineasGuardadas().contains(QStringLiteral("1:2:CS-9")), respuesta == Answer::Yes);
        if (frmArticulosEjemplo) {
            EXPECT_EQ(frmArticulosEjemplo->lineas->tblLineas.state(), DatasetState::Insert);
            frmArticulosEjemplo->CancelarExecute(frmArticulosEjemplo->Cancelar);
            delete frmArticulosEjemplo;
        }
    }
}

// Rows written with a line go with it, in its transaction: with the line, or not at all.
TEST_P(PruebaLineas, LoQueSeEscribeConLaLineaVaEnSuTransaccion) {
    TfrmArticulosEjemplo& v = abrir(2);
    const auto notas = [this](int proveedor) {
        return valor(QStringLiteral("SELECT Observaciones FROM PV_PROVEEDORES WHERE IdProveedor = %1").arg(proveedor))
            .toString();
    };
    v.lineas->EscribirAlAceptar = [&v](plataforma::bd::Connection& c) {
        c.execute(QStringLiteral("UPDATE PV_PROVEEDORES SET Observaciones = 'con línea' WHERE IdProveedor = :p"),
                  {{QStringLiteral("p"), v.lineas->tblLineas.fieldByName(QStringLiteral("id_proveedor"))->asInteger()}});
    };
    v.lineas->EscribirAlBorrar = [&v](plataforma::bd::Connection& c) {
        c.execute(QStringLiteral("UPDATE PV_PROVEEDORES SET Observaciones = 'sin línea' WHERE IdProveedor = :p"),
                  {{QStringLiteral("p"), v.lineas->tblLineas.fieldByName(QStringLiteral("id_proveedor"))->asInteger()}});
    };
    v.Editar->trigger();
    nuevaLinea(v, 1, QStringLiteral("OTRA"));  // refused: the winery is there already
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    EXPECT_TRUE(notas(1).isEmpty());
    v.edtProveedor->writeText(QStringLiteral("2"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);
    EXPECT_EQ(notas(2), QStringLiteral("con línea"));
    EXPECT_EQ(lineasGuardadas(), (QStringList{QStringLiteral("2:1:VT-1"), QStringLiteral("2:2:OTRA")}));

    // Deleting asks first; No deletes and writes nothing.
    ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("id_proveedor"), {2}));
    ui.answer(Answer::No);
    v.lineas->Borrar->trigger();
    EXPECT_EQ(notas(2), QStringLiteral("con línea"));
    EXPECT_EQ(ui.texts().last(), QStringLiteral("¿ Realmente desea borrar la línea seleccionada ?"));
    ui.answer(Answer::Yes);
    v.lineas->Borrar->trigger();
    EXPECT_EQ(notas(2), QStringLiteral("sin línea"));
    EXPECT_EQ(lineasGuardadas(), QStringList{QStringLiteral("2:1:VT-1")});
    v.Cancelar->trigger();
}

// Rows written after a line see the line as written; a deadlock met there writes
// the whole again, with the same line: a deletion deletes the line chosen, once.
TEST_P(PruebaLineas, LoQueSeEscribeTrasLaLineaLaVeEscrita) {
    ejecutar(QStringLiteral("INSERT INTO PV_ARTICULOS_PROVEEDOR (id_articulo, id_proveedor, ref_proveedor, precio) "
                            "VALUES (2, 2, 'CS-1', 1)"));
    TfrmArticulosEjemplo& v = abrir(2);
    QStringList vistas;
    int veces = 0;
    v.lineas->EscribirTrasAceptar = v.lineas->EscribirTrasBorrar = [&](plataforma::bd::Connection&) {
        vistas << lineasGuardadas().join(QLatin1Char(','));
        if (++veces % 2 == 1)
            throw plataforma::bd::DatabaseError(plataforma::bd::ErrorKind::Deadlock, QStringLiteral("interbloqueo"));
    };
    v.Editar->trigger();
    ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("id_proveedor"), {1}));
    ui.answer(Answer::Yes);
    v.lineas->Borrar->trigger();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("2:2:CS-1"), QStringLiteral("2:2:CS-1")}));
    EXPECT_EQ(lineasGuardadas(), QStringList{QStringLiteral("2:2:CS-1")});
    EXPECT_EQ(v.lineas->tblLineas.recordCount(), 1);

    vistas.clear();
    nuevaLinea(v, 1, QStringLiteral("VT-2"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("2:1:VT-2,2:2:CS-1"), QStringLiteral("2:1:VT-2,2:2:CS-1")}));
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);
    EXPECT_EQ(lineasGuardadas(), (QStringList{QStringLiteral("2:1:VT-2"), QStringLiteral("2:2:CS-1")}));
    v.Cancelar->trigger();
}

// The layout step reaches the controls of a tab page that had no Tag of its own.
TEST_P(PruebaLineas, LaPaginaConDatosTomaElGrupoDeSusControles) {
    TfrmArticulosEjemplo& v = abrir(1);
    EXPECT_EQ(Tag(v.paginaPrecios), 1);
    EXPECT_GT(Tag(v.paginas), 0);
    EXPECT_TRUE(v.edtPrecio1->isReadOnly());
    v.Editar->trigger();
    EXPECT_FALSE(v.edtPrecio1->isReadOnly());
    EXPECT_EQ(v.edtPrecio1->palette().color(QPalette::Base), ColoresCabecera::Blanco);
    v.Cancelar->trigger();
    EXPECT_TRUE(v.edtPrecio1->isReadOnly());
}

// A window whose data panel is all tabs: names (in a group box), codes (one edit
// the layout leaves alone) and one with no edit at all.
class ArticulosEnPaginas : public TfrmCabecera {
public:
    ArticulosEnPaginas() {
        setObjectName(QStringLiteral("frmArticulosEjemplo"));
        setWindowTitle(QStringLiteral("Artículos en páginas"));
        Tabla(QStringLiteral("PV_ARTICULOS"));
        PonerTag(PanelDatos, 2);
        paginas = new QTabWidget(PanelDatos);
        Colocar(PanelDatos, QString(), paginas);
        auto* nombres = new QWidget;
        paginas->addTab(nombres, QStringLiteral("Nombres"));
        auto* grupo = new QGroupBox(QStringLiteral("Nombres"), nombres);
        PonerTag(grupo, 1);
        Colocar(nombres, QString(), grupo);
        edtNombre = Campo<plataforma::ui::DBEdit>(grupo, QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"));
        edtNombreKvo = Campo<plataforma::ui::DBEdit>(grupo, QStringLiteral("Nom KVO:"), QStringLiteral("NOMBRE_KVO"));
        auto* codigos = new QWidget;
        paginas->addTab(codigos, QStringLiteral("Códigos"));
        edtCodigo = Campo<plataforma::ui::DBEdit>(codigos, QStringLiteral("Código:"), QStringLiteral("CODIGO"), 0);
        edtBarras = Campo<plataforma::ui::DBEdit>(codigos, QStringLiteral("Cod. Barras"), QStringLiteral("CODIGOBARRAS"));
        auto* marcas = new QWidget;
        paginas->addTab(marcas, QStringLiteral("Marcas"));
        Campo<plataforma::ui::DBCheckBox>(marcas, QString(), QStringLiteral("ACTIVO"));
    }
    QTabWidget* paginas = nullptr;
    plataforma::ui::DBEdit *edtNombre = nullptr, *edtNombreKvo = nullptr, *edtCodigo = nullptr, *edtBarras = nullptr;
};

ArticulosEnPaginas* frmEnPaginas = nullptr;

// F6 puts the focus on the first field of the tab page shown.
TEST_P(PruebaLineas, F6EnfocaElPrimerCampoDeLaPaginaVisible) {
    struct Borrar {
        ~Borrar() { delete frmEnPaginas; }
    } borrar;
    AbrirEnMDI(frmEnPaginas, mdi.area);
    QApplication::processEvents();
    ArticulosEnPaginas& v = *frmEnPaginas;
    const struct {
        int pagina;
        plataforma::ui::DBEdit* foco;  // nullptr: no edit of any page
    } casos[] = {{0, v.edtNombre}, {1, v.edtBarras}, {2, nullptr}, {0, v.edtNombre}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina);
        v.paginas->setCurrentIndex(c.pagina);
        QApplication::processEvents();
        QTest::keyClick(&v, Qt::Key_F6);
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        QWidget* foco = QApplication::focusWidget();
        if (c.foco)
            EXPECT_EQ(foco, c.foco);
        else
            EXPECT_FALSE(qobject_cast<QLineEdit*>(foco)) << (foco ? foco->objectName().toStdString() : "");
        v.Cancelar->trigger();
    }
}

// A key already taken, typed into the window's own record.
TEST_P(PruebaLineas, UnaClaveRepetidaDeLaCabeceraSeDiceComoTal) {
    TfrmArticulosEjemplo& v = abrir(1);
    v.Nuevo->trigger();
    v.edtId->writeText(QStringLiteral("2"));
    v.edtNombre->writeText(QStringLiteral("Otro vino"));
    v.Aceptar->trigger();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(ui.shown().back().text, MensajeClaveDuplicada());
    EXPECT_FALSE(ui.shown().back().details.isEmpty());  // the engine's own text, for support
    EXPECT_EQ(v.edtNombre->text(), QStringLiteral("Otro vino"));
    v.Cancelar->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS")).toInt(), 2);
}

MVLT_EN_AMBOS_MOTORES(PruebaLineas);

}  // namespace
