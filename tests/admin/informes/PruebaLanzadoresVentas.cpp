// The launchers of the cash-desk and sales reports on one small bar (BaseVentas.h):
// a missing choice is told before anything is read, and a chosen one reaches the
// report and the sales export.
#include "BaseVentas.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Formlanzadorinformecierre.h"
#include "admin/informes/Formlanzadorinformedotaciones.h"
#include "admin/informes/Formlanzadorinformeventas.h"
#include "admin/informes/Informeventascaja.h"
#include "admin/informes/Listatabla.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using admin_prueba::kCuatro;
using admin_prueba::kSeis;
using plataforma::informes::PreviewWindow;
using plataforma::ui::Shown;

// Fixture over the sales data of BaseVentas that points the EXCELDIR setting at its own temporary
// folder, so each test can look in that folder for the files an export leaves and find nothing
// else there.
class PruebaLanzadoresVentas : public admin_prueba::BaseVentas {
protected:
    void SetUp() override {
        BaseVentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The value is written in SetUp, before any launcher is created, so every export in these
        // tests goes to carpeta_.
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("EXCELDIR"), carpeta_.path());
    }

    // The messages shown since the last call, "title: text".
    QStringList mensajes() {
        QStringList out;
        // Reading starts at vistos_ so messages already returned are not counted twice; other
        // kinds of shown items are passed over but still move vistos_ forward.
        for (size_t i = vistos_; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message)
                out << ui.shown()[i].title + QStringLiteral(": ") + ui.shown()[i].text;
        vistos_ = ui.shown().size();
        return out;
    }

    QTemporaryDir carpeta_;
    size_t vistos_ = 0;
};

