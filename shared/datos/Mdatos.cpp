/*
 * The data module's constructor points the shared queries at ADOConexion and stores the decimal
 * separator. It then rebuilds the program's one CZULSQL from the settings and opens the
 * connection, bringing the schema up to date. Any failure there is shown and leaves the connection
 * closed. The lookups share qryConsulta, one statement at a time, and pass text identifiers
 * through idSQL, so a non-number finds no row.
 */
#include "shared/datos/Mdatos.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Error.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/dispositivos/RawOutput.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Pendiente.h"

#include <QLocale>
#include <memory>

using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;

// Set by each constructor; only the destructor of that same object clears it.
TModDatos* ModDatos = nullptr;

namespace {

// The object BD points to: one per program, replaced only when a data module is built again.
std::unique_ptr<CZULSQL>& dialectoDelPrograma() {
    // A function-local static, so the dialect lives until the next module replaces it or the
    // program ends.
    static std::unique_ptr<CZULSQL> dialecto;
    return dialecto;
}

// An identifier received as text, as it goes into a statement: the whole number
// it holds, or NULL, which equals no row, when it holds anything else.
QString idSQL(const QString& id) {
    bool ok = false;
    // " 12 " gives "12", while "12a", "" or a number too large for an int gives "NULL". "= NULL"
    // matches no row.
    const int n = id.trimmed().toInt(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

const QString kSinBaseDatos =
    QStringLiteral("No se encuentra el fichero de base de datos seleccinado.") + QStringLiteral("\n") +
    QStringLiteral("Entre en Configuración y seleccione una fichero de base de datos existente.");

}  // namespace

// The queries take ADOConexion's address. It is declared before them in the class, so it is built
// first, and each data source follows its query.
TModDatos::TModDatos(QObject* owner, CZULSQL::Programa programa, const QString& ficheroAjustes)
    : QObject(owner),
      qryPerfiles(&ADOConexion),
      qryEstablecimiento(&ADOConexion),
      dsEstablecimiento(&qryEstablecimiento),
      qryCaja(&ADOConexion),
      dsCaja(&qryCaja),
      qryConsulta(&ADOConexion),
      qryExisteLote(&ADOConexion),
      qryCons(&ADOConexion),
      FicheroAjustes(ficheroAjustes) {
    ModDatos = this;
    qryPerfiles.setSQL(QStringLiteral("SELECT * FROM GUPERFILES"));
    qryEstablecimiento.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO"));
    qryCaja.setSQL(QStringLiteral("SELECT * FROM PV_CAJAS"));
    ADOConexion.setSchema(&bd::esquema());

    const QString separador = QLocale::system().decimalPoint();
    // The system locale's decimal point, with "," when it gives nothing.
    SeparadorDecimal = separador.isEmpty() ? QStringLiteral(",") : separador;

    auto& dialecto = dialectoDelPrograma();
    // The old dialect is destroyed and BD cleared before the settings are read. A failed read then
    // leaves BD null rather than pointing at freed memory.
    dialecto.reset();
    BD = nullptr;

    // The settings. A missing file or key gives the defaults; a value that is there
    // but wrong stops the program: it never goes on with another database.
    AjustesConexion ajustes;
    try {
        ajustes = leerAjustesConexion(ficheroAjustes);
    } catch (const std::exception& e) {
        plataforma::ui::showError(QString::fromUtf8(e.what()) +
                                  QStringLiteral("\n\nEl programa no puede seguir hasta que se corrija la configuración."));
        // Leaving here keeps BD null, DirJet empty and the connection closed.
        return;
    }
    DirJet = ajustes.DirJet;
    // crearDialecto returns null for an engine type it does not know, which the throw below
    // reports with the BDTYPE value.
    dialecto = crearDialecto(ajustes, programa);
    BD = dialecto.get();

    // The connection: only to a database of this system, which holds its batch table.
    plataforma::bd::ConnectionParams params;
    try {
        ADOConexion.close();
        if (!BD)
            throw DatabaseError(plataforma::bd::ErrorKind::Unsupported,
                                QStringLiteral("El valor BDTYPE de la configuración es %1, que no es un tipo de base de "
                                               "datos: ponga 0 (el fichero MVLT.mdb) o 2 (un servidor MySQL o "
                                               "MariaDB) y vuelva a abrir el programa.")
                                    .arg(ajustes.BDTYPE));
        // ParametrosMotor throws DatabaseError for SQL Server; the catch below shows it like any
        // other failure to open.
        params = BD->ParametrosMotor();
        params.requiredTable = QStringLiteral("PV_LOTE");
        ADOConexion.open(params);
        // This runs inside the try, so an error while completing the schema also closes the
        // connection.
        PonerBaseAlDia(ADOConexion);
    } catch (const DatabaseError& e) {
        ADOConexion.close();
        if (e.kind() == plataforma::bd::ErrorKind::NotFound && params.kind == EngineKind::SQLCipher)
            plataforma::ui::showMessage(kSinBaseDatos, QString(), plataforma::ui::Icon::None, e.details());
        else
            plataforma::ui::showError(e.message(), QString(), e.details());
    }
}

void PonerBaseAlDia(plataforma::bd::Connection& conexion) {
    // The callback fills only PV_PEDIDOS_ESPERA, compared without case, from the order and note
    // lines. It writes into destino through pendiente::LlenarEsperas and does nothing for any
    // other table.
    bd::completarEsquema(conexion, [](plataforma::bd::Connection& c, const QString& tabla, const QString& destino) {
        if (tabla.compare(QStringLiteral("PV_PEDIDOS_ESPERA"), Qt::CaseInsensitive) == 0) pendiente::LlenarEsperas(c, destino);
    });
}

TModDatos::~TModDatos() {
    // It clears the global only while it still points here, so destroying an older module leaves a
    // newer one in place.
    if (ModDatos == this) ModDatos = nullptr;
}

bool TModDatos::Conectado() const { return ADOConexion.isOpen(); }

// ---- Decimal texts ----------------------------------------------------------------------

double TModDatos::ImporteDeTexto(const QString& texto) {
    // The text is cut at the first euro sign, U+20AC, and its dots become commas before parsing:
    // "3.5€" is parsed as "3,5". Text that does not parse gives 0.
    const qsizetype euro = texto.indexOf(QChar(0x20AC));
    double valor = 0;
    if (!plataforma::texto::parseNumber(PuntoAComa(euro < 0 ? texto : texto.left(euro)), &valor)) return 0;
    return valor;
}

QString TModDatos::ComaAPunto(const QString& texto) {
    return QString(texto).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TModDatos::FloatASQL(double valor) { return plataforma::texto::sqlNumber(valor); }

QString TModDatos::PuntoAComa(const QString& texto) {
    return QString(texto).replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---- Lookups ------------------------------------------------------------------------------

QString TModDatos::LeerColumna(const QString& sql, const QString& columna) {
    // Each lookup closes and reopens qryConsulta, discarding the previous result, and leaves the
    // query open afterwards. No row gives "".
    qryConsulta.close();
    qryConsulta.setSQL(sql);
    qryConsulta.open();
    return qryConsulta.isEmpty() ? QString() : qryConsulta.fieldByName(columna)->asString();
}

QString TModDatos::RutaImagenes(const QString& idCaja) {
    QString ruta =
        LeerColumna(QStringLiteral("Select RUTA_IMG,ID_CAJA from PV_CAJAS where ID_CAJA = ") + idSQL(idCaja),
                    QStringLiteral("RUTA_IMG"));
    qryConsulta.close();
    // With no row or an empty column, the relative default folder is used. A backslash is added so
    // callers can append a file name: C:\img becomes C:\img\.
    if (ruta.isEmpty()) return QStringLiteral(".\\Imagenes\\");
    if (!ruta.endsWith(QLatin1Char('\\'))) ruta += QLatin1Char('\\');
    return ruta;
}

QString TModDatos::ImpresoraCaja(const QString& idCaja) {
    return LeerColumna(QStringLiteral("SELECT NOMBRE_IMPRESORA FROM PV_CAJAS where id_Caja = ") + idSQL(idCaja),
                       QStringLiteral("NOMBRE_IMPRESORA"));
}

QString TModDatos::ImpresoraFacturas(const QString& idCaja) {
    return LeerColumna(QStringLiteral("SELECT NOMBRE_IMPRESORAF FROM PV_CAJAS where id_Caja = ") + idSQL(idCaja),
                       QStringLiteral("NOMBRE_IMPRESORAF"));
}

QString TModDatos::RutaRemota(const QString& idRemota) {
    return LeerColumna(QStringLiteral("SELECT PATH FROM PV_REMOTAS where id_REMOTA = ") + idSQL(idRemota),
                       QStringLiteral("PATH"));
}

QString TModDatos::CajonUsuario(int idUsuario) {
    qryConsulta.close();
    qryConsulta.setSQL(QStringLiteral("SELECT CAJONPROPIO,CAJON FROM PV_USUARIOS where id_Usuario = ") +
                       QString::number(idUsuario));
    qryConsulta.open();
    // With no user row, or CAJONPROPIO false, the result is "", and AbrirCajon then falls back to
    // the desk's ticket printer.
    if (qryConsulta.isEmpty() || !qryConsulta.fieldByName(QStringLiteral("CAJONPROPIO"))->asBoolean()) return QString();
    return qryConsulta.fieldByName(QStringLiteral("CAJON"))->asString();
}

int TModDatos::IndiceEnImpresoras(const QString& nombre) const {
    // The installed printers are read again on each call; the first name matching without case
    // wins.
    const QStringList impresoras = plataforma::dispositivos::installedPrinters();
    for (int i = 0; i < impresoras.size(); ++i)
        if (impresoras[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TModDatos::IndiceImpresora(const QString& idCaja) { return IndiceEnImpresoras(ImpresoraCaja(idCaja)); }

int TModDatos::IndiceImpresoraFacturas(const QString& idCaja) {
    return IndiceEnImpresoras(ImpresoraFacturas(idCaja));
}

int TModDatos::AbrirCajon(int idCaja, int idUsuario) {
    try {
        QString dispositivo = CajonUsuario(idUsuario);
        if (dispositivo.isEmpty()) dispositivo = ImpresoraCaja(QString::number(idCaja));
        // Through the printers' own output; only a device or file that is there: a
        // wrong setting must not leave a stray file.
        static const QByteArray kPulso("\x1B\x70\x00\x32\x32", 5);
        // writeRaw's result becomes 1 or 0, and the catch turns any exception into 0, so callers
        // never see a throw.
        return plataforma::dispositivos::writeRaw(dispositivo, kPulso, QStringLiteral("Cajón"), nullptr,
                                                  plataforma::dispositivos::FileMode::ExistingOnly)
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

void TModDatos::ComprobarLote(const QString& idEstablecimiento, const QString& idCaja) {
    const QString establecimiento = idSQL(idEstablecimiento);
    const QString caja = idSQL(idCaja);
    // Both identifiers are checked before any SQL, so no statement is built with NULL in it.
    if (establecimiento == QLatin1String("NULL") || caja == QLatin1String("NULL"))
        throw DatabaseError(QStringLiteral("El establecimiento \"%1\" o la caja \"%2\" no es un número válido.")
                                .arg(idEstablecimiento, idCaja));
    qryExisteLote.close();
    qryExisteLote.setSQL(QStringLiteral("Select * from PV_LOTE where Id_Establecimiento = ") + establecimiento +
                         QStringLiteral(" and Id_Caja = ") + caja);
    qryExisteLote.open();
    // Any existing row for the desk, active or not, is left as it is.
    if (!qryExisteLote.isEmpty()) return;
    qryExisteLote.close();
    // The values are positional, so they follow PV_LOTE's column order: establishment, desk, then
    // the two literals.
    qryExisteLote.setSQL(QStringLiteral("Insert into PV_LOTE values (") + establecimiento + QStringLiteral(",") +
                         caja + QStringLiteral(", 1 , 0 )"));
    qryExisteLote.execSQL();
}
