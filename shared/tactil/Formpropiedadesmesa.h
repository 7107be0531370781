#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// The properties of one table of a room: code, name, diners, the picture of its
// table type and its default rate. In new-table mode (the default) accepting
// inserts the table's row, free and active, in the room given by PonerSala at
// the place given by PonerPosicion, and IdMesa gives its identifier; in edit mode (PonerModoEdicion) accepting writes
// nothing and the getters give the edited values. Modal result 1 when accepted,
// 2 when cancelled.
class TfrmPropiedadesMesa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPropiedadesMesa(QWidget* owner = nullptr);
    ~TfrmPropiedadesMesa() override;

    void PonerModoEdicion();
    // The room a new table is inserted in (1 unless set).
    void PonerSala(int sala);
    // The place of a new table on its room's map (the top-left corner; 0, 0 unless set).
    void PonerPosicion(const QPoint& posicion);
    void PonerIdMesa(int id);
    void PonerCodigo(const QString& codigo);
    void PonerNombre(const QString& nombre);
    void PonerComensales(int comensales);
    void PonerImagen(const QString& imagen);
    void PonerTarifa(int tarifa);

    QString Codigo() const;
    QString Nombre() const;
    int Comensales() const;  // 0 when the text is not a number
    QString Imagen() const { return ImagenElegida; }
    int IdTarifa() const { return TarifaElegida; }
    int IdMesa() const { return IdMesaActual; }

    QString RutaImagenes;
    QString FicheroImagen;
    QString ImagenElegida;
    int TarifaElegida = 1;
    int IdMesaActual = 0;
    bool ModoEdicion = false;
    int SalaNueva = 1;
    QPoint PosicionNueva;

    QLabel* LMDSimpleLabel1;
    QLineEdit* edtCodigo;
    QLineEdit* edtNombre;
    QLineEdit* edtComensales;
    QLabel* ImgMesa;
    BotonTactil* btnCamiarImagen;
    BotonTactil* btnTarifa;
    QLabel* lblIdMesa;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;
    QFrame* PanelImagenes;
    BotonTactil* LMDSpeedButton1;
    BotonTactil* btnImagenesArriba;
    BotonTactil* btnImagenesAbajo;
    plataforma::ui::TileGrid* DBCtrlGrid1;
    plataforma::bd::Table tblTipoMesa;
    plataforma::bd::DataSource dsTipoMesa;
    plataforma::bd::Table tblMesas;

public Q_SLOTS:
    void ImgMesaClick();
    void btnCamiarImagenClick();
    void btnTarifaClick();
    void btnAceptarClick();
    void btnCancelarClick();
    void LMDSpeedButton1Click();
    // A tap on a table type of the picture chooser takes it.
    void ImgMesaPanelClick(int registro);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void reject() override;

private:
    void MostrarImagenes();
    void OcultarImagenes();
    void MostrarImagenMesa();
    void MostrarTarifa();
    void ActualizarPaginas();
    QLabel* lblNumero_;  // "Mesa nº", beside lblIdMesa
};

extern TfrmPropiedadesMesa* frmPropiedadesMesa;
