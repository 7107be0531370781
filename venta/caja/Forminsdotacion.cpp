/*
 * Builds the float window as a TfrmMovimientoCaja that records caja::MovimientoDotacion movements,
 * with a green look, its own titles and a height of 272.
 */
#include "venta/caja/Forminsdotacion.h"

#include "venta/caja/Aperturalote.h"

TfrmInsDotacion* frmInsDotacion = nullptr;

TfrmInsDotacion::TfrmInsDotacion(QWidget* owner)
    : TfrmMovimientoCaja({caja::MovimientoDotacion, QStringLiteral("frmInsDotacion"),
                          QStringLiteral(" Insertar Dotación en Caja"), QStringLiteral("  Cantidad a Insertar"),
                          QColor(0xd4, 0xec, 0xd4), QColor(0x1f, 0x6b, 0x35), 272},
                         owner) {}

TfrmInsDotacion::~TfrmInsDotacion() = default;
