#pragma once

#include "admin/principal/Formcabecera.h"

#include <QHash>
#include <memory>
#include <vector>

struct DefinicionCodigos;

namespace plataforma::ui {
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// A code table's window, built from its row of TablasCodigos(): in the key panel
// the autonumbered key (read-only) with the record's name shown large beside it,
// and the browse grid; in the data panel one control per column, in group 1. The
// tables of its lists are opened with the window (AbrirTablasAuxiliares). Nothing
// else: no defaults for a new row, no checks, no record search.
class TfrmTablaCodigos : public TfrmCabecera {
    Q_OBJECT
public:
    TfrmTablaCodigos(const DefinicionCodigos& definicion, QWidget* owner);
    ~TfrmTablaCodigos() override;

    const DefinicionCodigos& Definicion;
    plataforma::ui::DBEdit* edtClave = nullptr;
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBGrid* Rejilla = nullptr;

    // The data panel's control bound to a column; null for none.
    QWidget* Control(const QString& columna) const { return controles_.value(columna.toUpper()); }
    // The table of a list, by its name; null for none.
    plataforma::bd::Table* TablaLista(const QString& tabla) const;

    void AbrirTablasAuxiliares() override;

private:
    struct Lista {
        std::unique_ptr<plataforma::bd::Table> tabla;
        std::unique_ptr<plataforma::bd::DataSource> fuente;
    };
    std::vector<Lista> listas_;
    QHash<QString, QWidget*> controles_;
};

// The ten windows, each in its global.
class TfrmMesas : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmMesas(QWidget* owner = nullptr);
};
class TfrmDescuentos : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmDescuentos(QWidget* owner = nullptr);
};
class TfrmRemotas : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmRemotas(QWidget* owner = nullptr);
};
class TfrmRetiradas : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmRetiradas(QWidget* owner = nullptr);
    // After the question, BorrarRetirada: the withdrawal goes with its amounts; one
    // whose batch is closed is told and stays.
    bool BorrarRegistro(plataforma::bd::Dataset* dataset) override;
};
class TfrmMotivosDevolucion : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmMotivosDevolucion(QWidget* owner = nullptr);
};
class TfrmMotivosDotacion : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmMotivosDotacion(QWidget* owner = nullptr);
};
class TfrmMotivosRetirada : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmMotivosRetirada(QWidget* owner = nullptr);
};
class TfrmSuplementos : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmSuplementos(QWidget* owner = nullptr);
};
class TfrmTiposVenta : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmTiposVenta(QWidget* owner = nullptr);
};
class TfrmDotaciones : public TfrmTablaCodigos {
    Q_OBJECT
public:
    explicit TfrmDotaciones(QWidget* owner = nullptr);
};

extern TfrmMesas* frmMesas;
extern TfrmDescuentos* frmDescuentos;
extern TfrmRemotas* frmRemotas;
extern TfrmRetiradas* frmRetiradas;
extern TfrmMotivosDevolucion* frmMotivosDevolucion;
extern TfrmMotivosDotacion* frmMotivosDotacion;
extern TfrmMotivosRetirada* frmMotivosRetirada;
extern TfrmSuplementos* frmSuplementos;
extern TfrmTiposVenta* frmTiposVenta;
extern TfrmDotaciones* frmDotaciones;
