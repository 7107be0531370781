/*
 * Keeps a ticket series' counter consistent with the tickets already issued. Storing a series
 * refuses a last number below the highest one used. Deleting a series with its documents refuses
 * while any of its tickets is open or pending. Both operations first lock the series' PV_SERIES
 * row inside their transaction, so no desk numbers a ticket of the series between the check and
 * the write. Both run under retryOnDeadlock.
 */
#include "admin/maestros/ReglasSeries.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"

#include <QStringList>

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace {

// These are the parameters shared by every statement about one series; the names match
// :establecimiento and :serie.
Params claveSerie(int idEstablecimiento, const QString& serie) {
    return {{QStringLiteral("establecimiento"), idEstablecimiento}, {QStringLiteral("serie"), serie}};
}

// PV_FACTURAS names the establishment ID_ESTABLECIMIENTO, while PV_SERIES names it
// IdEstablecimiento.
const QString kTicketsDeLaSerie =
    QStringLiteral("FROM PV_FACTURAS WHERE ID_ESTABLECIMIENTO = :establecimiento AND SERIE = :serie");

// The last number of a series that stops the numbering: the terminal opens no
// more tickets of it.
constexpr long long kFinDeLaNumeracion = -2;

// Holds the series' counter row until the transaction ends, as the terminal holds
// it while it numbers a ticket and writes it.
void bloquearSerie(Connection& conexion, const Params& clave) {
    // rowLock() appends the engine's locking clause. The rows read are discarded; only the lock
    // matters.
    conexion.select(
        QStringLiteral("SELECT Num FROM PV_SERIES WHERE IdEstablecimiento = :establecimiento AND SERIE = :serie") +
            conexion.rowLock(),
        clave);
}

}  // namespace

std::optional<long long> UltimoNumeroUsado(Connection& conexion, int idEstablecimiento, const QString& serie) {
    // NUMERO is text: "99" is below "175" only as a number.
    const QString entero = conexion.kind() == plataforma::bd::EngineKind::MariaDB ? QStringLiteral("SIGNED")
                                                                                  : QStringLiteral("INTEGER");
    const QVariant ultimo = conexion.scalar(
        QStringLiteral("SELECT MAX(CAST(NUMERO AS %1)) ").arg(entero) + kTicketsDeLaSerie,
        claveSerie(idEstablecimiento, serie));
    // A series with no tickets makes MAX return NULL, which gives nothing.
    if (!ultimo.isValid() || ultimo.isNull()) return std::nullopt;
    return ultimo.toLongLong();
}

QString MensajeNumeroDeSerieUsado(const QString& serie, long long usado) {
    return QStringLiteral("El último número de la serie %1 no puede ser menor que %2, el último que se ha usado.")
        .arg(serie)
        .arg(usado);
}

// The values are read once, so each retry stores and checks the same number.
void GuardarSerie(Connection& conexion, plataforma::bd::Dataset& serie) {
    const int establecimiento = serie.fieldByName(QStringLiteral("IdEstablecimiento"))->asInteger();
    const QString nombre = serie.fieldByName(QStringLiteral("SERIE"))->asString();
    const long long num = serie.fieldByName(QStringLiteral("Num"))->asLargeInt();
    plataforma::bd::retryOnDeadlock(conexion, [&] {
        plataforma::bd::Transaction t(conexion);
        // The end marker −2 is stored without the lock or the check. Otherwise, with 175 used, a
        // Num of 150 throws naming 175, while 175 is accepted.
        if (num != kFinDeLaNumeracion) {
            bloquearSerie(conexion, claveSerie(establecimiento, nombre));
            const std::optional<long long> usado = UltimoNumeroUsado(conexion, establecimiento, nombre);
            if (usado && num < *usado) throw NumeroDeSerieUsado(MensajeNumeroDeSerieUsado(nombre, *usado).toStdString());
        }
        serie.writePost();
        t.commit();
    });
    // This is reached only after the commit; a throw skips it.
    serie.takePost();
}

