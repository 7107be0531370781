/*
 * Keeps the terminal's batch row in PV_LOTE in step with DatosKVO. ConsultarLote reopens
 * qryConsultaLoteActivo on the row of the establishment and cash desk held in kvo_, and
 * LoteActivo, NumeroLote and ALAbrirCajaExecute read through it. Writes go through
 * qryCambiaLoteActivo, whose statement ActualizarLote and RecuperarAperturaInterrumpida rebuild on
 * each call with the dialect's boolean literal. The opening and closing forms run modally through
 * conFormulario, and after an accepted opening the row is read again so kvo_.IdLote holds the new
 * batch. ComprobarNumeracion reads PV_CAJAS on its own query and only shows a message.
 */
#include "venta/principal/LoteCaja.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/nucleo/AvisoNumeracion.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Modales.h"
#include "venta/principal/SesionCamarero.h"
#include "venta/nucleo/SqlVenta.h"

namespace {

const QString kEstablecimiento = QStringLiteral("Establecimiento");
const QString kCaja = QStringLiteral("Caja");

// A batch number as the batch forms and the row hold it; `siNo` when it is not a whole number.
int numeroLote(const QString& texto, int siNo) {
    // Text is trimmed before parsing, so " 7 " gives 7, while "" or "7a" gives siNo.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : siNo;
}

}  // namespace

QString TextoAperturaInterrumpida(const QString& lote) {
    return QStringLiteral("La apertura del lote %1 había quedado interrumpida.\n\n"
                          "El lote %1 sigue abierto: puede seguir vendiendo en él.")
        .arg(lote);
}

LoteCaja::LoteCaja(TModDatos& datos, const CZULSQL& dialecto, TDatosKVO& kvo, SesionCamarero& sesion, QWidget* owner)
    : qryConsultaLoteActivo(&datos.ADOConexion), qryCambiaLoteActivo(&datos.ADOConexion),
      qryConsultaTicket(&datos.ADOConexion), datos_(datos), dialecto_(dialecto), kvo_(kvo), sesion_(sesion),
      owner_(owner) {}

