#pragma once

#include "venta/impresion/Informecierrecajatexto.h"

#include "plataforma/informes/Render.h"

#include <QString>
#include <optional>

class TModDatos;

// The closing and consult reports of a batch on a desk that prints in graphic
// mode: a 76 mm roll, 431.8 mm long, with margins of 5 mm, on the desk's printer
// (NOMBRE_IMPRESORA). The closing report is previewed; the consult report is
// printed directly (Informeconscerradocaja.h).

// What either report prints.
struct DatosInformeCierre {
    bool Consulta = false;
    QString Establecimiento, Caja, Lote;  // as the caller passed them
    QString InfoFacturas;                 // the ticket summary, one state a line
    std::optional<ArqueoImpreso> Arqueo;  // none: the body's figures print empty
    QString UsrApertura, UsrCierre;       // USUARIO of the opening and closing users ("" when none)
    CifrasConsulta Cifras;                // the consult's totals, printed as they come
};

// The closing report's eight totals, in cents, from what the closing writes:
// Metálico = Metalico + Metalico_Ant + Creditos_Cobrados_Efectivo, Tarjetas =
// Tarjeta + Tarjeta_Ant + Creditos_Cobrados_Tarjeta, Vales = Vale_Cobrado +
// Vale_Cobrado_Ant, Ventas = Total_Ventas_Lote_Actual, Créditos = A_Credito,
// Invitaciones, Autocons = Autoconsumo, Impagados = Impagados + Impagados_Ant.
struct TotalesCierre {
    qint64 Metalico = 0, Tarjetas = 0, Vales = 0, Ventas = 0, Creditos = 0, Invitaciones = 0, Autoconsumo = 0,
           Impagados = 0;
};
TotalesCierre CalcularTotalesCierre(const ArqueoImpreso& arqueo);

// Either report laid out (printed even without a batch row).
plataforma::informes::PageModel ComponerInformeCierre(const DatosInformeCierre& datos);

// What both report forms share: what they print, read from the batch row (ids
// parsed as whole numbers; an id that is none finds no row), the user names and
// the desk's printer.
class InformeLoteCaja {
public:
    plataforma::informes::PageModel Componer() const;

    DatosInformeCierre Datos;
    plataforma::informes::PrinterTarget Impresora;

protected:
    explicit InformeLoteCaja(TModDatos& modDatos) : modDatos_(modDatos) {}
    void Cargar(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                const QString& infoFacturas);

    TModDatos& modDatos_;
};

// The closing report of a batch.
class TInformeCierreCaja : public InformeLoteCaja {
public:
    explicit TInformeCierreCaja(TModDatos& modDatos) : InformeLoteCaja(modDatos) {}
    void CargarDatos(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                     const QString& infoFacturas);
    // The preview window, modal, on the desk's printer.
    void MostrarPrevisualizacion() const;
};

extern TInformeCierreCaja* InformeCierreCaja;

// Loads the closing report and shows it in the preview, by the form-opening rule.
void MostrarInformeCierre(TModDatos& modDatos, const QString& idEstablecimiento, const QString& idCaja,
                          const QString& lote, const QString& infoFacturas);
