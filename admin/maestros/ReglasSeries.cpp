#include "admin/maestros/ReglasSeries.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace {

Params claveSerie(int idEstablecimiento, const QString& serie) {
    return {{QStringLiteral("establecimiento"), idEstablecimiento}, {QStringLiteral("serie"), serie}};
}

// A read that is followed by writes in its transaction holds its rows: on the server
// explicitly; the desktop file is locked for writing by the transaction itself.
QString bloqueo(const Connection& conexion) {
    return conexion.kind() == plataforma::bd::EngineKind::MariaDB ? QStringLiteral(" FOR UPDATE") : QString();
}

bool abierto(const QString& estado) {
    const QString e = estado.trimmed();
    return e == QLatin1String("0") || e == QLatin1String("1");
}

const QString kTicketsDeLaSerie =
    QStringLiteral("FROM PV_FACTURAS WHERE ID_ESTABLECIMIENTO = :establecimiento AND SERIE = :serie");

}  // namespace

int TicketsAbiertosDeSerie(Connection& conexion, int idEstablecimiento, const QString& serie) {
    return conexion
        .scalar(QStringLiteral("SELECT COUNT(*) ") + kTicketsDeLaSerie + QStringLiteral(" AND ESTADO IN ('0', '1')"),
                claveSerie(idEstablecimiento, serie))
        .toInt();
}

QString MensajeSerieConTicketsAbiertos(const QString& serie, int abiertos) {
    const QString cuantos =
        abiertos == 1 ? QStringLiteral("1 ticket de la serie está abierto o pendiente")
                      : QStringLiteral("%1 tickets de la serie están abiertos o pendientes").arg(abiertos);
    return QStringLiteral("No se pueden borrar los documentos de la serie «%1»: %2 en alguna caja de este "
                          "establecimiento.\nCóbrelos o anúlelos en el terminal y vuelva a intentarlo. No se ha "
                          "borrado nada.")
        .arg(serie, cuantos);
}

int BorrarSerieConDocumentos(Connection& conexion, int idEstablecimiento, const QString& serie) {
    const Params p = claveSerie(idEstablecimiento, serie);
    return plataforma::bd::retryOnDeadlock(conexion, [&] {
        plataforma::bd::Transaction t(conexion);
        conexion.select(
            QStringLiteral("SELECT Num FROM PV_SERIES WHERE IdEstablecimiento = :establecimiento AND SERIE = :serie") +
                bloqueo(conexion),
            p);
        const auto tickets = conexion.select(QStringLiteral("SELECT ID_FACTURA, ESTADO ") + kTicketsDeLaSerie +
                                                 bloqueo(conexion),
                                             p);
        int abiertos = 0;
        for (int r = 0; r < tickets->rowCount(); ++r) abiertos += abierto(tickets->value(r, 1).toString());
        if (abiertos > 0) throw SerieConTicketsAbiertos(MensajeSerieConTicketsAbiertos(serie, abiertos).toStdString());

        const QString deLaSerie = QStringLiteral(" WHERE ID_FACTURA IN (SELECT ID_FACTURA ") + kTicketsDeLaSerie +
                                  QLatin1Char(')');
        conexion.execute(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS") + deLaSerie, p);
        conexion.execute(QStringLiteral("DELETE FROM PV_FACTURAS_LINEAS") + deLaSerie, p);
        conexion.execute(QStringLiteral("DELETE ") + kTicketsDeLaSerie, p);
        conexion.execute(
            QStringLiteral("DELETE FROM PV_SERIES WHERE IdEstablecimiento = :establecimiento AND SERIE = :serie"), p);
        t.commit();
        return tickets->rowCount();
    });
}
