#pragma once

#include "plataforma/registro/Registro.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class Perfiles;
class RegistroMenu;

// The MDI client area with the picture of a file painted behind the windows,
// stretched to fill it; no picture when the file cannot be read.
class FondoMDI : public QMdiArea {
    Q_OBJECT
public:
    explicit FondoMDI(QWidget* parent = nullptr);
    void CargarFondo(const QString& fichero);
    bool TieneFondo() const { return !fondo_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void PintarFondo();
    QPixmap fondo_;
};

// The back office's main window: the MDI frame with the menu, the toolbar and
// the status bar; the login at its first activation; the access of each menu
// entry by the logged user's profile.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // Reads the workstation's establishment and cash desk from the settings file. The
    // menu's windows are those of `menu` (none without it).
    explicit TfrmPrincipal(const QString& ficheroAjustes = plataforma::registro::defaultPath(),
                           QWidget* parent = nullptr);
    explicit TfrmPrincipal(const RegistroMenu& menu, const QString& ficheroAjustes = plataforma::registro::defaultPath(),
                           QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // Whether the logged user's level on the screen is above 0.
    bool TieneAcceso(const QString& formulario) const;
    // The room the user picks in the room chooser, -1 when none.
    int ElegirSala();

    void FormCreate(const QString& ficheroAjustes);
    // The login, while no user is identified; ends the program when it is not accepted.
    void FormActivate();
    void ALCompactarExecute();
    void Salir1Click();
    void Acercade1Click();
    // The enabling of every action, from the handlers that exist and the user's levels.
    void updateActions();

    // The action of that name (ALArticulos, Acercade1Click, ...); null for none.
    QAction* Accion(const QString& nombre) const;
    // The menu item at that path of captions joined by '>'; null for none.
    QAction* ElementoMenu(const QString& ruta) const;
    // The toolbar's button of an action; null for none.
    QAction* BotonBarra(const QString& accion) const;
    QString Panel(int i) const;

    QString IdEstablecimiento;
    QString IdCaja;
    bool Identificado = false;

    FondoMDI* Fondo;
    QToolBar* ToolBar2;
    std::vector<QLabel*> BarraEstado;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CrearMenu();
    void CrearBarra();
    void CrearBarraEstado();
    // Runs the two queries of the workstation and shows their names.
    void AbrirPuesto();
    void Activar();
    void TerminarPrograma();

    std::map<QString, QAction*> acciones_;
    std::map<QString, std::function<void()>> manejadores_;
    std::map<QString, QAction*> elementos_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> botones_;
    std::unique_ptr<Perfiles> permisos_;
    bool activando_ = false;
    bool activado_ = false;
    bool terminando_ = false;
};

extern TfrmPrincipal* frmPrincipal;