// Each launcher must stop at its check: one error message, no preview opened and no export file
// written, whichever of its buttons was pressed.
TEST_P(PruebaLanzadoresVentas, SinEleccionUnAvisoYNadaMas) {
    int previas = 0;
    ui.onModal<PreviewWindow>([&](PreviewWindow&) {
        ++previas;
        return 0;
    });
    // Each launcher with the choice it lacks: its button, and the message.
    struct Caso {
        // Per case: a trace label, a factory for a fresh launcher, the change that leaves a choice
        // missing, the button to press and the expected message text.
        const char* nombre;
        std::function<std::unique_ptr<TfrmLanzadorInforme>()> crear;
        std::function<void(TfrmLanzadorInforme&)> quitar;
        std::function<QToolButton*(TfrmLanzadorInforme&)> boton;
        const char* mensaje;
    };
    const auto sinCaja = [](TfrmLanzadorInforme& l) { l.CBCajasTodas->setChecked(false); };
    const auto sinTurno = [](TfrmLanzadorInforme& l) {
        // The null check lets this lambda serve launchers without the all-boxes check box; ticking
        // all boxes where it exists leaves the empty shift as the only missing choice.
        if (l.CBCajasTodas) l.CBCajasTodas->setChecked(true);
        l.rbTurno->setChecked(true);
        l.edtTurno->clear();
    };
    const auto previa = [](TfrmLanzadorInforme& l) { return l.bhPrevisualizar; };
    // The export button is found by its object name; the assertion below fails the case if a
    // launcher lacks it.
    const auto exportar = [](TfrmLanzadorInforme& l) {
        return l.findChild<QToolButton*>(QStringLiteral("ToolButton4"));
    };
    const auto ventasCaja = [] { return std::make_unique<TfrmLanzadorInformeVentasCaja>(); };
    // The closings case changes nothing: as opened, that launcher already has no box chosen and
    // must ask for one.
    const Caso casos[] = {
        {"ventas por caja", ventasCaja, sinCaja, previa, "Por favor, seleccione una caja"},
        {"ventas por caja, exportación", ventasCaja, sinCaja, exportar, "Por favor, seleccione una caja"},
        {"ventas por caja, turno", ventasCaja, sinTurno, previa, "Por favor, seleccione un turno"},
        {"ventas por caja, turno, exportación", ventasCaja, sinTurno, exportar, "Por favor, seleccione un turno"},
        {"ventas por vendedor", [] { return std::make_unique<TfrmLanzadorInformeVentasVendedor>(); },
         [](TfrmLanzadorInforme& l) { l.CBUsuariosTodos->setChecked(false); }, previa,
         "Por favor, seleccione una usuario"},
        {"ventas por vendedor, exportación", [] { return std::make_unique<TfrmLanzadorInformeVentasVendedor>(); },
         [](TfrmLanzadorInforme& l) { l.CBUsuariosTodos->setChecked(false); }, exportar,
         "Por favor, seleccione una usuario"},
        {"dotaciones", [] { return std::make_unique<TfrmLanzadorInformeDotaciones>(); }, sinCaja, previa,
         "Por favor, seleccione una caja"},
        {"retiradas, turno", [] { return std::make_unique<TfrmLanzadorInformeRetiradas>(); }, sinTurno, previa,
         "Por favor, seleccione un turno"},
        {"cierres", [] { return std::make_unique<TfrmLanzadorInformeCierre>(); }, [](TfrmLanzadorInforme&) {}, previa,
         "Por favor, seleccione una caja"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto l = c.crear();
        // Abrir runs before the change so the controls the lambdas touch are in their opened
        // state.
        l->Abrir();
        c.quitar(*l);
        QToolButton* b = c.boton(*l);
        ASSERT_NE(b, nullptr);
        b->click();
        EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error: ") + u(c.mensaje)});
        // previas stays 0 across all cases, so no launcher got as far as the preview.
        EXPECT_EQ(previas, 0);
        EXPECT_TRUE(QDir(carpeta_.path()).entryList(QDir::Files).isEmpty());
    }
}

// A launcher limited to box 2, all series and the days kDia..kSeis: the preview's query and the
// exported file must both carry that choice.
TEST_P(PruebaLanzadoresVentas, LaEleccionLlegaAlInformeYALaExportacion) {
    TfrmLanzadorInformeVentasCaja l;
    l.Abrir();
    l.CBCajasTodas->setChecked(false);
    ASSERT_TRUE(l.lstCajas->Elegir(2));
    l.CBSeriesTodas->setChecked(true);
    l.dtpFecha1->setDate(kCuatro);
    l.dtpFecha2->setDate(kSeis);

    QStringList tickets;
    ui.onModal<PreviewWindow>([&](PreviewWindow&) {
        for (InfVentasCaja->qryPrincipal.first(); !InfVentasCaja->qryPrincipal.eof(); InfVentasCaja->qryPrincipal.next())
            tickets << InfVentasCaja->qryPrincipal.fieldByName(QStringLiteral("ID_FACTURA"))->asString();
        return 0;
    });
    l.bhPrevisualizar->click();
    EXPECT_EQ(tickets, QStringList{"2"}) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(InfVentasCaja, nullptr);  // freed at once

    QString resultado;
    ui.onModal<TfrmExportarVentasExcel>([&](TfrmExportarVentasExcel& f) {
        resultado = f.lbltitulo2->text();
        // The handler reads the result label and then closes the export dialog with 1; the
        // dialog's global must be null once the click returns.
        return 1;
    });
    l.findChild<QToolButton*>(QStringLiteral("ToolButton4"))->click();
    EXPECT_TRUE(resultado.endsWith(QStringLiteral(" generado correctamente"))) << resultado.toStdString();
    EXPECT_EQ(frmExportarVentasExcel, nullptr);
    const QStringList ficheros = QDir(carpeta_.path()).entryList(QDir::Files);
    ASSERT_EQ(ficheros.size(), 1);
    QFile f(QDir(carpeta_.path()).filePath(ficheros[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The export lines end in CR LF; the box header names box 2, two lines start with B;1; and no
    // line starts with series A.
    EXPECT_TRUE(texto.contains("CAJA : 2\r\n"));
    EXPECT_EQ(texto.count("\r\nB;1;"), 2);
    EXPECT_FALSE(texto.contains("\r\nA;"));
    EXPECT_TRUE(mensajes().isEmpty());
}

MVLT_EN_AMBOS_MOTORES(PruebaLanzadoresVentas);
