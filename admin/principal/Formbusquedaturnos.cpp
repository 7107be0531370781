/*
 * Declares the search of the cash-desk batches in PV_ARQUEO from an opening date, with the user
 * names looked up and a description computed for each row. The constructor installs
 * qryConsultaCalcFields as the query's calculated-fields hook and starts the date filter at today
 * before Iniciar runs. SetCaja sets CondicionFija to the condition of one desk, and
 * DescripcionTurno builds the text that the hook writes.
 */
#include "admin/principal/Formbusquedaturnos.h"

#include "plataforma/texto/Texto.h"

#include <QDateEdit>

TfrmBusquedaTurnos* frmBusquedaTurnos = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaTurnos");
    d.Titulo = QStringLiteral("Busque de turnos por caja");
    d.Tabla = QStringLiteral("PV_ARQUEO");
    d.Campos = QStringLiteral(" * ");
    d.FiltroInicial = QStringLiteral("FECHA_APERTURA");
    d.Resultados[0] = QStringLiteral("Id_Lote");
    d.Resultados[4] = QStringLiteral("Descripcion");
    d.Filtros = {{QString(), QStringLiteral("FECHA_APERTURA"), 15, FiltroBusqueda::Clase::Fecha}};
    d.Columnas = {{QStringLiteral("Turno"), QStringLiteral("Id_Lote"), 55},
                  {QStringLiteral("Fecha y hora de Apertura"), QStringLiteral("Fecha_Apertura"), 165},
                  {QStringLiteral("Usuario Apertura"), QStringLiteral("UsuarioApertura"), 115},
                  {QStringLiteral("Fecha y Hora de Cierre"), QStringLiteral("Fecha_Cierre"), 165},
                  {QStringLiteral("Usuario Cierre"), QStringLiteral("UsuarioCierre"), 115}};
    // Both user columns are looked up in PV_USUARIOS by ID_USUARIO and show its USUARIO: one from
    // Usuario_Apertura, the other from Usuario_Cierre.
    d.Buscados = {{QStringLiteral("UsuarioApertura"), QStringLiteral("Usuario_Apertura"), QStringLiteral("PV_USUARIOS"),
                   QStringLiteral("ID_USUARIO"), QStringLiteral("USUARIO")},
                  {QStringLiteral("UsuarioCierre"), QStringLiteral("Usuario_Cierre"), QStringLiteral("PV_USUARIOS"),
                   QStringLiteral("ID_USUARIO"), QStringLiteral("USUARIO")}};
    // Descripcion is not read from the table; qryConsultaCalcFields fills it in for each row.
    d.Calculados = {{QStringLiteral("Descripcion")}};
    d.Formatos = {{QStringLiteral("Fecha_Apertura"), QStringLiteral("dd/mm/yyyy hh:nn")},
                  {QStringLiteral("Fecha_Cierre"), QStringLiteral("dd/mm/yyyy hh:nn")}};
    return d;
}

QString momento(const QDateTime& t) {
    using plataforma::texto::formatDateTime;
    return formatDateTime(QStringLiteral("dd/mm/yyyy"), t) + QStringLiteral(" a las ") +
           formatDateTime(QStringLiteral("hh:nn"), t);
}

}  // namespace

QString DescripcionTurno(const QDateTime& apertura, const QDateTime& cierre, int usuarioCierre,
                         const QDateTime& ahora) {
    // A closing user of 0 marks a batch that is still open, so its end is `ahora`; any other
    // value, say 7, uses `cierre`.
    return QStringLiteral("Desde ") + momento(apertura) + QStringLiteral("  Hasta ") +
           momento(usuarioCierre == 0 ? ahora : cierre);
}

TfrmBusquedaTurnos::TfrmBusquedaTurnos(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      FECHA_APERTURA(qobject_cast<QDateEdit*>(Filtro(QStringLiteral("FECHA_APERTURA")))) {
    // The hook and the starting date are in place before Iniciar runs; at this point Ahora is
    // still the default clock, because the member cannot be replaced before construction ends.
    qryConsulta.onCalcFields = [this](plataforma::bd::Dataset& ds) { qryConsultaCalcFields(ds); };
    FECHA_APERTURA->setDate(Ahora().date());
    Iniciar();
}

void TfrmBusquedaTurnos::SetCaja(const QString& establecimiento, const QString& caja) {
    const std::optional<int> e = CodigoEntero(establecimiento);
    const std::optional<int> c = CodigoEntero(caja);
    // Only parsed integers enter the condition: codes 1 and 3 give " Id_Establecimiento = 1 And
    // Id_Caja = 3", while 1 and A give " 0 = 1 ", which no row satisfies.
    CondicionFija = e && c ? QStringLiteral(" Id_Establecimiento = %1 And Id_Caja = %2").arg(*e).arg(*c)
                           : QStringLiteral(" 0 = 1 ");
}

void TfrmBusquedaTurnos::qryConsultaCalcFields(plataforma::bd::Dataset& ds) {
    // Fields are looked up by name on the row being computed, and Ahora() is read anew for each
    // row.
    const auto campo = [&ds](const char* nombre) { return ds.fieldByName(QLatin1String(nombre)); };
    campo("Descripcion")
        ->setValue(DescripcionTurno(campo("Fecha_Apertura")->asDateTime(), campo("Fecha_Cierre")->asDateTime(),
                                    campo("Usuario_Cierre")->asInteger(), Ahora()));
}
