#pragma once

#include <QLatin1String>
#include <QString>
#include <cstdint>

// The working state of the sales terminal and the codes it stores, apart from
// any window: the engine units and the cash-desk forms depend on these records,
// never on the main screen.

// ---- Working state of the sales terminal ---------------------------------------------------

// The terminal's working state: who works, where, at which rate, with which batch
// and series. One instance, DatosKVO, for the whole run.
struct TDatosKVO {
    QString Usuario;             // login name of the waiter; empty until one logs in
    QString IdUsuario;           // ID_USUARIO of the waiter, in decimal
    QString IdEstablecimiento;   // setting "Establecimiento"
    QString IdCaja;              // setting "Caja"
    std::int32_t IdUsuarioNum = 0;
    std::int32_t IdCajaNum = 0;  // IdCaja as a number, 0 when it is not one
    std::int32_t TarifaNum = 0;  // the cash desk's current rate, 1 to 5
    QString IdAlmacen;           // "0" when the desk has none
    QString Tarifa;              // TarifaNum as text
    QString RutaImagenes;        // the desk's picture folder, ending in a backslash
    std::int32_t IdSala = 0;     // the desk's default room
    std::int32_t IdLoteNum = 0;
    QString IdLote;              // the open batch; empty while none is open
    QString SerieF1;
    QString SerieF2;
    std::int32_t UsarSerieF2 = 0;  // non-zero: new tickets take SerieF2
};

// The ticket on the main screen. One instance, DatosTicket.
struct TDatosTicket {
    std::int32_t IdFacturaNum = 0;  // ID_FACTURA; 0 when no ticket is open
    QString IdFactura;              // the same in decimal; "0" when no ticket is open
    double Total = 0;               // total with tax, rounded to 2 decimals
    double Cobrado = 0;             // amount already collected
    std::int32_t IdSala = 0;
    std::int32_t IdMesa = 0;
    std::int32_t TarifaNum = 0;     // the price column of new lines
    QString Tarifa;
    QString Numero;
    QString Serie;
    QString Referencia;
};

extern TDatosKVO DatosKVO;
extern TDatosTicket DatosTicket;

// ---- Codes stored in the database ---------------------------------------------------------

// ESTADO of PV_FACTURAS.
namespace EstadoTicket {
inline constexpr QLatin1String Activo{"0"};
inline constexpr QLatin1String Pendiente{"1"};
inline constexpr QLatin1String Cobrado{"2"};
inline constexpr QLatin1String Invitacion{"3"};
inline constexpr QLatin1String Impagado{"4"};
inline constexpr QLatin1String Autoconsumo{"5"};
inline constexpr QLatin1String Credito{"6"};
inline constexpr QLatin1String CargoHabitacion{"7"};
inline constexpr QLatin1String AnuladoDividido{"8"};
inline constexpr QLatin1String AnuladoUnido{"9"};
inline constexpr QLatin1String Anulado{"10"};
inline constexpr QLatin1String Facturado{"11"};

// '2' to '7': the ticket gets its closing time and frees its table.
bool EsCierre(const QString& codigo);
// '8', '9' and '10': a state change leaves the ticket as it is.
bool EsFinal(const QString& codigo);
}  // namespace EstadoTicket

// TIPO_LINEA of PV_FACTURAS_LINEAS.
namespace TipoLinea {
inline constexpr QLatin1String Articulo{"0"};
inline constexpr QLatin1String Modificador{"1"};   // ID_ARTICULO holds the ID_MODIFICADOR
inline constexpr QLatin1String Devolucion{"2"};
inline constexpr QLatin1String Invitacion{"5"};    // DESCUENTO 100
}  // namespace TipoLinea

// ---- Devices of the cash desk -------------------------------------------------------------

enum class ProtocoloVisor { Ninguno = 0, Aedex = 1, Epson = 2 };
enum class ProtocoloBascula { Ninguno = 0, ComputerSet = 1, MicroDisseny = 2 };

// "AEDEX", "EPSON"; "COMPUTER SET", "MICRO DISSENY". Compared exactly (case and
// blanks count); any other text is Ninguno.
ProtocoloVisor ProtocoloVisorDeTexto(const QString& texto);
ProtocoloBascula ProtocoloBasculaDeTexto(const QString& texto);
