#pragma once

#include "venta/impresion/Piezasimpresion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TModDatos;
namespace plataforma::informes {
struct PageModel;
}

// Everything the graphic customer ticket or bill prints, loaded from the database.
struct DatosTicketGrafico {
    FormatoTicket Formato;  // the desk's ticket format, in millimetres
    EstablecimientoImpreso Estab;
    QByteArray Logo;  // LOGOTIPO when the establishment prints it on tickets
    CabeceraTicket Cabecera;
    bool Cuenta = false;  // a bill: the number instead of the waiter and the state, no payments, no footer
    std::vector<LineaImpresa> Lineas;  // every line, by line number
    QStringList Bloques;  // the payment blocks; none on a bill
    int TipoVenta = 0;    // ID_TIPOVENTA of a ticket with payments, else 0
    double Total = 0;     // the ticket's charged total
};

// The sale type's text: 1 "Local", 2 "Domicilio", 3 "Otras ventas", else " Local".
QString TextoTipoVenta(int tipoVenta);
// The ticket on a roll of the format's width (297.1 mm long; the format's top, left
// and right margins, 10 mm at the bottom), laid out.
plataforma::informes::PageModel ComponerTicketGrafico(const DatosTicketGrafico& datos);

// The customer ticket and the bill of a desk that prints in graphic mode, on the
// desk's printer (NOMBRE_IMPRESORA, an installed printer). Used as the print
// dispatch uses it: CargarDatos, then Imprimir once.
class TfrmTicket {
public:
    explicit TfrmTicket(TModDatos& modDatos);

    // Loads the ticket; prints nothing. Throws ErrorImpresion when the ticket is not
    // in the database or the desk has no ticket format in the establishment.
    void CargarDatos(int idEstablecimiento, int idCaja, bool cuenta, int idFactura);
    plataforma::informes::PageModel Componer() const;
    // Prints the loaded ticket (ImprimirPaginas, Impresiongrafica.h): returns the notice
    // of a printer other than the desk's; throws ErrorImpresion when it did not print.
    QString Imprimir();

    DatosTicketGrafico Datos;
    QString Impresora;  // the desk's printer value

private:
    TModDatos& modDatos_;
};

// The form-opening rule's global: created by the print dispatch when null, deleted after use.
extern TfrmTicket* frmTicket;
