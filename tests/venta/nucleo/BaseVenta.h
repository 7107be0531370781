#pragma once

#include "soporte/Motores.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Czulsql.h"
#include "venta/nucleo/DatosVenta.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

// A fresh database of the engine with the schema, the working state of desk 2 of
// establishment 1 (waiter 3, batch 4, rate 1, series "A" and "B"), and the
// dialect of that engine. Message boxes are recorded.
class BaseVenta : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        params = soporte::baseNueva(motor());
        conexion.open(params);
        bd::crearEsquema(conexion);
        dialecto = motor() == plataforma::bd::EngineKind::SQLCipher
                       ? std::make_unique<CZULSQL>(params.file, params.key)
                       : std::make_unique<CZULSQL>(2, params.database, params.host, params.user, params.password);
        kvo.IdEstablecimiento = QStringLiteral("1");
        kvo.IdCaja = QStringLiteral("2");
        kvo.IdUsuario = QStringLiteral("3");
        kvo.IdLote = QStringLiteral("4");
        kvo.TarifaNum = 1;
        kvo.SerieF1 = QStringLiteral("A");
        kvo.SerieF2 = QStringLiteral("B");
    }

    void sql(const QString& s) { conexion.execute(s); }
    // The texts of the query's rows, columns separated by ":" and rows by " | ";
    // numbers with a decimal point.
    QString filas(const QString& consulta) { return soporte::filasComoTexto(conexion, consulta); }
    QString verdad() const { return QString::number(conexion.trueValue()); }

    static QDateTime reloj() { return QDateTime(QDate(2024, 3, 15), QTime(21, 30)); }

    plataforma::bd::ConnectionParams params;
    plataforma::bd::Connection conexion;
    std::unique_ptr<CZULSQL> dialecto;
    TDatosKVO kvo;
    TDatosTicket datos;
    plataforma::ui::ScriptedUi ui;
};
