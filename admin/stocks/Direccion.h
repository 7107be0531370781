#pragma once

// The address of a record kept as codes (a warehouse, a supplier order): the
// postal code, which fills country, province and town, and the three codes with
// their searches and their names beside them.

#include "plataforma/bd/Dataset.h"

#include <QObject>
#include <QString>

class QToolButton;
class QWidget;
class TfrmCabecera;

namespace plataforma::ui {
class DBEdit;
}

// The codes a postal code gives in ZULCodPos: one row, its three codes; several
// rows (a code shared by several towns), the country and province of the first and
// town 0; none, all 0.
struct CodigosDireccion {
    int pais = 0, provincia = 0, poblacion = 0;
    bool operator==(const CodigosDireccion&) const = default;
};
CodigosDireccion CodigosDeCodigoPostal(plataforma::bd::Connection& c, const QString& codigoPostal);

// The block, on the window's main table, whose columns are CodPostal, CodPais,
// CodProvincia and CodPoblacion. Made in the window's constructor (it adds the
// lookup fields NomPais, NomProvincia and NomPoblacion to the table), its edits
// placed on rows of `panel` (the postal code beside `codigoPostalJunto` when
// given), in group `grupo`; Abrir opens the names' tables (from
// the window's AbrirTablasAuxiliares).
//   - The postal code takes digits only (Backspace too), at most 5; Enter goes on
//     to the country. Leaving it writes it with five digits (8001 is 08001) and,
//     while the record is written and the code is not the one it had when the edit
//     was entered, fills the three codes from ZULCodPos.
//   - The country, province and town each have their search (F8 and a button): the
//     provinces of the country typed, the towns of the country and province typed.
class DireccionCabecera : public QObject {
    Q_OBJECT
public:
    DireccionCabecera(TfrmCabecera& ventana, QWidget* panel, QWidget* codigoPostalJunto = nullptr, int grupo = 1);

    void Abrir();
    // Leaving the postal code (what its focus loss runs).
    void DBedtCPExit();

    plataforma::ui::DBEdit *DBedtCP = nullptr, *DBedtPais = nullptr, *DBedtProvincia = nullptr,
                           *DBedtPoblacion = nullptr;
    plataforma::ui::DBEdit *edtNomPais = nullptr, *edtNomProvincia = nullptr, *edtNomPoblacion = nullptr;
    QToolButton *SpeedButtonPais = nullptr, *SpeedButtonProvincia = nullptr, *SpeedButtonPoblacion = nullptr;
    QString CodPostalInicial;

    plataforma::bd::Table tblPaises, tblProvincias, tblPoblaciones;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TfrmCabecera& ventana_;
};
