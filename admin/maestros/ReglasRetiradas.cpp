/*
 * Builds the refusal message for a withdrawal and deletes a withdrawal with its lines. The batch
 * test and the deletion run in the same transaction, so a batch closed between them cannot let the
 * deletion through.
 */
#include "admin/maestros/ReglasRetiradas.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "shared/datos/Lotes.h"

QString MensajeRetiradaCerrada(long long idRetirada, const QString& caja, long long lote) {
    return QStringLiteral("No se puede borrar la retirada %1: su caja (%2) ya se ha cerrado con ella, lote %3.")
        .arg(idRetirada)
        .arg(caja)
        .arg(lote);
}

void BorrarRetirada(plataforma::bd::Connection& c, const CZULSQL& dialecto, plataforma::bd::Dataset& retiradas) {
    // The fields are read once, before the transaction, so every retry works on the same
    // withdrawal.
    const auto campo = [&retiradas](const char* nombre) { return retiradas.fieldByName(QLatin1String(nombre)); };
    const long long id = campo("ID_RETIRADA")->asLargeInt();
    const int establecimiento = campo("ID_ESTABLECIMIENTO")->asInteger();
    const int caja = campo("ID_CAJA")->asInteger();
    // A null Id_Lote means the withdrawal has no batch: the open-batch test is skipped and it is
    // deleted.
    const bool conLote = !campo("Id_Lote")->isNull();
    const int lote = campo("Id_Lote")->asInteger();
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        if (conLote && !lotes::LoteAbierto(c, dialecto, establecimiento, caja, lote)) {
            // The desk's name is read only for the message. A desk 3 with a blank name reads "su
            // caja (3)".
            QString nombre = c.scalar(QStringLiteral("SELECT NOMBRE FROM PV_CAJAS WHERE ID_CAJA = :caja"),
                                      {{QStringLiteral("caja"), caja}})
                                 .toString()
                                 .trimmed();
            if (nombre.isEmpty()) nombre = QString::number(caja);
            throw RetiradaCerrada(MensajeRetiradaCerrada(id, nombre, lote).toStdString());
        }
        // The lines go before the header. A throw before this point leaves both untouched.
        c.execute(QStringLiteral("DELETE FROM PV_RETIRADAS_LINEAS WHERE ID_RETIRADA = :id"), {{QStringLiteral("id"), id}});
        retiradas.deleteRecord();
        t.commit();
    });
}
