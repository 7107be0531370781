// The articles window: a new article's values and its checks in their order, the
// prices of the five rates with and without tax, the short name, the supplier lines
// and the remote printers written with the article, the compound flag and the
// picture chosen in the dialog.
#include "admin/maestros/BaseCatalogo.h"

#include "admin/maestros/Imagencatalogo.h"
#include "admin/maestros/ReglasCatalogo.h"
#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Editorlineas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Icon;
using plataforma::ui::Shown;

// The folder may be stored with backslashes or slashes, with a leading ".\" or without, and with a
// trailing separator or without. The result uses backslashes and is relative to that folder. A
// file outside it gets "..\", so "Kvo/Imagenes" with Kvo/Otras/Flan.bmp gives "..\Otras\Flan.bmp".
TEST(ReglasCatalogo, RutaDeLaImagenRespectoDeLaCarpetaDeImagenes) {
    const QString base = QDir::current().absoluteFilePath(QStringLiteral("Kvo/Imagenes"));
    const struct {
        const char* carpeta;  // as the desk keeps it
        const char* fichero;  // chosen
        const char* guardado;
    } casos[] = {
        {"Kvo\\Imagenes\\", "Kvo/Imagenes/Cana.bmp", "Cana.bmp"},
        {".\\Kvo\\Imagenes\\", "Kvo/Imagenes/Bebidas/Tinto.bmp", "Bebidas\\Tinto.bmp"},
        {"Kvo/Imagenes", "Kvo/Otras/Flan.bmp", "..\\Otras\\Flan.bmp"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RutaImagenRelativa(QLatin1String(c.carpeta), QDir::current().absoluteFilePath(QLatin1String(c.fichero))),
                  QLatin1String(c.guardado))
            << c.carpeta << " " << c.fichero;
    // An absolute folder with a trailing slash works too.
    EXPECT_EQ(RutaImagenRelativa(base + QLatin1Char('/'), base + QStringLiteral("/x.bmp")), QStringLiteral("x.bmp"));
}

class PruebaArticulos : public admin_prueba::BaseCatalogo {
protected:
    // Opens the articles window positioned on the article with that ID_ARTICULO.
    TfrmArticulos& articulo(int id) { return abrir(frmArticulos, QStringLiteral("ID_ARTICULO"), id); }

    QVariant columna(int id, const char* col) {
        // The column name is pasted into the SQL text, while the id is bound as a parameter.
        return valor(QStringLiteral("SELECT %1 FROM PV_ARTICULOS WHERE ID_ARTICULO = :i").arg(QLatin1String(col)),
                     {{QStringLiteral("i"), id}});
    }
    // "proveedor:referencia" of the article's supplier lines, in order.
    QString proveedores(int id) {
        return filas(QStringLiteral("SELECT id_proveedor, ref_proveedor FROM PV_ARTICULOS_PROVEEDOR WHERE id_articulo "
                                    "= %1 ORDER BY id_proveedor")
                         .arg(id));
    }
    QString remotas(int id) {
        return filas(
            QStringLiteral("SELECT ID_REMOTA FROM PV_ARTICULOS_REMOTAS WHERE ID_ARTICULO = %1 ORDER BY ID_REMOTA").arg(id));
    }
    // Chooses the item of a list as the user does.
    static void elegir(plataforma::ui::DBLookupComboBox* lista, const QString& texto) {
        // setCurrentIndex does not emit activated, so it is emitted by hand to run the code tied
        // to a user's choice. The ASSERT only returns from this helper. The calling test goes on.
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    static QString estadoLineas(const EditorLineas& e) {
        // One digit for each of Nuevo, Borrar, Aceptar and Cancelar. "1000" means only Nuevo is
        // enabled, and "0011" means only Aceptar and Cancelar are.
        QString s;
        for (const QAction* a : {e.Nuevo, e.Borrar, e.Aceptar, e.Cancelar}) s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

TEST_P(PruebaArticulos, UnArticuloNuevoConSusValoresYSusComprobacionesEnOrden) {
    TfrmArticulos& v = articulo(1);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Artículos"));
    v.Nuevo->trigger();
    // A new article starts active and printed, with every other flag off and order 999.
    for (const auto* c : {v.chkActivo, v.chkImprimir}) EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    for (const auto* c : {v.chkPesaje, v.chkImprimirRemotas, v.chkNecesitaModificador, v.chkTieneStock, v.DBCBCompuesto})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    EXPECT_EQ(v.edtOrden->text(), QStringLiteral("999"));
    // A new article has no number for its lines yet.
    v.DBCBCompuesto->click();
    EXPECT_FALSE(v.btnCompuestos->isEnabled());
    EXPECT_EQ(estadoLineas(*v.Proveedores), QStringLiteral("0000"));
    EXPECT_EQ(estadoLineas(*v.Remotas), QStringLiteral("0000"));
    v.DBCBCompuesto->click();

    // Each step fills one more field; "0" counts as empty. The first check that fails speaks.
    const struct {
        const char* paso;
        std::function<void()> rellenar;
        const char* mensaje;  // nullptr: accepted
        QWidget* foco;
    } pasos[] = {
        {"sin nada", [] {}, " La caja de texto nombre está vacía. \n Por favor,Introduzca un dato válido", v.DBEdtNombre},
        {"nombre 0", [&] { v.DBEdtNombre->writeText(QStringLiteral("0")); },
         " La caja de texto nombre está vacía. \n Por favor,Introduzca un dato válido", v.DBEdtNombre},
        {"nombre", [&] { v.DBEdtNombre->writeText(QStringLiteral("Tinto")); },
         " La lista familia está vacía. \n Por favor, seleccione un dato válido", v.edtFamilia},
        {"familia 0", [&] { v.edtFamilia->writeText(QStringLiteral("0")); },
         " La lista familia está vacía. \n Por favor, seleccione un dato válido", v.edtFamilia},
        {"familia", [&] { v.edtFamilia->writeText(QStringLiteral("2")); },
         " La caja de texto stock impuestos vacía. \n Por favor,Introduzca un dato válido", v.DBLUCBImpuestos},
        {"impuesto que ya no se usa",
         [&] { v.tblPrincipal.fieldByName(QStringLiteral("ID_IMPUESTO"))->setAsInteger(3); },
         " La caja de texto stock impuestos vacía. \n Por favor,Introduzca un dato válido", v.DBLUCBImpuestos},
        {"impuesto; el nombre corto, que salió del nombre al dejarlo, borrado",
         [&] {
             // Leaving the name earlier filled the short name with "Tinto". It is cleared here so
             // that its own check speaks.
             elegir(v.DBLUCBImpuestos, QStringLiteral("IVA 21"));
             EXPECT_EQ(v.edtNombreKvo->text(), QStringLiteral("Tinto"));
             v.edtNombreKvo->writeText(QString());
         },
         " La caja de texto nombre del Kvo está vacía. \n Por favor,Introduzca un dato válido", v.edtNombreKvo},
        {"nombre corto", [&] { v.edtNombreKvo->writeText(QStringLiteral("Tinto")); },
         " La caja de texto código está vacía. \n Por favor,Introduzca un dato válido", v.edtCodigo},
        {"código 0", [&] { v.edtCodigo->writeText(QStringLiteral("0")); },
         " La caja de texto código está vacía. \n Por favor,Introduzca un dato válido", v.edtCodigo},
        {"código", [&] { v.edtCodigo->writeText(QStringLiteral("T1")); }, nullptr, nullptr},
    };
    // Each refusal keeps the row in Insert, shows exactly one message with title " Error " and the
    // information icon, and puts the focus on the field at fault. The step with no message must
    // show nothing and ends the loop.
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        p.rellenar();
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        if (!p.mensaje) {
            EXPECT_EQ(ui.shown().size(), vistos);
            break;
        }
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
        ASSERT_EQ(ui.shown().size(), vistos + 1);
        EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(p.mensaje));
        EXPECT_EQ(ui.shown().back().title, QStringLiteral(" Error "));
        EXPECT_EQ(ui.shown().back().icon, Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), p.foco);
    }
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    const int id = v.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    // The saved row holds the tax id 2 that "IVA 21" stands for, order 999 and the default flags.
    EXPECT_EQ(filas(QStringLiteral("SELECT CODIGO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, ORDEN, ACTIVO <> 0, "
                                   "IMPRIMIR <> 0, PESAJE, IMPRIMIR_REMOTAS, NECESITA_MODIFICADOR, TIENE_STOCK, "
                                   "COMPUESTO FROM PV_ARTICULOS WHERE ID_ARTICULO = %1")
                        .arg(id)),
              QStringLiteral("T1:Tinto:Tinto:2:2:999:1:1:0:0:0:0:0"));
}

TEST_P(PruebaArticulos, PreciosDeLasTarifasConYSinImpuesto) {
    TfrmArticulos& v = articulo(1);  // 10 and 1,5 at 10 %
    // PVP1 = 10 × 1.10 = 11, and rate 2 gives 1.5 × 1.10 = 1.65. Prices with tax show a comma and
    // €, and net prices show three decimals.
    EXPECT_DOUBLE_EQ(v.tblPrincipal.fieldByName(QStringLiteral("PVP1"))->asFloat(), 11);
    EXPECT_EQ(v.edtPVP[0]->text(), QStringLiteral("11,00 €"));
    EXPECT_EQ(v.edtPVP[1]->text(), QStringLiteral("1,65 €"));
    EXPECT_EQ(v.edtPrecio[0]->text(), QStringLiteral("10,000"));
    // While browsing the buttons do nothing (no box is answered here).
    EXPECT_FALSE(v.CalculoPNT[0]->isEnabled());
    v.CalculoPNTClick(1);

    v.Editar->trigger();
    elegir(v.DBLUCBImpuestos, QStringLiteral("IVA 21"));
    // Switching to IVA 21 recomputes the price at once: 10 × 1.21 = 12.10.
    EXPECT_EQ(v.edtPVP[0]->text(), QStringLiteral("12,10 €"));
    // The price including tax typed into "Calcular Precio" of rate 1; the net price
    // is kept unrounded.
    const struct {
        std::optional<QString> tecleado;  // nothing: the box is cancelled
        double neto;                      // PRECIO_1 after it
        bool error;
    } casos[] = {
        {QStringLiteral("11"), 11 / 1.21, false},
        {QStringLiteral("12.1"), 10, false},
        {QStringLiteral(" 24,2 "), 20, false},
        {QStringLiteral("1.234,5"), 20, true},
        {QStringLiteral("doce"), 20, true},
        {std::nullopt, 20, false},
        {QStringLiteral("11"), 11 / 1.21, false},
    };
    // "11" gives 11 / 1.21, about 9.0909, kept unrounded. "12.1" gives 10. " 24,2 " gives 20, with
    // a comma and spaces allowed. "1.234,5" and "doce" are refused and leave 20, and so does a
    // cancelled box. Each click first shows the input box, titled with the rate.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.value_or(QStringLiteral("(cancelado)")).toStdString());
        const size_t vistos = ui.shown().size();
        ui.answerInput(c.tecleado);
        v.CalculoPNT[0]->click();
        ASSERT_GE(ui.shown().size(), vistos + 1);
        EXPECT_EQ(ui.shown()[vistos].title, QStringLiteral("Precio Tarifa 1"));
        EXPECT_EQ(ui.shown()[vistos].text, QStringLiteral("Introduzca el PVP deseado"));
        if (c.error) {
            ASSERT_EQ(ui.shown().size(), vistos + 2);
            EXPECT_EQ(ui.shown().back().text, QStringLiteral("Formato del número Incorrecto.\nPonga sólo números"));
            EXPECT_EQ(ui.shown().back().title, QStringLiteral("ERROR"));
            EXPECT_EQ(ui.shown().back().icon, Icon::Error);
        }
        EXPECT_DOUBLE_EQ(v.tblPrincipal.fieldByName(QStringLiteral("PRECIO_1"))->asFloat(), c.neto);
    }
    EXPECT_EQ(v.edtPVP[0]->text(), QStringLiteral("11,00 €"));
    // Shown as 9,091, while the stored value keeps every digit and so differs from 9.09.
    EXPECT_EQ(v.edtPrecio[0]->text(), QStringLiteral("9,091"));
    // A point typed into a price is its decimal comma.
    v.edtPrecio[1]->setFocus();
    v.edtPrecio[1]->selectAll();
    // Typed key by key, because the point becomes a comma on key input.
    QTest::keyClicks(v.edtPrecio[1], QStringLiteral("2.5"));
    EXPECT_EQ(v.edtPrecio[1]->text(), QStringLiteral("2,5"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    const double guardado = columna(1, "PRECIO_1").toDouble();
    EXPECT_DOUBLE_EQ(guardado, 11 / 1.21);
    EXPECT_NE(guardado, 9.09);
    EXPECT_DOUBLE_EQ(columna(1, "PRECIO_2").toDouble(), 2.5);
    EXPECT_EQ(columna(1, "ID_IMPUESTO").toInt(), 2);

    // An article whose tax is no longer in use: prices without tax, an empty list,
    // and it cannot be saved until a tax in use is chosen.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {2}));
    // Article 2's tax is not offered by the list, so its prices are shown without tax (3,00 €).
    EXPECT_EQ(v.edtPVP[0]->text(), QStringLiteral("3,00 €"));
    EXPECT_TRUE(v.DBLUCBImpuestos->currentText().isEmpty());
    v.Editar->trigger();
    v.Aceptar->trigger();
    // Saving is refused until a tax in use is chosen. Then 3 × 1.10 shows 3,30 €.
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_EQ(ui.shown().back().text,
              QStringLiteral(" La caja de texto stock impuestos vacía. \n Por favor,Introduzca un dato válido"));
    elegir(v.DBLUCBImpuestos, QStringLiteral("IVA 10"));
    v.Aceptar->trigger();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(v.edtPVP[0]->text(), QStringLiteral("3,30 €"));
}

TEST_P(PruebaArticulos, ElNombreCortoSaleDelNombreSoloCuandoFalta) {
    TfrmArticulos& v = articulo(1);
    // The 24-character name is cut to its first 20 characters, "Cana de cerveza muy ", with the
    // trailing space kept. This happens only when the short name is empty. "Caña" stays as typed.
    const QString largo = QStringLiteral("Cana de cerveza muy fria");
    const struct {
        const char* corto;
        const char* esperado;
    } casos[] = {{"", "Cana de cerveza muy "}, {"Caña", "Caña"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corto);
        v.Editar->trigger();
        v.edtNombreKvo->writeText(QString::fromUtf8(c.corto));
        v.DBEdtNombre->setFocus();
        v.DBEdtNombre->selectAll();
        QTest::keyClicks(v.DBEdtNombre, largo);
        v.edtCodigo->setFocus();  // leaving the name
        EXPECT_EQ(v.edtNombreKvo->text(), QString::fromUtf8(c.esperado));
        // Cancelar throws away the case's changes before the next one.
        v.Cancelar->trigger();
    }
}

// The supplier lines: taken only while the article is edited, refused without a
// supplier or with one the article has, and written with the article or dropped with it.
TEST_P(PruebaArticulos, ProveedoresDelArticuloConElArticulo) {
    TfrmArticulos& v = articulo(1);
    EXPECT_EQ(estadoLineas(*v.Proveedores), QStringLiteral("0000"));
    v.Editar->trigger();
    v.Paginas->setCurrentWidget(v.tsProveedor);
    // Editing the article on the supplier page enables only Nuevo, and there is no button to edit
    // a line.
    EXPECT_EQ(estadoLineas(*v.Proveedores), QStringLiteral("1000"));
    EXPECT_TRUE(v.Proveedores->btnEditarLinea->isHidden());

    const struct {
        const char* caso;
        int proveedor;
        bool aceptar;  // the article's Aceptar, else its Cancelar
        const char* mensaje;
        const char* guardadas;
        const char* nombre;
    } casos[] = {
        {"sin proveedor", 0, true, "Debe  seleccionar el proveedor", "", "Caña"},
        {"cancelada con el artículo", 1, false, nullptr, "", "Caña"},
        {"guardada con el artículo", 1, true, nullptr, "1:R", "Caña doble"},
        {"un proveedor que el artículo ya tiene", 1, true, "Ya existe el proveedor en la tabla", "1:R", "Caña doble"},
        {"otro proveedor", 2, true, nullptr, "1:R | 2:R", "Caña doble"},
    };
    // All cases run on the same window, and each types the new name "Caña doble" and starts a
    // line. The stored NOMBRE shows that the article and its line are saved or dropped together. A
    // refused line keeps "Caña", and an accepted one saves "Caña doble".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        v.DBEdtNombre->writeText(QStringLiteral("Caña doble"));
        v.Proveedores->Nuevo->trigger();
        EXPECT_EQ(estadoLineas(*v.Proveedores), QStringLiteral("0011"));
        if (c.proveedor) v.edtProveedor->writeText(QString::number(c.proveedor));
        v.edtRefProveedor->writeText(QStringLiteral("R"));
        v.edtPrecioProveedor->writeText(QStringLiteral("2,5"));
        // While the article or its line is being edited, the window is listed as having a pending
        // edit. The list is empty again after saving or cancelling.
        EXPECT_EQ(VentanasConEdicionPendiente(), QStringList{QStringLiteral("Artículos")});
        const size_t vistos = ui.shown().size();
        (c.aceptar ? v.Aceptar : v.Cancelar)->trigger();
        EXPECT_EQ(proveedores(1), QLatin1String(c.guardadas));
        EXPECT_EQ(columna(1, "NOMBRE").toString(), QString::fromUtf8(c.nombre));
        if (c.mensaje) {
            // Refused: the article and its line stay as typed.
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(ui.shown().back().title, QStringLiteral("Datos incorrectos"));
            EXPECT_EQ(QApplication::focusWidget(), v.edtProveedor);
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
            EXPECT_EQ(v.Proveedores->tblLineas.state(), DatasetState::Insert);
            // The line's own button refuses it the same way.
            v.Proveedores->Aceptar->trigger();
            EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(c.mensaje));
            v.Cancelar->trigger();
        } else {
            EXPECT_EQ(ui.shown().size(), vistos);
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(v.Proveedores->tblLineas.state(), DatasetState::Browse);
        }
        EXPECT_TRUE(VentanasConEdicionPendiente().isEmpty());
    }
    // The price typed as "2,5" is stored as 2.5. Both lines are listed, and the label shows the
    // name of the current line's supplier.
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT precio FROM PV_ARTICULOS_PROVEEDOR WHERE id_proveedor = 2")).toDouble(), 2.5);
    EXPECT_EQ(v.Proveedores->tblLineas.recordCount(), 2);
    EXPECT_EQ(v.lblNombreProveedor->text(), QStringLiteral("Cafés del Sur"));
}

