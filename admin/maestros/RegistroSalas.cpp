/*
 * Registers the main menu's entries for the simple code-table windows, the rooms window and the
 * table designer. Each code-table entry takes its action and class from the table definition found
 * by the window's class name. Clicking it opens the window in the main form's MDI area through a
 * global pointer captured by reference, so the click uses whatever that pointer holds at that
 * moment. The designer entry first asks which room to use and then shows the designer modally.
 */
#include "admin/maestros/RegistroSalas.h"

#include "admin/maestros/Formgraficomesas.h"
#include "admin/maestros/Formsalas.h"
#include "admin/maestros/Formtablascodigos.h"
#include "admin/maestros/TablasCodigos.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Modales.h"

namespace {

// A window of a code table: its row names the action and the class.
template <class Ventana>
void RegistrarCodigos(RegistroMenu& menu, const char* clase, Ventana*& global) {
    const DefinicionCodigos& d = DefinicionCodigosDe(clase);
    // A definition with no action text gets no menu entry at all.
    if (!d.accion) return;
    menu.Registrar(QString::fromUtf8(d.accion), QString::fromUtf8(d.clase),
                   [&global](TfrmPrincipal& p) { AbrirEnMDI(global, p.Fondo); });
}

}  // namespace

void RegistrarCodigosYSalas(RegistroMenu& menu) {
    RegistrarCodigos(menu, "TfrmMesas", frmMesas);
    RegistrarCodigos(menu, "TfrmDescuentos", frmDescuentos);
    RegistrarCodigos(menu, "TfrmRemotas", frmRemotas);
    RegistrarCodigos(menu, "TfrmRetiradas", frmRetiradas);
    RegistrarCodigos(menu, "TfrmMotivosDevolucion", frmMotivosDevolucion);
    RegistrarCodigos(menu, "TfrmMotivosDotacion", frmMotivosDotacion);
    RegistrarCodigos(menu, "TfrmMotivosRetirada", frmMotivosRetirada);
    RegistrarCodigos(menu, "TfrmSuplementos", frmSuplementos);
    RegistrarCodigos(menu, "TfrmTiposVenta", frmTiposVenta);
    RegistrarCodigos(menu, "TfrmDotaciones", frmDotaciones);  // bound to no item: not registered

    // The rooms window opens like the code tables, but its action and class are fixed here rather
    // than looked up.
    menu.Registrar(QStringLiteral("ALSalas"), QStringLiteral("TfrmSalas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmSalas, p.Fondo); });
    // The room chosen (-1 when none), then the designer on it, modal and freed after.
    menu.Registrar(QStringLiteral("Grfica1Click"), QStringLiteral("TfrmGraficoMesas"), [](TfrmPrincipal& p) {
        // The room is asked for before the designer is built, and its number is captured by value
        // into the designer's callback.
        const int sala = p.ElegirSala();
        conFormulario(frmGraficoMesas, &p, [sala](TfrmGraficoMesas& d) {
            d.CargarSala(sala);
            plataforma::ui::execModal(d);
        });
    });
}
