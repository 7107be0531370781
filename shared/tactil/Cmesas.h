#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace plataforma::bd {
class Dataset;
class Query;
}  // namespace plataforma::bd
class QAbstractButton;
class TfrmPropiedadesMesa;
class TfrmSeleccionarMesa;

// The state of a table, column ESTADO of PV_MESAS.
enum EstadoMesa : int { MesaLibre = 0, MesaOcupada = 1 };

// The tool of the room designer that is down, read from its four tool buttons
// in the order move, new, properties, delete: the first one down wins.
enum class HerramientaMesa { Ninguna, Mover, Nueva, Propiedades, Borrar };
HerramientaMesa HerramientaDelDisenador(const QWidget& disenador);

// The picture files of a table type, under the images folder: "Mesas\" + the
// type's name + "L.bmp" (free) or "O.bmp" (occupied). A name that holds a folder
// separator names no file (the name comes from the database and never leaves
// the Mesas folder). Empty when there is no such file.
QString FicheroImagenMesa(const QString& rutaImagenes, const QString& imagen, const QString& sufijo);

// One table of a room on a room map: its type's picture, 90 x 90, with the
// table's code over it and its name as the hint. Its owner decides what a press
// does: in the room designer (an owner of class TfrmGraficoMesas) the table is
// dragged, edited or deleted with the designer's tools; on the table map
// (TfrmSeleccionarMesa) it is chosen when the map's mode allows it; with any
// other owner it only shows. Its statements run on the owner's update query.
class TMesas : public QWidget {
    Q_OBJECT
public:
    // A new table: shows the properties dialog, which inserts the table's row in
    // room idSala, at `posicion` on the room's map, when accepted. Cancelled, the
    // control holds no table (Id_Mesa 0) and its statements write nothing.
    TMesas(QWidget* owner, const QString& rutaImagenes, plataforma::bd::Query* qryActualizar, int idSala,
           const QPoint& posicion = QPoint());
    // A table read from the current row of a PV_MESAS dataset, placed at POSX, POSY.
    TMesas(QWidget* owner, const QString& rutaImagenes, const plataforma::bd::Dataset& qryDatos,
           plataforma::bd::Query* qryActualizar);

    // Edits the table in the properties dialog and stores what was accepted.
    void LLamarPropiedades();
    // Stores the position and moves the control there.
    void MoverA(int x, int y);
    // Stores code, name, picture, diners, rate and room.
    void ModificarDatos();
    // Deletes the table's row and hides the control.
    void BorrarMesa();
    // "L.bmp" (free) or "O.bmp" (occupied: only on the table map).
    QString SufijoOcupacion() const;
    // Shows another picture: ".\Imagenes\Mesas\" + type + name + the suffix.
    void SetTipoMesa(int tipo, const QString& nombre);

    // The picture's corner colour shows what lies under the control.
    void PonerTransparente(bool transparente);
    bool Transparente() const { return transparente_; }
    // The colour that fills the control when it has no picture (green after a failed load).
    QColor Color() const { return color_; }
    bool TieneImagen() const { return !imagen_.isNull(); }

    int Id_Mesa = 0;
    QString Codigo;
    QString Nombre;
    int Estado = MesaLibre;
    int Comensales = 0;
    int Id_Sala = 0;
    QString Imagen;
    int IDTarifa = 0;
    QWidget* Disenador = nullptr;
    TfrmSeleccionarMesa* Selector = nullptr;
    bool Arrastrando = false;
    int XInicial = 0;
    int YInicial = 0;
    QString RutaImagenes;
    plataforma::bd::Query* qryActualizar = nullptr;

protected:
    void MouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton boton, Qt::KeyboardModifiers shift, int x, int y);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TMesas(QWidget* owner, const QString& rutaImagenes, plataforma::bd::Query* qryActualizar);
    void ReconocerPropietario(QWidget* owner);
    void TomarDatos(const TfrmPropiedadesMesa& d);
    // Loads the picture once; a file that is missing or unreadable leaves the
    // control opaque and green.
    bool CargarImagen(const QString& fichero);
    void PrepararVista();

    QPixmap imagen_;
    QPixmap mascara_;  // the picture without its corner colour
    bool transparente_ = false;
    QColor color_;
};