// The remote printers the article's orders go to: picked by name among those in use.
TEST_P(PruebaArticulos, ImpresorasRemotasDelArticulo) {
    TfrmArticulos& v = articulo(1);
    QStringList ofrecidas;
    for (int i = 0; i < v.DBLUCBRemota->count(); ++i) ofrecidas << v.DBLUCBRemota->itemText(i);
    // Only the printers in use are offered, by name.
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("Barra"), QStringLiteral("Cocina")}));
    const struct {
        const char* caso;
        const char* remota;  // nullptr: none chosen
        bool aceptar;
        const char* mensaje;
        const char* guardadas;
    } casos[] = {
        {"ninguna elegida", nullptr, true, "Elija la impresora remota en la que se imprime el artículo.", ""},
        {"cancelada con el artículo", "Barra", false, nullptr, ""},
        {"guardada con el artículo", "Barra", true, nullptr, "3"},
        {"la misma otra vez", "Barra", true, "El artículo ya se imprime en esa impresora remota.", "3"},
        {"otra", "Cocina", true, nullptr, "1 | 3"},
    };
    // The stored ids show that Barra is printer 3 and Cocina is printer 1.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        v.Editar->trigger();
        v.Remotas->Nuevo->trigger();
        if (c.remota) elegir(v.DBLUCBRemota, QLatin1String(c.remota));
        const size_t vistos = ui.shown().size();
        (c.aceptar ? v.Aceptar : v.Cancelar)->trigger();
        EXPECT_EQ(remotas(1), QLatin1String(c.guardadas));
        if (c.mensaje) {
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(v.Remotas->tblLineas.state(), DatasetState::Insert);
            // After a refusal, the article's Cancelar drops both the article's edit and its line.
            v.Cancelar->trigger();
        }
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_EQ(v.Remotas->tblLineas.state(), DatasetState::Browse);
    }
    // The current line's printer name is looked up from its id.
    EXPECT_EQ(v.Remotas->tblLineas.fieldByName(QStringLiteral("NombreRemota"))->asString().isEmpty(), false);
}

