#pragma once

// The back office's data module on a new database of each engine, with the
// establishment of a small hotel (with its logo) and its guests, for the reports.

#include "admin/principal/ModuloAdmin.h"

#include "admin/informes/Impresorainformes.h"
#include "plataforma/texto/Texto.h"
#include "soporte/PaginasInforme.h"

#include <QDateTime>

namespace admin_prueba {

// A guest as the tests write it; an invalid date stays NULL.
struct Huesped {
    const char* cif;
    QDateTime entrada;
    const char *nombre = "", *apellido1 = "", *apellido2 = "", *tipoDoc = "D", *sexo = "M", *pais = "ESPAÑA";
    QDate expedicion{}, nacimiento{};
};

class BaseInformes : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CambiarImpresoraInformes(QString());  // the choice lasts for a run of the program
        conexion().execute(
            QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB, NIF, DIRECCION, "
                           "CPOSTAL, POBLACION, PROVINCIA, LOGOTIPO) VALUES (1, 'Hostal La Alameda', 'La Alameda', "
                           "'B44123456', 'C/ Mayor, 3', '44001', 'Teruel', 'Teruel', :logo)"),
            {{QStringLiteral("logo"), soporte::logoPng()}});
    }

    void TearDown() override {
        CambiarImpresoraInformes(QString());
        ModuloAdmin::TearDown();
    }

    // Inserts the guest; returns its IdCliente.
    int insertar(const Huesped& h) {
        const auto fecha = [](const QDateTime& f) {
            return f.isValid() ? QVariant(plataforma::texto::toOleDate(f)) : QVariant();
        };
        const auto dia = [&](const QDate& d) { return fecha(d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime()); };
        conexion().execute(
            QStringLiteral("INSERT INTO Clientes (CIF, RazonSocial, Nombre, Apellido1, Apellido2, TipoDoc, Sexo, "
                           "PaisNacionalidad, FechaEntrada, FechaExpedicion, FechaNacimiento) VALUES (:cif, :razon, "
                           ":nombre, :ap1, :ap2, :tipo, :sexo, :pais, :entrada, :expedicion, :nacimiento)"),
            {{QStringLiteral("cif"), QString::fromUtf8(h.cif)},
             {QStringLiteral("razon"), QString::fromUtf8(h.nombre) + QLatin1Char(' ') + QString::fromUtf8(h.apellido1)},
             {QStringLiteral("nombre"), QString::fromUtf8(h.nombre)},
             {QStringLiteral("ap1"), QString::fromUtf8(h.apellido1)},
             {QStringLiteral("ap2"), QString::fromUtf8(h.apellido2)},
             {QStringLiteral("tipo"), QString::fromUtf8(h.tipoDoc)},
             {QStringLiteral("sexo"), QString::fromUtf8(h.sexo)},
             {QStringLiteral("pais"), QString::fromUtf8(h.pais)},
             {QStringLiteral("entrada"), fecha(h.entrada)},
             {QStringLiteral("expedicion"), dia(h.expedicion)},
             {QStringLiteral("nacimiento"), dia(h.nacimiento)}});
        return static_cast<int>(conexion().lastInsertId());
    }
};

}  // namespace admin_prueba
