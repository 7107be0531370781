#pragma once

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

namespace plataforma::bd {
class Dataset;
}

// A launcher's list of a dataset's rows: it shows listField of every row and
// starts with none chosen; choosing one makes that row the dataset's current
// one, so that the controls bound to the dataset show the chosen row. It is
// filled again whenever the dataset opens.
class ListaTabla : public QComboBox {
    Q_OBJECT
public:
    ListaTabla(plataforma::bd::Dataset* filas, const QString& campoClave, const QString& campoLista,
               QWidget* padre = nullptr);
    ~ListaTabla() override;
    // The key of the row chosen; invalid while none is.
    QVariant Clave() const { return currentData(); }
    // Chooses the row of that key, as a click on it does; false when no row has it.
    bool Elegir(const QVariant& clave);

private:
    void Llenar();

    QPointer<plataforma::bd::Dataset> filas_;
    QString clave_, lista_;
    QMetaObject::Connection abierta_;
};
