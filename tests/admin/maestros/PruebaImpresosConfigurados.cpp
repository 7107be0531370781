// What the establishment and format windows store, read by the terminal's
// printouts as it reads the demo's: the texts, rate names and formats on the text
// ticket and the text invoice, the logos on the graphic ticket and the A4 invoice.
#include "BaseConfiguracion.h"

#include "soporte/EscPos.h"
#include "soporte/PaginasInforme.h"

#include "plataforma/informes/PageModel.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Imagenes.h"
#include "venta/impresion/Forminformeticket.h"
#include "venta/impresion/Formtickettexto.h"
#include "venta/impresion/Informefactura_a4.h"
#include "venta/impresion/Informefacturatexto.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using soporte::decodificarEscPos;
using soporte::elemento;

// Chooses the list's record shown as `nombre`, as a click on it does.
void elegir(plataforma::ui::DBLookupComboBox* lista, const QString& nombre) {
    const int i = lista->findText(nombre);
    ASSERT_GE(i, 0) << nombre.toStdString();
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
}

class Impresos : public admin_prueba::BaseConfiguracion {
protected:
    // The ticket format of establishment 1's desk 1, typed in its window.
    void formatoTickets(const QStringList& numeros, const QString& decimales) {
        TfrmFormatoTickets& v = abrir(frmFormatoTickets);
        v.Nuevo->trigger();
        elegir(v.DBLCBEstablecimiento, QStringLiteral("Bar La Plaza"));
        elegir(v.DBLCBCaja, QStringLiteral("Caja barra"));
        const plataforma::ui::DBEdit* orden[] = {v.DBEdtAncho, v.DBEdtMargenSuperior, v.DBEdtMargenIzquierdo,
                                                 v.DBEdtMargenDerecho, v.DBEdtMargenInferior};
        for (int i = 0; i < 5; ++i) const_cast<plataforma::ui::DBEdit*>(orden[i])->writeText(numeros[i]);
        v.DBCBDecimales->setCurrentIndex(v.DBCBDecimales->findText(decimales));
        Q_EMIT v.DBCBDecimales->activated(v.DBCBDecimales->currentIndex());
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmFormatoTickets;
    }

    // Establishment 1 in its window: `cambiar` runs between Editar and Aceptar.
    void editarEstablecimiento(const std::function<void(TfrmEstablecimientos&)>& cambiar) {
        TfrmEstablecimientos& v = abrir(frmEstablecimientos);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ESTABLECIMIENTO"), {1}));
        v.Editar->trigger();
        cambiar(v);
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmEstablecimientos;
    }
};

TEST_P(Impresos, TicketDeTextoConLosTextosYElFormatoHechosAqui) {
    editarEstablecimiento([](TfrmEstablecimientos& v) {
        const char* cabeceras[] = {"LA PLAZA", "Bar - Cafetería", "C/ Mayor, 3", ""};
        for (int i = 0; i < 4; ++i) v.DBEdtCabecera[i]->writeText(QString::fromUtf8(cabeceras[i]));
        const char* pies[] = {"Gracias", "", "¡Vuelva pronto!"};
        for (int i = 0; i < 3; ++i) v.DBEdtPie[i]->writeText(QString::fromUtf8(pies[i]));
        v.DBEdtTarifa[0]->writeText(QStringLiteral("Barra"));
        v.DBChkImprimirTarifa->click();
    });
    // 42 characters, top margin 1, 2 blanks at the left, 1 free at the right; one decimal.
    formatoTickets({"42", "1", "2", "1", "3"}, QStringLiteral("1"));
    const int id = ticket(1, 1, QStringLiteral("A"), 7, QStringLiteral("2"));

    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 1, false, id);
    EXPECT_EQ(f.Datos.Formato.Ancho, 42);
    EXPECT_EQ(f.Datos.Formato.DecimalesUds, 1);
    const QStringList l = decodificarEscPos(f.Componer(), 42);
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[1], QStringLiteral("[FEED 1]"));  // the top margin
    // Every line after 2 blanks, within the 39 columns left by the margins.
    for (const QString& linea : l) {
        if (!linea.startsWith(QLatin1Char('|'))) continue;
        const QString texto = linea.mid(1, linea.lastIndexOf(QLatin1Char('|')) - 1);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("  "))) << texto.toStdString();
        EXPECT_LE(texto.size(), 41) << texto.toStdString();
    }
    const auto blancos = [](int n) { return QString(n, QLatin1Char(' ')); };
    // The rate's name at the right, the header and footer lines centred (an empty
    // footer line a blank one), quantities with one decimal.
    for (const QString& linea :
         {blancos(32) + QStringLiteral("T1: Barra"), blancos(7) + QStringLiteral("LA PLAZA"),
          blancos(16) + QStringLiteral("C/ Mayor, 3"), blancos(18) + QStringLiteral("Gracias"), blancos(21),
          blancos(14) + QStringLiteral("¡Vuelva pronto!"),
          QStringLiteral("   2,0 Caña                 1,10    2,20")})
        EXPECT_TRUE(l.contains(QLatin1Char('|') + linea + QLatin1Char('|'))) << linea.toStdString();
}