TEST_P(PruebaArticulos, UnCompuestoOcultaSusProveedoresYSeGestionaEnEdicion) {
    TfrmArticulos& v = articulo(1);
    const int proveedor = v.Paginas->indexOf(v.tsProveedor);
    // btnCompuestos is enabled only while the article is edited with Compuesto ticked. The
    // supplier page is hidden while it is ticked, and stays hidden once the article is saved as
    // compound.
    EXPECT_TRUE(v.Paginas->isTabVisible(proveedor));
    EXPECT_FALSE(v.btnCompuestos->isEnabled());
    v.Editar->trigger();
    EXPECT_FALSE(v.btnCompuestos->isEnabled());
    v.DBCBCompuesto->click();
    EXPECT_TRUE(v.btnCompuestos->isEnabled());
    EXPECT_FALSE(v.Paginas->isTabVisible(proveedor));
    v.DBCBCompuesto->click();
    EXPECT_FALSE(v.btnCompuestos->isEnabled());
    EXPECT_TRUE(v.Paginas->isTabVisible(proveedor));
    v.DBCBCompuesto->click();
    v.Aceptar->trigger();
    EXPECT_NE(columna(1, "COMPUESTO").toInt(), 0);
    EXPECT_FALSE(v.btnCompuestos->isEnabled());  // saved: only while edited
    EXPECT_FALSE(v.Paginas->isTabVisible(proveedor));
}

