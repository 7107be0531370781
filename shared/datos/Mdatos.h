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

    plataforma::bd::Connection ADOConexion;
    plataforma::bd::Query qryPerfiles;
    plataforma::bd::Query qryEstablecimiento;
    plataforma::bd::DataSource dsEstablecimiento;
    plataforma::bd::Query qryCaja;
    plataforma::bd::DataSource dsCaja;
    plataforma::bd::Query qryConsulta;
    plataforma::bd::Query qryExisteLote;
    plataforma::bd::Query qryCons;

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