TEST_P(Impresos, FacturaDeTextoConElFormatoHechoAqui) {
    {
        TfrmFormatoFacturas& v = abrir(frmFormatoFacturas);
        v.Nuevo->trigger();
        elegir(v.DBLCBEstablecimiento, QStringLiteral("Bar La Plaza"));
        elegir(v.DBLCBCaja, QStringLiteral("Caja barra"));
        v.DBEdtCaracteres->writeText(QStringLiteral("44"));
        v.DBEdtLineas->writeText(QStringLiteral("60"));
        v.DBEdtMargenSuperior->writeText(QStringLiteral("2"));
        v.DBEdtMargenIzquierdo->writeText(QStringLiteral("3"));
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmFormatoFacturas;
    }
    const int id = ticket(1, 1, QStringLiteral("A"), 7, QStringLiteral("2"));
    TinfFacturaTexto f(*modulo);
    f.CargarDatos(1, 1, id);
    const QStringList l = decodificarEscPos(f.Componer(), 44);
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[1], QStringLiteral("[FEED 2]"));
    int lineas = 0;
    for (const QString& linea : l) {
        if (!linea.startsWith(QLatin1Char('|'))) continue;
        ++lineas;
        const QString texto = linea.mid(1, linea.lastIndexOf(QLatin1Char('|')) - 1);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("   "))) << texto.toStdString();
        EXPECT_LE(texto.size(), 44) << texto.toStdString();
    }
    EXPECT_GT(lineas, 10);
    EXPECT_TRUE(l.contains(QStringLiteral("|     2  Caña                1,00    2,00|")))
        << l.join(QLatin1Char('\n')).toStdString();
}

// The invoice logo on the graphic ticket, the terminal's logo on the A4 invoice; a
// cancelled dialog changes nothing; a logo taken away prints no more.
TEST_P(Impresos, LosLogotiposEnLosImpresosGraficos) {
    QByteArray rojo, azul;
    const QString ficheroRojo = bmp(QStringLiteral("rojo.bmp"), QSize(60, 30), Qt::red, &rojo);
    const QString ficheroAzul = bmp(QStringLiteral("azul.bmp"), QSize(40, 40), Qt::blue, &azul);
    editarEstablecimiento([&](TfrmEstablecimientos& v) {
        ui.answerPath(ficheroRojo);
        v.btnFoto->click();
        ui.answerPath(ficheroAzul);
        v.btnCambiarKVO->click();
        v.DBChkLogoTicket->click();
        v.DBChkLogoFactura->click();
    });
    const auto logo = [this](const char* columna) {
        return escalar(QStringLiteral("SELECT %1 FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1")
                           .arg(QLatin1String(columna)))
            .toByteArray();
    };
    EXPECT_EQ(logo("LOGOTIPO"), rojo);
    EXPECT_EQ(logo("LOGOTIPOKVO"), azul);
    // The dialog cancelled, each logo stays.
    editarEstablecimiento([&](TfrmEstablecimientos& v) {
        ui.answerPath(std::nullopt);
        v.btnFoto->click();
        ui.answerPath(std::nullopt);
        QTest::mouseDClick(v.DBImgLogotipoKVO, Qt::LeftButton);
        EXPECT_FALSE(v.tblPrincipal.modified());
    });
    EXPECT_EQ(logo("LOGOTIPO"), rojo);
    EXPECT_EQ(logo("LOGOTIPOKVO"), azul);
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Seleccionar Imagen"));
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Bitmaps (*.bmp)"));

    // A desk printing its tickets and invoices in graphic mode, on a roll of 80 mm.
    formatoTickets({"80", "4", "3", "3", "0"}, QStringLiteral("0"));
    sql(QStringLiteral("UPDATE PV_CAJAS SET MODO = 1, MODOF = 1 WHERE ID_CAJA = 1"));
    const int id = ticket(1, 1, QStringLiteral("A"), 7, QStringLiteral("2"));
    const auto ticketGrafico = [&] {
        TfrmTicket f(*modulo);
        f.CargarDatos(1, 1, false, id);
        return f.Componer();
    };
    const plataforma::informes::PageModel t = ticketGrafico();
    soporte::comprobarHoja(t, 80, 297.1, {3.0, 4.0, 3.0, 10.0});
    ASSERT_NE(elemento(t, QStringLiteral("imgLogo")), nullptr);
    const QImage enTicket = elemento(t, QStringLiteral("imgLogo"))->image;
    EXPECT_EQ(enTicket.size(), QSize(60, 30));
    EXPECT_EQ(enTicket.pixelColor(5, 5), QColor(Qt::red));

    TInfFactura_A4 a4(*modulo);
    a4.CargarDatos(id, 1);
    const plataforma::informes::PageModel factura = a4.Componer();
    ASSERT_NE(elemento(factura, QStringLiteral("imgLogo")), nullptr);
    EXPECT_EQ(elemento(factura, QStringLiteral("imgLogo"))->image.pixelColor(5, 5), QColor(Qt::blue));

    // Taken away, the ticket prints no logo.
    editarEstablecimiento([](TfrmEstablecimientos& v) { v.btnQuitarFoto->click(); });
    EXPECT_TRUE(logo("LOGOTIPO").isEmpty());
    EXPECT_EQ(elemento(ticketGrafico(), QStringLiteral("imgLogo")), nullptr);
}

MVLT_EN_AMBOS_MOTORES(Impresos);

}  // namespace