TEST_P(PruebaArticulos, ImagenElegidaEnElDialogoYDialogoCancelado) {
    // cana.bmp is 30×20. SinImg.bmp is what an article without a picture shows. flan.bmp lies
    // outside the images folder. nota.bmp has a .bmp name but is not an image. Article 2 points to
    // a file that is not there.
    const QString cana = bitmap(imagenes + QStringLiteral("/Bebidas/cana.bmp"), 30, 20);
    bitmap(imagenes + QStringLiteral("/SinImg.bmp"), 8, 8);
    const QString flan = bitmap(dir.filePath(QStringLiteral("Otras/flan.bmp")));
    const QString nota = imagenes + QStringLiteral("/nota.bmp");
    {
        QFile f(nota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET IMAGEN = 'falta.bmp' WHERE ID_ARTICULO = 2"));
    TfrmArticulos& v = articulo(1);
    const auto imagen = [&v] { return v.Imagen->Imagen->pixmap(); };
    const auto texto = [&v] { return v.tblPrincipal.fieldByName(QStringLiteral("IMAGEN"))->asString(); };
    EXPECT_FALSE(imagen().isNull());  // no picture of its own: SinImg.bmp
    // While browsing the button asks nothing.
    EXPECT_FALSE(v.Imagen->Elegir());

    v.Editar->trigger();
    const struct {
        std::optional<QString> elegido;
        const char* guardado;
        bool seVe;
        bool aviso;
    } casos[] = {
        {std::nullopt, "", true, false},
        {cana, "Bebidas\\cana.bmp", true, false},
        {std::nullopt, "Bebidas\\cana.bmp", true, false},
        {flan, "..\\Otras\\flan.bmp", true, false},
        {nota, "nota.bmp", false, true},
        {std::nullopt, "nota.bmp", false, false},
        {cana, "Bebidas\\cana.bmp", true, false},
    };
    // Each click first shows a file dialog filtered to "Bitmaps (*.bmp)". A cancelled dialog keeps
    // the field and the picture as they were. nota.bmp is stored but shows nothing and brings a
    // warning, and cancelling right after it warns no more.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        const size_t vistos = ui.shown().size();
        ui.answerPath(c.elegido);
        v.Imagen->btnImagen->click();
        ASSERT_GE(ui.shown().size(), vistos + 1);
        EXPECT_EQ(ui.shown()[vistos].kind, Shown::Kind::File);
        EXPECT_EQ(ui.shown()[vistos].text, QStringLiteral("Bitmaps (*.bmp)"));
        EXPECT_EQ(texto(), QLatin1String(c.guardado));
        EXPECT_EQ(!imagen().isNull(), c.seVe);
        EXPECT_EQ(ui.shown().size(), vistos + (c.aviso ? 2 : 1));
        if (c.aviso) {
            EXPECT_EQ(ui.shown().back().text, QStringLiteral("El archivo seleccionado no es una imagén válida"));
        }
    }
    v.Aceptar->trigger();
    // The path saved is relative to the images folder.
    EXPECT_EQ(columna(1, "IMAGEN").toString(), QStringLiteral("Bebidas\\cana.bmp"));
    // Shown whole, keeping its proportions.
    EXPECT_EQ(imagen().size(), QSize(30, 20).scaled(v.Imagen->Imagen->contentsRect().size(), Qt::KeepAspectRatio));

    // A missing file while browsing: no picture, nothing said.
    const size_t vistos = ui.shown().size();
    // Article 2's missing file shows no picture at all, not even SinImg.bmp, and no message is
    // shown.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {2}));
    EXPECT_TRUE(imagen().isNull());
    EXPECT_EQ(ui.shown().size(), vistos);
}

MVLT_EN_AMBOS_MOTORES(PruebaArticulos);

}  // namespace
