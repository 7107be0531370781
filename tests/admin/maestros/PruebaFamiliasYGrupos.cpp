// Groups and families: what a new one starts with, the families of a group in the
// families window (again for another group, asking first about a pending edit), the
// articles of a family in a window of their own with its record search, and the
// pictures of the rows.
#include "admin/maestros/BaseCatalogo.h"

#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

class PruebaFamiliasYGrupos : public admin_prueba::BaseCatalogo {
protected:
    QStringList nombres(const plataforma::bd::Dataset& ds) {
        QStringList n;
        for (int i = 0; i < ds.recordCount(); ++i)
            n << ds.fieldByName(QStringLiteral("NOMBRE"))->displayTextAt(ds.rowAt(i));
        return n;
    }
};

TEST_P(PruebaFamiliasYGrupos, UnGrupoNuevoVacioYUnaFamiliaNuevaActiva) {
    bitmap(imagenes + QStringLiteral("/SinImg.bmp"));
    TfrmGrupos& g = abrir(frmGrupos, QStringLiteral("ID_GRUPO"), 1);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gestión de Grupos"));
    EXPECT_FALSE(g.Imagen->Imagen->pixmap().isNull());  // no picture of its own: SinImg.bmp
    g.Nuevo->trigger();
    EXPECT_FALSE(g.chkActivo->isChecked());
    EXPECT_TRUE(g.Imagen->Imagen->pixmap().isNull());
    g.edtNombre->writeText(QStringLiteral("Vinos"));
    g.Aceptar->trigger();
    EXPECT_EQ(filas(QStringLiteral("SELECT CODIGO, ACTIVO, IMAGEN FROM PV_GRUPOS WHERE NOMBRE = 'Vinos'")),
              QStringLiteral(":0:"));

    TfrmFamilias& f = abrir(frmFamilias);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestión de Familias"));
    EXPECT_EQ(f.tblPrincipal.recordCount(), 3);
    f.Nuevo->trigger();
    EXPECT_TRUE(f.chkActivo->isChecked());
    f.edtNombre->writeText(QStringLiteral("Blancos"));
    const int vinos = valor(QStringLiteral("SELECT ID_GRUPO FROM PV_GRUPOS WHERE NOMBRE = 'Vinos'")).toInt();
    f.DBLUCBGrupos->setCurrentIndex(f.DBLUCBGrupos->findText(QStringLiteral("Vinos")));
    Q_EMIT f.DBLUCBGrupos->activated(f.DBLUCBGrupos->currentIndex());
    f.Aceptar->trigger();
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_GRUPO, ACTIVO <> 0 FROM PV_FAMILIAS WHERE NOMBRE = 'Blancos'")),
              QStringLiteral("%1:1").arg(vinos));
    EXPECT_EQ(f.tblPrincipal.fieldByName(QStringLiteral("NombreGrupo"))->asString(), QStringLiteral("Vinos"));
}