void LoteCaja::ConsultarLote() {
    // The query is shared by every reader, so it is closed before its statement is set again and
    // reopened.
    qryConsultaLoteActivo.close();
    qryConsultaLoteActivo.setSQL(
        QStringLiteral("select * from PV_LOTE where Id_Establecimiento = :Establecimiento and Id_Caja = :Caja"));
    qryConsultaLoteActivo.setParam(kEstablecimiento, sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento"));
    qryConsultaLoteActivo.setParam(kCaja, sqlventa::idEntero(kvo_.IdCaja, "caja"));
    qryConsultaLoteActivo.open();
}

bool LoteCaja::LoteActivo() {
    ConsultarLote();
    // The emptiness check comes first, so a desk without a row yields false without reading any
    // field.
    const bool activo =
        !qryConsultaLoteActivo.isEmpty() && qryConsultaLoteActivo.fieldByName(QStringLiteral("Activo"))->asBoolean();
    // Only an active row updates IdLote; an inactive one leaves the previous value in place.
    if (activo) kvo_.IdLote = qryConsultaLoteActivo.fieldByName(QStringLiteral("Id_lote"))->asString();
    return activo;
}

QString LoteCaja::NumeroLote() {
    ConsultarLote();
    if (qryConsultaLoteActivo.isEmpty()) return QString();
    return qryConsultaLoteActivo.fieldByName(QStringLiteral("Id_lote"))->asString();
}

void LoteCaja::ActualizarLote(const QString& lote, const QString& modo) {
    const bool abrir = modo == QLatin1String("T");
    // Opening binds `lote` through idEntero, which rejects text that is not a number; closing "12"
    // stores 13, and closing "abc" stores 1.
    const int numero = abrir ? sqlventa::idEntero(lote, "lote") : numeroLote(lote, 0) + 1;
    // The identifiers are converted before the query is closed, so a bad one throws before the
    // statement is touched.
    const int establecimiento = sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento");
    const int caja = sqlventa::idEntero(kvo_.IdCaja, "caja");
    qryCambiaLoteActivo.close();
    // Activo is spliced in as the dialect's literal because its syntax varies by database; the
    // numbers are bound as parameters.
    qryCambiaLoteActivo.setSQL(QStringLiteral("Update PV_LOTE set Id_Lote = :Lote, Activo = ") +
                               dialecto_.BooleanoSQL(abrir) +
                               QStringLiteral("  where Id_Establecimiento = :Establecimiento and Id_Caja = :Caja"));
    qryCambiaLoteActivo.setParam(QStringLiteral("Lote"), numero);
    qryCambiaLoteActivo.setParam(kEstablecimiento, establecimiento);
    qryCambiaLoteActivo.setParam(kCaja, caja);
    qryCambiaLoteActivo.execSQL();
}

void LoteCaja::ComprobarLote() { datos_.ComprobarLote(kvo_.IdEstablecimiento, kvo_.IdCaja); }

bool LoteCaja::RecuperarAperturaInterrumpida() {
    const QString no = dialecto_.BooleanoSQL(false);
    // The condition is shared by the count and the update, and each named parameter appears twice
    // in it but is bound once by name.
    const QString cortada =
        QStringLiteral(" where Id_Establecimiento = :Establecimiento and Id_Caja = :Caja and Activo = ") + no +
        QStringLiteral(" and Id_Lote in (Select Id_Lote from PV_ARQUEO where Id_Establecimiento = :Establecimiento "
                       "and Id_Caja = :Caja and Contabilizado = ") +
        no + QStringLiteral(")");
    const plataforma::bd::Params desk = {
        {kEstablecimiento, sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento")},
        {kCaja, sqlventa::idEntero(kvo_.IdCaja, "caja")}};
    // Looked for first: an activation with nothing to resume writes nothing, and
    // so goes on beside another program's write.
    if (datos_.ADOConexion.scalar(QStringLiteral("Select COUNT(*) from PV_LOTE") + cortada, desk).toInt() == 0)
        return false;
    qryCambiaLoteActivo.close();
    qryCambiaLoteActivo.setSQL(QStringLiteral("Update PV_LOTE set Activo = ") + dialecto_.BooleanoSQL(true) + cortada);
    // Clearing drops any parameters left by ActualizarLote before the two desk values are bound.
    qryCambiaLoteActivo.clearParams();
    for (const auto& [nombre, valor] : desk) qryCambiaLoteActivo.setParam(nombre, valor);
    // A zero result from execSQL, as when the row changed between the count and the update,
    // reports that nothing was resumed.
    if (qryCambiaLoteActivo.execSQL() == 0) return false;
    // The row is read again so IdLote takes the batch that was just reactivated.
    kvo_.IdLote = NumeroLote();
    return true;
}

bool LoteCaja::ALAbrirCajaExecute() {
    // The proposed number is the row's Id_lote, which after a closing holds the next batch; with
    // no row, NumeroLote gives "" and 1 is proposed.
    const int lote = numeroLote(NumeroLote(), 1);
    return conFormulario(frmAbrirCaja, owner_, [&](TfrmAbrirCaja& apertura) {
        apertura.Configurar(kvo_.Usuario, QString::number(kvo_.IdUsuarioNum), kvo_.IdEstablecimiento, kvo_.IdCaja,
                            lote);
        // Any result other than 1 leaves the form without writing.
        if (plataforma::ui::execModal(apertura) != 1) return false;
        ActualizarLote(apertura.Lote(), QStringLiteral("T"));
        // Rereading the row copies the number just written into kvo_.IdLote.
        LoteActivo();
        return true;
    });
}

LoteCaja::Cierre LoteCaja::ALCerrarCajaExecute() {
    // PedirPassword also returns false when no waiter is logged in or the pad is cancelled, so
    // those cases end the program too.
    if (datos_.qryEstablecimiento.fieldByName(QStringLiteral("PEDIR_PASS_CIERRE"))->asBoolean() &&
        !sesion_.PedirPassword())
        return Cierre::TerminarPrograma;
    const ResultadoCierre cierre = MostrarCierre();
    // A cancelled closing leaves kvo_ untouched.
    if (!cierre.aceptado) return Cierre::SinCerrar;
    // The closing itself has left the desk's row on the next batch, not active.
    kvo_.IdLote.clear();
    // The numeric copy is reset together with the text one.
    kvo_.IdLoteNum = 0;
    return Cierre::Cerrado;
}

// The closing screen of the batch in DatosKVO.IdLote.
LoteCaja::ResultadoCierre LoteCaja::MostrarCierre() {
    return conFormulario(frmCerrarCaja, owner_, [&](TfrmCerrarCaja& cierre) {
        cierre.Configurar(kvo_.Usuario, QString::number(kvo_.IdUsuarioNum), kvo_.IdEstablecimiento, kvo_.IdCaja,
                          kvo_.IdAlmacen, kvo_.IdLote, 0);
        // Only `aceptado` is used by ALCerrarCajaExecute; the returned batch comes from the form.
        if (plataforma::ui::execModal(cierre) != 1) return ResultadoCierre{};
        return ResultadoCierre{true, cierre.Lote()};
    });
}

void LoteCaja::ComprobarNumeracion() {
    qryConsultaTicket.close();
    qryConsultaTicket.setSQL(QStringLiteral("Select ID_CAJA,NUM_HASTA,NUM_SIGUIENTE from PV_CAJAS where Id_Caja = :Caja"));
    qryConsultaTicket.setParam(kCaja, sqlventa::idEntero(kvo_.IdCaja, "caja"));
    qryConsultaTicket.open();
    const bool hay = !qryConsultaTicket.isEmpty();
    // With no PV_CAJAS row, both values are 0 when they reach avisoNumeracion.
    const std::int64_t hasta = hay ? qryConsultaTicket.fieldByName(QStringLiteral("NUM_HASTA"))->asLargeInt() : 0;
    const std::int64_t siguiente =
        hay ? qryConsultaTicket.fieldByName(QStringLiteral("NUM_SIGUIENTE"))->asLargeInt() : 0;
    // The query is closed as soon as its two values are read.
    qryConsultaTicket.close();

    const QString titulo = QStringLiteral(" Aviso numeración tickets ");
    // Every outcome only shows an information box; the sale is not blocked here.
    switch (avisoNumeracion(hasta, siguiente)) {
    case AvisoNumeracion::Agotada:
        plataforma::ui::showMessage(
            QStringLiteral(" No se pueden realizar más tickets.\n\n Se ha llegado al número máximo de tickets en esta "
                           "caja\n\tPor favor seleccione otro rango de tickets"),
            titulo, plataforma::ui::Icon::Information);
        break;
    case AvisoNumeracion::CercaDelLimite:
        plataforma::ui::showMessage(
            QStringLiteral(" Esta a punto de sobrepasar el número máximo de tickets.\n\nEs recomendable que seleccione "
                           "otro rango de tickets para esta caja"),
            titulo, plataforma::ui::Icon::Information);
        break;
    case AvisoNumeracion::Ninguno: break;
    }
}

// Each accessor returns the current kvo_ value, so later changes to kvo_ are not reflected in
// earlier results.
QString LoteCaja::IdLote() const { return kvo_.IdLote; }
QString LoteCaja::IdUsuario() const { return kvo_.IdUsuario; }
QString LoteCaja::IdEstablecimiento() const { return kvo_.IdEstablecimiento; }
QString LoteCaja::IdCaja() const { return kvo_.IdCaja; }
