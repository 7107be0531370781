#pragma once

#include "venta/nucleo/CalculoLineas.h"
#include "venta/nucleo/Totales.h"

#include <QString>
#include <optional>

class Bascula;
class TecladoCantidad;
class Visor;
struct TDatosTicket;
namespace plataforma::bd {
class Connection;
}

// The lines of the ticket on screen (DatosTicket): adding articles from the
// keypad, the line buttons and the totals. Every change recomputes the totals,
// stores the rounded total in DatosTicket.Total and returns them; the screen
// then reloads its line grid (CargarLineasEn with the line returned), shows the
// totals and the keypad. "The current line" is the LINEA of the grid's current
// row, 0 when there is none. Database errors throw plataforma::bd::DatabaseError.
class LineasTicket {
public:
    LineasTicket(plataforma::bd::Connection& conexion, TDatosTicket& ticket);

    // The desk's scale, only when it has one (BASCULA); null: none.
    void PonerBascula(Bascula* bascula) { bascula_ = bascula; }
    // The pole display; null: nothing is shown.
    void PonerVisor(Visor* visor) { visor_ = visor; }

    struct Resultado {
        bool Hecho = false;                // a line was written
        int Linea = 0;                     // the line to make current
        bool NecesitaModificador = false;  // a new line whose article asks for a modifier
        Totales Importes;
    };

    // A tap on an article: more quantity on the current line when it is an equal
    // article line (LineaIgual), else a new line at the ticket's rate, at the price
    // typed in price mode, or weighed. Resets the keypad with its label, except
    // after a failed weighing on the current line (the keypad's quantity is then "0").
    // Nothing without a ticket on screen or for an unknown article. A typed
    // quantity (or the line's quantity it makes) or price outside what the
    // database keeps is refused (cifras::) and the keypad keeps what was typed.
    Resultado AgregarArticulo(int idArticulo, int lineaActual, TecladoCantidad& teclado);
    // Always a new line (the tile's identifier label); the keypad is read but not
    // reset.
    Resultado InsertarLineaArticulo(int idArticulo, TecladoCantidad& teclado);

    // The line buttons on a line; each resets the keypad with its label. A button
    // on a line for which it is disabled (HabilitarBotonesLinea) does nothing.
    // "Cambiar Unidades": the keypad's quantity replaces the line's (refused, the
    // keypad kept, outside what the database keeps).
    Totales CambiarUnidades(int linea, TecladoCantidad& teclado);
    // "-%": the keypad's whole number, 0 to 100, is the line's discount.
    Totales Descuento(int linea, TecladoCantidad& teclado);
    // "Invitar": an article line becomes an invitation (discount 100); an
    // invitation goes back to an article line without discount.
    Totales Invitar(int linea, TecladoCantidad& teclado);

    struct Eliminado {
        int LineaActual = 0;  // the line that becomes current, 0 when none is left
        Totales Importes;
    };
    // "Eliminar": the line and, for an article line, the modifier lines right after
    // it; a modifier line alone. One transaction.
    Eliminado EliminarLinea(int linea);

    // ---- Modifiers ----
    // The family to which the modifier picker is narrowed for the selected line:
    // the family of the nearest article line at or above it ('0'); nothing (no
    // narrowing) when there is none or its article has no row. A family stored
    // empty is "".
    std::optional<QString> FamiliaModificador(int lineaSeleccionada);

    enum class Modificado {
        Insertado,       // the modifier line is in, right after the selected line
        YaEsta,          // the nearest line above is this same modifier: nothing
        SinArticulo,     // no article line at or above the selected one: nothing
        SinModificador,  // the modifier has no row: nothing
    };
    struct ResultadoModificador {
        Modificado Estado = Modificado::SinArticulo;
        int Linea = 0;  // the new line, to make current
        Totales Importes;
    };
    // Inserts modifier idModificador after the selected line. Of the lines at or
    // above it, the nearest that is an article line or a line of this same
    // modifier decides: an article line gives the new modifier line ('1') its
    // quantity, rate and tax (the price is the modifier's), numbered selected + 1,
    // the lines after it one place down; the same modifier means it is there
    // already. One transaction, under the ticket's row lock, so that the
    // renumbering of two desks never meets.
    ResultadoModificador InsertarModificador(int lineaSeleccionada, int idModificador);
    // Moves every line of the ticket on screen after `linea` n places down (two
    // statements; run it inside the transaction that fills the gap).
    void DesplazarLineas(int linea, int n);

    // The ID_ARTICULO of the article whose CODIGOBARRAS is the code (inactive
    // articles too); -1 when there is none. Blanks around the code do not count.
    int BuscarCodigoBarras(const QString& codigo);

    Totales CalcularTotales();
    // MAX(LINEA) + 1 of the ticket on screen; 1 for the first line.
    int SiguienteLinea();
    std::optional<LineaTicket> LeerLinea(int linea);
    // NOMBRE of the modifier, "---------" when there is none (the grid's name of a
    // modifier line).
    QString NombreModificador(int idModificador);

private:
    enum class Fallo { Ninguno, PesoDeLineaIgual, PesoDeLineaNueva };
    Resultado anadir(int idArticulo, int lineaActual, TecladoCantidad& teclado, Fallo* fallo);
    void avisarPeso(TecladoCantidad& teclado);
    QString nombreArticulo(int idArticulo);
    void mostrar(const QString& linea1, const QString& linea2);

    plataforma::bd::Connection& conexion_;
    TDatosTicket& ticket_;
    Bascula* bascula_ = nullptr;
    Visor* visor_ = nullptr;
};