// The families window shows the families of the group chosen in the groups window,
// and again those of another; a pending edit there is settled with the user first.
TEST_P(PruebaFamiliasYGrupos, FamiliasDelGrupoElegido) {
    TfrmGrupos& g = abrir(frmGrupos, QStringLiteral("ID_GRUPO"), 1);
    g.bhFamilias->trigger();
    ASSERT_NE(frmFamilias, nullptr);
    EXPECT_EQ(frmFamilias->windowTitle(), QStringLiteral("Familias del grupo: Bebidas"));
    EXPECT_EQ(nombres(frmFamilias->tblPrincipal), (QStringList{QStringLiteral("Cañas"), QStringLiteral("Refrescos")}));
    // A new family there is of that group.
    frmFamilias->Nuevo->trigger();
    EXPECT_EQ(frmFamilias->DBLUCBGrupos->currentText(), QStringLiteral("Bebidas"));
    frmFamilias->Cancelar->trigger();

    const struct {
        const char* caso;
        std::optional<Answer> respuesta;  // nothing: no edit pending, no question
        const char* titulo;
        const char* guardado;  // the edited family's name afterwards
        DatasetState estado;
    } casos[] = {
        {"sin cambios", std::nullopt, "Familias del grupo: Comidas", "Cañas", DatasetState::Browse},
        {"guardar", Answer::Yes, "Familias del grupo: Comidas", "Cañas y vinos", DatasetState::Browse},
        {"descartar", Answer::No, "Familias del grupo: Comidas", "Cañas", DatasetState::Browse},
        {"seguir editando", Answer::Cancel, "Familias del grupo: Bebidas", "Cañas", DatasetState::Edit},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("UPDATE PV_FAMILIAS SET NOMBRE = 'Cañas' WHERE ID_FAMILIA = 1"));
        ASSERT_TRUE(g.tblPrincipal.locate(QStringLiteral("ID_GRUPO"), {1}));
        g.bhFamilias->trigger();
        TfrmFamilias& f = *frmFamilias;
        f.tblPrincipal.refresh();
        ASSERT_TRUE(f.tblPrincipal.locate(QStringLiteral("ID_FAMILIA"), {1}));
        if (c.respuesta) {
            f.Editar->trigger();
            f.edtNombre->writeText(QStringLiteral("Cañas y vinos"));
            ui.answer(*c.respuesta);
        }
        const size_t vistos = ui.shown().size();
        ASSERT_TRUE(g.tblPrincipal.locate(QStringLiteral("ID_GRUPO"), {2}));
        g.bhFamilias->trigger();
        EXPECT_EQ(frmFamilias, &f);  // the same window
        EXPECT_EQ(ui.shown().size(), vistos + (c.respuesta ? 1 : 0));
        if (c.respuesta) {
            EXPECT_TRUE(ui.shown()[vistos].text.startsWith(QStringLiteral("La ventana de familias tiene cambios")));
        }
        EXPECT_EQ(f.windowTitle(), QLatin1String(c.titulo));
        EXPECT_EQ(f.tblPrincipal.state(), c.estado);
        EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PV_FAMILIAS WHERE ID_FAMILIA = 1")).toString(),
                  QString::fromUtf8(c.guardado));
        if (c.estado == DatasetState::Browse)
            EXPECT_EQ(nombres(f.tblPrincipal), QStringList{QStringLiteral("Tapas")});
        else
            f.Cancelar->trigger();
    }
}

// The articles of a family, shown modally by the families window: only that family's,
// also after a record search, and no second articles or families window from there.
TEST_P(PruebaFamiliasYGrupos, ArticulosDeUnaFamiliaEnSuPropiaVentana) {
    TfrmFamilias& f = abrir(frmFamilias, QStringLiteral("ID_FAMILIA"), 1);
    f.ALFamiliaUpdate();
    ASSERT_TRUE(f.ALFamilia->isEnabled());
    int buscados = 0;
    ui.onModal<TfrmBusquedaArticulos>([&buscados](TfrmBusquedaArticulos& b) {
        // The search offers the family's articles; an article of another family is chosen first.
        EXPECT_EQ(b.ID_FAMILIA->text(), QStringLiteral("1"));
        EXPECT_EQ(b.qryConsulta.recordCount(), 2);
        b.ID_FAMILIA->clear();
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("ID_ARTICULO"), {++buscados == 1 ? 3 : 2}));
        b.ALAceptarExecute();
        return 1;
    });
    bool mostrado = false;
    ui.onModal<TfrmArticulos>([&](TfrmArticulos& a) {
        mostrado = true;
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Artículos de la familia: Cañas"));
        EXPECT_EQ(a.SubVentana(), nullptr);
        EXPECT_EQ(a.tblPrincipal.recordCount(), 2);
        f.ALFamiliaUpdate();
        EXPECT_FALSE(f.ALFamilia->isEnabled());  // never a second articles window
        a.ALFamiliaUpdate();
        EXPECT_FALSE(a.ALFamilia->isEnabled());  // the families window is open
        // F7: an article of another family is not found here; one of the family is.
        a.BuscarBtn->trigger();
        EXPECT_EQ(a.tblPrincipal.recordCount(), 2);
        EXPECT_EQ(a.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(), 1);
        a.BuscarBtn->trigger();
        EXPECT_EQ(a.tblPrincipal.recordCount(), 2);
        EXPECT_EQ(a.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(), 2);
        // A new article here is of the family.
        a.Nuevo->trigger();
        EXPECT_EQ(a.edtFamilia->text(), QStringLiteral("1"));
        a.Cancelar->trigger();
        return 0;
    });
    f.ALFamilia->trigger();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(buscados, 2);
    EXPECT_EQ(frmArticulos, nullptr);
    EXPECT_TRUE(f.ALFamilia->isEnabled());

    // With the articles window open in the main window, its families button opens
    // none while the families window is open, and the families' articles button is off.
    TfrmArticulos& a = abrir(frmArticulos);
    f.ALFamiliaUpdate();
    EXPECT_FALSE(f.ALFamilia->isEnabled());
    a.ALFamiliaUpdate();
    EXPECT_FALSE(a.ALFamilia->isEnabled());
    f.close();
    QApplication::processEvents();
    ASSERT_EQ(frmFamilias, nullptr);
    a.ALFamiliaUpdate();
    ASSERT_TRUE(a.ALFamilia->isEnabled());
    a.ALFamilia->trigger();
    ASSERT_NE(frmFamilias, nullptr);
    EXPECT_EQ(frmFamilias->tblPrincipal.recordCount(), 3);
    EXPECT_EQ(a.tblPrincipal.recordCount(), 3);
}

