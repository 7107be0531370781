/*
 * Writes an order unit. A new unit, or an edit that keeps both its code and its size, is posted at
 * once. Any other edit runs in one transaction that holds the unit's stored row, counts the rows
 * naming it, and refuses with referencias::EnUso while any do. The dataset takes the row only
 * after the commit.
 */
#include "admin/stocks/Almacenes.h"

#include "admin/principal/RegistrosEnUso.h"
#include "admin/stocks/Escritura.h"
#include "plataforma/bd/Dataset.h"

using plataforma::bd::Connection;
using plataforma::bd::Dataset;

void GuardarUnidad(Connection& c, Dataset& unidad) {
    const QString codigo = QStringLiteral("Unidad"), tamano = QStringLiteral("Num_Unidades");
    // An insert leaves both flags false, so the empty `guardada` of a new unit never reaches the
    // counting below.
    const bool edicion = unidad.state() == plataforma::bd::DatasetState::Edit;
    const QString guardada = edicion ? unidad.valueAsRead(codigo).toString() : QString();
    const bool otroCodigo = edicion && unidad.fieldByName(codigo)->asString() != guardada;
    const bool otroTamano =
        edicion && unidad.fieldByName(tamano)->value() != unidad.valueAsRead(tamano);
    if (!otroCodigo && !otroTamano) {
        unidad.post();
        return;
    }
    const referencias::Maestra& m = *referencias::MaestraDe(QStringLiteral("Unidades"));
    escritura::EnTransaccion(c, [&] {
        // The row is held before the rows that name it are counted, so the count and the write
        // happen under the same hold.
        referencias::BloquearRegistro(c, m, guardada);
        // The size counts in the lines; the code names the unit in every row.
        const auto usos = referencias::ContarUsos(c, m, guardada, !otroCodigo);
        if (!usos.empty())
            throw referencias::EnUso((QStringLiteral("No se puede cambiar ") + referencias::NombreRegistro(m, guardada, guardada) +
                                      QStringLiteral(": ") + referencias::TextoUsos(m, usos) +
                                      (otroTamano ? QStringLiteral(". Cree otra unidad para el nuevo tamaño.")
                                                  : QStringLiteral(". Cree otra unidad con el nuevo código.")))
                                         .toStdString());
        // The row is written inside the transaction but taken by the dataset only after the
        // commit. A refusal or a failed commit therefore leaves the dataset's pending edit as it
        // was.
        unidad.writePost();
    });
    unidad.takePost();
}
