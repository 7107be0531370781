/*
 * Sets up the establishment and cash-desk lists without a connection. Conectar must give them one
 * before Abrir, which opens each list or refreshes it when it is already open. NuevaLista builds a
 * lookup combo over either source.
 */
#include "admin/maestros/ListasPuesto.h"

#include "plataforma/ui/DBListas.h"

ListasPuesto::ListasPuesto() {
    tblEstablecimientos.setTableName(QStringLiteral("PV_ESTABLECIMIENTO"));
    tblEstablecimientos.setIndexFieldNames(QStringLiteral("ID_ESTABLECIMIENTO"));
    dsEstablecimientos.setDataSet(&tblEstablecimientos);
    tblCajas.setTableName(QStringLiteral("PV_CAJAS"));
    tblCajas.setIndexFieldNames(QStringLiteral("ID_CAJA"));
    dsCajas.setDataSet(&tblCajas);
}

void ListasPuesto::Conectar(plataforma::bd::Connection* conexion) {
    tblEstablecimientos.setConnection(conexion);
    tblCajas.setConnection(conexion);
}

void ListasPuesto::Abrir() {
    for (plataforma::bd::Table* t : {&tblEstablecimientos, &tblCajas}) {
        if (t->active())
            t->refresh();
        else
            t->open();
    }
}

plataforma::ui::DBLookupComboBox* NuevaLista(QWidget* padre, plataforma::bd::DataSource& lista, const QString& clave,
                                             const QString& nombre) {
    auto* l = new plataforma::ui::DBLookupComboBox(padre);
    l->setListSource(&lista);
    l->setKeyField(clave);
    l->setListField(nombre);
    // The combo keeps at least 220 pixels and sizes itself from its minimum contents length, not
    // from its longest entry.
    l->setMinimumWidth(220);
    l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return l;
}
