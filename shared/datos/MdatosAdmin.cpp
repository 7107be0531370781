// The data module's operations that only the back office uses.
#include "shared/datos/Mdatos.h"

#include "plataforma/bd/Compactacion.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/Dialogos.h"

#include <QRegularExpression>
#include <array>
#include <stdexcept>

namespace {

// Weight n applies to the n-th digit counted from the right: the last digit times 6, the one
// before it times 3, and so on.
constexpr std::array<int, 10> kPesosCCC{6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

// The control digit of a group of at most 10 digits, weighted from the right;
// -1 when the group is longer.
int DigitoControl(const QString& digitos) {
    if (digitos.size() > static_cast<qsizetype>(kPesosCCC.size())) return -1;
    int suma = 0;
    for (qsizetype n = 0; n < digitos.size(); ++n) {
        const QChar c = digitos.at(digitos.size() - 1 - n);
        suma += (c.unicode() - '0') * kPesosCCC[static_cast<size_t>(n)];
    }
    // For "1": 1 × 6 = 6, 6 % 11 = 6, 11 − 6 = 5. A remainder of 0 gives 0, and a remainder of 1,
    // which would give 10, gives 1.
    const int resto = suma % 11;
    if (resto == 0) return 0;
    const int digito = 11 - resto;
    return digito == 10 ? 1 : digito;
}

// The text trimmed; throws for a character that is no digit.
QString SoloDigitos(const QString& texto) {
    // Only ASCII 0 to 9 pass after trimming, so an empty text passes and weighs nothing.
    const QString t = texto.trimmed();
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument(
                QStringLiteral("'%1' no es un valor entero válido.").arg(t).toStdString());
    return t;
}

const QRegularExpression& nombreSql() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

}  // namespace

int TModDatos::ValidarCCC(const QString& banco, const QString& sucursal, const QString& digitoControl,
                          const QString& cuenta) {
    // Bank and branch together give the first digit and the account the second. A group over 10
    // digits gives -1, which fails the test below.
    const int primero = DigitoControl(SoloDigitos(banco) + SoloDigitos(sucursal));
    const int segundo = DigitoControl(SoloDigitos(cuenta));
    // Digits 5 and 8 must match the trimmed text "58".
    if (primero >= 0 && segundo >= 0 &&
        (QString::number(primero) + QString::number(segundo)).compare(digitoControl.trimmed(), Qt::CaseInsensitive) == 0)
        return 1;
    plataforma::ui::showMessage(QStringLiteral("Los datos de la cuenta corriente no son válidos"));
    return 0;
}

QString TModDatos::CodigoCincoDigitos(const QString& codigo) {
    bool ok = false;
    const int numero = codigo.toInt(&ok);
    if (!ok || numero == -1) return QString();
    // The length is that of the untrimmed text: "123" gives "00123", "12345" is returned as it is,
    // and "-1" gives "".
    if (codigo.size() > 4) return codigo;
    return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
}

int TModDatos::SiguienteId(const QString& tabla, const QString& columna) {
    // Only letters, digits and underscores, not starting with a digit, can pass, because both
    // names are pasted into the statement as text.
    if (!nombreSql().match(tabla).hasMatch() || !nombreSql().match(columna).hasMatch())
        throw plataforma::bd::DatabaseError(
            QStringLiteral("'%1' o '%2' no es un nombre de tabla o de columna.").arg(tabla, columna));
    qryCons.close();
    qryCons.setSQL(QStringLiteral("Select MAX(") + columna + QStringLiteral(") as iUltimo from ") + tabla);
    qryCons.open();
    return qryCons.fieldByName(QStringLiteral("iUltimo"))->asInteger() + 1;
}

bool TModDatos::CompactarFichero(const QString& fichero, QString* detalles) {
    return CompactarBD(DirJet, fichero, detalles);
}

bool TModDatos::CompactarBD(const QString& carpeta, const QString& fichero, QString* detalles) {
    try {
        if (!BD) throw plataforma::bd::DatabaseError(QStringLiteral("No hay base de datos configurada."));
        plataforma::bd::ConnectionParams p = BD->ParametrosMotor();
        p.requiredTable = QStringLiteral("PV_LOTE");
        // It uses the dialect's engine parameters with the file replaced by carpeta\fichero,
        // turned into a local path.
        p.file = plataforma::texto::localPath(carpeta + QLatin1Char('\\') + fichero);
        plataforma::bd::compactFile(p);
        return true;
    } catch (const plataforma::bd::DatabaseError& e) {
        // The engine's details are preferred, with the message used when they are empty. Only
        // DatabaseError is caught, so any other exception passes to the caller.
        if (detalles) *detalles = e.details().isEmpty() ? e.message() : e.details();
        return false;
    }
}
