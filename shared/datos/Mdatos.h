#pragma once

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/registro/Registro.h"
#include "shared/datos/Czulsql.h"

#include <QObject>
#include <QString>

// The data module of each program: the one database connection, the queries
// that many forms share and small lookups on the configuration tables.
class TModDatos : public QObject {
    Q_OBJECT
public:
    // Reads the connection settings from the settings file, creates BD and opens
    // the connection. A failure is shown to the user and leaves the connection
    // closed (Conectado() is false); the object is usable either way.
    explicit TModDatos(QObject* owner, CZULSQL::Programa programa = CZULSQL::Programa::Venta,
                       const QString& ficheroAjustes = plataforma::registro::defaultPath());
    ~TModDatos() override;

    // Whether the constructor could open the database.
    bool Conectado() const;

    // Decimal texts
    static double ImporteDeTexto(const QString& texto);
    static QString ComaAPunto(const QString& texto);
    static QString FloatASQL(double valor);
    static QString PuntoAComa(const QString& texto);

    // Lookups on the configuration tables. Identifiers that are not whole
    // numbers find no row.
    QString RutaImagenes(const QString& idCaja);
    QString ImpresoraCaja(const QString& idCaja);
    QString CajonUsuario(int idUsuario);
    QString ImpresoraFacturas(const QString& idCaja);
    QString RutaRemota(const QString& idRemota);
    // Index of the cash desk's printer among the installed printers; -1 when none bears its name.
    int IndiceImpresora(const QString& idCaja);
    int IndiceImpresoraFacturas(const QString& idCaja);
    // Kicks the cash drawer of the user, or else of the cash desk's ticket printer: 1 when the bytes were written.
    int AbrirCajon(int idCaja, int idUsuario);
    // Makes sure the batch row of the cash desk exists. Throws plataforma::bd::DatabaseError
    // for identifiers that are not whole numbers.
    void ComprobarLote(const QString& idEstablecimiento, const QString& idCaja);

    // ---- Back office ----
    // The control digits of a Spanish bank account: 1 when digitoControl holds
    // them, else 0 after a message (also when bank and branch, or the account,
    // have more than 10 digits). Throws std::invalid_argument for a character that
    // is no digit.
    static int ValidarCCC(const QString& banco, const QString& sucursal, const QString& digitoControl,
                          const QString& cuenta);
    // A postal code of up to 4 characters as 5 digits with leading zeros; a longer
    // one unchanged; "" for a text that is no whole number (or is -1).
    static QString CodigoCincoDigitos(const QString& codigo);
    // The greatest value of the column plus 1, read on qryCons (left open); 1 for an
    // empty table. Table and column are names, never data: anything else throws.
    int SiguienteId(const QString& tabla, const QString& columna);
    // Compacts the desktop database file `fichero` of DirJet (CompactarBD). The
    // connection must be closed by the caller and opened again after.
    bool CompactarFichero(const QString& fichero, QString* detalles = nullptr);
    // Compacts the desktop database file carpeta\fichero in place, with the key of
    // the settings: false when it could not, the engine's text in *detalles.
    bool CompactarBD(const QString& carpeta, const QString& fichero, QString* detalles = nullptr);

    plataforma::bd::Connection ADOConexion;
    plataforma::bd::Query qryPerfiles;
    plataforma::bd::Query qryEstablecimiento;
    plataforma::bd::DataSource dsEstablecimiento;
    plataforma::bd::Query qryCaja;
    plataforma::bd::DataSource dsCaja;
    plataforma::bd::Query qryConsulta;
    plataforma::bd::Query qryExisteLote;
    plataforma::bd::Query qryCons;

    QString FicheroAjustes;  // the program's settings file, read again by what reads a value when it runs
    QString SeparadorDecimal;
    QString IdCaja;
    QString IdEstablecimiento;
    QString DirJet;
    bool HayHabitaciones = false;
    bool ModuloHotel = false;

private:
    QString LeerColumna(const QString& sql, const QString& columna);
    int IndiceEnImpresoras(const QString& nombre) const;
};

// The program's data module, created before the main window.
extern TModDatos* ModDatos;

// What the data module runs on every database it opens: one made by an earlier
// version gets the tables it lacks, filled from its rows (bd::completarEsquema):
// what each stored order awaits of each article.
void PonerBaseAlDia(plataforma::bd::Connection& conexion);
