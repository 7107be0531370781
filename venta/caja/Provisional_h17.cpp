// Stand-ins for units being written at the same time on other branches; the
// real units replace this file.

#include "venta/caja/Formcerrarcaja.h"
#include "venta/impresion/Informecierrecajatexto.h"

#include <stdexcept>

namespace {
[[noreturn]] void provisional() { throw std::logic_error("provisional"); }
}  // namespace

TfrmCerrarCaja* frmCerrarCaja = nullptr;

TfrmCerrarCaja::TfrmCerrarCaja(QWidget* owner) : QDialog(owner) { provisional(); }
TfrmCerrarCaja::~TfrmCerrarCaja() = default;
void TfrmCerrarCaja::Configurar(const QString&, const QString&, const QString&, const QString&, const QString&,
                                const QString&, int) {
    provisional();
}
QString TfrmCerrarCaja::Lote() const { provisional(); }

std::array<int, 11> ContarEstadosLote(plataforma::bd::Connection&, int, int, int) { provisional(); }
QString TextoResumenFacturas(const std::array<int, 11>&, bool) { provisional(); }

TInfCierreCajaTexto::TInfCierreCajaTexto() { provisional(); }
TInfCierreCajaTexto::~TInfCierreCajaTexto() = default;
void TInfCierreCajaTexto::ImprimirCierre(const QString&, const QString&, const QString&, const QString&,
                                         const TablaEstadistica&) {
    provisional();
}
void TInfCierreCajaTexto::ExportarCsv(const QString&, const QString&, const QString&, const QString&,
                                      const TablaEstadistica&, const TablaEstadistica&) {
    provisional();
}
void TInfCierreCajaTexto::ImprimirConsulta(const QString&, const QString&, const QString&, const QString&,
                                           const CifrasConsulta&, const TablaEstadistica&) {
    provisional();
}
QString TInfCierreCajaTexto::NombreUsuario(const QString&) { provisional(); }
