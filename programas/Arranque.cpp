#include "Arranque.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <QWidget>

int arrancarPrograma(int argc, char** argv, const QString& titulo, CZULSQL::Programa programa,
                     const std::function<std::unique_ptr<QWidget>()>& crearVentanaPrincipal) {
    plataforma::ui::Application app(argc, argv);
    QApplication::setApplicationName(titulo);
    QApplication::setApplicationDisplayName(titulo);

    // The data module exists before any window; it reports its own failures.
    new TModDatos(&app, programa);
    if (!ModDatos->Conectado()) return 1;

    try {
        // Both ids reach SQL as numbers only.
        LeerIdAjustes(QStringLiteral("Establecimiento"));
        if (programa == CZULSQL::Programa::Venta) LeerIdAjustes(QStringLiteral("Caja"));
    } catch (const std::exception& e) {
        plataforma::ui::showError(QString::fromUtf8(e.what()));
        return 1;
    }

    std::unique_ptr<QWidget> ventana = crearVentanaPrincipal();
    ventana->setWindowTitle(titulo);
    ventana->show();
    return app.exec();
}
