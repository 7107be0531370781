/*
 * Defines the three payment methods every new database starts with and writes them:
 * formasPagoBasicas builds the list once as a function-local static, and crearFormasPagoBasicas
 * binds each entry into one INSERT into PV_FORMASPAGO inside a transaction that is committed only
 * after the last row.
 */
#include "bd/FormasPagoBasicas.h"

#include "plataforma/bd/Connection.h"

namespace bd {

const std::vector<FormaPagoBasica>& formasPagoBasicas() {
    // The booleans follow the struct order abreCajon, admiteCambio, dotacion: cash opens the
    // drawer, gives change and serves floats; the voucher only opens the drawer.
    static const std::vector<FormaPagoBasica> f{{1, "EFE", "Efectivo", true, true, true},
                                                {2, "TAR", "Tarjeta", false, false, false},
                                                {3, "VAL", "Vale", true, false, false}};
    return f;
}

void crearFormasPagoBasicas(plataforma::bd::Connection& conexion) {
    const QVariant si = conexion.trueValue(), no = 0;
    plataforma::bd::Transaction t(conexion);
    // The :id marker fills both ID_FORMAPAGO and TIPO_COBRO, so each method's id is also its kind.
    for (const FormaPagoBasica& x : formasPagoBasicas())
        conexion.execute(
            QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, CODIGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, "
                           "IMPRIME_TICKET, ACTIVO, VALOR_FIJO, VALOR, DOTACION, ARQUEO, ADMITE_CAMBIO, COPIAS_TICKET, "
                           "IMPRIME_FACTURA, COPIAS_FACTURAS) VALUES (:id, :codigo, :nombre, :id, :cajon, :si, :si, :no, "
                           "0, :dotacion, :si, :cambio, 1, :no, 1)"),
            {{QStringLiteral("id"), x.id},
             {QStringLiteral("codigo"), QString::fromUtf8(x.codigo)},
             {QStringLiteral("nombre"), QString::fromUtf8(x.nombre)},
             {QStringLiteral("cajon"), x.abreCajon ? si : no},
             {QStringLiteral("si"), si},
             {QStringLiteral("no"), no},
             {QStringLiteral("dotacion"), x.dotacion ? si : no},
             {QStringLiteral("cambio"), x.admiteCambio ? si : no}});
    t.commit();
}

}  // namespace bd
