#pragma once

#include "admin/informes/Lanzadorinforme.h"

#include <QDate>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMdiArea;

// The launcher of the daily list of travellers lodged (TInfRelacionViajeros): the
// type of establishment as it is to be printed, the establishment's name and the day.
class TfrmRelacionViajeros : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmRelacionViajeros(QWidget* owner = nullptr);

    // The workstation's establishment, its name shown in edtNombre.
    void SetEstablecimiento(const QString& id, const QString& nombre);
    // Loads the list of `dia` and previews or prints it; a day without entries is
    // told and prints nothing, and so is a workstation without establishment.
    void LanzarInforme(const QString& tipo, bool previsualizar, const QDate& dia);
    // 'P' or 'I' from the controls.
    void LanzarInforme(char modo) override;

    QString IdEstablecimiento;
    QString NombreEstablecimiento;
    QLineEdit* edtTipo = nullptr;
    QLineEdit* edtNombre = nullptr;
    QDateEdit* DTPFecha = nullptr;
};

extern TfrmRelacionViajeros* frmRelacionViajeros;

// The menu's "Hotel" > "Relación de Viajeros": the launcher inside the main window,
// given the workstation's establishment (id and name) when it is created, or
// brought forward when it is open.
TfrmRelacionViajeros* AbrirRelacionViajeros(QMdiArea* area, const QString& idEstablecimiento,
                                            const QString& nombreEstablecimiento);
