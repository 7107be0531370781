/*
 * Turns each error kind into the Spanish text shown to the user: what happened and what to do.
 * DatabaseError::fromEngine and changedByOther take their message from here, while the engine's
 * own text and the statement go to the details. Most texts for a failed statement say that the
 * operation was not done, so the caller can show them unchanged.
 */
#include "plataforma/bd/Error.h"

namespace plataforma::bd {

// Several kinds share one text: WrongKey, Foreign and Damaged all read as a damaged file, and Busy
// and Deadlock both tell the user to wait and repeat. Other, and any value outside the enum, leave
// the switch and get the generic message after it.
QString standardMessage(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::NotFound: return QStringLiteral("No se encuentra la base de datos. Compruebe la configuración.");
    case ErrorKind::WrongKey:
    case ErrorKind::Foreign:
    case ErrorKind::Damaged:
        return QStringLiteral("El fichero de base de datos está dañado: no se ha hecho la operación. Cierre el "
                              "programa y avise al servicio técnico con los detalles de este mensaje.");
    case ErrorKind::NoPermission:
        return QStringLiteral("El usuario del sistema que ejecuta el programa no puede escribir en la base de datos: "
                              "no se ha hecho la operación. Los programas que comparten la base de datos deben "
                              "ejecutarse con el mismo usuario del sistema; avise al servicio técnico.");
    case ErrorKind::Unreachable:
        return QStringLiteral("Se ha perdido la conexión con el servidor de base de datos: no se ha hecho la "
                              "operación. Compruebe que el servidor está en marcha y que la red funciona, y vuelva a "
                              "abrir el programa.");
    case ErrorKind::LoginRefused:
        return QStringLiteral("El servidor de base de datos no acepta el usuario o la contraseña de la configuración. "
                              "Corríjalos en la configuración.");
    case ErrorKind::DiskFull:
        return QStringLiteral("El disco de la base de datos está lleno: no se ha hecho la operación. Libere espacio "
                              "en ese disco y repítala.");
    case ErrorKind::Busy:
    case ErrorKind::Deadlock:
        return QStringLiteral("Otro puesto está usando la base de datos y no la ha dejado libre a tiempo: no se ha "
                              "hecho la operación. Espere un momento y repítala.");
    case ErrorKind::Duplicate:
        return QStringLiteral("Otro puesto acaba de guardar lo mismo (un registro con la misma clave): no se ha hecho "
                              "la operación. Repítala.");
    case ErrorKind::Refused:
        return QStringLiteral("La base de datos ha rechazado la operación: no se ha hecho. Repítala; si vuelve a "
                              "ocurrir, avise al servicio técnico con los detalles de este mensaje.");
    case ErrorKind::Io:
        return QStringLiteral("No se ha podido leer o escribir el fichero de base de datos: no se ha hecho la "
                              "operación. Compruebe el disco y repítala; si vuelve a ocurrir, avise al servicio "
                              "técnico.");
    case ErrorKind::NulCharacter:
        return QStringLiteral("El texto contiene un carácter nulo (código 0), que no se puede guardar: quítelo y "
                              "repita.");
    // This is the text of changedByOther, thrown when an UPDATE or DELETE finds no row to match
    // the record as it was read.
    case ErrorKind::Changed: return QStringLiteral("El registro ha sido modificado o borrado por otro usuario.");
    case ErrorKind::Unsupported:
        return QStringLiteral("Este tipo de base de datos no está disponible en esta versión del programa.");
    // Other has no text of its own; it breaks out of the switch to the generic message at the end.
    case ErrorKind::Other: break;
    }
    return QStringLiteral("La base de datos ha devuelto un error: no se ha hecho la operación.");
}

}  // namespace plataforma::bd
