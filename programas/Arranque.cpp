#include "Arranque.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <QLocale>
#include <QWidget>

void ponerIdiomaDelPrograma() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

int arrancarPrograma(int argc, char** argv, const QString& titulo, CZULSQL::Programa programa,
                     const std::function<std::unique_ptr<QWidget>()>& crearVentanaPrincipal) {
    plataforma::ui::Application app(argc, argv);
    ponerIdiomaDelPrograma();
    // The title names the message boxes; no display name, which Qt would append
    // to every window's caption.
    QApplication::setApplicationName(titulo);
    // The terminal's boxes are answered with a finger, as its own dialogs are.
    if (programa == CZULSQL::Programa::Venta) plataforma::ui::setBoxLook(plataforma::ui::BoxLook::Touch);

    // Everything up to the event loop in one place: what fails is shown once and
    // the program ends with exit code 1.
    std::unique_ptr<QWidget> ventana;
    const bool arrancado = plataforma::ui::runShowingErrors([&] {
        // The data module exists before any window; it reports its own failures.
        new TModDatos(&app, programa);
        if (!ModDatos->Conectado()) return;
        // The terminal cannot work without its establishment and desk: both ids
        // reach SQL as numbers only. The back office reads them in its main window.
        if (programa == CZULSQL::Programa::Venta) {
            LeerIdAjustes(QStringLiteral("Establecimiento"));
            LeerIdAjustes(QStringLiteral("Caja"));
        }
        ventana = crearVentanaPrincipal();
        // A window that names itself keeps its caption.
        if (ventana->windowTitle().isEmpty()) ventana->setWindowTitle(titulo);
        ventana->show();
    });
    if (!arrancado || !ventana) return 1;
    return app.exec();
}
