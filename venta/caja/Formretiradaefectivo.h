/*
 * Declares the withdrawal window, made with an optional owner and placed by Posicionar, and the
 * global frmRetEfectivo.
 */
#pragma once

#include <QDialog>
#include <QString>

class TfrmRetEfectivo : public QDialog {      // venta/caja/Formretiradaefectivo.h
    Q_OBJECT
public:
    explicit TfrmRetEfectivo(QWidget* owner = nullptr);
    ~TfrmRetEfectivo() override;
    void Posicionar(int top, int left, const QString& lote, const QString& idEstablecimiento,
                    const QString& idCaja, const QString& idUsuario);
};
extern TfrmRetEfectivo* frmRetEfectivo;
