#pragma once


#include <QObject>
#include <QString>
#include <array>
#include <memory>

class QKeyEvent;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class NombresBuscados;
class TfrmCabecera;

namespace plataforma::ui {
class DBEdit;
}

// The address of a maintenance window's record as codes: its columns CodPostal
// (text), CodPais, CodProvincia and CodPoblacion (integers). The postal-code edit
// fills the three codes from the postal codes' table when the user leaves it with
// another code for another control of the window (the focus going to another
// window, as a message, and coming back is not leaving it); each code edit has its
// list button (and F8) and, beside it, the code's name in its table, which follows
// the code as it changes.
//
// The controls are made on `padre` (the data panel, or a group box or frame in it
// with a positive Tag) with the editing group `grupo`; the window places them with
// one of the two layouts below.
class BloqueDireccion : public QObject {
    Q_OBJECT
public:
    struct Rotulos {
        QString CodPostal, Pais, Provincia, Poblacion;
    };
    BloqueDireccion(TfrmCabecera& ventana, QWidget* padre, const Rotulos& rotulos, int grupo = 1);
    ~BloqueDireccion() override;

    plataforma::ui::DBEdit* DBedtCP = nullptr;
    plataforma::ui::DBEdit* DBedtPais = nullptr;
    plataforma::ui::DBEdit* DBedtProvincia = nullptr;
    plataforma::ui::DBEdit* DBedtPoblacion = nullptr;
    QLineEdit* edtNombrePais = nullptr;
    QLineEdit* edtNombreProvincia = nullptr;
    QLineEdit* edtNombrePoblacion = nullptr;
    QToolButton* AListaPais = nullptr;
    QToolButton* AListaProvincia = nullptr;
    QToolButton* AListaPoblacion = nullptr;

    // The four rows on the next rows of the window's form on `padre` (Colocar); the
    // postal code beside `codigoPostalJunto` when given, the codes on rows of their own.
    void ColocarEnFormulario(QWidget* codigoPostalJunto = nullptr);
    // The four rows as a grid of their own: label, code, button, name.
    QGridLayout* NuevaRejilla();

    // The three names: NombrePais, NombreProvincia, NombrePoblacion of the record.
    std::unique_ptr<NombresBuscados> Nombres;

    // The postal code shown when the postal-code edit got the focus.
    QString CodPostalInicial;

    void DBedtCPEnter();
    // The postal code as five digits into the record; while the record is being
    // inserted or edited and the code differs from CodPostalInicial, the three codes
    // it gives (all 0 for a code the table does not hold, the town 0 for a code of
    // several towns).
    void DBedtCPExit();
    // Whether a key typed into the postal-code edit passes (see
    // TeclaRechazadaEnCodigoPostal); Enter moves the focus to the country code.
    bool DBedtCPKeyPress(const QKeyEvent& tecla);
    bool AListaPaisExecute();
    bool AListaProvinciaExecute();
    bool AListaPoblacionExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A code's row: its label, edit, list button and name.
    struct FilaCodigo {
        QString rotulo;
        plataforma::ui::DBEdit* codigo;
        QToolButton* boton;
        QLineEdit* nombre;
    };
    std::array<FilaCodigo, 3> Filas() const;

    TfrmCabecera& ventana_;
    QWidget* padre_;
    Rotulos rotulos_;
    // The postal-code edit was entered and not left for another control of its window.
    bool dentro_ = false;
};

// Whether a key typed into a postal-code edit is refused: any character but
// Backspace and the digits (keys that type no character, as Delete, pass; so do
// Tab and Shift+Tab, which move to the next or previous field).
bool TeclaRechazadaEnCodigoPostal(const QKeyEvent& tecla);
