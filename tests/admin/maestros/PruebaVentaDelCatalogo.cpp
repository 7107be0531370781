// What the catalogue windows set up, the sales terminal sells: on the demo
// restaurant a group, a family of it and an article with its picture, rates, tax, a
// supplier and a remote printer are made through the windows; the terminal's own
// screen then shows the family and the article and prices the line at the desk's
// rate with the article's tax.
#include "venta/principal/BasePantalla.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/PrincipalDePrueba.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"

#include <QAction>
#include <QImage>
#include <QPushButton>

namespace {

using plataforma::bd::DatasetState;

class VentaDelCatalogo : public PantallaVenta {
protected:
    static void elegir(plataforma::ui::DBLookupComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }

    // The back office's work: the group, the family and the article.
    void darDeAlta() {
        ModDatos->IdCaja = QStringLiteral("1");  // the back office's workstation
        const QString foto = dir.filePath(QStringLiteral("Imagenes/Articulos/Albarino.bmp"));
        QImage dibujo(40, 40, QImage::Format_RGB32);
        dibujo.fill(Qt::yellow);
        ASSERT_TRUE(dibujo.save(foto, "BMP"));
        admin_prueba::PrincipalDePrueba mdi;
        mdi.entrar(QStringLiteral("Antonio"));

        TfrmGrupos& g = *AbrirEnMDI(frmGrupos, mdi.area);
        g.Nuevo->trigger();
        g.edtCodigo->writeText(QStringLiteral("VIN"));
        g.edtNombre->writeText(QStringLiteral("Vinos"));
        g.chkActivo->click();
        g.Aceptar->trigger();
        ASSERT_EQ(g.tblPrincipal.state(), DatasetState::Browse);
        g.bhFamilias->trigger();
        ASSERT_NE(frmFamilias, nullptr);
        TfrmFamilias& f = *frmFamilias;
        f.Nuevo->trigger();
        f.edtCodigo->writeText(QStringLiteral("VB"));
        f.edtNombre->writeText(QStringLiteral("Vinos blancos"));
        f.Aceptar->trigger();
        ASSERT_EQ(f.tblPrincipal.state(), DatasetState::Browse);
        familia = f.tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->asInteger();

        TfrmArticulos& a = *AbrirEnMDI(frmArticulos, mdi.area);
        a.Nuevo->trigger();
        a.edtCodigo->writeText(QStringLiteral("VB01"));
        a.DBEdtNombre->writeText(QStringLiteral("Copa de Albariño"));
        a.edtNombreKvo->writeText(QStringLiteral("Albariño"));
        a.edtFamilia->writeText(QString::number(familia));
        elegir(a.DBLUCBImpuestos, QStringLiteral("IVA general 21 %"));
        a.edtPrecio[0]->writeText(QStringLiteral("2,5"));
        ui.answerInput(QStringLiteral("3,63"));  // the price of rate 3 with its tax
        a.CalculoPNT[2]->click();
        ui.answerPath(foto);
        a.Imagen->btnImagen->click();
        a.Aceptar->trigger();
        ASSERT_EQ(a.tblPrincipal.state(), DatasetState::Browse);
        articulo = a.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();

        // Its supplier and the kitchen's printer, taken with the article.
        a.Editar->trigger();
        a.Proveedores->Nuevo->trigger();
        a.edtProveedor->writeText(QStringLiteral("1"));
        a.edtRefProveedor->writeText(QStringLiteral("ALB-75"));
        a.Aceptar->trigger();
        a.Editar->trigger();
        a.Remotas->Nuevo->trigger();
        elegir(a.DBLUCBRemota, a.DBLUCBRemota->itemText(0));
        a.Aceptar->trigger();
        ASSERT_EQ(a.tblPrincipal.state(), DatasetState::Browse);
        for (TfrmCabecera* v : VentanasCabecera()) delete v;

        // The desk sells at its rate 3.
        sql(QStringLiteral("UPDATE PV_CAJAS SET TARIFA = 3 WHERE ID_CAJA = 1"));
    }

    int familia = 0, articulo = 0;
};

TEST_P(VentaDelCatalogo, ElTerminalVendeElArticuloDadoDeAlta) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { ASSERT_NO_FATAL_FAILURE(darDeAlta()); }));
    ASSERT_NE(articulo, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT IMAGEN, PRECIO_1, ID_IMPUESTO FROM PV_ARTICULOS WHERE ID_ARTICULO = %1")
                        .arg(articulo)),
              QStringLiteral("Articulos\\Albarino.bmp:2.5:2"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS_PROVEEDOR WHERE id_articulo = %1").arg(articulo)),
              QStringLiteral("1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS_REMOTAS WHERE ID_ARTICULO = %1").arg(articulo)),
              QStringLiteral("1"));

    const int id = nuevo(QStringLiteral("Vinos blancos"), {QStringLiteral("Albariño")});
    EXPECT_EQ(pantalla->qryArticulos.recordCount(), 1);
    // The net price of rate 3 (3,63 with 21 %), the tax of the article, the rate.
    const QString linea = filas(
        QStringLiteral("SELECT ID_ARTICULO, ROUND(PRECIO_NETO, 6), IMPUESTO, TARIFA FROM PV_FACTURAS_LINEAS WHERE "
                       "ID_FACTURA = %1")
            .arg(id));
    EXPECT_EQ(linea, QStringLiteral("%1:3:21:3").arg(articulo));
    EXPECT_EQ(DatosTicket.TarifaNum, 3);
}

MVLT_EN_AMBOS_MOTORES(VentaDelCatalogo);

}  // namespace
