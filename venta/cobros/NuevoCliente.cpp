#include "venta/cobros/NuevoCliente.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/texto/Texto.h"

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace cobros {

namespace {

std::optional<int> codigo(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The Nombre of the rows a statement gives: one row its name, none "", more nothing.
std::optional<QString> nombreUnico(Connection& c, const QString& sql, const Params& params) {
    const auto filas = c.select(sql, params);
    if (filas->rowCount() == 0) return QString();
    if (filas->rowCount() > 1) return std::nullopt;
    return filas->value(0, 0).toString();
}

// The text cut on whole characters to what the column of Clientes holds.
QString recortado(Connection& c, const char* columna, const QString& texto) {
    const plataforma::bd::SchemaInfo* esquema = c.schema();
    const int largo = esquema ? esquema->textSize(QStringLiteral("Clientes"), QString::fromLatin1(columna)) : 0;
    return largo > 0 ? plataforma::texto::leftChars(texto, largo) : texto;
}

}  // namespace

CodigosPostales BuscarCodigoPostal(Connection& c, const QString& codigo) {
    CodigosPostales r;
    const auto filas = c.select(QStringLiteral("SELECT Pais, Provincia, Poblacion FROM ZULCODPOS WHERE Codigo = :codigo "
                                               "ORDER BY Identificativo"),
                                {{QStringLiteral("codigo"), codigo}});
    if (filas->rowCount() == 0) return r;
    r.Pais = QString::number(filas->value(0, 0).toInt());
    r.Provincia = QString::number(filas->value(0, 1).toInt());
    r.Unico = filas->rowCount() == 1;
    if (r.Unico) r.Poblacion = QString::number(filas->value(0, 2).toInt());
    return r;
}

std::optional<QString> NombrePais(Connection& c, const QString& pais) {
    const auto p = codigo(pais);
    if (!p) return QString();
    return nombreUnico(c, QStringLiteral("SELECT Nombre FROM ZULPaises WHERE Codigo = :pais"),
                       {{QStringLiteral("pais"), *p}});
}

std::optional<QString> NombreProvincia(Connection& c, const QString& pais, const QString& provincia) {
    const auto p = codigo(pais);
    const auto pr = codigo(provincia);
    if (!p || !pr) return QString();
    return nombreUnico(c, QStringLiteral("SELECT Nombre FROM ZULProvincias WHERE Codigo = :provincia AND CodPais = :pais"),
                       {{QStringLiteral("provincia"), *pr}, {QStringLiteral("pais"), *p}});
}

std::optional<QString> NombrePoblacion(Connection& c, const QString& pais, const QString& provincia,
                                       const QString& poblacion) {
    const auto p = codigo(pais);
    const auto pr = codigo(provincia);
    const auto po = codigo(poblacion);
    if (!p || !pr || !po) return QString();
    return nombreUnico(c,
                       QStringLiteral("SELECT Nombre FROM ZULPoblaciones WHERE Codigo = :poblacion "
                                      "AND Provincia = :provincia AND Pais = :pais"),
                       {{QStringLiteral("poblacion"), *po}, {QStringLiteral("provincia"), *pr}, {QStringLiteral("pais"), *p}});
}

const QStringList& TiposDocumento() {
    static const QStringList tipos{QStringLiteral("DNI"),
                                   QStringLiteral("PERMISO DE CONDUCIR"),
                                   QStringLiteral("PASAPORTE"),
                                   QStringLiteral("CARTA O DOC. IDENTIDAD"),
                                   QStringLiteral("PERMISO RESIDENCIA C.E."),
                                   QStringLiteral("PERMISO RESIDENCIA ESPAÑOL")};
    return tipos;
}

QString LetraTipoDoc(int indice) {
    // The police register's codes: "X" the residence permit of another EU state,
    // "N" the Spanish one.
    static const QString letras = QStringLiteral("DCPIXN");
    return indice >= 0 && indice < letras.size() ? QString(letras[indice]) : QString();
}

QString LetraSexo(const QString& sexo) {
    if (sexo == QLatin1String("FEMENINO")) return QStringLiteral("F");
    if (sexo == QLatin1String("MASCULINO")) return QStringLiteral("M");
    return QStringLiteral(" ");
}

std::optional<int> HabitacionTecleada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    for (const QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 0x7F) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

int ClientesEnHabitacion(Connection& c, int habitacion) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Habitacion = :habitacion"),
                    {{QStringLiteral("habitacion"), habitacion}})
        .toInt();
}

