// Stand-ins for units built on other branches, so that this one links; each
// does nothing useful. Deleted when those branches are merged.
#include "venta/caja/Consumostock.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/impresion/Forminformealertastocktexto.h"
#include "venta/impresion/Informecierrecajatexto.h"

#include <stdexcept>

namespace {
// Every function defined below calls this, so any call throws std::logic_error with the text
// "provisional" before it reads its arguments or writes anything. Because it is [[noreturn]], the
// value-returning bodies below may end without a return statement.
[[noreturn]] void provisional() { throw std::logic_error("provisional"); }
}  // namespace

namespace caja {
void DescontarStock(plataforma::bd::Connection&, const CZULSQL&, const LoteStock&) { provisional(); }
// The call never returns, so no vector is ever built and callers always get the exception instead
// of a list.
std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection&) { provisional(); }
}  // namespace caja

// The constructor throws, so no TfrmInfAlertaStockTexto object is ever completed and the defaulted
// destructor is never reached through one.
TfrmInfAlertaStockTexto::TfrmInfAlertaStockTexto() { provisional(); }
TfrmInfAlertaStockTexto::~TfrmInfAlertaStockTexto() = default;
void TfrmInfAlertaStockTexto::Imprimir(const std::vector<int>&, const QString&) { provisional(); }
void TfrmInfAlertaStockTexto::ExportarCsv(const std::vector<int>&, const QString&) { provisional(); }

// The array's size of 11 matches the one TextoResumenFacturas takes; neither body reads or fills
// it.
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

// The global pointer starts null and nothing here assigns it; the constructor below throws before
// any dialog exists.
TfrmRetEfectivo* frmRetEfectivo = nullptr;
TfrmRetEfectivo::TfrmRetEfectivo(QWidget* owner) : QDialog(owner) { provisional(); }
TfrmRetEfectivo::~TfrmRetEfectivo() = default;
void TfrmRetEfectivo::Posicionar(int, int, const QString&, const QString&, const QString&, const QString&) {
    provisional();
}