int TicketsAbiertosDeSerie(Connection& conexion, int idEstablecimiento, const QString& serie) {
    // ESTADO '0' and '1' are the states the message calls open or pending.
    return conexion
        .scalar(QStringLiteral("SELECT COUNT(*) ") + kTicketsDeLaSerie + QStringLiteral(" AND ESTADO IN ('0', '1')"),
                claveSerie(idEstablecimiento, serie))
        .toInt();
}

QString MensajeSerieConTicketsAbiertos(const QString& serie, int abiertos) {
    // One ticket reads "1 ticket de la serie está abierto o pendiente"; three read "3 tickets de
    // la serie están abiertos o pendientes".
    const QString cuantos =
        abiertos == 1 ? QStringLiteral("1 ticket de la serie está abierto o pendiente")
                      : QStringLiteral("%1 tickets de la serie están abiertos o pendientes").arg(abiertos);
    return QStringLiteral("No se pueden borrar los documentos de la serie «%1»: %2 en alguna caja de este "
                          "establecimiento.\nCóbrelos o anúlelos en el terminal y vuelva a intentarlo. No se ha "
                          "borrado nada.")
        .arg(serie, cuantos);
}

// Returns how many tickets were deleted.
int BorrarSerieConDocumentos(Connection& conexion, int idEstablecimiento, const QString& serie) {
    const Params p = claveSerie(idEstablecimiento, serie);
    return plataforma::bd::retryOnDeadlock(conexion, [&] {
        plataforma::bd::Transaction t(conexion);
        // Held until the end: no desk numbers a new ticket of the series meanwhile.
        bloquearSerie(conexion, p);
        const auto rechazar = [&](int abiertos) {
            throw SerieConTicketsAbiertos(MensajeSerieConTicketsAbiertos(serie, abiertos).toStdString());
        };
        // The tickets are read without holding them and then deleted by their ids, so
        // that the deletion waits on no other desk's ticket.
        const auto tickets = conexion.select(QStringLiteral("SELECT ID_FACTURA, ESTADO ") + kTicketsDeLaSerie, p);
        QStringList ids;
        int abiertos = 0;
        for (int r = 0; r < tickets->rowCount(); ++r) {
            const QString estado = tickets->value(r, 1).toString().trimmed();
            abiertos += estado == QLatin1String("0") || estado == QLatin1String("1");
            // The ids come through toLongLong, so only digits go into the IN lists built below.
            ids << QString::number(tickets->value(r, 0).toLongLong());
        }
        if (abiertos > 0) rechazar(abiertos);

        int borrados = 0;
        // With 1200 tickets the loop runs three statements per table, for 500, 500 and 200 ids.
        constexpr int kPorSentencia = 500;
        for (qsizetype desde = 0; desde < ids.size(); desde += kPorSentencia) {
            const QString estos = QStringLiteral(" WHERE ID_FACTURA IN (") +
                                  ids.mid(desde, kPorSentencia).join(QLatin1Char(',')) + QLatin1Char(')');
            // A batch's payments and lines are deleted before its headers.
            conexion.execute(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS") + estos);
            conexion.execute(QStringLiteral("DELETE FROM PV_FACTURAS_LINEAS") + estos);
            // A ticket that a desk opened again meanwhile stays: then nothing is deleted.
            borrados += static_cast<int>(conexion.execute(QStringLiteral("DELETE FROM PV_FACTURAS") + estos +
                                                          QStringLiteral(" AND ESTADO NOT IN ('0', '1')")));
        }
        // The count in the message is the number of tickets that stayed. The throw means the
        // transaction is never committed, so the earlier deletions do not stand.
        if (borrados < ids.size()) rechazar(static_cast<int>(ids.size()) - borrados);
        // The series row goes last, after all of its tickets.
        conexion.execute(
            QStringLiteral("DELETE FROM PV_SERIES WHERE IdEstablecimiento = :establecimiento AND SERIE = :serie"), p);
        t.commit();
        return borrados;
    });
}