// A picture file that cannot be loaded is told about at every change while the row
// is edited (entering edit, a field written, a text typed once it is finished), in
// each of the three catalogue windows; never while browsing, and never for a row
// that names no file.
TEST_P(PruebaFamiliasYGrupos, UnaImagenQueNoSeCargaSeDiceEnCadaCambioMientrasSeEdita) {
    {
        QFile nota(imagenes + QStringLiteral("/nota.bmp"));
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
        nota.write("no es una imagen");
    }
    const QString aviso = QStringLiteral("El archivo seleccionado no es una imagén válida");
    const auto avisos = [&] {
        return std::count_if(ui.shown().begin(), ui.shown().end(), [&](const auto& s) { return s.text == aviso; });
    };
    struct Ventana {
        TfrmCabecera* v;
        plataforma::ui::DBEdit* codigo;
    };
    const auto ventana = [this](auto*& global) {
        auto& v = abrir(global);
        return Ventana{&v, v.edtCodigo};
    };
    const struct {
        const char* tabla;
        const char* id;
        std::function<Ventana()> abrirla;
    } ventanas[] = {
        {"PV_GRUPOS", "ID_GRUPO", [&] { return ventana(frmGrupos); }},
        {"PV_FAMILIAS", "ID_FAMILIA", [&] { return ventana(frmFamilias); }},
        {"PV_ARTICULOS", "ID_ARTICULO", [&] { return ventana(frmArticulos); }},
    };
    for (const auto& c : ventanas) {
        SCOPED_TRACE(c.tabla);
        sql(QStringLiteral("UPDATE %1 SET IMAGEN = 'nota.bmp' WHERE %2 = 1")
                .arg(QLatin1String(c.tabla), QLatin1String(c.id)));
        const auto before = avisos();
        const Ventana w = c.abrirla();
        ASSERT_TRUE(w.v->tblPrincipal.locate(QLatin1String(c.id), {1}));
        EXPECT_EQ(avisos(), before);  // browsing

        w.v->Editar->trigger();
        EXPECT_EQ(avisos(), before + 1);
        w.codigo->writeText(QStringLiteral("X1"));
        EXPECT_EQ(avisos(), before + 2);
        // Typed: once, when the text is finished.
        w.codigo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w.codigo);
        QTest::keyClicks(w.codigo, QStringLiteral("AB"));
        EXPECT_EQ(avisos(), before + 2);
        QTest::keyClick(w.codigo, Qt::Key_Return);
        EXPECT_EQ(avisos(), before + 3);
        w.v->Cancelar->trigger();
        EXPECT_EQ(avisos(), before + 3);

        // A row without a picture of its own, and no "SinImg.bmp": nothing to tell.
        ASSERT_TRUE(w.v->tblPrincipal.locate(QLatin1String(c.id), {2}));
        w.v->Editar->trigger();
        w.codigo->writeText(QStringLiteral("X2"));
        w.v->Cancelar->trigger();
        EXPECT_EQ(avisos(), before + 3);
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaFamiliasYGrupos);

}  // namespace
