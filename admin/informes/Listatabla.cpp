/*
 * Fills a combo box with one entry per row of a dataset, showing the list field and keeping the
 * key field as each entry's data. Picking an entry, by a click or through Elegir, locates that key
 * in the dataset, so its current row and bound controls follow the choice. Each time the dataset
 * opens, the box is filled again with no entry chosen.
 */
#include "admin/informes/Listatabla.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/ui/Aplicacion.h"

ListaTabla::ListaTabla(plataforma::bd::Dataset* filas, const QString& campoClave, const QString& campoLista,
                       QWidget* padre)
    : QComboBox(padre), filas_(filas), clave_(campoClave), lista_(campoLista) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    abierta_ = connect(filas, &plataforma::bd::Dataset::opened, this, &ListaTabla::Llenar);
    // Locate errors are shown through runShowingErrors rather than leaving the slot. Nothing
    // happens while the dataset is gone or closed.
    connect(this, &QComboBox::activated, this, [this](int i) {
        plataforma::ui::runShowingErrors([&] {
            if (filas_ && filas_->active()) filas_->locate(clave_, {itemData(i)});
        });
    });
    Llenar();
}

ListaTabla::~ListaTabla() { disconnect(abierta_); }

bool ListaTabla::Elegir(const QVariant& clave) {
    const int i = findData(clave);
    if (i < 0) return false;
    setCurrentIndex(i);
    // setCurrentIndex alone emits no activated, so it is emitted here to run the same locate a
    // click runs.
    Q_EMIT activated(i);
    return true;
}

void ListaTabla::Llenar() {
    // The blocker keeps clear and setCurrentIndex from emitting signals while the box is refilled.
    const QSignalBlocker bloqueo(this);
    clear();
    if (!filas_ || !filas_->active()) return;
    const plataforma::bd::Field* clave = filas_->findField(clave_);
    const plataforma::bd::Field* texto = filas_->findField(lista_);
    if (!clave || !texto) return;
    // Read from the rows themselves: moving the cursor would tell the bound controls.
    const plataforma::bd::RecordStore& filas = *filas_->store();
    // Entries follow the dataset's order: rowAt maps each position to its stored row.
    for (int i = 0; i < filas_->recordCount(); ++i) {
        const int fila = filas_->rowAt(i);
        addItem(filas.value(fila, texto->index()).toString(), filas.value(fila, clave->index()));
    }
    // With no entry current, Clave() stays invalid until the user or Elegir picks one.
    setCurrentIndex(-1);
}
