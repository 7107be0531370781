// Stand-ins for units being written at the same time on other branches; the
// real units replace this file.

#include "venta/caja/Formcerrarcaja.h"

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

