#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma::bd {
class Connection;
}

// The text of an order in the list of "Selección de Pedido": " Nº  ", the number,
// " [ ", the state padded to 12 characters, " ]  ( ", the date "dd/mm/yy hh:mm",
// " )   Pr.: " and the supplier's name.
QString TextoPedidoEnLista(int pedido, const QString& estado, const QDateTime& fecha, const QString& razonSocial);

// A small dialog that picks one of a supplier's open orders (in process, sent or
// partly served, newest first) to copy into a delivery note, and whether the
// quantities still pending are copied as received.
class TfrmSeleccionPedido : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSeleccionPedido(QWidget* owner = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr;
    QRadioButton *rbtSi = nullptr, *rbtNo = nullptr;  // "Copiar datos unidades recibidas de artículos"
    QPushButton *btnAceptar = nullptr, *btnCancelar = nullptr;

    // Fills the list with the supplier's open orders; the newest is chosen.
    void CargarPedidos(const QString& idProveedor);
    // The order chosen (empty when the list is empty) and whether "Sí" is chosen.
    QString GetPedido() const;
    bool GetCopiarCantidades() const;

    // ---- Hosting (Apertura.h)
    void Abrir() {}
    int MostrarModal(QWidget* owner);
    void VincularGlobal(std::function<void()> vaciar) { vaciarGlobal_ = std::move(vaciar); }
    ~TfrmSeleccionPedido() override;

private:
    std::function<void()> vaciarGlobal_;
};

extern TfrmSeleccionPedido* frmSeleccionPedido;