QString ComprobarNuevoCliente(const DatosNuevoCliente& d) {
    if (!HabitacionTecleada(d.Habitacion))
        return QStringLiteral("La habitación \"%1\" no es válida. Escriba su número (por ejemplo 104) o déjela vacía.")
            .arg(d.Habitacion.trimmed());
    if (LetraTipoDoc(d.TipoDoc).isEmpty()) return QStringLiteral("Elija el tipo de documento.");
    return QString();
}

long long InsertarCliente(Connection& c, const DatosNuevoCliente& d) {
    const int habitacion = HabitacionTecleada(d.Habitacion).value_or(0);
    const auto fecha = [](const QDate& f) { return f.isValid() ? QVariant(plataforma::texto::toOleDate(f)) : QVariant(); };
    const Params valores{
        {QStringLiteral("cif"), recortado(c, "CIF", d.Cif)},
        {QStringLiteral("razon"), recortado(c, "RazonSocial", d.RazonSocial)},
        {QStringLiteral("nombre"), recortado(c, "Nombre", d.Nombre)},
        {QStringLiteral("ape1"), recortado(c, "Apellido1", d.Apellido1)},
        {QStringLiteral("ape2"), recortado(c, "Apellido2", d.Apellido2)},
        {QStringLiteral("direccion"), recortado(c, "DireccionFacturacion", d.Direccion)},
        {QStringLiteral("codpostal"), recortado(c, "CodPostal", d.CodPostal)},
        {QStringLiteral("pais"), codigo(d.Codigos.Pais).value_or(0)},
        {QStringLiteral("provincia"), codigo(d.Codigos.Provincia).value_or(0)},
        {QStringLiteral("poblacion"), codigo(d.Codigos.Poblacion).value_or(0)},
        {QStringLiteral("telefono"), recortado(c, "Telefono1", d.Telefono)},
        {QStringLiteral("habitacion"), habitacion},
        {QStringLiteral("tipodoc"), LetraTipoDoc(d.TipoDoc)},
        {QStringLiteral("sexo"), LetraSexo(d.Sexo)},
        {QStringLiteral("nacionalidad"), recortado(c, "PaisNacionalidad", d.Nacionalidad)},
        {QStringLiteral("nacimiento"), fecha(d.FechaNacimiento)},
        {QStringLiteral("expedicion"), fecha(d.FechaExpedicion)},
        {QStringLiteral("entrada"), fecha(d.FechaEntrada)},
        {QStringLiteral("salida"), fecha(d.FechaSalida)},
    };
    return plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        // A room has one guest: the others in it lose it.
        if (habitacion > 0)
            c.execute(QStringLiteral("UPDATE Clientes SET Habitacion = 0 WHERE Habitacion = :habitacion"),
                      {{QStringLiteral("habitacion"), habitacion}});
        c.execute(QStringLiteral("INSERT INTO Clientes (CIF, RazonSocial, Nombre, Apellido1, Apellido2, "
                                 "DireccionFacturacion, CodPostal, CodPais, CodProvincia, CodPoblacion, Telefono1, "
                                 "Habitacion, TipoDoc, Sexo, PaisNacionalidad, FechaNacimiento, FechaExpedicion, "
                                 "FechaEntrada, FechaSalida) VALUES (:cif, :razon, :nombre, :ape1, :ape2, :direccion, "
                                 ":codpostal, :pais, :provincia, :poblacion, :telefono, :habitacion, :tipodoc, :sexo, "
                                 ":nacionalidad, :nacimiento, :expedicion, :entrada, :salida)"),
                  valores);
        // The new row's own id: another desk may register a customer meanwhile.
        const long long id = c.lastInsertId();
        t.commit();
        return id;
    });
}

int SiguienteCampoGuiado(int inicio, int actual, int resultado, const std::function<bool(int)>& visible) {
    if (inicio != 1 || resultado != 1) return 0;
    for (int campo = actual + 1; campo <= 9; ++campo)
        if (visible(campo)) return campo;
    return 0;
}

}  // namespace cobros
