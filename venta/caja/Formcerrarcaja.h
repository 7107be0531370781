#pragma once

#include <QDialog>
#include <QString>

// The closing screen of the cash-desk batch (close or consult).
class TfrmCerrarCaja : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCerrarCaja(QWidget* owner = nullptr);
    ~TfrmCerrarCaja() override;
    // modoCierre 0: close the batch; 1: consult it. Ids are texts as DatosKVO holds them.
    void Configurar(const QString& usuario, const QString& idUsuario, const QString& idEstablecimiento,
                    const QString& idCaja, const QString& idAlmacen, const QString& idLote, int modoCierre);
    QString Lote() const;   // the batch given to Configurar
    // modal result 1 = the batch was closed (the closing itself already wrote PV_LOTE: next batch, not active)
};
extern TfrmCerrarCaja* frmCerrarCaja;
